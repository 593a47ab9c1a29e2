// Regression numerics: the design and its refusals, the inversion, the way
// back to the predictors' scales, and both fits on data whose answers are
// known, including the order in which their refusals are given.
#include "statistik/regression.hpp"
#include "statistik/zusammenhang.hpp"

#include "kern_typen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace rechenkern;
using statistik::Matrix;
using statistik::Werte;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();

std::string grund(const std::function<void()>& f) {
    try {
        f();
    } catch (const Rechenfehler& e) {
        return std::get<Rechenfehler::Daten>(e.fall).grund;
    }
    return "(kein Fehler)";
}

const std::string konstant = "Eine Einflussgröße ist konstant oder lässt sich aus den anderen errechnen; lass sie weg.";
const std::string getrennt =
    "Eine Einflussgröße trennt die beiden Gruppen vollständig; dafür gibt es kein Modell. Lass sie weg oder fasse Kategorien zusammen.";
const std::string null_eins = "Die Zielgröße braucht genau zwei Werte, 0 und 1.";

TEST(Design, AblehnungenInIhrerFolge) {
    struct Fall {
        Werte y;
        std::vector<Werte> spalten;
        std::string satz;
    };
    const Fall faelle[] = {
        {{1, 2, 3}, {}, "Es braucht mindestens eine Einflussgröße."},
        {{1, nan_, 3}, {{1, 2}}, "Beide Reihen brauchen gleich viele Werte."},  // lengths before values
        {{1, nan_, 3}, {{1, 2, 3}}, "Unter den Werten ist etwas, das keine Zahl ist."},
        {{1, 2, 3}, {{1, 2, nan_}}, "Unter den Werten ist etwas, das keine Zahl ist."},
        {{}, {{}}, "Dafür braucht es mindestens 1 Werte."},
        {{1, 2}, {{1, 2}}, "Für 1 Einflussgrößen braucht es mindestens 3 Fälle."},
        {{1, 2, 3}, {{1, 2, 3}, {3, 1, 2}}, "Für 2 Einflussgrößen braucht es mindestens 4 Fälle."},
        {{1, 2, 3, 4}, {{5, 5, 5, 5}}, konstant},
        {{1, 2, 3, 4}, {{0, 0, 0, 0}}, konstant},
        {{1, 2, 3, 4}, {{1e6, 1e6, 1e6, 1e6 + 1e-7}}, konstant},  // spread below 1e-12 of the mean
        {{1, 2, 3, 4}, {{1, 2, 3, 4}, {1, 2, 3, 5}}, "(kein Fehler)"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund([&] { statistik::design(f.y, f.spalten); }), f.satz) << f.satz;

    const auto [x, kennwerte] = statistik::design(Werte{1, 2, 3}, {{2, 4, 6}});
    ASSERT_EQ(x.size(), 3U);
    EXPECT_EQ(x[0], (std::vector<double>{1, -1}));
    EXPECT_EQ(x[1], (std::vector<double>{1, 0}));
    EXPECT_EQ(x[2], (std::vector<double>{1, 1}));
    EXPECT_EQ(kennwerte, (statistik::Kennwerte{{4, 2}}));
}

TEST(Matrix, KreuzMalUndInversion) {
    const Matrix z{{1, 2}, {3, 4}, {5, 6}};
    // Only the cases present in both inputs count.
    EXPECT_EQ(statistik::kreuz(z, std::vector<double>{1, 2}), (Matrix{{19, 26}, {26, 36}}));
    EXPECT_EQ(statistik::mal(z, std::vector<double>{1, 1, 9}), (std::vector<double>{3, 7, 11}));

    struct Fall {
        Matrix a;
        std::optional<Matrix> inverse;
    };
    const Fall faelle[] = {
        {{{4, 7}, {2, 6}}, Matrix{{0.6, -0.7}, {-0.2, 0.4}}},
        {{{0, 1}, {1, 0}}, Matrix{{0, 1}, {1, 0}}},              // needs a row swap
        {{{1, 2}, {-1, 3}}, Matrix{{0.6, -0.4}, {0.2, 0.2}}},    // equal magnitudes in the pivot column
        {{{2, 1, 1}, {-2, 1, 3}, {2, 5, 1}}, Matrix{{0.4375, -0.125, -0.0625}, {-0.25, 0, 0.25}, {0.375, 0.25, -0.125}}},
        {{{1, 2}, {2, 4}}, std::nullopt},
        {{{1, 0}, {0, 1e-11}}, std::nullopt},                     // below 1e-10 of the largest diagonal value
        {{{1, 0}, {0, 2e-10}}, Matrix{{1, 0}, {0, 5e9}}},
        {{}, Matrix{}},
    };
    for (const Fall& f : faelle) {
        const auto inv = statistik::invertiere(f.a);
        ASSERT_EQ(inv.has_value(), f.inverse.has_value());
        if (!inv) continue;
        ASSERT_EQ(inv->size(), f.inverse->size());
        for (std::size_t i = 0; i < inv->size(); ++i)
            for (std::size_t j = 0; j < inv->size(); ++j) EXPECT_NEAR((*inv)[i][j], (*f.inverse)[i][j], 1e-12 * (1 + std::fabs((*f.inverse)[i][j])));
    }
    // A NaN is taken as the largest pivot: the result is no number, not singular.
    const auto mit_nan = statistik::invertiere({{1, 0}, {nan_, 1}});
    ASSERT_TRUE(mit_nan.has_value());
    EXPECT_TRUE(std::isnan((*mit_nan)[0][0]));
}

TEST(Matrix, Zurueck) {
    // Standardised b (1, 2) with mean 3 and sd 2: b₀ = 1 − 2·3/2, b₁ = 2/2.
    const auto [b, c] = statistik::zurueck(std::vector<double>{1, 2}, {{1, 0}, {0, 1}}, {{3, 2}});
    EXPECT_EQ(b, (std::vector<double>{-2, 1}));
    EXPECT_EQ(c, (Matrix{{1 + 2.25, -0.75}, {-0.75, 0.25}}));
}

TEST(Regression, AblehnungenInIhrerFolge) {
    struct Fall {
        Werte y;
        std::vector<Werte> spalten;
        std::string satz;
    };
    const Fall faelle[] = {
        {{1, 2, 3, 4}, {{1, 2, 3, 5}, {1, 2, 3, 5}}, konstant},       // a predictor twice: singular
        {{1, 2, 3, 4}, {{1, 2, 3, 5}, {2, 4, 6, 10}}, konstant},      // proportional
        {{5, 5, 5, 5}, {{1, 2, 3, 5}}, "Die Werte streuen nicht; da lässt sich nichts prüfen."},
        {{3, 5, 7, 11}, {{1, 2, 3, 5}},
         "Die Zielgröße lässt sich aus den Einflussgrößen exakt errechnen; da gibt es nichts zu schätzen. Steckt sie in einer der "
         "Einflussgrößen (etwa als Summe)?"},
        {{5, 5, 5, 5}, {{1, 1, 2, 2}, {2, 2, 4, 4}}, konstant},       // the singular product before the spread
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund([&] { statistik::regression(f.y, f.spalten); }), f.satz) << f.satz;
}

TEST(Regression, EinePraediktorSpalte) {
    const Werte x{1, 2, 3, 4, 5, 6}, y{2, 1, 4, 3, 7, 5};
    const statistik::Modell m = statistik::regression(y, {x});
    ASSERT_EQ(m.koeffizienten.size(), 2U);
    EXPECT_FALSE(m.koeffizienten[0].beta.has_value());
    EXPECT_FALSE(m.koeffizienten[0].vif.has_value());
    EXPECT_EQ(*m.koeffizienten[1].vif, 1.0);
    const double r = statistik::korrelation(x, y);
    EXPECT_NEAR(*m.koeffizienten[1].beta, r, 1e-12);
    EXPECT_NEAR(m.r2, r * r, 1e-12);
    // Slope Sxy / Sxx = 16 / 17.5; intercept ȳ − b·x̄.
    EXPECT_NEAR(m.koeffizienten[1].b, 16 / 17.5, 1e-12);
    EXPECT_NEAR(m.koeffizienten[0].b, 11.0 / 3 - 16 / 17.5 * 3.5, 1e-12);
    EXPECT_EQ(m.freiheitsgrade, (std::vector<double>{1, 4}));
    // With one predictor F is t² and their p agree.
    EXPECT_NEAR(m.statistik, m.koeffizienten[1].statistik * m.koeffizienten[1].statistik, 1e-9);
    EXPECT_NEAR(m.p, m.koeffizienten[1].p, 1e-12);
    EXPECT_NEAR(*m.korrigiert, 1 - (1 - m.r2) * 5 / 4, 1e-12);
}

TEST(Logistisch, AblehnungenInIhrerFolge) {
    const Werte x{1, 2, 3, 4, 5, 6, 7, 8};
    struct Fall {
        Werte y;
        std::vector<Werte> spalten;
        std::string satz;
    };
    const Fall faelle[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {x}, null_eins},
        {{0, 1, 0.5, 1, 0, 1, 0, 1}, {x}, null_eins},
        {{0, 1, 2, 1, 0, 1, 0, 1}, {x}, null_eins},
        {{0, 1, 0.5}, {{1, 1, 1}}, konstant},                      // the design before the target
        {{0, 0, 0, 0, 1, 1, 1, 1}, {x}, getrennt},                   // a threshold in x separates
        {{0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0, 0, 1, 1, 1, 1}}, getrennt},  // the predictor is the target
        {{0, 1, 0, 1, 1, 0, 1, 0}, {x, x}, getrennt},                // collinear: the weights cannot be inverted
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund([&] { statistik::logistisch(f.y, f.spalten); }), f.satz) << f.satz;
}

