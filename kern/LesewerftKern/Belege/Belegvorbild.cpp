#include "LesewerftKern/Belege/Belegvorbild.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QStringView>

#include <nlohmann/json.hpp>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <functional>

namespace LesewerftKern {

namespace {

using Json = nlohmann::json;

const QString kJahr = QStringLiteral("(?:1[5-9]|20)\\d\\d");

QString u8s(const char* text) { return QString::fromUtf8(text); }

bool istVorbildBuchstabe(char32_t c) { return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0; }

QString ausIcu(const icu::UnicodeString& u) {
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// Case, diacritics and (when asked) width folded, code point by code point,
// so that every folded unit can be traced back to the character it came from.
Faltung falte(const QString& original, bool breite) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    Faltung f;
    const auto* einheiten = reinterpret_cast<const char16_t*>(original.utf16());
    qsizetype i = 0;
    while (i < original.size()) {
        const qsizetype start = i;
        char32_t c = original.at(i).unicode();
        if (c < 0x80) {
            // ASCII folds to itself in lower case.
            f.text += QChar(c >= u'A' && c <= u'Z' ? c + 32 : c);
            f.herkunft.push_back(start);
            ++i;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < original.size() && original.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(original.at(i), original.at(i + 1));
            i += 2;
        } else {
            ++i;
        }
        icu::UnicodeString zeichen(false, einheiten + start, static_cast<int32_t>(i - start));
        icu::UnicodeString stueck(zeichen);
        if (U_SUCCESS(status) && breite) {
            const auto art = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_DECOMPOSITION_TYPE);
            icu::UnicodeString zerlegt;
            if ((art == U_DT_WIDE || art == U_DT_NARROW) && nfkc->getDecomposition(static_cast<UChar32>(c), zerlegt))
                stueck = zerlegt;
        }
        if (U_SUCCESS(status)) {
            UErrorCode s = U_ZERO_ERROR;
            icu::UnicodeString zerlegt = nfd->normalize(stueck, s);
            if (U_SUCCESS(s)) stueck = zerlegt;
        }
        icu::UnicodeString ohneZeichen;
        for (int32_t k = 0; k < stueck.length();) {
            const UChar32 z = stueck.char32At(k);
            if ((U_GET_GC_MASK(z) & U_GC_M_MASK) == 0) ohneZeichen.append(z);
            k += U16_LENGTH(z);
        }
        ohneZeichen.foldCase(U_FOLD_CASE_DEFAULT);
        const QString teil = ausIcu(ohneZeichen);
        f.text += teil;
        for (qsizetype k = 0; k < teil.size(); ++k) f.herkunft.push_back(start);
    }
    f.herkunft.push_back(original.size());
    return f;
}

QString ohneLeer(const QString& s) {
    QString aus = s;
    aus.remove(QLatin1Char(' '));
    return aus;
}

std::optional<QString> jsonText(const Json& j, const char* schluessel) {
    auto it = j.find(schluessel);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

QStringList personen(const Json& item) {
    auto listeAusObjekten = [&](const char* feld, bool nichtLeer) -> const Json* {
        auto it = item.find(feld);
        if (it == item.end() || !it->is_array()) return nullptr;
        if (nichtLeer && it->empty()) return nullptr;
        for (const Json& p : *it)
            if (!p.is_object()) return nullptr;
        return &*it;
    };
    const Json* liste = listeAusObjekten("author", true);
    if (!liste) liste = listeAusObjekten("editor", false);
    QStringList namen;
    if (!liste) return namen;
    for (const Json& p : *liste) {
        QStringList teile;
        if (auto partikel = jsonText(p, "non-dropping-particle")) teile.push_back(randlos(*partikel));
        if (auto familie = jsonText(p, "family"))
            teile.push_back(randlos(*familie));
        else if (auto wortlaut = jsonText(p, "literal"))
            teile.push_back(randlos(*wortlaut));
        teile.removeAll(QString());
        const QString name = teile.join(QLatin1Char(' '));
        if (!name.isEmpty()) namen.push_back(name);
    }
    return namen;
}

QString jahrestext(const Json& item) {
    auto it = item.find("issued");
    if (it == item.end() || !it->is_object()) return {};
    const Json& datum = *it;
    auto teile = datum.find("date-parts");
    if (teile != datum.end() && teile->is_array() && !teile->empty() && (*teile)[0].is_array() &&
        !(*teile)[0].empty()) {
        const Json& erstes = (*teile)[0][0];
        if (erstes.is_string()) return QString::fromStdString(erstes.get<std::string>());
        if (erstes.is_number()) return QString::fromStdString(erstes.dump());
    }
    if (auto wortlaut = jsonText(datum, "literal")) return *wortlaut;
    if (auto roh = jsonText(datum, "raw")) return *roh;
    return {};
}

// The first code point of a text as its own text.
QString erstesZeichen(const QString& s) {
    if (s.isEmpty()) return {};
    if (s.at(0).isHighSurrogate() && s.size() > 1) return s.left(2);
    return s.left(1);
}

}  // namespace

QString ersetzeAlle(const QString& text, const QRegularExpression& rx,
                    const std::function<QString(const QRegularExpressionMatch&)>& ersatz) {
    QString aus;
    qsizetype bis = 0;
    auto it = rx.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        aus += QStringView(text).mid(bis, m.capturedStart() - bis);
        aus += ersatz(m);
        bis = m.capturedEnd();
    }
    aus += QStringView(text).mid(bis);
    return aus;
}

