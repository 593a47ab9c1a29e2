#include "LesewerftKern/Pruefen/Pruefung.hpp"

#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Pruefen/Textzeilen.hpp"

#include <QRegularExpression>

#include <set>

namespace LesewerftKern {

namespace faktpruefung {

const char* const signalwoerter =
    "laut|zufolge|studie|studien|umfrage|befragung|befragt|befragten|erhebung|statistik|daten|zahlen|angaben|"
    "schätzung|schätzt|schätzen|anteil|durchschnitt|durchschnittlich|prozent|mehrheit|minderheit|meisten|hälfte|"
    "drittel|viertel|doppelt|verdoppelt|halbiert|zwei|drei|vier|fünf|sechs|sieben|acht|neun|zehn|elf|zwölf|zwanzig|"
    "dreißig|vierzig|fünfzig|hundert|tausend|tausende|hunderte|dutzend|millionen|milliarden|zweite|dritte|vierte|"
    "fünfte|according|study|studies|survey|data|estimate|estimated|average|percent|majority|most|half|third|quarter|"
    "two|three|four|five|six|seven|eight|nine|ten|hundred|thousand|million|billion";

const Muster& gewaehr() {
    static const Muster m = Muster::fest(u"\\b("_qs + QString::fromUtf8(signalwoerter) + u")\\b"_qs,
                                         Muster::Optionen{.grossKlein = false});
    return m;
}

const std::set<QString>& kuerzel() {
    static const std::set<QString> m = [] {
        std::set<QString> s;
        for (const QString& w : QString::fromUtf8(
                 "abb abs al allg art aufl bd bspw bzw ca dr ed eds etc evtl ff fig gem ggf hrsg inkl insb jh kap lt max "
                 "min mio mrd mr mrs ms no nr pp prof sog st std str tab tsd usw vgl vol vs zzgl jan feb mär apr jun jul "
                 "aug sep sept okt nov dez")
                 .split(u' '))
            s.insert(w);
        return s;
    }();
    return m;
}

const Muster& kommentar() {
    static const Muster m = Muster::fest(u"<!--[\\s\\S]*?-->"_qs);
    return m;
}
const Muster& fussnote() {
    static const Muster m = Muster::fest(u"\\^\\[(?:[^\\[\\]\\n]|\\[[^\\[\\]\\n]*\\])*\\]"_qs);
    return m;
}
const Muster& bild() {
    static const Muster m = Muster::fest(u"!\\[[^\\]\\n]*\\]\\([^)\\n]*\\)"_qs);
    return m;
}
const Muster& verweis() {
    static const Muster m = Muster::fest(u"\\[([^\\]\\n]+)\\]\\([^)\\n]*\\)"_qs);
    return m;
}
const Muster& adresse() {
    static const Muster m = Muster::fest(u"<?https?:\\/\\/[^\\s<>]+[^\\s<>.,;:)]>?"_qs);
    return m;
}
const Muster& zeilenanfang() {
    static const Muster m = Muster::fest(u"^(?:\\s*>\\s?)*\\s*(?:[-*+]|\\d+[.)])?\\s+"_qs);
    return m;
}
const Muster& luecke() {
    static const Muster m = Muster::fest(u"\\s+([.,;:!?])|\\s{2,}"_qs);
    return m;
}
const Muster& zitatzeichen() {
    static const Muster m = Muster::fest(
        u"\u201E([^\u201C\u201D\u201E\\n]+)[\u201C\u201D]|\"([^\"\\n]+)\"|\u00BB([^\u00AB\\n]+)\u00AB|\u201C([^\u201D\\n]+)\u201D"_qs);
    return m;
}

QString ohneLuecken(const QString& s) {
    QString aus;
    qsizetype cursor = 0;
    luecke().jeder(s, [&](const Muster::Fund& f) {
        aus += s.mid(cursor, f.von - cursor);
        aus += f.gruppen[1].first >= 0 ? f.gruppe(s, 1) : u" "_qs;
        cursor = f.bis;
        return true;
    });
    return aus + s.mid(cursor);
}

QStringList absaetze(const QString& text) {
    QStringList liste;
    bool code = false;
    const QString ohneKommentare = kommentar().ersetzt(text, QString());
    for (const QString& zeile : ohneKommentare.split(u'\n', Qt::SkipEmptyParts)) {
        const QString getrimmt = Textzeilen::ohneLeerzeichen(zeile);
        if (getrimmt.startsWith(u"```")) {
            code = !code;
            continue;
        }
        if (code) continue;
        bool weg = false;
        for (const char16_t* a : {u"#", u"|", u"![", u"[^", u"---", u"***", u":::"})
            if (getrimmt.startsWith(QStringView(a))) weg = true;
        if (weg) continue;
        QString z = fussnote().ersetzt(zeile, QString());
        z = bild().ersetzt(z, QString());
        z = verweis().ersetzt(z, u"$1"_qs);
        z = adresse().ersetzt(z, QString());
        z = zeilenanfang().ersetzt(z, QString());
        for (const char16_t* m : {u"**", u"__", u"~~", u"*", u"`"}) z.remove(QString::fromUtf16(m));
        z = Textzeilen::ohneLeerzeichen(ohneLuecken(z));
        if (!z.isEmpty()) liste << z;
    }
    return liste;
}

bool abgekuerzt(const QString& s, qsizetype i) {
    qsizetype a = i;
    while (a > 0 && (s.at(a - 1).isLetterOrNumber() || s.at(a - 1) == u'.')) --a;
    const QStringList stuecke = s.mid(a, i - a).split(u'.', Qt::SkipEmptyParts);
    if (stuecke.isEmpty()) return false;
    const QString& letztes = stuecke.last();
    if (std::all_of(letztes.begin(), letztes.end(), [](QChar c) { return c.isDigit(); })) return letztes.size() < 3;
    if (letztes.toUcs4().size() == 1) return true;
    return kuerzel().count(letztes.toLower()) > 0;
}

bool istSchlusszeichen(QChar c) {
    return c == QChar(0x201C) || c == QChar(0x201D) || c == u'"' || c == QChar(0x00AB) || c == QChar(0x00BB) ||
           c == QChar(0x2019) || c == u'\'';
}

bool darfFolgen(const QString& s, qsizetype k) {
    const char32_t c = QChar::surrogateToUcs4(s.at(k), k + 1 < s.size() ? s.at(k + 1) : QChar());
    const char32_t z = s.at(k).isHighSurrogate() ? c : s.at(k).unicode();
    return QChar::isUpper(z) || QChar::isDigit(z) || z == 0x201E || z == 0x00BB || z == 0x201C || z == u'"' ||
           z == u'(';
}

QStringList saetze(const QString& s) {
    QStringList liste;
    auto nimm = [&](qsizetype von, qsizetype bis) {
        const QString t = Textzeilen::ohneLeerzeichen(s.mid(von, bis - von));
        if (!t.isEmpty()) liste << t;
    };
    const qsizetype n = s.size();
    int tiefe = 0;
    qsizetype anfang = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c == u'(' || c == u'[') {
            ++tiefe;
        } else if (c == u')' || c == u']') {
            tiefe = std::max(0, tiefe - 1);
        } else if (tiefe == 0 && (c == u'.' || c == u'!' || c == u'?' || c == QChar(0x2026)) &&
                   !(c == u'.' && abgekuerzt(s, i))) {
            qsizetype j = i + 1;
            while (j < n && istSchlusszeichen(s.at(j))) ++j;
            qsizetype k = j;
            while (k < n && s.at(k).isSpace()) ++k;
            if (j < n && k > j && k < n && darfFolgen(s, k)) {
                nimm(anfang, j);
                anfang = k;
                i = k;
                continue;
            }
        }
        ++i;
    }
    nimm(anfang, n);
    return liste;
}

