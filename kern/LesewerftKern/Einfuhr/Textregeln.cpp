#include "LesewerftKern/Einfuhr/Textregeln.hpp"

#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QSet>

#include <utility>
#include <vector>

namespace LesewerftKern {

namespace {

struct Worttafeln {
    QSet<QString> bindewoerter;
    std::vector<std::pair<Teilart, QSet<QString>>> sondernamen;
    QSet<QString> kapitelnamen;
};

QSet<QString> textregelnMenge(std::initializer_list<const char*> woerter) {
    QSet<QString> m;
    for (const char* w : woerter) m.insert(QString::fromUtf8(w));
    return m;
}

// Built once, on first use (a thread-safe static), then only read.
const Worttafeln& worttafeln() {
    static const Worttafeln t = [] {
        Worttafeln w;
        w.bindewoerter = textregelnMenge({"und", "oder", "bzw.", "sowie", "bis", "and", "or", "als", "wie"});
        w.sondernamen = {
            {Teilart::inhaltsverzeichnis,
             textregelnMenge({"inhaltsverzeichnis", "inhalt", "inhaltsübersicht", "gliederung", "contents",
                              "table of contents"})},
            {Teilart::literatur,
             textregelnMenge({"literaturverzeichnis", "literatur", "quellenverzeichnis", "quellen",
                              "literatur- und quellenverzeichnis", "bibliografie", "bibliographie", "references",
                              "reference list", "bibliography", "works cited", "literature", "verwendete literatur",
                              "literaturliste"})},
            {Teilart::material,
             textregelnMenge({"abbildungsverzeichnis", "tabellenverzeichnis", "abkürzungsverzeichnis", "abkürzungen",
                              "symbolverzeichnis", "glossar", "list of figures", "list of tables",
                              "list of abbreviations", "abbreviations", "glossary",
                              "abbildungs- und tabellenverzeichnis", "tabellen- und abbildungsverzeichnis",
                              "titelblatt", "deckblatt"})},
            {Teilart::vorn,
             textregelnMenge({"abstract", "zusammenfassung", "kurzfassung", "summary", "vorwort", "danksagung",
                              "preface", "acknowledgements", "acknowledgments", "executive summary"})},
            {Teilart::anhang,
             textregelnMenge({"anhang", "anhänge", "anlagen", "anlage", "appendix", "appendices",
                              "eidesstattliche erklärung", "selbstständigkeitserklärung",
                              "selbständigkeitserklärung", "erklärung", "eigenständigkeitserklärung", "declaration",
                              "statutory declaration"})},
        };
        w.kapitelnamen = textregelnMenge(
            {"einleitung", "hintergrund", "theoretischer hintergrund", "theoretischer rahmen", "forschungsstand",
             "stand der forschung", "methode", "methoden", "methodik", "methodisches vorgehen",
             "material und methoden", "ergebnisse", "ergebnis", "diskussion", "fazit", "schluss",
             "schlussfolgerung", "schlussfolgerungen", "ausblick", "fazit und ausblick", "limitationen",
             "introduction", "background", "theoretical background", "literature review", "method", "methods",
             "methodology", "results", "findings", "discussion", "conclusion", "conclusions", "limitations",
             "outlook"});
        return w;
    }();
    return t;
}

bool textregelnIstBuchstabe(char32_t c) { return QChar::isLetter(c); }

}  // namespace

bool istBindewort(const QString& wortKlein) { return worttafeln().bindewoerter.contains(wortKlein); }

QString zeilenZusammen(const QStringList& zeilen) {
    QString t;
    bool begonnen = false;
    for (const QString& roh : zeilen) {
        const QString l = ohneLeerzeichenAussen(roh);
        if (l.isEmpty()) continue;
        if (!begonnen) {
            t = l;
            begonnen = true;
            continue;
        }
        const QStringList ts = stueckeAnLeerzeichen(t);
        const QString w = ts.isEmpty() ? QString() : ts.last();
        const bool adresse = !w.isEmpty() && (w.contains(QLatin1String("://")) ||
                                              w.toLower().startsWith(QLatin1String("doi")) ||
                                              w.contains(QLatin1String("doi.org")));
        const QChar letztes = t.back();
        if (adresse && (letztes == u'-' || letztes == u'/' || letztes == u'.' || letztes == u'_')) {
            t += l;
            continue;
        }
        if (letztes == u'-' || letztes == u'\u00AD') {
            const QString davor = t.left(t.size() - 1);
            const QStringList ls = stueckeAnLeerzeichen(l);
            const QString erstesWort = ls.isEmpty() ? QString() : ls.first().toLower();
            if (QChar::isLower(ersterCodepunkt(l)) && !davor.isEmpty() &&
                textregelnIstBuchstabe(letzterCodepunkt(davor)) && !istBindewort(erstesWort)) {
                t = davor + l;
                continue;
            }
        }
        t += QLatin1Char(' ');
        t += l;
    }
    return t;
}

NummerUndTitel nummerUndTitel(const QString& zeile) {
    static const Muster kapitel = Muster::fest(QString::fromUtf16(u"(?i)(?:kapitel|chapter)\\s+(\\d+)\\s*[:.\\-–]?\\s*(.*)"));
    static const Muster nummer = Muster::fest(QString::fromUtf16(u"(\\d{1,2}(?:\\.\\d{1,2}){0,5})\\.?[ \\t\\x{00A0}]+(\\S.*)"));
    const QString t = ohneLeerraumAussen(zeile);
    if (const auto f = kapitel.ganz(t)) return {f->gruppe(t, 1), f->gruppe(t, 2)};
    if (const auto f = nummer.ganz(t)) return {f->gruppe(t, 1), f->gruppe(t, 2)};
    return {std::nullopt, t};
}

QString schluessel(const QString& zeile) {
    static const Muster roemisch = Muster::fest(QString::fromUtf16(u"^[IVX]{1,4}\\.?\\s+"));
    QString k = roemisch.ersetzt(nummerUndTitel(zeile).titel, QString()).toLower();
    while (!k.isEmpty() && (k.back() == u':' || k.back() == u'.')) k.chop(1);
    return ohneLeerzeichenAussen(k);
}

std::optional<Teilart> sonderart(const QString& zeile) {
    static const Muster seitenwort = Muster::fest(QString::fromUtf16(u"(?i)\\s+(seite|s\\.|page)$"));
    const QString k = schluessel(seitenwort.ersetzt(zeile, QString()));
    for (const auto& [art, namen] : worttafeln().sondernamen)
        if (namen.contains(k)) return art;
    if (k.startsWith(QLatin1String("anhang ")) || k.startsWith(QLatin1String("appendix ")) ||
        k.startsWith(QLatin1String("anlage ")))
        return Teilart::anhang;
    if (k.startsWith(QLatin1String("eidesst"))) return Teilart::anhang;
    return std::nullopt;
}

bool istKapitelname(const QString& zeile) {
    const QString k = schluessel(zeile);
    if (worttafeln().kapitelnamen.contains(k)) return true;
    for (const auto& [art, namen] : worttafeln().sondernamen)
        if (namen.contains(k)) return true;
    if (k.startsWith(QLatin1String("anhang ")) || k.startsWith(QLatin1String("appendix "))) return true;
    return k.startsWith(QLatin1String("eidesst"));
}

bool kurzWieUeberschrift(const QString& zeile) {
    const QString t = ohneLeerraumAussen(zeile);
    if (t.isEmpty() || zeichenzahl(t) > 120) return false;
    const qsizetype woerter = woerterVon(t).size();
    if (woerter > 14) return false;
    const QChar letztes = t.back();
    if (letztes == u'.' || letztes == u',' || letztes == u';' || letztes == u'!' || letztes == u'?')
        return letztes == u'?' && woerter <= 10;
    return true;
}

}  // namespace LesewerftKern