TEST(Logistisch, EinfacheTafel) {
    // A binary predictor: the fit reproduces the odds of the 2 × 2 table,
    // b₁ = ln(OR), se = √(1/a + 1/b + 1/c + 1/d).
    Werte x, y;
    auto zelle = [&](double xi, double yi, int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            x.push_back(xi);
            y.push_back(yi);
        }
    };
    zelle(0, 0, 12), zelle(0, 1, 4), zelle(1, 0, 5), zelle(1, 1, 9);
    const statistik::Modell m = statistik::logistisch(y, {x});
    EXPECT_NEAR(m.koeffizienten[1].b, std::log((9.0 * 12) / (4.0 * 5)), 1e-12);
    EXPECT_NEAR(m.koeffizienten[1].se, std::sqrt(1.0 / 12 + 1.0 / 4 + 1.0 / 5 + 1.0 / 9), 1e-10);
    EXPECT_NEAR(m.koeffizienten[0].b, std::log(4.0 / 12), 1e-12);
    EXPECT_FALSE(m.koeffizienten[1].beta.has_value());
    EXPECT_FALSE(m.koeffizienten[1].vif.has_value());
    EXPECT_FALSE(m.korrigiert.has_value());
    EXPECT_EQ(m.freiheitsgrade, std::vector<double>{1});
    EXPECT_GT(m.statistik, 0);
    EXPECT_GT(m.r2, 0);
    EXPECT_LT(m.r2, 1);
}