QRegularExpression muster(const QString& text, bool ohneGross) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (ohneGross) o |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression rx(text, o);
    rx.optimize();
    return rx;
}

QRegularExpression ganzesMuster(const QString& text, bool ohneGross) {
    return muster(QRegularExpression::anchoredPattern(text), ohneGross);
}

bool passt(const QRegularExpression& ganz, const QString& text) { return ganz.match(text).hasMatch(); }

QString randlos(const QString& text) {
    qsizetype a = 0, e = text.size();
    auto rand = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (a < e && rand(text.at(a))) ++a;
    while (e > a && rand(text.at(e - 1))) --e;
    return text.mid(a, e - a);
}

bool beginntGross(const QString& text) {
    if (text.isEmpty()) return false;
    const QString z = erstesZeichen(text);
    const char32_t c = z.size() == 2 ? QChar::surrogateToUcs4(z.at(0), z.at(1)) : z.at(0).unicode();
    return u_isupper(static_cast<UChar32>(c)) || u_istitle(static_cast<UChar32>(c));
}

Faltung gefaltet(const QString& text) { return falte(text, false); }

std::optional<std::pair<qsizetype, qsizetype>> letztesVorkommen(const Faltung& heu, const QString& gesucht) {
    const QString nadel = falte(gesucht, false).text;
    if (nadel.isEmpty()) return std::nullopt;
    const qsizetype stelle = heu.text.lastIndexOf(nadel);
    if (stelle < 0) return std::nullopt;
    // The end is that of the character the last matched unit came from, also
    // when its folding gave several units ("ß" as "ss").
    const qsizetype letzte = heu.herkunft[stelle + nadel.size() - 1];
    qsizetype k = stelle + nadel.size();
    while (k < heu.text.size() && heu.herkunft[k] == letzte) ++k;
    return std::pair{heu.herkunft[stelle], heu.herkunft[k]};
}

