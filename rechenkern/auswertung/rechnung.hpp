// The working state of one calculation: the cleaned table, the levels, the
// value labels and what the question gathers on its way (hints, chart,
// finding). `rechne` builds it, lends it to exactly one question and drops it
// when the call ends.
#pragma once

#include "auswertung/zellen.hpp"
#include "statistik/grundlagen.hpp"
#include "statistik/pruefung.hpp"

#include "kern_typen.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rechenkern::auswertung {

struct Rechnung {
    std::vector<std::string> namen;
    Tabelle zeilen;
    std::vector<Messniveau> niveaus;
    std::vector<std::string> hinweise;
    std::optional<Befund> befund;
    std::optional<Diagramm> diagramm;
    std::map<std::uint32_t, std::map<std::string, std::string>> labels;
    std::map<std::uint32_t, std::vector<std::string>> labelfolgen;
    bool englisch{};
    // Exact rank-sum distributions, reused by the pairwise tests of this
    // calculation and dropped with it.
    statistik::RangsummenTafeln tafeln;

    // Reading the table.
    std::string name(std::uint32_t spalte) const;
    std::string_view zelle(std::size_t zeile, std::uint32_t spalte) const;
    bool gueltig(std::size_t zeile, std::uint32_t spalte) const;
    statistik::Werte zahlen(std::uint32_t spalte, const std::vector<std::size_t>& zeilen) const;

    // Categories and groups.
    void als_gruppen(std::uint32_t spalte);
    std::vector<std::string> kategorien(std::uint32_t spalte, const std::vector<std::size_t>& zeilen) const;

    // Cases, normality, group tables and charts.
    std::vector<std::size_t> faelle(const std::vector<std::uint32_t>& spalten);
    std::optional<std::string> nicht_normal(const statistik::Werte& stichprobe) const;
    Ergebnistabelle lagetabelle(std::string titel, std::string erster_kopf, const std::vector<std::string>& namen_,
                                const std::vector<statistik::Werte>& stichproben, bool rang) const;
    Diagramm lagendiagramm(std::string achse_x, std::string achse_y, const std::vector<std::string>& namen_,
                           const std::vector<statistik::Werte>& stichproben, bool rang) const;
    // The same from descriptions already made, so that a question describes
    // each sample once.
    Ergebnistabelle lagetabelle(std::string titel, std::string erster_kopf, const std::vector<std::string>& namen_,
                                const std::vector<statistik::Beschreibung>& beschrieben, bool rang) const;
    Diagramm lagendiagramm(std::string achse_x, std::string achse_y, const std::vector<std::string>& namen_,
                           const std::vector<statistik::Beschreibung>& beschrieben, bool rang) const;

    // Figures in the calculation's language.
    std::string o(double x) const;
    std::string z(double x) const;
    std::string p(double x) const;
    std::string p_nackt(double x) const;
    std::string ganz(double x) const;
    std::string halb(double x) const;
    std::string prozent(double x) const;
    std::string lage(const statistik::Werte& werte, bool rang) const;
    std::string lage(const statistik::Beschreibung& b, bool rang) const;

    // Building the result.
    Ergebnistabelle tabelle(std::string titel, std::vector<std::string> kopf, std::vector<std::vector<std::string>> zeilen_) const;
    Rechenergebnis ergebnis(const std::string& verfahren, std::string begruendung, std::string satz, std::string deutung,
                            std::vector<Ergebnistabelle> tabellen, std::uint32_t n);
    void setze_befund(const std::string& signifikant, const std::string& nicht_signifikant, const std::string& titel,
                      const std::string& zeichen, std::uint64_t anzahl, std::optional<Einordnung> einordnung, double p_);
    Einordnung effekt(const std::string& titel, const std::string& zeichen, const std::string& wert, double x, double g1,
                      double g2, double g3) const;

    // The questions.
    Rechenergebnis beschreiben(const std::vector<std::uint32_t>& spalten);
    Rechenergebnis unterschied(std::uint32_t ziel, std::uint32_t gruppe);
    Rechenergebnis verlauf(std::uint32_t vorher, std::uint32_t nachher);

    const char* sprache() const { return englisch ? "en" : "de"; }
};

// The answer of a question that the engine does not compute yet.
[[noreturn]] void noch_nicht();

}  // namespace rechenkern::auswertung
