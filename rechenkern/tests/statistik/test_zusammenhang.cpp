// Correlation, contingency tables and scale reliability: the routines on
// small tables whose answers are known by hand, and the order of their
// refusals.
#include "statistik/zusammenhang.hpp"

#include "kern_typen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace rechenkern;
using statistik::Tafel;
using statistik::Werte;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

std::string grund(const std::function<void()>& f) {
    try {
        f();
    } catch (const Rechenfehler& e) {
        return std::get<Rechenfehler::Daten>(e.fall).grund;
    }
    return "(kein Fehler)";
}

const std::string streut_nicht = "Die Werte streuen nicht; da lässt sich nichts prüfen.";

TEST(Korrelation, VollstaendigUndIntervall) {
    // r exactly ±1 gives p = 0; the interval needs more than three cases.
    const auto steigend = statistik::pearson(Werte{1, 2, 3}, Werte{2, 4, 6});
    EXPECT_EQ(steigend.statistik, 1.0);
    EXPECT_EQ(steigend.effekt, 1.0);
    EXPECT_EQ(steigend.p, 0.0);
    EXPECT_EQ(steigend.freiheitsgrade, std::vector<double>{1});
    EXPECT_FALSE(steigend.ki.has_value());
    EXPECT_FALSE(steigend.exakt);
    const auto fallend = statistik::pearson(Werte{1, 2, 3, 4}, Werte{4, 3, 2, 1});
    EXPECT_EQ(fallend.statistik, -1.0);
    EXPECT_EQ(fallend.p, 0.0);
    ASSERT_TRUE(fallend.ki.has_value());
    EXPECT_EQ(*fallend.ki, std::make_pair(-1.0, -1.0));
    // r = 0.8 on five cases: t = r·√(3 / (1 − r²)), the interval on Fisher's z.
    const auto mittel = statistik::pearson(Werte{1, 2, 3, 4, 5}, Werte{2, 1, 4, 3, 5});
    EXPECT_NEAR(mittel.statistik, 0.8, 1e-15);
    EXPECT_NEAR(mittel.ki->first, std::tanh(std::atanh(0.8) - 1.959963984540054 / std::sqrt(2.0)), 1e-12);
    EXPECT_NEAR(mittel.ki->second, std::tanh(std::atanh(0.8) + 1.959963984540054 / std::sqrt(2.0)), 1e-12);
    EXPECT_GT(mittel.p, 0.1);
    EXPECT_LT(mittel.p, 0.11);
}

TEST(Korrelation, Ablehnungen) {
    struct Fall {
        Werte x, y;
        std::string satz;
    };
    const Fall faelle[] = {
        {{1, 2, nan_}, {1, 2, 3, 4}, "Beide Reihen brauchen gleich viele Werte."},
        {{1, nan_, 3}, {1, 2, 3}, "Unter den Werten ist etwas, das keine Zahl ist."},
        {{1, 2}, {nan_, 2}, "Dafür braucht es mindestens 3 Werte."},
        {{1, 2, 3}, {1, inf_, 3}, "Unter den Werten ist etwas, das keine Zahl ist."},
        {{5, 5, 5}, {1, 2, 3}, streut_nicht},
        {{1, 2, 3}, {7, 7, 7}, streut_nicht},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(grund([&] { statistik::pearson(f.x, f.y); }), f.satz) << f.satz;
        EXPECT_EQ(grund([&] { statistik::spearman(f.x, f.y); }), f.satz) << f.satz;
    }
    EXPECT_TRUE(std::isnan(statistik::korrelation(Werte{}, Werte{})));
    EXPECT_TRUE(std::isnan(statistik::korrelation(Werte{2, 2}, Werte{1, 3})));
}

TEST(Korrelation, SpearmanMitBindungen) {
    // Ranks 1, 2.5, 2.5, 4 against 1 … 4, without a further tie correction.
    const auto e = statistik::spearman(Werte{1, 2, 2, 3}, Werte{1, 2, 3, 4});
    EXPECT_NEAR(e.statistik, 4.5 / std::sqrt(22.5), 1e-15);
    EXPECT_FALSE(e.ki.has_value());
    EXPECT_EQ(e.freiheitsgrade, std::vector<double>{2});
    // A monotone but bent relation is a perfect rank correlation.
    EXPECT_EQ(statistik::spearman(Werte{1, 2, 3, 4, 5}, Werte{1, 8, 27, 64, 125}).statistik, 1.0);
}