const Belegmuster& belegmuster() {
    static const Belegmuster m = [] {
        Belegmuster b;
        b.teilmuster = ganzesMuster(
            u8s(R"(^\s*(?:((?:\p{L}[\p{L}\-]*\s+){1,4}?(?=(?:vgl\.|siehe|nach|in Anlehnung an|cf\.|see)\s))?)"
                R"(((?:vgl\. auch|vgl\.|siehe auch|siehe|auch|s\.|z\.\s?B\.|bspw\.|zit(?:\.|iert) nach|nach|)"
                R"(in Anlehnung an|cf\.|see also|see|e\.g\.,?)(?:\s+(?:vgl\. auch|vgl\.|siehe auch|siehe|s\.|)"
                R"(z\.\s?B\.|bspw\.|zit(?:\.|iert) nach|nach|in Anlehnung an|cf\.|see also|see|e\.g\.,?))*)\s+)?)"
                R"((.*?)\s*,?\s*((?:1[5-9]|20)\d\d[a-z]?)\s*(?:[,:]\s*(.+?))?\s*$)"),
            true);
        b.ebendamuster = ganzesMuster(
            u8s(R"(^\s*(?:vgl\.\s+)?(?:ebd\.?|ebenda|ibid\.?)\s*,?\s*((?:1[5-9]|20)\d\d[a-z]?)?\s*)"
                R"((?:(?:[,:]\s*|\s*(?=S\.))(.+?))?\s*$)"),
            true);
        b.kommaliste = ganzesMuster(u8s(R"(\s*(?:(?!(?:S|pp?|Bd|Nr|Vol|Rn|Abs|Kap)\.)\p{L}{2}[^,;()]*?\s)"
                                        R"((?:1[5-9]|20)\d\d[a-z]?(?:\s*,\s*|\s*$)){2,})"));
        b.mitarbeiter = muster(u8s(R"(\s+(et\.? al\.?|u\.\s?a\.|und Kolleg\S*)\s*$)"), true);
        b.namenzeichen = ganzesMuster(u8s(R"([\p{L}\p{M}\s.,&'’\-\/]*\p{Lu}[\p{L}\p{M}\s.,&'’\-\/]*)"));
        b.jahrreihe = ganzesMuster(u8s(R"((?:1[5-9]|20)\d\d[a-z]?(?:\s*,\s*(?:1[5-9]|20)\d\d[a-z]?)*)"));
        b.weitereNamen = ganzesMuster(u8s(R"(^(?:\s*(?:,\s*&?|&|\/|und\s|and\s)\s*\p{Lu}[\p{L}\p{M}'’\-]+)*)"
                                          R"((?:\s*,?\s*(?:et al\.|u\.\s?a\.))?\s*$)"));
        b.kennungsmuster = muster(u8s(R"(@\{?([0-9A-Fa-f]{8}(?:-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}))"));
        b.ohneKlammer = muster(
            u8s(R"(\b(\p{Lu}[\p{L}\p{M}'’\-]+(?:\s*(?:\/|,|&|\bund\b|\band\b)\s*\p{Lu}[\p{L}\p{M}'’\-]+)*))"
                R"((?:\s+(?:et al\.|u\.\s?a\.))?\s+((?:1[5-9]|20)\d\d[a-z]?))"
                R"((?:,\s*(S\.\s*\d+(?:\s*[-–]\s*\d+|\s*ff?\.)?))?)"));
        b.namentrenner = muster(u8s(R"(\s*(?:,|;|\/|&|\bund\b|\band\b)\s*)"));

        auto menge = [](std::initializer_list<const char*> w) {
            QSet<QString> s;
            for (const char* x : w) s.insert(QString::fromUtf8(x));
            return s;
        };
        b.bindewort = menge({"für", "und", "der", "die", "das", "des", "dem", "den", "zur", "zum", "im", "in",
                             "von", "vom", "of", "the", "and", "for", "de", "du", "la", "le", "et", "&"});
        b.namenwoerter =
            menge({"und", "and", "u.", "a.", "et", "al.", "von", "van", "de", "der", "den", "zu", "vom"});
        b.zwischenwoerter = menge({"und", "and", "et", "al", "u", "a"});
        b.zeitwoerter = menge({"januar", "jänner", "februar", "märz", "april", "mai", "juni", "juli",
                               "august", "september", "oktober", "november", "dezember", "january", "february",
                               "march", "may", "june", "july", "october", "december", "anfang", "mitte", "ende",
                               "stand", "seit", "bis", "ab", "im", "und", "and", "to"});
        b.keinName = menge({"jg.", "jahrgang", "jahr", "jahre", "jahren", "heft", "nr.", "bd.", "band", "vol.",
                            "no.", "aufl.", "auflage", "ausgabe", "stand", "fassung", "version", "s.", "seite"});
        b.einheiten = menge({"m", "cm", "mm", "km", "dm", "nm", "µm", "μm"});
        return b;
    }();
    return m;
}

std::optional<Belegvorbild> belegvorbild(const QString& id, const QString& cslJson) {
    const Json item = Json::parse(cslJson.toStdString(), nullptr, false);
    if (item.is_discarded() || !item.is_object()) return std::nullopt;
    const QStringList namen = personen(item);
    if (namen.isEmpty()) return std::nullopt;
    static const QRegularExpression jahrMuster = muster(QStringLiteral("(1[5-9]|20)\\d\\d"));
    const auto treffer = jahrMuster.match(jahrestext(item));
    if (!treffer.hasMatch()) return std::nullopt;
    return Belegvorbild{id, namen, treffer.captured(0), jsonText(item, "title").value_or(QString()),
                        jsonText(item, "year-suffix").value_or(QString())};
}

