// Sorting works by a style's keys, and numbering them in the order of
// first citation or of the bibliography.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unicode/uchar.h>

namespace rechenkern::csl {

namespace {

std::string datumsschluessel(const Datum& d) {
    std::string s;
    for (const Datumsteil& t : d.teile) {
        char b[32];
        std::snprintf(b, sizeof b, "%06d%02d%02d", t.jahr + 100000, t.monat ? t.monat : (t.jahreszeit ? 20 + t.jahreszeit : 0), t.tag);
        s += b;
    }
    if (s.empty()) s = d.literal;
    return s;
}

// Punctuation does not count in a sort key ("“Simple title here B”" after
// "Simple title, here A"), except in the delimiters between names and name
// parts, enclosed in SORTIERTRENNER; spaces do, and each run counts as one.
icu::UnicodeString ohne_satzzeichen(const icu::UnicodeString& u) {
    icu::UnicodeString aus;
    bool leer = true;
    bool trenner = false;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (c == SORTIERTRENNER) {
            trenner = !trenner;
        } else if (u_isUWhiteSpace(c)) {
            if (!leer) aus.append(static_cast<UChar>(' '));
            leer = true;
        } else if (trenner || !u_ispunct(c) || ((c == '\'' || c == 0x2019) && !leer)) {
            // An apostrophe within a word counts ("d’Wander" before "de’
            // Frinkle"), one that begins a word does not ("’t Horvath").
            aus.append(c);
            leer = false;
        }
    }
    if (aus.length() > 0 && aus[aus.length() - 1] == ' ') aus.truncate(aus.length() - 1);
    return aus;
}

}  // namespace

void Prozessor::nummeriere(const std::vector<Zitat>& zitate) {
    staende_.clear();
    reihe_.clear();
    int zaehler = 0;
    for (const Zitat& z : zitate) {
        ++zaehler;
        for (const Zitatposten& p : z.posten) {
            if (!posten(p.id)) continue;
            Stand& s = staende_[p.id];
            if (!s.zitiert) {
                s.zitiert = true;
                s.ersteNotiz = z.notiz > 0 ? z.notiz : zaehler;
                reihe_.push_back(p.id);
                s.basis.nummer = static_cast<int>(reihe_.size());
            }
        }
    }
    // Numbers follow the bibliography's order unless it sorts by them.
    if (stil_.verzeichnis && stil_.verzeichnis->kind("sort")) {
        bool nachNummer = false;
        for (const Knoten& k : stil_.verzeichnis->kind("sort")->kinder)
            if (k.attr_oder("variable") == "citation-number") nachNummer = true;
        if (!nachNummer) {
            const auto ordnung = sortiert(reihe_, stil_.verzeichnis);
            for (std::size_t i = 0; i < ordnung.size(); ++i) staende_[ordnung[i]].basis.nummer = static_cast<int>(i) + 1;
        }
    }
}

std::string Prozessor::schluessel(const Posten& p, const Knoten& key, const Knoten* bereich, const Zitierstand& z,
                                  bool& leer, bool& zahl, long& zahlwert) {
    leer = false;
    zahl = false;
    zahlwert = 0;
    if (const std::string* v = key.attr("variable")) {
        if (*v == "citation-number") {
            zahl = true;
            zahlwert = z.nummer;
            return {};
        }
        if (ist_namenvariable(*v)) {
            const auto* l = p.namenliste(*v);
            if (!l) {
                leer = true;
                return {};
            }
            Knoten names;
            names.name = "names";
            names.attribute.emplace_back("variable", *v);
            Knoten lay;
            lay.kinder.push_back(names);
            Darsteller d(stil_, sprache_, p, z, bereich, Modus::Sortierung);
            if (const std::string* w = key.attr("names-min")) d.sortNamenMin = std::atoi(w->c_str());
            if (const std::string* w = key.attr("names-use-first")) d.sortNamenErste = std::atoi(w->c_str());
            if (const std::string* w = key.attr("names-use-last")) d.sortNamenLetzte = *w == "true";
            const std::string s = klartext(d.layout(lay));
            leer = s.empty();
            return s;
        }
        if (*v == "citation-label") {
            // Made from names and year where the item has none of its own.
            Knoten text;
            text.name = "text";
            text.attribute.emplace_back("variable", *v);
            Knoten lay;
            lay.kinder.push_back(text);
            Darsteller d(stil_, sprache_, p, z, bereich, Modus::Sortierung);
            const std::string s = klartext(d.layout(lay));
            leer = s.empty();
            return s;
        }
        if (ist_datumsvariable(*v)) {
            const Datum* d = p.datum(*v);
            if (!d) {
                leer = true;
                return {};
            }
            return datumsschluessel(*d);
        }
        const std::string* t = p.text(*v);
        if (!t) {
            leer = true;
            return {};
        }
        if (ist_zahlvariable(*v) && ist_numerisch(*t)) {
            zahl = true;
            zahlwert = std::atol(t->c_str() + std::strcspn(t->c_str(), "0123456789"));
            return {};
        }
        return klartext(reichtext(*t));
    }
    if (const std::string* m = key.attr("macro")) {
        Darsteller d(stil_, sprache_, p, z, bereich, Modus::Sortierung);
        if (const std::string* w = key.attr("names-min")) d.sortNamenMin = std::atoi(w->c_str());
        if (const std::string* w = key.attr("names-use-first")) d.sortNamenErste = std::atoi(w->c_str());
        if (const std::string* w = key.attr("names-use-last")) d.sortNamenLetzte = *w == "true";
        const std::string s = klartext(d.makro(*m));
        leer = s.empty();
        return s;
    }
    leer = true;
    return {};
}

