// The working state of one calculation: the cleaned table, the levels, the
// value labels and what the question gathers on its way (hints, chart,
// finding). `rechne` builds it, lends it to exactly one question and drops it
// when the call ends.
#pragma once

#include "auswertung/zellen.hpp"
#include "statistik/grundlagen.hpp"
#include "statistik/pruefung.hpp"
#include "statistik/regression.hpp"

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

    // The predictors of a prediction over the given cases, in the order of
    // `einfluss`: a grouping column as one 0-1 column per group except its
    // first. Adds the hints about rank scales and reference groups. When
    // there are not more cases than columns plus one, no model can be fitted
    // and the columns are only counted: a free-text column with a group per
    // row would otherwise take cases² numbers.
    struct Einflussgroessen {
        std::vector<std::string> namen;
        std::vector<statistik::Werte> reihen;
        std::size_t spalten{};
    };
    Einflussgroessen einflussgroessen(const std::vector<std::uint32_t>& einfluss, const std::vector<std::size_t>& zeilen_);

    // The questions.
    Rechenergebnis beschreiben(const std::vector<std::uint32_t>& spalten);
    Rechenergebnis unterschied(std::uint32_t ziel, std::uint32_t gruppe);
    Rechenergebnis verlauf(std::uint32_t vorher, std::uint32_t nachher);
    Rechenergebnis zusammenhang(std::uint32_t a, std::uint32_t b);
    Rechenergebnis vorhersage(std::uint32_t ziel, const std::vector<std::uint32_t>& einfluss);
    Rechenergebnis skala(const std::vector<std::uint32_t>& items);

    const char* sprache() const { return englisch ? "en" : "de"; }
};

// Decimals of a row of coefficients: the smaller of |b| and its standard
// error shown with two significant digits, at least 2 and at most 10.
unsigned koeffizientenstellen(const statistik::Koeffizient& k);

// The rating of Cronbach's α, German and English.
std::pair<const char*, const char*> alpha_stufe(double alpha);

}  // namespace rechenkern::auswertung