QString gleichform(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    const QString gefaltet = falte(s, true).text;
    QString nurBuchstaben;
    nurBuchstaben.reserve(gefaltet.size());
    for (qsizetype i = 0; i < gefaltet.size();) {
        char32_t c = gefaltet.at(i).unicode();
        qsizetype laenge = 1;
        if (gefaltet.at(i).isHighSurrogate() && i + 1 < gefaltet.size() && gefaltet.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(gefaltet.at(i), gefaltet.at(i + 1));
            laenge = 2;
        }
        if (istVorbildBuchstabe(c))
            nurBuchstaben += QStringView(gefaltet).mid(i, laenge);
        else
            nurBuchstaben += QLatin1Char(' ');
        i += laenge;
    }
    return nurBuchstaben.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

std::optional<QString> kurzform(const QString& name) {
    static const QRegularExpression amEnde = muster(QStringLiteral("\\((\\p{Lu}[\\p{L}\\-&]{1,15})\\)\\s*$"));
    if (const auto m = amEnde.match(name); m.hasMatch()) return m.captured(1);
    const qsizetype komma = name.indexOf(QLatin1Char(','));
    if (komma >= 0) {
        const QString vorn = name.left(komma);
        const auto woerter = vorn.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A name that is nothing but a comma has no short form: an empty one
        // would be found everywhere.
        if (woerter.size() <= 3 && !woerter.isEmpty()) return vorn;
    }
    static const QRegularExpression trenner = muster(QStringLiteral("[ \\-]"));
    QStringList woerter;
    for (const QString& w : name.split(trenner, Qt::SkipEmptyParts))
        if (!belegmuster().bindewort.contains(w.toLower())) woerter.push_back(w);
    if (woerter.size() < 3) return std::nullopt;
    QString kurz;
    for (const QString& w : woerter) {
        if (!beginntGross(w)) return std::nullopt;
        kurz += erstesZeichen(w);
    }
    return kurz;
}

bool istNamen(const QString& text) {
    static const QRegularExpression trenner = muster(QStringLiteral("[ \\t,;&/]"));
    const QStringList stuecke = text.split(trenner, Qt::SkipEmptyParts);
    if (stuecke.isEmpty()) return false;
    for (const QString& s : stuecke)
        if (!beginntGross(s) && !belegmuster().namenwoerter.contains(s.toLower())) return false;
    return true;
}

std::vector<Kandidat> kandidaten(const std::vector<Belegvorbild>& quellen) {
    static const QRegularExpression klammerAmEnde = muster(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    std::vector<Kandidat> liste;
    liste.reserve(quellen.size());
    for (const Belegvorbild& q : quellen) {
        Kandidat k{q, {}, {}, gleichform(q.titel)};
        for (const QString& name : q.namen) {
            QString ohne = name;
            ohne.remove(klammerAmEnde);
            k.namen.push_back(gleichform(ohne));
            k.kurz.push_back(gleichform(kurzform(name).value_or(name)));
        }
        liste.push_back(std::move(k));
    }
    return liste;
}

std::optional<Teil> teil(const QString& stueck) {
    const auto m = belegmuster().teilmuster.match(stueck);
    if (!m.hasMatch()) return std::nullopt;
    Teil t;
    t.frei = hat(m, 1);
    if (hat(m, 2)) t.vorsatz = m.captured(1) + m.captured(2);
    t.namen = m.captured(3);
    t.jahr = m.captured(4);
    if (hat(m, 5)) t.fundstelle = m.captured(5);
    return t;
}

QString klammerlos(const QString& stueck) {
    static const QRegularExpression jahrInKlammern = muster(QStringLiteral("\\(\\s*(") + kJahr +
                                                            QStringLiteral("[a-z]?)\\s*(?:[,:]\\s*([^()]+?))?\\s*\\)"));
    static const QRegularExpression schraeg = muster(QStringLiteral("\\s*\\/\\s*"));
    QString s = ersetzeAlle(stueck, jahrInKlammern, [](const QRegularExpressionMatch& m) {
        return hat(m, 2) ? m.captured(1) + QStringLiteral(", ") + m.captured(2) : m.captured(1);
    });
    s.replace(schraeg, QStringLiteral(", "));
    return s;
}

std::optional<qsizetype> klammerende(QStringView text) {
    int tiefe = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) return std::nullopt;
        if (c == QLatin1Char('[')) {
            ++tiefe;
        } else if (c == QLatin1Char(']')) {
            if (tiefe == 0) return i;
            --tiefe;
        }
    }
    return std::nullopt;
}

