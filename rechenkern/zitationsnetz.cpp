// Suggestions from the citation network of a project's included sources:
// which fetched works become suggestions and in which order, the reason shown
// with each, the heading above them, and the short name of an entry.

#include "kern_typen.hpp"
#include "quelle/anzeige.hpp"
#include "quelle/dubletten.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/eintrag.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rechenkern {

namespace {

using eintrag::Json;

// Up to three names, then " und {n} weitere".
std::string liste(const std::vector<std::string>& namen) {
    std::string text;
    for (std::size_t i = 0; i < namen.size() && i < 3; ++i) {
        if (i > 0) text += ", ";
        text += namen[i];
    }
    if (namen.size() > 3) text += " und " + std::to_string(namen.size() - 3) + " weitere";
    return text;
}

std::string grund(const std::vector<std::string>& zitierende, const std::vector<std::string>& zitierte) {
    std::string text;
    if (zitierende.size() == 1) {
        text = "Zitiert von einer deiner eingeschlossenen Quellen: " + zitierende.front() + ".";
    } else if (zitierende.size() > 1) {
        text = "Zitiert von " + std::to_string(zitierende.size()) + " deiner eingeschlossenen Quellen: " +
               liste(zitierende) + ".";
    }
    if (text.empty()) {
        if (zitierte.size() == 1) return "Zitiert eine deiner eingeschlossenen Quellen: " + zitierte.front() + ".";
        if (zitierte.size() > 1)
            return "Zitiert " + std::to_string(zitierte.size()) + " deiner eingeschlossenen Quellen: " +
                   liste(zitierte) + ".";
        return text;
    }
    if (zitierte.size() == 1) text += " Und zitiert eine: " + zitierte.front() + ".";
    else if (zitierte.size() > 1) text += " Und zitiert " + std::to_string(zitierte.size()) + ": " + liste(zitierte) + ".";
    return text;
}

// The sources on each side of one work id, in source order, each once.
struct Seiten {
    std::vector<std::uint32_t> zitierende;  // sources that cite the work
    std::vector<std::uint32_t> zitierte;    // sources that the work cites
};

void notiere(std::vector<std::uint32_t>& quellen, std::uint32_t quelle) {
    if (quellen.empty() || quellen.back() != quelle) quellen.push_back(quelle);
}

struct Kandidatenzeile {
    std::size_t verbindungen;
    std::optional<std::int32_t> jahr;
    const std::string* kennung;
    const Seiten* seiten;
    const std::optional<std::string>* fach;
};

bool ist_ziffer(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<Netzvorschlag> rangfolge(const std::vector<Netzquelle>& quellen, const std::vector<Werkangabe>& kandidaten,
                                     const std::vector<std::string>& abgelehnt,
                                     const std::vector<Dublettenschluessel>& vorhandene, std::uint32_t hoechstens) {
    std::set<std::string> faecher;
    for (const Netzquelle& q : quellen)
        if (q.fach) faecher.insert(*q.fach);

    // One pass over the sources' lists, so that no candidate is compared with
    // every source.
    std::unordered_map<std::string, Seiten> verbindungen;
    for (std::uint32_t i = 0; i < quellen.size(); ++i) {
        for (const std::string& id : quellen[i].zitiert) notiere(verbindungen[id].zitierende, i);
        for (const std::string& id : quellen[i].zitiert_von) notiere(verbindungen[id].zitierte, i);
    }

    std::unordered_set<std::string> nie;
    for (const Netzquelle& q : quellen) nie.insert(q.kennung);
    nie.insert(abgelehnt.begin(), abgelehnt.end());

    std::unordered_set<std::string> dois, pmids, openalex;
    std::unordered_multimap<std::string, const Dublettenschluessel*> titel;
    for (const Dublettenschluessel& v : vorhandene) {
        if (v.doi) dois.insert(*v.doi);
        if (v.pmid) pmids.insert(*v.pmid);
        if (v.openalex) openalex.insert(*v.openalex);
        if (v.titel) titel.emplace(*v.titel, &v);
    }
    const auto vorhanden = [&](const Dublettenschluessel& s) {
        if ((s.doi && dois.count(*s.doi)) || (s.pmid && pmids.count(*s.pmid)) ||
            (s.openalex && openalex.count(*s.openalex)))
            return true;
        if (!s.titel) return false;
        const auto [von, bis] = titel.equal_range(*s.titel);
        for (auto it = von; it != bis; ++it)
            if (quelle::gleich(s, *it->second)) return true;
        return false;
    };

    std::vector<Kandidatenzeile> zeilen;
    for (const Werkangabe& k : kandidaten) {
        if (!k.schluessel.openalex) continue;
        const std::string& id = *k.schluessel.openalex;
        // The first occurrence of an id is the one judged.
        if (!nie.insert(id).second) continue;
        if (k.zurueckgezogen || vorhanden(k.schluessel)) continue;
        const auto gefunden = verbindungen.find(id);
        if (gefunden == verbindungen.end()) continue;
        const Seiten& s = gefunden->second;
        std::vector<std::uint32_t> alle = s.zitierende;
        alle.insert(alle.end(), s.zitierte.begin(), s.zitierte.end());
        std::sort(alle.begin(), alle.end());
        const auto anzahl = static_cast<std::size_t>(std::unique(alle.begin(), alle.end()) - alle.begin());
        if (anzahl == 0) continue;
        zeilen.push_back(Kandidatenzeile{anzahl, k.jahr, &id, &s, &k.fach});
    }

    std::sort(zeilen.begin(), zeilen.end(), [](const Kandidatenzeile& a, const Kandidatenzeile& b) {
        if (a.verbindungen != b.verbindungen) return a.verbindungen > b.verbindungen;
        if (a.jahr != b.jahr) {
            if (!a.jahr || !b.jahr) return a.jahr.has_value();
            return *a.jahr > *b.jahr;
        }
        return *a.kennung < *b.kennung;
    });
    if (zeilen.size() > hoechstens) zeilen.resize(hoechstens);

    std::vector<Netzvorschlag> vorschlaege;
    vorschlaege.reserve(zeilen.size());
    for (std::size_t r = 0; r < zeilen.size(); ++r) {
        const Kandidatenzeile& z = zeilen[r];
        std::vector<std::string> zitierende, zitierte;
        for (const std::uint32_t i : z.seiten->zitierende) zitierende.push_back(quellen[i].kurz);
        for (const std::uint32_t i : z.seiten->zitierte) zitierte.push_back(quellen[i].kurz);
        Netzvorschlag v{};
        v.kennung = *z.kennung;
        v.rang = static_cast<std::uint32_t>(r + 1);
        v.grund = grund(zitierende, zitierte);
        // A field none of the sources shares is worth naming, but only when
        // the sources have fields at all.
        if (*z.fach && !faecher.empty() && !faecher.count(**z.fach)) v.nachbarfach = fach_deutsch(**z.fach);
        vorschlaege.push_back(std::move(v));
    }
    return vorschlaege;
}

std::string kurzname(const std::string& eintrag_csl_json) {
    const eintrag::Jsonlesung lesung = eintrag::lies_json(eintrag_csl_json);
    if (!lesung.wert || !lesung.wert->is_object()) return "Ohne Titel o. J.";
    const Json& eintrag = *lesung.wert;

    std::optional<std::string> name;
    for (const char* rolle : {"author", "editor"}) {
        const Json* personen = eintrag::member(eintrag, rolle);
        if (!personen || !personen->is_array()) continue;
        for (const Json& p : *personen)
            if ((name = quelle::anzeigename(p))) break;
        if (name) break;
    }
    if (!name) {
        const std::optional<std::string> titel = eintrag::text_von(eintrag, "title");
        const std::vector<std::string_view> woerter =
            titel ? text::woerter(*titel) : std::vector<std::string_view>{};
        if (woerter.empty()) {
            name = "Ohne Titel";
        } else {
            name = std::string();
            for (std::size_t i = 0; i < woerter.size() && i < 3; ++i) {
                if (i > 0) *name += ' ';
                *name += woerter[i];
            }
            if (woerter.size() > 3) *name += " …";
        }
    }
    return *name + " " + quelle::jahr(eintrag).value_or("o. J.");
}

std::string vorschlagskopf(std::uint32_t netz, std::uint32_t von, const std::string& stand) {
    std::string kopf;
    if (netz == 0) {
        kopf = von == 1 ? "Deine eingeschlossene Quelle hat keine DOI, die OpenAlex kennt."
                        : "Keine deiner " + std::to_string(von) + " eingeschlossenen Quellen hat eine DOI, die OpenAlex kennt.";
    } else if (netz == 1 && von == 1) {
        kopf = "Aus dem Zitationsnetz deiner eingeschlossenen Quelle.";
    } else if (netz < von) {
        kopf = "Aus dem Zitationsnetz von " + std::to_string(netz) + " deiner " + std::to_string(von) +
               " eingeschlossenen Quellen; die übrigen haben keine DOI, die OpenAlex kennt.";
    } else {
        kopf = "Aus dem Zitationsnetz deiner " + std::to_string(von) + " eingeschlossenen Quellen.";
    }
    // "JJJJ-MM-TTTHH:MM" exactly; any other form is left out.
    static constexpr std::string_view GESTALT = "0000-00-00T00:00";
    bool passt = stand.size() == GESTALT.size();
    for (std::size_t i = 0; passt && i < GESTALT.size(); ++i)
        passt = GESTALT[i] == '0' ? ist_ziffer(stand[i]) : stand[i] == GESTALT[i];
    if (passt) kopf += " Stand " + stand.substr(8, 2) + "." + stand.substr(5, 2) + "., " + stand.substr(11, 5);
    return kopf;
}

}  // namespace rechenkern
