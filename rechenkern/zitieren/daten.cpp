// Reading CSL-JSON items into the processor's data.

#include "zitieren/daten.hpp"

#include "text/teile.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

namespace rechenkern::csl {

namespace {

const std::set<std::string>& namenvariablen() {
    static const std::set<std::string> s{
        "author", "chair", "collection-editor", "compiler", "composer", "container-author",
        "contributor", "curator", "director", "editor", "editorial-director", "editor-translator",
        "executive-producer", "guest", "host", "illustrator", "interviewer", "narrator", "organizer",
        "original-author", "performer", "producer", "recipient", "reviewed-author", "script-writer",
        "series-creator", "translator"};
    return s;
}

const std::set<std::string>& datumsvariablen() {
    static const std::set<std::string> s{"accessed", "available-date", "event-date", "issued",
                                         "original-date", "submitted"};
    return s;
}

// The standard variables of text (number variables apart).
const std::set<std::string>& textvariablen() {
    static const std::set<std::string> s{
        "abstract", "annote", "archive", "archive-collection", "archive-location", "archive-place", "authority",
        "call-number", "citation-key", "citation-label", "collection-title", "collection-title-short",
        "container-title", "container-title-short", "dimensions", "division", "DOI", "event", "event-title",
        "event-place", "genre", "ISBN", "ISSN", "jurisdiction", "keyword", "language", "license", "medium",
        "original-publisher", "original-publisher-place", "original-title", "part-title", "PMCID", "PMID",
        "publisher", "publisher-place", "references", "reviewed-genre", "reviewed-title", "scale", "source",
        "status", "title", "title-short", "URL", "volume-title", "year-suffix"};
    return s;
}

const std::set<std::string>& zahlvariablen() {
    static const std::set<std::string> s{
        "chapter-number", "citation-number", "collection-number", "edition", "first-reference-note-number",
        "issue", "locator", "number", "number-of-pages", "number-of-volumes", "page", "page-first",
        "part-number", "printing-number", "section", "supplement-number", "version", "volume"};
    return s;
}

std::string als_text(const nlohmann::json& w) {
    if (w.is_string()) return w.get<std::string>();
    if (w.is_number_integer()) return std::to_string(w.get<long long>());
    if (w.is_number_unsigned()) return std::to_string(w.get<unsigned long long>());
    if (w.is_number_float()) {
        const double d = w.get<double>();
        if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
        return w.dump();
    }
    return {};
}

std::string getrimmt(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\n\r");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\n\r");
    return s.substr(a, b - a + 1);
}

bool beginnt_klein(const std::string& wort) {
    if (wort.empty()) return false;
    // "’t" is a particle as "t" is.
    if (wort.size() > 3 && wort.compare(0, 3, "\u2019") == 0) return beginnt_klein(wort.substr(3));
    if (wort.size() > 1 && wort[0] == '\'') return beginnt_klein(wort.substr(1));
    const unsigned char c = static_cast<unsigned char>(wort[0]);
    if (c < 0x80) return std::islower(c) != 0;
    return false;
}

std::vector<std::string> woerter(const std::string& s) {
    std::vector<std::string> w;
    std::string akt;
    for (char c : s) {
        if (c == ' ') {
            if (!akt.empty()) w.push_back(akt);
            akt.clear();
        } else {
            akt += c;
        }
    }
    if (!akt.empty()) w.push_back(akt);
    return w;
}

// Particles written into the name fields ("van der Meer", "Ludwig van") are
// split off the way CSL-JSON producers expect processors to do.
void teile_partikel(Name& n) {
    if (n.nondropping.empty() && !n.family.empty()) {
        auto w = woerter(n.family);
        std::size_t k = 0;
        while (k + 1 < w.size() && beginnt_klein(w[k])) ++k;
        if (k > 0) {
            n.nondropping = text::verbunden(w, " ", 0, k);
            // "de' Frinkle": a particle written apart stays apart, even
            // when it ends in an apostrophe.
            const char l = n.nondropping.back();
            if (l == '\'' || n.nondropping.compare(n.nondropping.size() - std::min<std::size_t>(3, n.nondropping.size()),
                                                     std::string::npos, "\u2019") == 0)
                n.nondropping += ' ';
            n.family = text::verbunden(w, " ", k, w.size());
        } else if (w.size() == 1) {
            // "d'Alembert", "al-One": an elided or joined particle before an
            // upper-case letter.
            const std::string& f = w[0];
            for (const std::string ap : {"'", "\u2019", "-"}) {
                const auto p = f.find(ap);
                if (p != std::string::npos && p > 0 && p <= 3 && beginnt_klein(f) && p + ap.size() < f.size() &&
                    std::isupper(static_cast<unsigned char>(f[p + ap.size()]))) {
                    n.nondropping = f.substr(0, p + ap.size());
                    n.family = f.substr(p + ap.size());
                    break;
                }
            }
        }
    }
    if (n.dropping.empty() && !n.given.empty()) {
        auto w = woerter(n.given);
        std::size_t k = w.size();
        while (k > 1 && beginnt_klein(w[k - 1])) --k;
        if (k < w.size()) {
            n.dropping = text::verbunden(w, " ", k, w.size());
            n.given = text::verbunden(w, " ", 0, k);
        }
    }
    if (n.suffix.empty() && !n.given.empty()) {
        // "John, Jr." and "John,! Jr." (the suffix after a comma).
        auto p = n.given.find(", ");
        if (const auto q = n.given.find(",! "); q != std::string::npos && (p == std::string::npos || q < p)) {
            n.given.erase(q + 1, 1);
            n.given.insert(q + 2, "!");
            p = q;
        }
        if (p != std::string::npos) {
            n.suffix = getrimmt(n.given.substr(p + 2));
            n.given = getrimmt(n.given.substr(0, p));
            if (!n.suffix.empty() && n.suffix[0] == '!') {
                n.suffix = getrimmt(n.suffix.substr(1));
                n.kommaVorSuffix = true;
            }
        }
    }
}

std::optional<Name> lies_name(const nlohmann::json& o) {
    if (!o.is_object()) return std::nullopt;
    Name n;
    auto feld = [&](const char* k) -> std::string {
        auto it = o.find(k);
        return it == o.end() ? std::string{} : als_text(*it);
    };
    n.family = feld("family");
    n.given = feld("given");
    n.dropping = feld("dropping-particle");
    n.nondropping = feld("non-dropping-particle");
    n.suffix = feld("suffix");
    n.literal = feld("literal");
    if (auto it = o.find("comma-suffix"); it != o.end()) n.kommaVorSuffix = it->is_boolean() ? it->get<bool>() : !als_text(*it).empty();
    if (auto it = o.find("static-ordering"); it != o.end()) n.festeFolge = it->is_boolean() ? it->get<bool>() : !als_text(*it).empty();
    bool zerlegen = true;
    if (auto it = o.find("parse-names"); it != o.end() && ((it->is_boolean() && !it->get<bool>()) || (it->is_string() && it->get<std::string>() == "false")))
        zerlegen = false;
    if (n.family.empty() && n.given.empty() && n.literal.empty()) return std::nullopt;
    if (n.family.size() >= 2 && n.family.front() == '"' && n.family.back() == '"') {
        n.family = n.family.substr(1, n.family.size() - 2);
    } else if (zerlegen && n.literal.empty()) {
        teile_partikel(n);
    }
    return n;
}

int zahl(const nlohmann::json& w, bool& ok) {
    ok = false;
    if (w.is_number_integer() || w.is_number_unsigned()) {
        ok = true;
        return static_cast<int>(w.get<long long>());
    }
    if (w.is_number_float()) {
        ok = true;
        return static_cast<int>(w.get<double>());
    }
    if (w.is_string()) {
        const std::string s = getrimmt(w.get<std::string>());
        if (s.empty()) return 0;
        char* ende = nullptr;
        const long v = std::strtol(s.c_str(), &ende, 10);
        if (ende && *ende == '\0') {
            ok = true;
            return static_cast<int>(v);
        }
    }
    return 0;
}

std::optional<Datum> lies_datum(const nlohmann::json& o) {
    if (o.is_string()) return lies_datumstext(o.get<std::string>());
    if (!o.is_object()) return std::nullopt;
    Datum d;
    if (auto it = o.find("circa"); it != o.end())
        d.unsicher = it->is_boolean() ? it->get<bool>() : (it->is_number() ? it->get<double>() != 0 : !als_text(*it).empty());
    if (auto it = o.find("literal"); it != o.end() && it->is_string()) d.literal = it->get<std::string>();
    if (auto it = o.find("date-parts"); it != o.end() && it->is_array()) {
        for (const auto& teil : *it) {
            if (!teil.is_array()) continue;
            Datumsteil t;
            bool ok = false;
            if (teil.size() > 0) {
                t.jahr = zahl(teil[0], ok);
                t.hatJahr = ok;
            }
            // An end date without a year, or with the year 0, leaves the range open.
            if (!t.hatJahr || (d.teile.size() == 1 && t.jahr == 0)) {
                if (d.teile.size() == 1) d.offen = true;
                continue;
            }
            if (teil.size() > 1) {
                t.monat = zahl(teil[1], ok);
                // 13 to 24: the seasons, three times over (spring first).
                if (!ok || t.monat < 1 || t.monat > 24) t.monat = 0;
            }
            if (teil.size() > 2 && t.monat > 0) {
                t.tag = zahl(teil[2], ok);
                if (!ok || t.tag < 1 || t.tag > 31) t.tag = 0;
            }
            if (t.monat >= 13) {
                t.jahreszeit = (t.monat - 13) % 4 + 1;
                t.monat = 0;
                t.tag = 0;
            }
            d.teile.push_back(t);
            if (d.teile.size() == 2) break;
        }
    }
    if (d.teile.empty() && d.literal.empty()) {
        if (auto it = o.find("raw"); it != o.end() && it->is_string()) {
            auto r = lies_datumstext(it->get<std::string>());
            if (r) {
                r->unsicher = r->unsicher || d.unsicher;
                d = *r;
            }
        }
    }
    if (auto it = o.find("season"); it != o.end() && !d.teile.empty()) {
        bool ok = false;
        const int s = zahl(*it, ok);
        if (ok && s >= 1 && s <= 4) d.teile[0].jahreszeit = s;
        else if (it->is_string() && !it->get<std::string>().empty() && d.literal.empty())
            d.literal.clear();
    }
    if (d.teile.empty() && d.literal.empty()) return std::nullopt;
    return d;
}

const char* const MONATE[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};

std::optional<Datumsteil> lies_einen_datumstext(const std::string& roh) {
    const std::string s = getrimmt(roh);
    if (s.empty()) return std::nullopt;
    Datumsteil t;
    // ISO form: YYYY, YYYY-MM, YYYY-MM-DD
    std::vector<std::string> stuecke;
    std::string akt;
    for (char c : s) {
        if (c == '-' || c == ' ' || c == ',' || c == '.') {
            if (!akt.empty()) stuecke.push_back(akt);
            akt.clear();
        } else {
            akt += c;
        }
    }
    if (!akt.empty()) stuecke.push_back(akt);
    std::vector<int> zahlen;
    int monat = 0;
    for (const auto& st : stuecke) {
        if (std::all_of(st.begin(), st.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            zahlen.push_back(std::atoi(st.c_str()));
        } else {
            std::string klein;
            for (char c : st) klein += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (int m = 0; m < 12; ++m)
                if (klein.rfind(MONATE[m], 0) == 0) monat = m + 1;
            if (monat == 0) return std::nullopt;
        }
    }
    if (zahlen.empty()) return std::nullopt;
    if (monat) {
        // "May 2001", "3 May 2001", "May 3, 2001"
        t.monat = monat;
        for (int z : zahlen) {
            if (z > 31 || zahlen.size() == 1) {
                t.jahr = z;
                t.hatJahr = true;
            } else {
                t.tag = z;
            }
        }
        if (!t.hatJahr) return std::nullopt;
        return t;
    }
    t.jahr = zahlen[0];
    t.hatJahr = true;
    if (s[0] == '-' ) t.jahr = -t.jahr;
    if (zahlen.size() > 1 && zahlen[1] >= 1 && zahlen[1] <= 12) t.monat = zahlen[1];
    if (zahlen.size() > 2 && t.monat && zahlen[2] >= 1 && zahlen[2] <= 31) t.tag = zahlen[2];
    return t;
}

}  // namespace

std::optional<Datum> lies_datumstext(const std::string& text) {
    Datum d;
    const auto schraeg = text.find('/');
    if (schraeg != std::string::npos) {
        auto a = lies_einen_datumstext(text.substr(0, schraeg));
        auto b = lies_einen_datumstext(text.substr(schraeg + 1));
        if (!a) return std::nullopt;
        d.teile.push_back(*a);
        if (b) d.teile.push_back(*b);
        return d;
    }
    auto a = lies_einen_datumstext(text);
    if (!a) {
        const std::string t = getrimmt(text);
        if (t.empty()) return std::nullopt;
        d.literal = t;
        return d;
    }
    d.teile.push_back(*a);
    return d;
}

const std::string* Posten::text(const std::string& name) const {
    auto it = texte.find(name);
    return it == texte.end() || it->second.empty() ? nullptr : &it->second;
}
const std::vector<Name>* Posten::namenliste(const std::string& name) const {
    auto it = namen.find(name);
    return it == namen.end() || it->second.empty() ? nullptr : &it->second;
}
const Datum* Posten::datum(const std::string& name) const {
    auto it = daten.find(name);
    return it == daten.end() ? nullptr : &it->second;
}

bool ist_namenvariable(const std::string& name) { return namenvariablen().count(name) > 0; }
bool ist_datumsvariable(const std::string& name) { return datumsvariablen().count(name) > 0; }
bool ist_zahlvariable(const std::string& name) { return zahlvariablen().count(name) > 0; }

Posten lies_posten(const nlohmann::json& objekt) {
    Posten p;
    for (auto it = objekt.begin(); it != objekt.end(); ++it) {
        std::string k = it.key();
        const auto& w = it.value();
        // Older CSL-JSON spells a few variables in camel case.
        if (k == "shortTitle") k = "title-short";
        else if (k == "journalAbbreviation") k = "container-title-short";
        if (k == "id") {
            p.id = als_text(w);
        } else if (k == "type") {
            p.typ = als_text(w);
        } else if (ist_namenvariable(k) || (w.is_array() && !w.empty() && w[0].is_object())) {
            if (!w.is_array()) continue;
            std::vector<Name> liste;
            for (const auto& e : w)
                if (auto n = lies_name(e)) liste.push_back(*n);
            if (!liste.empty()) p.namen[k] = std::move(liste);
        } else if (ist_datumsvariable(k) || (w.is_object() && (w.contains("date-parts") || w.contains("raw") || w.contains("literal")))) {
            if (auto d = lies_datum(w)) p.daten[k] = std::move(*d);
        } else if (w.is_string() || w.is_number()) {
            std::string t = als_text(w);
            if (!t.empty()) p.texte[k] = std::move(t);
        }
    }
    // Reference managers keep variables they have no field for as lines
    // "name: value" in the note ("event-date: 2004-10-01/2004-10-14",
    // "editor: Doe || John"); a variable the item has itself wins.
    if (auto it = p.texte.find("note"); it != p.texte.end()) {
        std::set<std::string> eigeneNamen;
        for (const auto& [n, l] : p.namen) eigeneNamen.insert(n);
        std::string rest;
        std::istringstream zeilen(it->second);
        std::string zeile;
        bool erste = true;
        while (std::getline(zeilen, zeile)) {
            const auto dp = zeile.find(':');
            std::string name = dp == std::string::npos ? std::string{} : getrimmt(zeile.substr(0, dp));
            const std::string wert = dp == std::string::npos ? std::string{} : getrimmt(zeile.substr(dp + 1));
            const bool bekannt = !name.empty() && !wert.empty() && name.find(' ') == std::string::npos &&
                                 (ist_namenvariable(name) || ist_datumsvariable(name) || ist_zahlvariable(name) ||
                                  textvariablen().count(name) > 0);
            if (!bekannt) {
                if (!erste) rest += '\n';
                rest += zeile;
                erste = false;
                continue;
            }
            if (ist_namenvariable(name)) {
                const auto teil = wert.find("||");
                nlohmann::json o = teil == std::string::npos
                                       ? nlohmann::json{{"literal", wert}}
                                       : nlohmann::json{{"family", getrimmt(wert.substr(0, teil))},
                                                        {"given", getrimmt(wert.substr(teil + 2))}};
                if (auto n = lies_name(o); n && !eigeneNamen.count(name)) p.namen[name].push_back(*n);
            } else if (ist_datumsvariable(name)) {
                if (!p.daten.count(name))
                    if (auto d = lies_datumstext(wert)) p.daten[name] = std::move(*d);
            } else if (!p.texte.count(name)) {
                p.texte[name] = wert;
            }
        }
        if (getrimmt(rest).empty()) p.texte.erase("note");
        else p.texte["note"] = rest;
    }
    return p;
}

bool ist_numerisch(const std::string& text) {
    // [prefix letters] digits [suffix letters] (separator [prefix] digits [suffix])*
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto buchstabe = [&](std::size_t k) { return k < n && std::isalpha(static_cast<unsigned char>(text[k])); };
    auto ziffer = [&](std::size_t k) { return k < n && std::isdigit(static_cast<unsigned char>(text[k])); };
    auto zahlwort = [&]() {
        while (buchstabe(i)) ++i;
        if (!ziffer(i)) return false;
        while (ziffer(i)) ++i;
        while (buchstabe(i)) ++i;
        return true;
    };
    if (!zahlwort()) return false;
    while (i < n) {
        std::size_t j = i;
        while (j < n && text[j] == ' ') ++j;
        if (text.compare(j, 3, "\u2013") == 0) j += 3;
        else if (j < n && (text[j] == '-' || text[j] == ',' || text[j] == '&')) ++j;
        else if (text.compare(j, 3, "and") == 0) j += 3;
        else return false;
        while (j < n && text[j] == ' ') ++j;
        i = j;
        if (!zahlwort()) return false;
    }
    return true;
}

}  // namespace rechenkern::csl
