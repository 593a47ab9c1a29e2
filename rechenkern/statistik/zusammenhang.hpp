// How two series go together and how consistently items measure one scale:
// Pearson's and Spearman's correlation, the check of a contingency table,
// the χ² test of independence with Cramér's V, Fisher's exact test for
// four-field tables with the odds ratio, and Cronbach's α with its item
// statistics. Pure functions over doubles; refusals are thrown as
// `Rechenfehler`.
#pragma once

#include "statistik/pruefung.hpp"

#include <span>
#include <vector>

namespace rechenkern::statistik {

// The refusal of values that do not vary.
[[noreturn]] void fehler();

// Pearson's r over the common length; no checks, NaN without spread.
double korrelation(std::span<const double> x, std::span<const double> y);

Pruefung pearson(std::span<const double> x, std::span<const double> y);
Pruefung spearman(std::span<const double> x, std::span<const double> y);

// Rows of counts: the i-th category of the first variable per row.
using Tafel = std::vector<std::vector<double>>;
void tafel(const Tafel& zeilen);
Pruefung chi2(const Tafel& zeilen);
Pruefung fisher(const Tafel& zeilen);

struct Skala {
    std::vector<double> trennschaerfe;  // corrected item-total correlation per item
    std::vector<double> alpha_ohne;     // α without the item; empty for two items
    double alpha{};
};

// One row per person, one answer per item in item order.
Skala cronbach(const std::vector<std::vector<double>>& personen);

}  // namespace rechenkern::statistik