bool hatZiffer(const QString& s) {
    for (char32_t c : s.toUcs4())
        if (QChar::isNumber(c)) return true;
    return false;
}

}  // namespace faktpruefung

QString rohwert(Pruefart art) { return art == Pruefart::fakt ? u"fakt"_qs : u"zitat"_qs; }
std::optional<Pruefart> pruefartAus(const QString& roh) {
    if (roh == u"fakt") return Pruefart::fakt;
    if (roh == u"zitat") return Pruefart::zitat;
    return std::nullopt;
}

QString rohwert(Faktenstand s) {
    switch (s) {
    case Faktenstand::offen: return u"offen"_qs;
    case Faktenstand::geprueft: return u"geprueft"_qs;
    case Faktenstand::unklar: return u"unklar"_qs;
    case Faktenstand::falsch: return u"falsch"_qs;
    }
    return {};
}
QString rohwert(Zitatstand s) {
    switch (s) {
    case Zitatstand::offen: return u"offen"_qs;
    case Zitatstand::angefragt: return u"angefragt"_qs;
    case Zitatstand::freigegeben: return u"freigegeben"_qs;
    case Zitatstand::abgelehnt: return u"abgelehnt"_qs;
    }
    return {};
}
QString titel(Faktenstand s) {
    switch (s) {
    case Faktenstand::offen: return u"Offen"_qs;
    case Faktenstand::geprueft: return u"Geprüft"_qs;
    case Faktenstand::unklar: return u"Unklar"_qs;
    case Faktenstand::falsch: return u"Falsch"_qs;
    }
    return {};
}
QString titel(Zitatstand s) {
    switch (s) {
    case Zitatstand::offen: return u"Nicht angefragt"_qs;
    case Zitatstand::angefragt: return u"Angefragt"_qs;
    case Zitatstand::freigegeben: return u"Freigegeben"_qs;
    case Zitatstand::abgelehnt: return u"Abgelehnt"_qs;
    }
    return {};
}
std::optional<Faktenstand> faktenstandAus(const QString& roh) {
    for (Faktenstand s : {Faktenstand::offen, Faktenstand::geprueft, Faktenstand::unklar, Faktenstand::falsch})
        if (rohwert(s) == roh) return s;
    return std::nullopt;
}
std::optional<Zitatstand> zitatstandAus(const QString& roh) {
    for (Zitatstand s : {Zitatstand::offen, Zitatstand::angefragt, Zitatstand::freigegeben, Zitatstand::abgelehnt})
        if (rohwert(s) == roh) return s;
    return std::nullopt;
}

