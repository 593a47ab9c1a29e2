// How consistently do several items measure one scale: Cronbach's α with
// each item's corrected item-total correlation and α without the item.
#include "auswertung/quellen.hpp"
#include "auswertung/rechnung.hpp"

#include "statistik/zahl.hpp"
#include "statistik/zusammenhang.hpp"

#include <cmath>

namespace rechenkern::auswertung {

std::pair<const char*, const char*> alpha_stufe(double alpha) {
    if (alpha >= 0.9) return {"exzellent", "excellent"};
    if (alpha >= 0.8) return {"gut", "good"};
    if (alpha >= 0.7) return {"akzeptabel", "acceptable"};
    if (alpha >= 0.6) return {"fragwürdig", "questionable"};
    if (alpha >= 0.5) return {"schlecht", "poor"};
    return {"inakzeptabel", "unacceptable"};
}

Rechenergebnis Rechnung::skala(const std::vector<std::uint32_t>& items) {
    // 1. and 2.
    if (items.size() < 2) statistik::fehler("Eine Skala braucht mindestens 2 Items.");
    for (std::uint32_t s : items)
        if (niveaus[s] == Messniveau::Gruppen)
            statistik::fehler(name(s) + " enthält Gruppen, keine Zahlen; Items einer Skala brauchen Zahlen.");
    // 3. Cases, item series and person rows.
    const std::vector<std::size_t> rows = faelle(items);
    const std::size_t n = rows.size(), k = items.size();
    std::vector<statistik::Werte> reihen;
    reihen.reserve(k);
    for (std::uint32_t s : items) reihen.push_back(zahlen(s, rows));
    // 4. A constant item says nothing about the scale.
    if (n >= 2)
        for (std::size_t i = 0; i < k; ++i) {
            bool gleich = true;
            for (double v : reihen[i]) gleich = gleich && v == reihen[i][0];
            if (gleich) statistik::fehler(name(items[i]) + " hat bei allen denselben Wert; so ein Item sagt nichts über die Skala. Lass es weg.");
        }
    // 5.
    std::vector<std::vector<double>> personen(n, std::vector<double>(k));
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t i = 0; i < k; ++i) personen[p][i] = reihen[i][p];
    const statistik::Skala skala_ = statistik::cronbach(personen);
    // 6. Item hints.
    for (std::size_t i = 0; i < k; ++i) {
        const double r = skala_.trennschaerfe[i];
        if (r < 0) hinweise.push_back(name(items[i]) + " hängt negativ mit den übrigen Items zusammen; ist es umgepolt?");
        else if (r < 0.3)
            hinweise.push_back(name(items[i]) + ": Trennschärfe " + statistik::zahl(2, false, "de", r) +
                               " unter ,30; prüfe, ob das Item zur Skala passt.");
    }
    // 7. The item table.
    std::vector<std::vector<std::string>> zeilen_;
    for (std::size_t i = 0; i < k; ++i) {
        const statistik::Beschreibung b = statistik::beschreibe(reihen[i]);
        const double r = skala_.trennschaerfe[i];
        std::string ohne;
        if (!skala_.alpha_ohne.empty()) ohne = std::isfinite(skala_.alpha_ohne[i]) ? o(skala_.alpha_ohne[i]) : "–";
        zeilen_.push_back({name(items[i]), z(b.mittel), z(b.sd), std::isfinite(r) ? o(r) : "–", std::move(ohne)});
    }
    std::vector<Ergebnistabelle> tabellen{tabelle(englisch ? "Item statistics" : "Kennwerte der Items",
                                                  {"Item", "*M*", "*SD*", "*r*it", englisch ? "α if item deleted" : "α ohne Item"},
                                                  std::move(zeilen_))};
    // 8. and 9. The rating and the finding.
    const double alpha = skala_.alpha;
    const auto [deutsch, englisch_] = alpha_stufe(alpha);
    const std::string alpha_text = o(alpha);
    Befund b;
    b.aussage = std::string("Interne Konsistenz: ") + deutsch;
    b.kennzahlen = {kennzahl("Cronbachs α", "", alpha_text), kennzahl("Items", "", std::to_string(k)), kennzahl("Fälle", "*n*", std::to_string(n))};
    b.einordnung = Einordnung{"Cronbachs α", "", alpha_text, alpha > 0 ? alpha : 0.0, {0.7, 0.8, 0.9}, {"akzeptabel", "gut", "exzellent"}, 1.0,
                              deutsch};
    befund = std::move(b);
    // 10. and 11.
    const std::string satz = englisch ? "Internal consistency of the " + std::to_string(k) + " items was " + englisch_ +
                                            ", Cronbach's α = " + alpha_text + "."
                                      : "Die interne Konsistenz der " + std::to_string(k) + " Items war " + deutsch +
                                            ", Cronbachs α = " + alpha_text + ".";
    return ergebnis("Cronbachs α",
                    "Mehrere Items einer Skala: interne Konsistenz mit Cronbachs α, je Item die korrigierte Trennschärfe und α ohne das Item.", satz,
                    quellen::alpha_bewertung, std::move(tabellen), static_cast<std::uint32_t>(n));
}

}  // namespace rechenkern::auswertung