TEST(Tafel, PruefungUndAblehnungen) {
    struct Fall {
        Tafel t;
        std::string chi2, fisher;
    };
    const std::string form = "Die Tafel braucht mindestens 2 Zeilen und 2 Spalten.", anzahl = "In der Tafel stehen nur Anzahlen.",
                      leer = "Eine Zeile oder Spalte der Tafel ist leer.", vier = "Fishers Test geht nur für Vierfeldertafeln (2 × 2).";
    const Fall faelle[] = {
        {{{1, 2, 3}, {4, 5}}, form, form},
        {{{1, 2}}, form, form},
        {{{1}, {2}}, form, form},
        {{{1.5, 2, 7}, {3, 4}}, form, form},  // the shape before the cells
        {{{1.5, 2}, {3, 4}}, anzahl, anzahl},
        {{{1, -1}, {3, 4}}, anzahl, anzahl},
        {{{1, 2}, {3, inf_}}, anzahl, anzahl},
        {{{1, 2}, {nan_, 4}}, anzahl, anzahl},
        {{{0, 0}, {3, 4}}, leer, "(kein Fehler)"},
        {{{0, 2}, {0, 4}}, leer, "(kein Fehler)"},
        {{{1.5, 1, 1}, {1, 1, 1}}, anzahl, anzahl},  // the cells before the 2 × 2 shape
        {{{1, 1, 1}, {1, 1, 1}}, "(kein Fehler)", vier},
        {{{-0.0, 2}, {3, 4}}, "(kein Fehler)", "(kein Fehler)"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(grund([&] { statistik::chi2(f.t); }), f.chi2) << f.chi2 << " / " << f.fisher;
        EXPECT_EQ(grund([&] { statistik::fisher(f.t); }), f.fisher) << f.chi2 << " / " << f.fisher;
    }
}

TEST(Tafel, Chi2UndFisher) {
    const auto c = statistik::chi2({{10, 0}, {0, 10}});
    EXPECT_DOUBLE_EQ(c.statistik, 20);
    EXPECT_EQ(c.freiheitsgrade, std::vector<double>{1});
    EXPECT_DOUBLE_EQ(*c.effekt, 1);
    EXPECT_NEAR(c.p, std::erfc(std::sqrt(10.0)), 1e-15);  // upper tail of χ²(1) at 20
    EXPECT_FALSE(c.exakt);
    // Independent counts: χ² = 0, p = 1.
    const auto unabhaengig = statistik::chi2({{2, 4, 6}, {1, 2, 3}});
    EXPECT_NEAR(unabhaengig.statistik, 0, 1e-15);
    EXPECT_EQ(unabhaengig.freiheitsgrade, std::vector<double>{2});
    EXPECT_NEAR(unabhaengig.p, 1, 1e-15);

    struct Fall {
        Tafel t;
        double p, odds;
    };
    const Fall faelle[] = {
        {{{3, 0}, {0, 3}}, 0.1, inf_},      // two tables of probability 1/20
        {{{1, 1}, {1, 1}}, 1.0, 1.0},       // none less likely than the observed one
        {{{0, 3}, {3, 0}}, 0.1, 0.0},
        {{{3, 1}, {1, 3}}, 34.0 / 70, 9},   // P = 16/70 each for 1 and 3, 1/70 each for 0 and 4
        {{{0, 0}, {2, 3}}, 1.0, nan_},      // 0 / 0
    };
    for (const Fall& f : faelle) {
        const auto e = statistik::fisher(f.t);
        EXPECT_NEAR(e.p, f.p, 1e-12) << f.p;
        if (std::isnan(f.odds)) EXPECT_TRUE(std::isnan(e.statistik));
        else EXPECT_EQ(e.statistik, f.odds);
        EXPECT_TRUE(e.exakt);
        EXPECT_TRUE(e.freiheitsgrade.empty());
        EXPECT_FALSE(e.z.has_value());
    }
}

TEST(Cronbach, WerteUndAblehnungen) {
    // Parallel items: α = 1, every item-total correlation 1.
    const auto parallel = statistik::cronbach({{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}});
    EXPECT_NEAR(parallel.alpha, 1, 1e-14);
    ASSERT_EQ(parallel.trennschaerfe.size(), 3U);
    ASSERT_EQ(parallel.alpha_ohne.size(), 3U);
    for (double r : parallel.trennschaerfe) EXPECT_NEAR(r, 1, 1e-14);
    for (double a : parallel.alpha_ohne) EXPECT_NEAR(a, 1, 1e-14);
    // Two items: no α without an item; a negative α stays.
    const auto gegen = statistik::cronbach({{1, 3}, {2, 2}, {3, 1}, {1, 2}});
    EXPECT_TRUE(gegen.alpha_ohne.empty());
    EXPECT_NEAR(gegen.alpha, 2 * (1 - (11.0 / 12 + 2.0 / 3) / 0.25), 1e-12);
    EXPECT_LT(gegen.trennschaerfe[0], 0);
    // An item without spread: its correlation is no number, α is computed.
    const auto ohne_streuung = statistik::cronbach({{1, 5, 2}, {2, 5, 3}, {3, 5, 5}});
    EXPECT_TRUE(std::isnan(ohne_streuung.trennschaerfe[1]));
    EXPECT_TRUE(std::isfinite(ohne_streuung.alpha));

    const std::string form = "Dafür braucht es mindestens 2 Items und 2 Personen.";
    struct Fall {
        std::vector<std::vector<double>> personen;
        std::string satz;
    };
    const Fall faelle[] = {
        {{{1, 2}}, form},
        {{}, form},
        {{{1}, {2}}, form},
        {{{1, 2}, {1, 2, 3}}, form},
        {{{1, nan_}, {1, 2, 3}}, form},  // the shape before the values
        {{{1, 2}, {inf_, 2}}, "Unter den Werten ist etwas, das keine Zahl ist."},
        {{{1, 2}, {2, 1}, {3, 0}}, streut_nicht},  // every total is 3
        {{{4, 4}, {4, 4}}, streut_nicht},
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund([&] { statistik::cronbach(f.personen); }), f.satz) << f.satz;
}

}  // namespace
