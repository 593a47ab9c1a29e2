// Telling apart works whose citations would read the same: more names,
// given names, the disambiguate condition, then year suffixes.

#include "zitieren/lauf.hpp"

#include <algorithm>
#include <functional>
#include <set>

namespace rechenkern::csl {

std::string Prozessor::zitatschluessel(const std::string& id) {
    Zitierstand z = staende_[id].basis;
    z.position = "first";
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
            vonFamilie[n.nondropping + n.family].insert(n.given);
            initialenVon[n.nondropping + n.family + '|' + (n.given.empty() ? "" : n.given.substr(0, 1))].insert(n.given);
        });
        alle([&](const std::string& id, const Name& n) {
            if (n.istLiteral()) return;
            if (vonFamilie[n.nondropping + n.family].size() > 1) {
                int stufe = 1;
                if (!nurInitialen &&
                    initialenVon[n.nondropping + n.family + '|' + (n.given.empty() ? "" : n.given.substr(0, 1))].size() > 1)
                    stufe = 2;
                int& s = staende_[id].basis.vornamen[Darsteller::name_schluessel(n)];
                s = std::max(s, stufe);
            }
        });
    }

    auto offen = gruppen();
    if (offen.empty()) return;

    if (namen) {
        for (const auto& g : offen) {
            std::size_t laengste = 0;
            for (const std::string& id : g) {
                Darsteller d(stil_, sprache_, *posten(id), staende_[id].basis, stil_.zitat, Modus::Zitat);
                d.layout(*c.kind("layout"));
                laengste = std::max(laengste, d.ersteNamen.size());
            }
            std::set<std::string> noch(g.begin(), g.end());
            for (int k = 1; k <= static_cast<int>(laengste) && noch.size() > 1; ++k) {
                for (const std::string& id : noch) staende_[id].basis.zusatzNamen = k;
                std::map<std::string, std::vector<std::string>> teil;
                for (const std::string& id : g) teil[zitatschluessel(id)].push_back(id);
                std::set<std::string> weiter;
                for (auto& [s, v] : teil)
                    if (v.size() > 1)
                        for (const auto& id : v)
                            if (noch.count(id)) weiter.insert(id);
                if (weiter.size() == noch.size() && k == static_cast<int>(laengste)) {
                    // Adding names did not help: keep the short form.
                    for (const std::string& id : noch) staende_[id].basis.zusatzNamen = 0;
                }
                noch = weiter;
            }
            // Works that became distinct with fewer names keep the number
            // found; the others went back to none above.
        }
        offen = gruppen();
    }

    if (vornamen && regel == "by-cite" && !offen.empty()) {
        for (const auto& g : offen) {
            for (int stufe = 1; stufe <= 2; ++stufe) {
                std::map<std::string, std::vector<std::string>> teil;
                for (const std::string& id : g) {
                    Darsteller d(stil_, sprache_, *posten(id), staende_[id].basis, stil_.zitat, Modus::Zitat);
                    d.layout(*c.kind("layout"));
                    for (const Name& n : d.ersteNamen) {
                        int& s = staende_[id].basis.vornamen[Darsteller::name_schluessel(n)];
                        s = std::max(s, stufe);
                    }
                }
                for (const std::string& id : g) teil[zitatschluessel(id)].push_back(id);
                bool fertig = true;
                for (auto& [s, v] : teil)
                    if (v.size() > 1) fertig = false;
                if (fertig) break;
            }
        }
        // Expansions that did not tell works apart are taken back.
        for (const auto& g : gruppen())
            for (const auto& id : g) staende_[id].basis.vornamen.clear();
        offen = gruppen();
    }

    if (!offen.empty()) {
        for (const auto& g : offen)
            for (const std::string& id : g) staende_[id].basis.disambiguieren = true;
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

}  // namespace rechenkern::csl
