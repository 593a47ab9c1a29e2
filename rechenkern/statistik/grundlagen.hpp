// The ground floor of the statistics routines: the sort order of numbers,
// location and spread of one list, average ranks, p-values from a t, z, χ² or
// F statistic, and the minimum-size gate that every test passes first.
// Every routine is a pure function; refusals are thrown as `Rechenfehler`.
#pragma once

#include "kern_typen.hpp"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace rechenkern::statistik {

using Werte = std::vector<double>;

// What a statistic is where it cannot be computed.
inline constexpr double keine_zahl = std::numeric_limits<double>::quiet_NaN();

// Ends the current routine with the sentence the user will read.
[[noreturn]] void fehler(std::string grund);

// True when a comes before b in the IEEE total order (negative NaN first, then
// −∞, …, −0, +0, …, +∞, positive NaN last).
bool vor(double a, double b);
// A sorted copy, stable, in the total order.
Werte sortiert(std::span<const double> x);

double mittel(std::span<const double> x);
double varianz(std::span<const double> x);
// Linear interpolation between order statistics at h = (n − 1) · q, on a
// list that is already sorted.
double quantil_sortiert(std::span<const double> sortiert, double q);
double median(std::span<const double> x);

struct Beschreibung {
    std::uint64_t n{};
    double mittel{};
    double sd{};
    double median{};
    double q1{};
    double q3{};
    double min{};
    double max{};
};

Beschreibung beschreibe(std::span<const double> x);
std::pair<double, double> ki_mittel(std::span<const double> x);
// The 95 % interval of a mean from its description (n ≥ 2).
std::pair<double, double> ki_mittel(const Beschreibung& b);

struct Raenge {
    std::vector<double> raenge;
    double bindungen{};  // Σ (t³ − t) over runs of equal values
};
Raenge raenge(std::span<const double> x);

// Two-sided p from t with ν degrees of freedom and from a standard normal z;
// upper tail of χ² and of F. Not a number wherever the statistic or the
// degrees of freedom make no sense.
double p_t(double t, double nu);
double p_z(double z);
double p_chi2(double x, double nu);
double p_f(double f, double nu1, double nu2);
// Upper tail of the standard normal, not doubled.
double normal_oben(double z);
// Inverse distribution functions of Student's t and of the standard normal.
double t_quantil(double p, double nu);
double normal_quantil(double p);
// The natural logarithm of the binomial coefficient C(n, k).
double ln_binom(double n, double k);

// Every list finite and at least `minimum` long, checked list by list.
void genug(std::initializer_list<std::span<const double>> listen, std::size_t minimum);
void genug(const std::vector<Werte>& listen, std::size_t minimum);

}  // namespace rechenkern::statistik
