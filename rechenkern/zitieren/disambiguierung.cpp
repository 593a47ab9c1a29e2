// Telling apart works whose citations would read the same: more names,
// given names, the disambiguate condition, then year suffixes.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

namespace rechenkern::csl {

namespace {

// The initials of all given names ("David F." -> "DF"): what a name shows
// once initialised.
std::string initialen(const std::string& gegeben) {
    std::string aus;
    bool anfang = true;
    for (std::size_t i = 0; i < gegeben.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(gegeben[i]);
        if (c == ' ' || c == '.' || c == '-') {
            anfang = true;
        } else if (anfang) {
            const std::size_t l = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            aus += gegeben.substr(i, l);
            anfang = false;
        }
    }
    return aus;
}

// A given name as written, without its spacing and periods: "J. J." and
// "J.J." are the same name.
std::string gleichgestellt(const std::string& gegeben) {
    std::string aus;
    for (char c : gegeben)
        if (c != ' ' && c != '.') aus += c;
    return aus;
}

}  // namespace

std::string Prozessor::zitatschluessel(const std::string& id) {
    Zitierstand z = staende_[id].basis;
    // Where later cites shorten the names, the short form must tell works
    // apart as well.
    z.position = stil_.zitat->attr("et-al-subsequent-min") || stil_.zitat->attr("et-al-subsequent-use-first")
                     ? "subsequent"
                     : "first";
    Darsteller d(stil_, sprache_, *posten(id), z, stil_.zitat, Modus::Zitat);
    d.implizitesSuffix = implizitesSuffix_;
    return klartext(d.layout(*stil_.zitat->kind("layout")));
}

void Prozessor::disambiguiere() {
    const Knoten& c = *stil_.zitat;
    const bool namen = c.attr_oder("disambiguate-add-names") == "true";
    const bool vornamen = c.attr_oder("disambiguate-add-givenname") == "true";
    const bool suffix = c.attr_oder("disambiguate-add-year-suffix") == "true";
    const std::string regel = c.attr_oder("givenname-disambiguation-rule", "by-cite");
    const Knoten& layout = *c.kind("layout");

    auto gruppen = [&]() {
        std::map<std::string, std::vector<std::string>> g;
        for (const std::string& id : reihe_) g[zitatschluessel(id)].push_back(id);
        std::vector<std::vector<std::string>> aus;
        for (auto& [k, v] : g)
            if (v.size() > 1) aus.push_back(v);
        return aus;
    };

    // Given names across all cited works, when the rule asks for it.
    if (vornamen && regel != "by-cite") {
        const bool nurErster = regel.rfind("primary-name", 0) == 0;
        const bool nurInitialen = regel.find("with-initials") != std::string::npos;
        std::map<std::string, std::set<std::string>> vonFamilie;  // family -> distinct given names
        std::map<std::string, std::set<std::string>> initialenVon;
        auto alle = [&](const std::function<void(const std::string&, const Name&)>& f) {
            for (const std::string& id : reihe_) {
                const Posten& p = *posten(id);
                Darsteller d(stil_, sprache_, p, staende_[id].basis, stil_.zitat, Modus::Zitat);
                d.layout(*c.kind("layout"));
                for (std::size_t i = 0; i < d.ersteNamen.size(); ++i) {
                    if (nurErster && i > 0) break;
                    f(id, d.ersteNamen[i]);
                }
            }
        };
        alle([&](const std::string&, const Name& n) {
            if (n.istLiteral()) return;
            vonFamilie[n.nondropping + n.family].insert(gleichgestellt(n.given));
            initialenVon[n.nondropping + n.family + '|' + initialen(n.given)].insert(gleichgestellt(n.given));
        });
        alle([&](const std::string& id, const Name& n) {
            if (n.istLiteral()) return;
            const std::size_t gleicheFamilie = vonFamilie[n.nondropping + n.family].size();
            if (gleicheFamilie > 1) {
                // Initials where they differ; the full name where they do not
                // (never under the rules that stop at initials).
                const std::size_t gleicheInitiale =
                    initialenVon[n.nondropping + n.family + '|' + initialen(n.given)].size();
                int stufe = gleicheInitiale < gleicheFamilie ? 1 : 0;
                if (!nurInitialen && gleicheInitiale > 1) stufe = 2;
                if (stufe == 0) return;
                int& s = staende_[id].basis.vornamen[Darsteller::name_schluessel(n)];
                s = std::max(s, stufe);
            }
        });
    }

    // The style's disambiguate branches one after another: each cite of a
    // set still ambiguous (by `schluessel`) takes one branch more, and a cite
    // told apart keeps the branches that told it apart. The number of
    // branches bounds the tries.
    auto zweigweise = [&](const std::vector<std::string>& g, const std::function<std::string(const std::string&)>& schluessel) {
        int zweige = 0;
        for (const std::string& id : g) {
            Zitierstand z = staende_[id].basis;
            z.disambiguieren = Zitierstand::ALLE;
            Darsteller d(stil_, sprache_, *posten(id), z, stil_.zitat, Modus::Zitat);
            d.implizitesSuffix = implizitesSuffix_;
            d.layout(layout);
            zweige = std::max(zweige, d.disambiguierTests());
        }
        std::vector<std::string> noch = g;
        for (int stufe = 1; stufe <= zweige && noch.size() > 1; ++stufe) {
            for (const std::string& id : noch) staende_[id].basis.disambiguieren = stufe;
            std::map<std::string, int> anzahl;
            std::map<std::string, std::string> text;
            for (const std::string& id : g) ++anzahl[text[id] = schluessel(id)];
            std::erase_if(noch, [&](const std::string& id) { return anzahl[text[id]] == 1; });
        }
        for (const std::string& id : noch) staende_[id].basis.disambiguieren = Zitierstand::ALLE;
    };

    // In a note style later notes are short ("Knuth, “Fundamental
    // Algorithms.”"): works whose short notes read the same take the
    // style's disambiguate branch. A short note may point back to the
    // first one, so it is read with that note's number.
    if (stil_.istNote()) {
        auto kurzform = [&](const std::string& id) {
            Zitierstand z = staende_[id].basis;
            z.position = "subsequent";
            z.ersteNotiz = staende_[id].ersteNotiz;
            Darsteller d(stil_, sprache_, *posten(id), z, stil_.zitat, Modus::Zitat);
            d.implizitesSuffix = implizitesSuffix_;
            return klartext(d.layout(layout));
        };
        std::map<std::string, std::vector<std::string>> kurz;
        for (const std::string& id : reihe_) kurz[kurzform(id)].push_back(id);
        for (const auto& [k, ids] : kurz)
            if (ids.size() > 1 && !k.empty()) zweigweise(ids, kurzform);
    }

    auto offen = gruppen();
    if (offen.empty()) return;

    const bool jeZitat = vornamen && regel == "by-cite";
    if (namen || jeZitat) {
        for (const auto& g : offen) {
            // Names hidden by et-al abbreviation are added one by one to every
            // cite of the set still ambiguous, given names of names that differ
            // expanded on the way; a cite told apart keeps what told it apart.
            std::size_t laengste = 0;
            for (const std::string& id : g) {
                Darsteller d(stil_, sprache_, *posten(id), staende_[id].basis, stil_.zitat, Modus::Zitat);
                d.layout(layout);
                laengste = std::max(laengste, d.ersteNamen.size());
            }
            std::vector<std::string> noch = g;
            // The cites still ambiguous, and how many readings the set has.
            std::size_t lesarten = 1;
            auto eindeutige = [&]() {
                std::map<std::string, int> anzahl;
                std::map<std::string, std::string> schluessel;
                for (const std::string& id : g) ++anzahl[schluessel[id] = zitatschluessel(id)];
                std::set<std::string> frei;
                for (const std::string& id : noch)
                    if (anzahl[schluessel[id]] == 1) frei.insert(id);
                return std::pair{frei, anzahl.size()};
            };
            int besteZahl = 0;
            const int bis = namen ? static_cast<int>(laengste) : 0;
            for (int k = 0; k <= bis && noch.size() > 1; ++k) {
                if (namen)
                    for (const std::string& id : noch) staende_[id].basis.zusatzNamen = k;
                auto [frei, n] = eindeutige();
                if (jeZitat && frei.size() < noch.size()) {
                    erweitere_vornamen(noch);
                    std::tie(frei, n) = eindeutige();
                }
                if (n > lesarten) {
                    lesarten = n;
                    besteZahl = k;
                    std::erase_if(noch, [&](const std::string& id) { return frei.count(id) > 0; });
                }
            }
            // Where names did not help, the count that helped last stays.
            if (namen)
                for (const std::string& id : noch) staende_[id].basis.zusatzNamen = besteZahl;
        }
        offen = gruppen();
    }
    if (!offen.empty()) {
        // The style's disambiguate branches one after another: each cite of
        // a set still ambiguous takes one branch more, and a cite told apart
        // keeps the branches that told it apart. The number of branches
        // bounds the tries.
        for (const auto& g : offen) zweigweise(g, [&](const std::string& id) { return zitatschluessel(id); });
        offen = gruppen();
    }

    if (suffix && !offen.empty()) {
        // Letters follow the bibliography's order when there is one.
        std::vector<std::string> ordnung = reihe_;
        if (stil_.verzeichnis) ordnung = sortiert(reihe_, stil_.verzeichnis);
        for (const auto& g : offen) {
            std::set<std::string> menge(g.begin(), g.end());
            int n = 0;
            for (const std::string& id : ordnung)
                if (menge.count(id)) staende_[id].basis.jahrSuffix = Darsteller::suffixtext(n++);
        }
    }
}

// Expands the given names of the shown names that differ between the cites
// of an ambiguous set: to initials where those tell them apart, else in full.
void Prozessor::erweitere_vornamen(const std::vector<std::string>& ids) {
    const Knoten& layout = *stil_.zitat->kind("layout");
    std::map<std::string, std::vector<Name>> gezeigt;
    for (const std::string& id : ids) {
        Darsteller d(stil_, sprache_, *posten(id), staende_[id].basis, stil_.zitat, Modus::Zitat);
        d.layout(layout);
        gezeigt[id] = d.sichtbareNamen;
    }
    auto initiale = [](const std::string& s) {
        if (s.empty()) return s;
        const unsigned char c = static_cast<unsigned char>(s[0]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        return s.substr(0, n);
    };
    for (const std::string& id : ids)
        for (const Name& n : gezeigt[id]) {
            if (n.istLiteral()) continue;
            int stufe = 0;
            for (const std::string& andere : ids) {
                if (andere == id) continue;
                for (const Name& m : gezeigt[andere]) {
                    if (m.istLiteral() || m.family != n.family || m.nondropping != n.nondropping ||
                        gleichgestellt(m.given) == gleichgestellt(n.given))
                        continue;
                    stufe = std::max(stufe, initiale(m.given) != initiale(n.given) ? 1 : 2);
                }
            }
            if (stufe > 0) {
                int& s = staende_[id].basis.vornamen[Darsteller::name_schluessel(n)];
                s = std::max(s, stufe);
            }
        }
}

}  // namespace rechenkern::csl
