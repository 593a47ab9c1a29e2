#include "LesewerftKern/Pruefen/Stilpruefung.hpp"

#include "LesewerftKern/Grund/Muster.hpp"
#include "LesewerftKern/Pruefen/Textzeilen.hpp"

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace LesewerftKern {

namespace stilpruefung {

// One counted word of a run.
struct Wort {
    QString text;
    QString klein;
    qsizetype von = 0;
    qsizetype bis = 0;
    QStringView davor;  // into the checked text
    int satz = 0;
    int buchstaben = 0;
    int grosse = 0;
};

// One written form for the consistency rule.
struct Form {
    QString text;
    qsizetype von = 0;
    qsizetype bis = 0;
    bool paar = false;
};

const std::set<QString>& artikel() {
    static const std::set<QString> m = {u"der"_qs, u"die"_qs, u"das"_qs, u"den"_qs, u"dem"_qs, u"des"_qs};
    return m;
}

std::set<QString> mengeAus(const char* woerter) {
    std::set<QString> m;
    for (const QString& w : QString::fromUtf8(woerter).split(u' ', Qt::SkipEmptyParts)) m.insert(w);
    return m;
}

const std::set<QString>& vorRelativsatz() {
    static const std::set<QString> m = mengeAus(
        "dass an auf aus bei durch für gegen hinter in mit nach neben ohne über um unter von vor zu zwischen wegen "
        "seit trotz");
    return m;
}

const std::set<QString>& haeufig() {
    static const std::set<QString> m = mengeAus(
        "werden wurde wurden worden haben hatte hatten einer eines einem einen diese dieser dieses diesem diesen "
        "sowie nicht durch zwischen können konnte konnten sollen sollte sollten müssen musste unter seine seiner "
        "seinen seinem ihrer ihren ihrem ihres welche welcher welches welchen andere anderen anderer jedoch bereits "
        "sowohl sondern damit dabei dafür darauf daher beide beiden immer schon wobei während jeweils außerdem allem "
        "allen alles aller keine keinen keiner ebenfalls zudem waren which their there these those about would could "
        "should between other where while being after before under within without");
    return m;
}

const Muster& wortmuster() {
    static const Muster m = Muster::fest(u"[\\p{L}\\p{N}]+(?:-[\\p{L}\\p{N}]+)*"_qs);
    return m;
}

const Muster& klammermuster() {
    static const Muster m = Muster::fest(u"\\(([^()\\n]{1,200})\\)"_qs);
    return m;
}

void zaehle(const QString& s, int& buchstaben, int& grosse) {
    buchstaben = 0;
    grosse = 0;
    for (char32_t c : s.toUcs4()) {
        if (QChar::isLetter(c)) ++buchstaben;
        if (QChar::isUpper(c)) ++grosse;
    }
}

bool nurLeerraum(QStringView s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); });
}

bool hatZeilenende(QStringView s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) { return Textzeilen::istZeilenende(c); });
}

bool beginntSatz(QStringView davor) {
    return std::any_of(davor.begin(), davor.end(), [](QChar c) {
        return c == u'.' || c == u'!' || c == u'?' || c == u':' || Textzeilen::istZeilenende(c);
    });
}

QString ersteKlein(const QString& s) {
    if (s.isEmpty()) return s;
    const qsizetype n = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    return s.left(n).toLower() + s.mid(n);
}

// The nearest character that is not whitespace, stepping one UTF-16 unit
// at a time from `ab` in direction `schritt`; none at the edge.
std::optional<QChar> naechstesZeichen(const QString& text, qsizetype ab, int schritt) {
    for (qsizetype i = ab; i >= 0 && i < text.size(); i += schritt)
        if (!text.at(i).isSpace()) return text.at(i);
    return std::nullopt;
}

bool erklaertDahinter(const QString& text, qsizetype klammer) {
    const QString folgt = text.mid(klammer + 1, 200);
    const qsizetype zu = folgt.indexOf(u')');
    if (zu < 0) return false;
    bool buchstabe = false;
    for (char32_t c : folgt.left(zu).toUcs4()) {
        if (QChar::isNumber(c)) return false;
        if (QChar::isLetter(c)) buchstabe = true;
    }
    return buchstabe;
}

