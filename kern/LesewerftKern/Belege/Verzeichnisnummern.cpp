#include "LesewerftKern/Belege/Verzeichnisnummern.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"
#include "Rechenkern.hpp"

#include <QSet>

namespace LesewerftKern {

std::map<int, QString> verzeichnisnummern(const QStringList& texte) {
    static const QRegularExpression eintrag = ganzesMuster(QStringLiteral(R"(\[(\d{1,4})\]\s+(.+))"));
    static const QRegularExpression flucht = muster(QStringLiteral(R"(\\(.))"));
    std::map<int, QString> karte;
    QSet<int> umstritten;
    for (const QString& text : texte) {
        for (const QString& zeile : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto m = eintrag.match(zeile);
            if (!m.hasMatch()) continue;
            bool ok = false;
            const int nummer = m.captured(1).toInt(&ok);
            if (!ok) continue;
            QString inhalt = m.captured(2);
            inhalt.replace(flucht, QStringLiteral("\\1"));
            inhalt = randlos(inhalt);
            if (auto alt = karte.find(nummer); alt != karte.end() && alt->second != inhalt) umstritten.insert(nummer);
            karte[nummer] = inhalt;
        }
    }
    for (int n : umstritten) karte.erase(n);
    return karte;
}

std::map<int, QString> nummernquellen(const std::map<int, QString>& eintraege, const QHash<QString, QString>& notizen,
                                      const std::vector<Belegvorbild>& quellen, const Verweisleser& lies) {
    const std::vector<Kandidat> liste = kandidaten(quellen);
    std::map<int, QString> karte;
    for (const auto& [nummer, text] : eintraege) {
        // An entry of nothing but blanks names nothing: it would otherwise
        // be the first source whose note is empty. Its number stays in the
        // list, so that a citation of it is reported as not linked.
        if (text.isEmpty()) {
            karte[nummer] = QString();
            continue;
        }
        if (auto it = notizen.find(text); it != notizen.end()) {
            karte[nummer] = it.value();
            continue;
        }
        const auto vorbild = belegvorbild(QString(), lies(text));
        if (!vorbild) {
            karte[nummer] = QString();
            continue;
        }
        QStringList namen;
        for (const QString& n : vorbild->namen) namen.push_back(gleichform(n));
        const auto q = finde(namen, vorbild->jahr + vorbild->zusatz, liste, std::nullopt);
        karte[nummer] = q ? q->id : QString();
    }
    return karte;
}

std::map<int, QString> nummernquellen(const std::map<int, QString>& eintraege, const QHash<QString, QString>& notizen,
                                      const std::vector<Belegvorbild>& quellen) {
    return nummernquellen(eintraege, notizen, quellen, [](const QString& eintrag) {
        return QString::fromStdString(Rechenkern::zerlegeVerweis(eintrag.toStdString()).cslJson);
    });
}

}  // namespace LesewerftKern