std::optional<Belegvorbild> finde(const QStringList& namen, const QString& jahr,
                                  const std::vector<Kandidat>& kandidaten, std::optional<bool> mehrere) {
    QStringList getippt;
    for (const QString& n : namen) getippt.push_back(ohneLeer(n));
    if (getippt.isEmpty()) return std::nullopt;
    const QString& erster = getippt.front();
    const QString eigentlich = jahr.left(4);
    const QString zusatz = jahr.mid(4);

    std::vector<const Kandidat*> wahl;
    for (const Kandidat& k : kandidaten) {
        if (k.vorbild.jahr != eigentlich || k.namen.isEmpty()) continue;
        if (ohneLeer(k.namen.front()) == erster || ohneLeer(k.kurz.front()) == erster) wahl.push_back(&k);
    }
    auto enge = [&](const std::function<bool(const Kandidat&)>& test) {
        if (wahl.size() <= 1) return;
        std::vector<const Kandidat*> rest;
        for (const Kandidat* k : wahl)
            if (test(*k)) rest.push_back(k);
        if (!rest.empty()) wahl = std::move(rest);
    };
    enge([&](const Kandidat& k) {
        for (qsizetype i = 1; i < getippt.size(); ++i) {
            bool gefunden = false;
            for (qsizetype j = 0; j < k.namen.size() && !gefunden; ++j)
                gefunden = ohneLeer(k.namen[j]) == getippt[i] || ohneLeer(k.kurz[j]) == getippt[i];
            if (!gefunden) return false;
        }
        return true;
    });
    enge([&](const Kandidat& k) { return k.vorbild.zusatz == zusatz; });
    enge([&](const Kandidat& k) {
        if (!mehrere) return true;
        const qsizetype anzahl = k.namen.size();
        if (*mehrere) return anzahl > std::max<qsizetype>(2, getippt.size());
        return anzahl == getippt.size();
    });
    enge([&](const Kandidat& k) { return ohneLeer(k.namen.front()) == erster; });

    if (wahl.empty()) return std::nullopt;
    auto schluessel = [](const Kandidat& k) { return k.titel + QLatin1Char('|') + k.namen.join(QLatin1Char('|')); };
    const QString ersterSchluessel = schluessel(*wahl.front());
    if (std::all_of(wahl.begin(), wahl.end(), [&](const Kandidat* k) { return schluessel(*k) == ersterSchluessel; }))
        return wahl.front()->vorbild;
    if (wahl.size() >= 2 && !zusatz.isEmpty() && zusatz.at(0).unicode() >= u'a' && zusatz.at(0).unicode() < 0x80) {
        std::stable_sort(wahl.begin(), wahl.end(),
                         [](const Kandidat* a, const Kandidat* b) { return a->titel < b->titel; });
        const std::size_t stelle = zusatz.at(0).unicode() - u'a';
        if (stelle < wahl.size()) return wahl[stelle]->vorbild;
    }
    return std::nullopt;
}

std::optional<Belegvorbild> findeTitel(const QString& text, const QString& jahr,
                                       const std::vector<Kandidat>& kandidaten) {
    QStringList woerter;
    for (const QString& w : gleichform(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (zeichenzahl(w) >= 2 && w != QLatin1String("und") && w != QLatin1String("and")) woerter.push_back(w);
    if (woerter.size() < 2 || woerter.size() > 8) return std::nullopt;
    const Kandidat* gefunden = nullptr;
    for (const Kandidat& k : kandidaten) {
        if (k.vorbild.jahr != jahr.left(4)) continue;
        const QStringList titelwoerter = k.titel.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!std::all_of(woerter.begin(), woerter.end(), [&](const QString& w) { return titelwoerter.contains(w); }))
            continue;
        if (gefunden) return std::nullopt;
        gefunden = &k;
    }
    if (!gefunden) return std::nullopt;
    return gefunden->vorbild;
}

}  // namespace LesewerftKern