const QRegularExpression& leerraumTrenner() {
    static const QRegularExpression r(u"\\s+"_qs, QRegularExpression::UseUnicodePropertiesOption);
    return r;
}

// The last `hoechstens` pieces of text[0, bis) split at whitespace, in order.
QStringList letzteWoerter(const QString& text, qsizetype bis, int hoechstens) {
    QStringList woerter;
    qsizetype i = bis;
    while (i > 0 && woerter.size() < hoechstens) {
        while (i > 0 && text.at(i - 1).isSpace()) --i;
        const qsizetype ende = i;
        while (i > 0 && !text.at(i - 1).isSpace()) --i;
        if (ende > i) woerter.prepend(text.mid(i, ende - i));
    }
    return woerter;
}

bool istSatzzeichen(char32_t c) { return QChar::isPunct(c); }

// Trimmed of punctuation, spaces and tabs at both ends.
QString ohneRand(const QString& s) {
    const QList<uint> z = s.toUcs4();
    qsizetype a = 0, e = z.size();
    auto weg = [](char32_t c) { return istSatzzeichen(c) || Textzeilen::istLeerzeichen(c); };
    while (a < e && weg(z[a])) ++a;
    while (e > a && weg(z[e - 1])) --e;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(z.constData()) + a, e - a);
}

