// Fitting a target from predictors: ordinary least squares and binary
// logistic regression (Newton-Raphson), both on one design with standardised
// predictor columns, a Gauss-Jordan inversion with partial pivoting and the
// way back to the predictors' own scales. Pure functions; refusals are thrown
// as `Rechenfehler`.
#pragma once

#include "statistik/grundlagen.hpp"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace rechenkern::statistik {

using Matrix = std::vector<std::vector<double>>;

struct Koeffizient {
    double b{};                  // on the predictor's own scale; the intercept for column 0
    double se{};
    std::optional<double> beta;  // linear model, predictor columns only
    std::optional<double> vif;   // linear model, predictor columns only
    double statistik{};          // t (linear) or z (logistic)
    double p{};
    double unten{}, oben{};      // 95 % interval of b (log odds in the logistic model)
};

struct Modell {
    std::vector<Koeffizient> koeffizienten;  // intercept first
    std::vector<double> freiheitsgrade;      // (k, n − k − 1) of F, or (k) of χ²
    double r2{};                             // R², or Nagelkerke's R²
    std::optional<double> korrigiert;        // adjusted R², linear only
    double statistik{};                      // F, or the model χ²
    double p{};
};

// Mean and sample standard deviation of each predictor column.
using Kennwerte = std::vector<std::pair<double, double>>;

std::pair<Matrix, Kennwerte> design(std::span<const double> y, const std::vector<Werte>& spalten);
Matrix kreuz(const Matrix& zeilen, std::span<const double> gewichte);
std::vector<double> mal(const Matrix& matrix, std::span<const double> vektor);
// The inverse, or nothing when the matrix counts as singular.
std::optional<Matrix> invertiere(Matrix a);
std::pair<std::vector<double>, Matrix> zurueck(std::span<const double> b_standardisiert, const Matrix& inverse, const Kennwerte& kennwerte);

Modell regression(std::span<const double> y, const std::vector<Werte>& spalten);
Modell logistisch(std::span<const double> y, const std::vector<Werte>& spalten);
Modell endlich(Modell modell);

}  // namespace rechenkern::statistik
