// The describing question: location and spread of every measured column,
// frequencies of every grouping column, each with its own valid values.
#include "auswertung/rechnung.hpp"

#include "text/teile.hpp"

#include <unordered_map>

namespace rechenkern::auswertung {

Rechenergebnis Rechnung::beschreiben(const std::vector<std::uint32_t>& spalten) {
    std::vector<std::vector<std::string>> lage_reihen, haeufigkeit_reihen;
    std::vector<std::string> teile;
    for (std::uint32_t s : spalten) {
        const std::string nm = name(s);
        // The valid rows, and for a measured column their numbers read in the
        // same pass.
        const bool gruppen = niveaus[s] == Messniveau::Gruppen;
        std::vector<std::size_t> gueltige;
        statistik::Werte werte;
        for (std::size_t z = 0; z < zeilen.size(); ++z) {
            const std::string_view t = zelle(z, s);
            if (fehlt(t)) continue;
            if (gruppen) {
                gueltige.push_back(z);
            } else if (const auto x = als_zahl(t)) {
                gueltige.push_back(z);
                werte.push_back(*x);
            }
        }
        if (gueltige.size() < zeilen.size())
            hinweise.push_back(nm + ": " + std::to_string(zeilen.size() - gueltige.size()) + " ohne Wert.");
        if (gruppen) {
            // One counting pass over the rows; a free-text column with as many
            // categories as rows must not cost rows × categories.
            std::unordered_map<std::string_view, std::size_t> anzahl;
            for (std::size_t z : gueltige) ++anzahl[zelle(z, s)];
            std::vector<std::string> stuecke;
            bool erste = true;
            for (const std::string& k : kategorien(s, gueltige)) {
                const std::size_t n = anzahl[k];
                const std::string anteil = prozent(static_cast<double>(n) / static_cast<double>(gueltige.size()));
                haeufigkeit_reihen.push_back({erste ? nm : std::string(), k, std::to_string(n), anteil});
                erste = false;
                stuecke.push_back(k + " " + std::to_string(n) + " (" + anteil + ")");
            }
            teile.push_back(nm + ": " + text::verbunden(stuecke, ", "));
        } else {
            const statistik::Beschreibung b = statistik::beschreibe(werte);
            lage_reihen.push_back({nm, std::to_string(b.n), z(b.mittel), z(b.sd), z(b.median), z(b.min), z(b.max)});
            teile.push_back(nm + ": *M* = " + z(b.mittel) + ", *SD* = " + z(b.sd) + " (*n* = " + std::to_string(b.n) + ")");
        }
    }
    std::vector<Ergebnistabelle> tabellen;
    if (!lage_reihen.empty())
        tabellen.push_back(tabelle(englisch ? "Descriptive statistics" : "Lage und Streuung",
                                   {"Variable", "*n*", "*M*", "*SD*", englisch ? "*Mdn*" : "*Md*", "Min", "Max"}, std::move(lage_reihen)));
    if (!haeufigkeit_reihen.empty())
        tabellen.push_back(tabelle(englisch ? "Frequencies" : "Häufigkeiten", {"Variable", englisch ? "Category" : "Kategorie", "*n*", "%"},
                                   std::move(haeufigkeit_reihen)));
    return ergebnis("Beschreibende Statistik",
                    "Lage und Streuung je Messgröße, Häufigkeiten je Gruppenvariable; jede Variable mit ihren eigenen gültigen Werten.",
                    text::verbunden(teile, "; ") + ".", "", std::move(tabellen), static_cast<std::uint32_t>(zeilen.size()));
}

}  // namespace rechenkern::auswertung