std::vector<Auffaelligkeit> pruefeText(const QString& text, const QStringList& meiden) {
    using Art = Auffaelligkeit::Art;
    std::vector<Auffaelligkeit> funde;
    if (text.isEmpty()) return funde;

    // 1. Lines in code blocks and block quotes are excluded.
    const Textzeilen::Ausschluss aus = Textzeilen::ausgeschlossen(text);

    // 2. Counted words with their sentence numbers.
    std::vector<Wort> woerter;
    qsizetype ende = 0;
    int satz = 0;
    wortmuster().jeder(text, [&](const Muster::Fund& f) {
        if (aus.beruehrt(f.von, f.bis)) return true;
        Wort w;
        w.von = f.von;
        w.bis = f.bis;
        w.text = text.mid(f.von, f.laenge());
        w.klein = w.text.toLower();
        w.davor = QStringView(text).mid(ende, f.von - ende);
        if (beginntSatz(w.davor)) ++satz;
        w.satz = satz;
        zaehle(w.text, w.buchstaben, w.grosse);
        ende = f.bis;
        woerter.push_back(std::move(w));
        return true;
    });

    auto befund = [&](Art art, qsizetype von, qsizetype bis, QString grund) {
        funde.push_back({art, {von, bis - von}, std::move(grund)});
    };

    // 3. The same word twice in a row.
    std::vector<bool> gemeldet(woerter.size(), false);
    for (std::size_t i = 1; i < woerter.size(); ++i) {
        const Wort& a = woerter[i - 1];
        const Wort& b = woerter[i];
        if (a.klein != b.klein || b.buchstaben == 0 || !nurLeerraum(b.davor) || hatZeilenende(b.davor)) continue;
        if (artikel().count(b.klein)) {
            if (Textzeilen::ohneLeerzeichen(a.davor.toString()).endsWith(u',')) continue;
            if (i >= 2 && nurLeerraum(a.davor) && vorRelativsatz().count(woerter[i - 2].klein)) continue;
        }
        befund(Art::doppelt, a.von, b.bis, u"Zweimal hintereinander"_qs);
        gemeldet[i] = true;
    }

    // 4. A longer word repeated within the ten words before it in its sentence.
    for (std::size_t v = 0; v < woerter.size(); ++v) {
        const Wort& w = woerter[v];
        if (gemeldet[v] || w.buchstaben < 5 || w.grosse > 1 || haeufig().count(w.klein)) continue;
        const std::size_t anfang = v >= 10 ? v - 10 : 0;
        for (std::size_t j = v; j-- > anfang;) {
            if (woerter[j].satz != w.satz) break;
            if (woerter[j].klein == w.klein) {
                befund(Art::dicht, w.von, w.bis, u"Kurz davor schon einmal"_qs);
                break;
            }
        }
    }

    // 5. The user's own words and phrases to avoid.
    std::set<QString> erledigt;
    for (const QString& eintrag : meiden) {
        const QStringList teile = eintrag.split(leerraumTrenner(), Qt::SkipEmptyParts);
        if (teile.isEmpty()) continue;
        if (!erledigt.insert(teile.join(u' ').toLower()).second) continue;
        QStringList woertlich;
        for (const QString& t : teile) woertlich << Muster::woertlich(t);
        const auto m = Muster::baue(u"(?<![\\p{L}\\p{N}])"_qs + woertlich.join(u"\\s+"_qs) + u"(?![\\p{L}\\p{N}])"_qs,
                                    Muster::Optionen{.grossKlein = false});
        if (!m) continue;
        m->jeder(text, [&](const Muster::Fund& f) {
            if (!aus.beruehrt(f.von, f.bis)) befund(Art::gemieden, f.von, f.bis, u"Auf deiner Liste"_qs);
            return true;
        });
    }

    // 6. A word written in more than one way; keys in ascending order.
    std::map<QString, std::vector<Form>> formen;
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const Wort& w = woerter[i];
        if (w.buchstaben == 0) continue;
        formen[QString(w.klein).remove(u'-')].push_back({w.text, w.von, w.bis, false});
        if (i > 0 && w.davor == u" " && woerter[i - 1].buchstaben > 0) {
            const Wort& a = woerter[i - 1];
            formen[(a.text + w.text).toLower().remove(u'-')].push_back({a.text + u' ' + w.text, a.von, w.bis, true});
        }
    }
    for (auto& [schluessel, liste] : formen) {
        if (schluessel.size() <= 2) continue;
        const bool bindestrich =
            std::any_of(liste.begin(), liste.end(), [](const Form& f) { return !f.paar && f.text.contains(u'-'); });
        std::vector<Form> gelten;
        for (const Form& f : liste)
            if (bindestrich || !f.paar) gelten.push_back(f);
        std::map<QString, int> zahl;
        for (const Form& f : gelten) ++zahl[ersteKlein(f.text)];
        if (zahl.size() < 2) continue;
        std::stable_sort(gelten.begin(), gelten.end(), [](const Form& a, const Form& b) { return a.von < b.von; });
        const Form* vorn = nullptr;
        int vornZahl = 0;
        for (const Form& f : gelten) {
            const int z = zahl[ersteKlein(f.text)];
            if (!vorn || z > vornZahl) {
                vorn = &f;
                vornZahl = z;
            }
        }
        const QString vornArt = ersteKlein(vorn->text);
        for (const Form& f : gelten)
            if (ersteKlein(f.text) != vornArt)
                befund(Art::uneinheitlich, f.von, f.bis, u"Sonst \u201E"_qs + vorn->text + u"\u201C"_qs);
    }

    // 7. Abbreviations used before the place that explains them.
    struct Kandidat {
        std::size_t erstes = 0;
        std::optional<std::size_t> erklaert;
    };
    std::map<QString, Kandidat> kandidaten;
    std::vector<QString> reihe;
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const Wort& w = woerter[i];
        if (w.grosse < 2 || w.buchstaben > 10) continue;
        auto [it, neu] = kandidaten.try_emplace(w.text, Kandidat{i, std::nullopt});
        if (neu) reihe.push_back(w.text);
        if (it->second.erklaert) continue;
        const auto vor = naechstesZeichen(text, w.von - 1, -1);
        const qsizetype hinterPos = [&] {
            for (qsizetype k = w.bis; k < text.size(); ++k)
                if (!text.at(k).isSpace()) return k;
            return qsizetype(-1);
        }();
        const bool inKlammern = vor == QChar(u'(') && hinterPos >= 0 && text.at(hinterPos) == u')';
        const bool klammerDahinter = hinterPos >= 0 && text.at(hinterPos) == u'(' && erklaertDahinter(text, hinterPos);
        if (inKlammern || klammerDahinter) it->second.erklaert = i;
    }
    for (const QString& k : reihe) {
        const Kandidat& c = kandidaten[k];
        if (c.erklaert && c.erstes < *c.erklaert)
            befund(Art::abkuerzung, woerter[c.erstes].von, woerter[c.erstes].bis, u"Erst später erklärt"_qs);
    }

    // 8. By position; the order above decides among equal starts.
    std::stable_sort(funde.begin(), funde.end(),
                     [](const Auffaelligkeit& a, const Auffaelligkeit& b) { return a.bereich.von < b.bereich.von; });
    return funde;
}

}  // namespace stilpruefung