Prozessor::Sortwerte Prozessor::sortwerte(const Posten& p, const Knoten& sort, const Knoten* bereich,
                                          const Zitierstand& z) {
    Sortwerte werte;
    for (const Knoten& key : sort.kinder) {
        if (key.name != "key") continue;
        Sortwert w;
        std::string text = schluessel(p, key, bereich, z, w.leer, w.zahl, w.zahlwert);
        if (!w.leer && !w.zahl) {
            if (sammler_) {
                // The collation key once per work: comparing two keys is then a
                // byte comparison, not a collation of two texts.
                const icu::UnicodeString u = ohne_satzzeichen(icu::UnicodeString::fromUTF8(text));
                const int32_t n = sammler_->getSortKey(u, nullptr, 0);
                w.text.assign(static_cast<std::size_t>(n), '\0');
                sammler_->getSortKey(u, reinterpret_cast<uint8_t*>(w.text.data()), n);
            } else {
                w.text = std::move(text);
            }
        }
        werte.push_back(std::move(w));
    }
    return werte;
}

int Prozessor::vergleiche(const Sortwerte& a, const Sortwerte& b, const Knoten& sort) {
    std::size_t i = 0;
    for (const Knoten& key : sort.kinder) {
        if (key.name != "key") continue;
        const Sortwert& x = a[i];
        const Sortwert& y = b[i];
        ++i;
        const bool ab = key.attr_oder("sort") == "descending";
        // Empty keys go last, whatever the direction.
        if (x.leer && y.leer) continue;
        if (x.leer) return 1;
        if (y.leer) return -1;
        int r = 0;
        if (x.zahl && y.zahl) r = x.zahlwert < y.zahlwert ? -1 : x.zahlwert > y.zahlwert ? 1 : 0;
        else if (x.zahl) r = -1;
        else if (y.zahl) r = 1;
        else r = x.text.compare(y.text) < 0 ? -1 : x.text.compare(y.text) > 0 ? 1 : 0;
        if (r != 0) return ab ? -r : r;
    }
    return 0;
}

std::vector<std::string> Prozessor::sortiert(std::vector<std::string> ids, const Knoten* bereich) {
    const Knoten* sort = bereich ? bereich->kind("sort") : nullptr;
    if (!sort) return ids;
    std::vector<Sortwerte> werte;
    werte.reserve(ids.size());
    for (const std::string& id : ids) werte.push_back(sortwerte(*posten(id), *sort, bereich, staende_[id].basis));
    std::vector<std::size_t> folge(ids.size());
    for (std::size_t i = 0; i < folge.size(); ++i) folge[i] = i;
    std::stable_sort(folge.begin(), folge.end(),
                     [&](std::size_t x, std::size_t y) { return vergleiche(werte[x], werte[y], *sort) < 0; });
    std::vector<std::string> aus;
    aus.reserve(ids.size());
    for (std::size_t i : folge) aus.push_back(std::move(ids[i]));
    return aus;
}

}  // namespace rechenkern::csl
