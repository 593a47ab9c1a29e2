// How often the rule-based word-class layer agrees with a hand-tagged
// sample of German and of English public-domain text. Prints the share of
// words whose class matches, per language and per class; no threshold.
#include "LesewerftKern/Ansicht/Wortarten.hpp"

#include <QFile>
#include <QStringList>

#include <cstdio>
#include <map>

using namespace LesewerftKern;

namespace {

QString kuerzel(Wortart a) {
    switch (a) {
    case Wortart::substantiv: return QStringLiteral("N");
    case Wortart::verb: return QStringLiteral("V");
    case Wortart::adjektiv: return QStringLiteral("ADJ");
    case Wortart::adverb: return QStringLiteral("ADV");
    case Wortart::bindewort: return QStringLiteral("KONJ");
    case Wortart::andere: return QStringLiteral("X");
    }
    return {};
}

int pruefe(const QString& datei, Textsprache sprache, const char* name) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: nicht lesbar\n", qPrintable(datei));
        return 1;
    }
    QStringList woerter, klassen;
    for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#'))) continue;
        const QStringList teile = zeile.split(QLatin1Char('\t'));
        if (teile.size() != 2) continue;
        woerter << teile[0];
        klassen << teile[1];
    }
    const QString text = woerter.join(QLatin1Char(' '));
    const auto getaggt = Wortarten::geteilt().woerter(text, sprache);
    std::size_t w = 0;
    int gleich = 0, gesamt = 0;
    std::map<QString, std::pair<int, int>> jeKlasse;
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        if (klassen[i] == QLatin1String("-")) continue;
        if (w >= getaggt.size()) break;
        const Wortstelle& s = getaggt[w++];
        const QString ist = kuerzel(s.art);
        const bool passt = ist == klassen[i];
        gleich += passt;
        ++gesamt;
        auto& k = jeKlasse[klassen[i]];
        k.first += passt;
        ++k.second;
        if (!passt) std::printf("  %s: %s erwartet %s, erkannt %s\n", name, qPrintable(woerter[i]),
                                qPrintable(klassen[i]), qPrintable(ist));
    }
    std::printf("%s: %d von %d Wörtern (%.1f %%)\n", name, gleich, gesamt, gesamt ? 100.0 * gleich / gesamt : 0.0);
    for (const auto& [klasse, z] : jeKlasse)
        std::printf("  %-4s %d/%d\n", qPrintable(klasse), z.first, z.second);
    return 0;
}

}  // namespace

int main() {
    const QString ordner = QStringLiteral(WORTARTEN_DATEN);
    int fehler = pruefe(ordner + QStringLiteral("/wortarten_de.txt"), Textsprache::deutsch, "Deutsch");
    fehler += pruefe(ordner + QStringLiteral("/wortarten_en.txt"), Textsprache::englisch, "Englisch");
    return fehler;
}