Pruefung::Pruefung(QString projekt_, Pruefart art_, QString text_)
    : projekt(std::move(projekt_)), art(rohwert(art_)), text(std::move(text_)) {}

QString Pruefung::schluessel() const { return art + QChar(0x1F) + text; }

bool Pruefung::istUnberuehrt() const { return stand == u"offen" && notiz.isEmpty() && person.isEmpty(); }

QStringList behauptungen(const QString& text) {
    QStringList liste;
    for (const QString& absatz : faktpruefung::absaetze(text))
        for (const QString& satz : faktpruefung::saetze(absatz))
            if (faktpruefung::hatZiffer(satz) || satz.contains(u"[@") || faktpruefung::gewaehr().findet(satz))
                liste << satz;
    return liste;
}

QStringList zitate(const QString& text) {
    const QString alle = faktpruefung::absaetze(text).join(u'\n');
    static const QRegularExpression leer(u"\\s+"_qs, QRegularExpression::UseUnicodePropertiesOption);
    QStringList liste;
    faktpruefung::zitatzeichen().jeder(alle, [&](const Muster::Fund& f) {
        for (int g = 1; g <= 4; ++g) {
            if (f.gruppen[g].first < 0) continue;
            const QString z = Textzeilen::ohneLeerzeichen(f.gruppe(alle, g));
            if (z.split(leer, Qt::SkipEmptyParts).size() > 2) liste << z;
            break;
        }
        return true;
    });
    return liste;
}

QString zitatanfrage(const QStringList& zitate, const QString& name, const QString& titel, const QString& sprache) {
    const bool en = sprache == u"en";
    QString t;
    if (en) t = name.isEmpty() ? u"Hello,"_qs : u"Dear "_qs + name + u',';
    else t = name.isEmpty() ? u"Guten Tag,"_qs : u"Guten Tag "_qs + name + u',';
    t += en ? u"\n\nfor my article \u201C"_qs : u"\n\nfür meinen Artikel \u201E"_qs;
    t += titel;
    t += en ? u"\u201D I would like to quote you as follows:\n\n"_qs : u"\u201C möchte ich Sie so zitieren:\n\n"_qs;
    QStringList gesetzt;
    for (const QString& z : zitate) gesetzt << (en ? u"\u201C"_qs + z + u"\u201D"_qs : u"\u201E"_qs + z + u"\u201C"_qs);
    t += gesetzt.join(u"\n\n"_qs);
    t += en ? u"\n\nCould you approve these quotes? If you would like to change anything, please let me know by "
              "[date].\n\nKind regards\n"_qs
            : u"\n\nSind Sie damit einverstanden? Wenn Sie etwas ändern möchten, schreiben Sie mir bitte bis "
              "[Datum].\n\nVielen Dank und freundliche Grüße\n"_qs;
    return t;
}

}  // namespace LesewerftKern