TEST(Modell, Endlich) {
    statistik::Modell m;
    m.r2 = 0.5;
    m.statistik = 3;
    m.p = 0.1;
    m.koeffizienten = {statistik::Koeffizient{1, 0.5, std::nullopt, std::nullopt, 2, 0.05, 0, 2}};
    EXPECT_EQ(grund([&] { statistik::endlich(m); }), "(kein Fehler)");
    m.korrigiert = nan_;  // not checked
    m.koeffizienten[0].beta = nan_;
    EXPECT_EQ(grund([&] { statistik::endlich(m); }), "(kein Fehler)");
    for (double statistik::Koeffizient::*feld :
         {&statistik::Koeffizient::b, &statistik::Koeffizient::se, &statistik::Koeffizient::statistik, &statistik::Koeffizient::p,
          &statistik::Koeffizient::unten, &statistik::Koeffizient::oben}) {
        statistik::Modell kaputt = m;
        kaputt.koeffizienten[0].*feld = std::numeric_limits<double>::infinity();
        EXPECT_EQ(grund([&] { statistik::endlich(kaputt); }), "Mit diesen Daten lässt sich das Modell nicht schätzen.");
    }
    for (double statistik::Modell::*feld : {&statistik::Modell::r2, &statistik::Modell::statistik, &statistik::Modell::p}) {
        statistik::Modell kaputt = m;
        kaputt.*feld = nan_;
        EXPECT_EQ(grund([&] { statistik::endlich(kaputt); }), "Mit diesen Daten lässt sich das Modell nicht schätzen.");
    }
}

}  // namespace

namespace {

// A predictor without any association is a valid answer, not a failure:
// rounding must not turn a zero model statistic into a negative one
// (x = 1 … 5 with y = 1, 2, 3, 2, 1 once ended in "Mit diesen Daten lässt
// sich das Modell nicht schätzen.").
TEST(Modell, OhneZusammenhang) {
    struct Fall {
        Werte x, y;
    };
    const Fall linear[] = {
        {{1, 2, 3, 4, 5}, {1, 2, 3, 2, 1}},
        {{1, 2, 3, 4, 5, 6, 7}, {0.3, 0.1, 0.7, 0.9, 0.7, 0.1, 0.3}},
        {{10.1, 10.2, 10.3, 10.4, 10.5}, {7.7, 3.3, 5.5, 3.3, 7.7}},
    };
    for (const Fall& f : linear) {
        const statistik::Modell m = statistik::regression(f.y, {f.x});
        EXPECT_GE(m.statistik, 0);
        EXPECT_NEAR(m.p, 1, 1e-6);
        EXPECT_NEAR(m.r2, 0, 1e-12);
    }
    // Equal shares of events in both groups of a binary predictor.
    for (int je : {1, 2, 3, 5, 7, 10}) {
        Werte x, y;
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < 4 * je; ++i) {
                x.push_back(g);
                y.push_back(i % 4 == 0 ? 1 : 0);
            }
        const statistik::Modell m = statistik::logistisch(y, {x});
        EXPECT_GE(m.statistik, 0) << je;
        EXPECT_NEAR(m.p, 1, 1e-6) << je;
        EXPECT_NEAR(m.koeffizienten[1].b, 0, 1e-9) << je;
    }
}

}  // namespace