std::vector<Auffaelligkeit> pruefe(const QString& text, const QStringList& meiden) {
    return stilpruefung::pruefeText(text, meiden);
}

bool istKuerzel(const QString& wort) {
    const QList<uint> z = wort.toUcs4();
    if (z.size() < 2 || z.size() > 10 || !QChar::isLetter(z[0])) return false;
    int grosse = 0;
    for (uint c : z) {
        if (!QChar::isLetter(c) && !QChar::isNumber(c) && c != u'-') return false;
        if (QChar::isUpper(c)) ++grosse;
    }
    return grosse >= 2;
}

std::optional<QString> langform(const QString& kurz, const QString& text) {
    const QList<uint> k = kurz.toLower().toUcs4();
    const QList<uint> t = text.toUcs4();
    auto alnum = [](uint c) { return QChar::isLetterOrNumber(c); };
    qsizetype p = t.size() - 1;
    for (qsizetype i = k.size() - 1; i >= 0; --i) {
        const uint c = k[i];
        if (!alnum(c)) continue;
        if (p < 0) return std::nullopt;
        qsizetype q = p;
        for (; q >= 0; --q) {
            if (QChar::toLower(t[q]) != c) continue;
            if (i == 0 && q > 0 && alnum(t[q - 1])) continue;
            break;
        }
        if (q < 0) return std::nullopt;
        p = q - 1;
    }
    qsizetype anfang = 0;
    for (qsizetype q = std::min(p, t.size() - 1); q >= 0; --q)
        if (t[q] == u' ') {
            anfang = q + 1;
            break;
        }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(t.constData()) + anfang, t.size() - anfang);
}

namespace stilpruefung {

std::vector<Abkuerzung> abkuerzungenIn(const QStringList& texte) {
    std::map<QString, QString> gefunden;
    for (const QString& text : texte) {
        klammermuster().jeder(text, [&](const Muster::Fund& f) {
            const QString innen = Textzeilen::ohneLeerzeichen(f.gruppe(text, 1));
            // At most 15 words before the parenthesis are ever needed (2 · 10
            // for the longest short form, capped at n + 5).
            const QStringList davor = letzteWoerter(text, f.von, 15);
            if (istKuerzel(innen)) {
                if (gefunden.count(innen)) return true;
                const qsizetype n = innen.toUcs4().size();
                const qsizetype nimm = std::min<qsizetype>(std::min(2 * n, n + 5), davor.size());
                const auto lang = langform(innen, davor.mid(davor.size() - nimm).join(u' '));
                if (lang) {
                    const QString l = ohneRand(*lang);
                    if (!l.isEmpty()) gefunden.emplace(innen, l);
                }
            } else if (!davor.isEmpty()) {
                const QString k = ohneRand(davor.last());
                if (istKuerzel(k) && !gefunden.count(k) && innen.split(u' ', Qt::SkipEmptyParts).size() >= 2 &&
                    langform(k, innen)) {
                    const QString l = ohneRand(innen);
                    if (!l.isEmpty()) gefunden.emplace(k, l);
                }
            }
            return true;
        });
    }
    std::vector<Abkuerzung> liste;
    for (auto& [k, l] : gefunden) liste.push_back({k, l});
    QCollator ordnung;
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(liste.begin(), liste.end(),
                     [&](const Abkuerzung& a, const Abkuerzung& b) { return ordnung.compare(a.kurz, b.kurz) < 0; });
    return liste;
}

}  // namespace stilpruefung

std::vector<Abkuerzung> abkuerzungen(const QStringList& texte) { return stilpruefung::abkuerzungenIn(texte); }

}  // namespace LesewerftKern
