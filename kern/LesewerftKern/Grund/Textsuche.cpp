#include "LesewerftKern/Grund/Textsuche.hpp"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace LesewerftKern::Textsuche {

namespace {

// The characters (grapheme clusters) of a text.
QStringList zeichenVon(const QString& text) {
    QStringList zeichen;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, text);
    qsizetype anfang = 0;
    for (qsizetype ende = grenzen.toNextBoundary(); ende > 0; ende = grenzen.toNextBoundary()) {
        zeichen.push_back(text.mid(anfang, ende - anfang));
        anfang = ende;
    }
    return zeichen;
}

struct Lesbar {
    QStringList zeichen;           // lower-cased unless case matters
    std::vector<qsizetype> stellen;  // UTF-16 offset of each in the given text
    std::vector<qsizetype> laengen;  // its UTF-16 length there
};

bool beginntMit(const QStringList& zeichen, qsizetype i, std::initializer_list<const char*> folge) {
    if (i + static_cast<qsizetype>(folge.size()) > zeichen.size()) return false;
    for (const char* z : folge)
        if (zeichen[i++] != QLatin1String(z)) return false;
    return true;
}

// The readable sequence: comment brackets anywhere, one heading, quotation
// or list mark at a line start and, unless `woertlich`, emphasis and code
// marks are left out.
Lesbar lesbar(const QString& text, bool gross, bool woertlich) {
    const QStringList zeichen = zeichenVon(text);
    Lesbar l;
    qsizetype i = 0, stelle = 0;
    bool zeilenanfang = true;
    auto ueberspringe = [&](qsizetype n) {
        for (qsizetype k = 0; k < n; ++k) stelle += zeichen[i++].size();
    };
    while (i < zeichen.size()) {
        if (beginntMit(zeichen, i, {"<", "!", "-", "-"})) {
            ueberspringe(4);
            continue;
        }
        if (beginntMit(zeichen, i, {"-", "-", ">"})) {
            ueberspringe(3);
            continue;
        }
        if (zeilenanfang) {
            const QString& z = zeichen[i];
            if (z == QLatin1String("#") || z == QLatin1String(">")) {
                while (i < zeichen.size() && zeichen[i] == z) ueberspringe(1);
                if (i < zeichen.size() && zeichen[i] == QLatin1String(" ")) ueberspringe(1);
                zeilenanfang = false;
                continue;
            }
            if ((z == QLatin1String("-") || z == QLatin1String("+")) && i + 1 < zeichen.size() &&
                zeichen[i + 1] == QLatin1String(" ")) {
                ueberspringe(2);
                zeilenanfang = false;
                continue;
            }
        }
        const QString& z = zeichen[i];
        const bool naechsterAnfang = z == QLatin1String("\n") || z == QLatin1String("\r\n");
        const bool marke = z == QLatin1String("*") || z == QLatin1String("_") || z == QLatin1String("`");
        if (woertlich || !marke) {
            l.zeichen.push_back(gross ? z : z.toLower());
            l.stellen.push_back(stelle);
            l.laengen.push_back(z.size());
        }
        ueberspringe(1);
        zeilenanfang = naechsterAnfang;
    }
    return l;
}

bool buchstabeOderZahlInSuche(const QString& zeichen) {
    return QChar::isLetterOrNumber(QStringView(zeichen).toUcs4().value(0));
}

}  // namespace

std::vector<Treffer> treffer(const QString& text, const QString& wort, bool gross, bool ganzesWort) {
    const QString gesucht = wort.trimmed();
    if (gesucht.isEmpty()) return {};
    QStringList muster = zeichenVon(gesucht);
    if (!gross)
        for (QString& z : muster) z = z.toLower();
    const bool woertlich = gesucht.contains(QLatin1Char('*')) || gesucht.contains(QLatin1Char('_')) ||
                           gesucht.contains(QLatin1Char('`'));
    const Lesbar l = lesbar(text, gross, woertlich);
    const qsizetype n = l.zeichen.size(), m = muster.size();
    std::vector<Treffer> ergebnis;
    qsizetype i = 0;
    while (i + m <= n) {
        bool gleich = true;
        for (qsizetype k = 0; k < m && gleich; ++k) gleich = l.zeichen[i + k] == muster[k];
        if (gleich && ganzesWort) {
            if (i > 0 && buchstabeOderZahlInSuche(l.zeichen[i - 1])) gleich = false;
            if (i + m < n && buchstabeOderZahlInSuche(l.zeichen[i + m])) gleich = false;
        }
        if (!gleich) {
            ++i;
            continue;
        }
        const auto letzter = static_cast<std::size_t>(i + m - 1);
        ergebnis.push_back({l.stellen[static_cast<std::size_t>(i)], l.stellen[letzter] + l.laengen[letzter]});
        i += m;
    }
    return ergebnis;
}

int zahl(const QString& text, const QString& wort, bool gross, bool ganzesWort) {
    return static_cast<int>(treffer(text, wort, gross, ganzesWort).size());
}

}  // namespace LesewerftKern::Textsuche
