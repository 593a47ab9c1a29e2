// Test articles: known relevant articles that a good search must find. The
// check asks PubMed, restricted to their PMIDs, at the whole search, at each
// block and at the limits, and words where a missing article is lost.

#include "kern_typen.hpp"
#include "suche/pubmed.hpp"
#include "text/klassen.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace rechenkern {

namespace {

bool nur_ziffern(const std::string& t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string anfuehrung(const std::string& name) { return "\u201E" + name + "\u201C"; }

bool enthaelt(const std::vector<std::string>& liste, const std::string& pmid) {
    return std::find(liste.begin(), liste.end(), pmid) != liste.end();
}

struct Blockfund {
    const std::string* titel;
    const std::vector<std::string>* gefunden;
};

// Why the whole search misses an article that the parts were asked about.
std::string grund(const std::vector<std::string>& verlierende, std::size_t bloecke, bool eingrenzung_verliert) {
    const std::size_t n = verlierende.size();
    const auto alle_mit_komma = [&verlierende](std::size_t bis) {
        std::string t;
        for (std::size_t i = 0; i < bis; ++i) t += (i > 0 ? ", " : "") + verlierende[i];
        return t;
    };
    if (!eingrenzung_verliert) {
        if (n == 0) return {};
        if (n == 1) return "der Block " + verlierende[0] + " verliert sie";
        if (n == bloecke) return "kein Block findet sie";
        return "die Blöcke " + alle_mit_komma(n - 1) + " und " + verlierende.back() + " verlieren sie";
    }
    if (n == 0) return "die Eingrenzung verliert sie";
    if (n == 1) return "der Block " + verlierende[0] + " und die Eingrenzung verlieren sie";
    if (n == bloecke) return "kein Block findet sie, die Eingrenzung auch nicht";
    return "die Blöcke " + alle_mit_komma(n) + " und die Eingrenzung verlieren sie";
}

}  // namespace

std::vector<Probestelle> gegenprobe_stellen(const Suchstrategie& strategie, const std::vector<std::string>& pmids) {
    std::vector<std::string> gueltig;
    std::unordered_set<std::string> gesehen;
    for (const std::string& p : pmids) {
        if (nur_ziffern(p) && gesehen.insert(p).second) gueltig.push_back(p);
    }
    if (gueltig.empty()) return {};

    std::vector<std::string> uids;
    for (const std::string& p : gueltig) uids.push_back(p + "[uid]");
    const std::string nur = " AND " + *suche::oder(uids);

    std::vector<Probestelle> stellen;
    stellen.push_back(Probestelle{Probeteil{Probeteil::Gesamt{}}, "(" + pubmed_suchstring(strategie) + ")" + nur});
    for (std::size_t i = 0; i < strategie.bloecke.size(); ++i) {
        const Suchblock& block = strategie.bloecke[i];
        std::vector<std::string> phrasen;
        for (const Suchbegriff& b : block.begriffe) {
            if (b.aktiv) phrasen.push_back(suche::phrase(b));
        }
        if (phrasen.empty()) continue;
        const auto stelle = static_cast<std::uint32_t>(i);
        stellen.push_back(Probestelle{Probeteil{Probeteil::Block{stelle, baustein_name(strategie.aufbau, stelle, block.titel)}},
                                      *suche::oder(phrasen) + nur});
    }
    const std::vector<std::string> grenzen = suche::eingrenzung_teile(strategie.eingrenzung);
    if (!grenzen.empty()) {
        stellen.push_back(Probestelle{Probeteil{Probeteil::Eingrenzung{}}, "(" + suche::verbunden(grenzen) + ")" + nur});
    }
    return stellen;
}

std::string gegenprobe_satz(const std::vector<Probestueck>& stuecke, const std::vector<Probefund>& funde) {
    const std::vector<std::string> keine;
    const std::vector<std::string>* gesamt = nullptr;
    const std::vector<std::string>* eingrenzung = nullptr;
    std::vector<Blockfund> bloecke;
    for (const Probefund& f : funde) {
        if (std::holds_alternative<Probeteil::Gesamt>(f.teil.fall)) {
            if (!gesamt) gesamt = &f.gefunden;
        } else if (std::holds_alternative<Probeteil::Eingrenzung>(f.teil.fall)) {
            if (!eingrenzung) eingrenzung = &f.gefunden;
        } else {
            bloecke.push_back(Blockfund{&std::get<Probeteil::Block>(f.teil.fall).titel, &f.gefunden});
        }
    }
    if (!gesamt) gesamt = &keine;

    std::vector<const Probestueck*> geprueft;
    std::vector<const Probestueck*> ungeprueft;
    for (const Probestueck& s : stuecke) (s.pmid && !s.pmid->empty() ? geprueft : ungeprueft).push_back(&s);

    std::vector<std::string> saetze;
    if (!geprueft.empty()) {
        const auto g = std::count_if(geprueft.begin(), geprueft.end(),
                                     [gesamt](const Probestueck* s) { return enthaelt(*gesamt, *s->pmid); });
        saetze.push_back(std::to_string(g) + " von " + std::to_string(geprueft.size()) + " gefunden.");
    }
    for (const Probestueck* s : geprueft) {
        if (enthaelt(*gesamt, *s->pmid)) continue;
        std::vector<std::string> verlierende;
        for (const Blockfund& b : bloecke) {
            if (!enthaelt(*b.gefunden, *s->pmid)) verlierende.push_back(anfuehrung(*b.titel));
        }
        const bool ohne_grenzen = eingrenzung && !enthaelt(*eingrenzung, *s->pmid);
        const std::string warum = grund(verlierende, bloecke.size(), ohne_grenzen);
        saetze.push_back(warum.empty() ? s->kurz + " fehlt." : s->kurz + " fehlt; " + warum + ".");
    }
    for (const Probestueck* s : ungeprueft) {
        saetze.push_back(s->doi ? "PubMed kennt " + s->kurz + " nicht; die Gegenprobe prüft sie nicht."
                                : s->kurz + " hat weder PMID noch DOI; die Gegenprobe prüft sie nicht.");
    }
    std::string satz;
    for (std::size_t i = 0; i < saetze.size(); ++i) satz += (i > 0 ? " " : "") + saetze[i];
    return satz;
}

std::string gegenprobe_doi_suchstring(const std::string& doi) {
    std::string ohne;
    for (const char c : doi) {
        if (c != '"') ohne += c;
    }
    return "\"" + ohne + "\"[aid]";
}

std::string pruefstueck_menuezeile(const std::string& kurz, const std::string& titel) {
    if (titel.empty()) return kurz;
    const std::string mitte = " \u00B7 ";
    std::size_t stelle = 0;
    std::size_t zeichen = 0;
    while (stelle < titel.size() && zeichen < 60) {
        text::naechstes(titel, stelle);
        ++zeichen;
    }
    if (stelle >= titel.size()) return kurz + mitte + titel;
    // Cut after the 60th character and drop the white space the cut leaves
    // at the end.
    std::size_t ende = stelle;
    while (ende > 0) {
        std::size_t vorher = ende;
        const char32_t c = text::vorheriges(titel, vorher);
        if (!text::leerraum(c)) break;
        ende = vorher;
    }
    return kurz + mitte + titel.substr(0, ende) + "\u2026";
}

}  // namespace rechenkern
