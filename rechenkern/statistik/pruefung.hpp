// The tests of the module and their one result record: t tests, analyses of
// variance, Levene, Holm's correction, the rank tests and Shapiro-Wilk.
// Every test lets degenerate data run into an undefined statistic or p-value;
// `pruefung` turns that into one sentence for the user.
#pragma once

#include "statistik/grundlagen.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace rechenkern::statistik {

struct Pruefung {
    std::optional<double> effekt;
    std::optional<double> z;
    std::optional<std::pair<double, double>> ki;
    std::vector<double> freiheitsgrade;
    double statistik{};
    double p{};
    bool exakt{};
};

Pruefung pruefung(std::vector<double> freiheitsgrade, std::optional<double> effekt, double statistik, double p);

Pruefung t_test(std::span<const double> x, std::span<const double> y, bool welch);
Pruefung t_test_gepaart(std::span<const double> x, std::span<const double> y);
Pruefung anova(const std::vector<Werte>& gruppen);
Pruefung welch_anova(const std::vector<Werte>& gruppen);
Pruefung levene(const std::vector<Werte>& gruppen);
std::vector<double> holm(std::span<const double> p);

// The exact null distributions of the Mann-Whitney rank sum, kept for the
// length of one calculation: the pairwise tests after Kruskal-Wallis ask for
// the same group sizes again and again. Owned by the caller, never shared.
class RangsummenTafeln {
  public:
    // P(R₁ ≤ s) and P(R₁ ≥ s) for rank sums s of n1 ranks out of n1 + n2.
    const std::vector<double>& verteilung(std::uint32_t n1, std::uint32_t n2);

  private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<double>> tafeln_;
};

Pruefung mann_whitney(std::span<const double> x, std::span<const double> y, RangsummenTafeln* tafeln = nullptr);
Pruefung wilcoxon(std::span<const double> x, std::span<const double> y);
Pruefung kruskal(const std::vector<Werte>& gruppen);

Pruefung shapiro(std::span<const double> x);

}  // namespace rechenkern::statistik
