// The statistics routines on the small cases whose values are known: order,
// description, ranks, p-values, the size gate, every test and its refusals.
#include "statistik/pruefung.hpp"
#include "statistik/zahl.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace rechenkern;
using namespace rechenkern::statistik;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

std::string grund(const std::function<void()>& f) {
    try {
        f();
    } catch (const Rechenfehler& e) {
        return std::get<Rechenfehler::Daten>(e.fall).grund;
    }
    return "(kein Fehler)";
}

// The known values below carry five significant digits.
void nahe(double ist, double soll, double rel = 5e-5) { EXPECT_NEAR(ist, soll, std::fabs(soll) * rel + 1e-12); }

TEST(Ordnung, TotaleOrdnungUndStabil) {
    const Werte s = sortiert(Werte{1.0, -0.0, inf, -nan, 0.0, -inf, nan, -1.0});
    EXPECT_TRUE(std::isnan(s[0]) && std::signbit(s[0]));
    EXPECT_EQ(s[1], -inf);
    EXPECT_EQ(s[2], -1.0);
    EXPECT_TRUE(std::signbit(s[3]) && s[3] == 0);
    EXPECT_FALSE(std::signbit(s[4]));
    EXPECT_EQ(s[5], 1.0);
    EXPECT_EQ(s[6], inf);
    EXPECT_TRUE(std::isnan(s[7]) && !std::signbit(s[7]));
}

TEST(Beschreibe, Faelle) {
    Beschreibung b = beschreibe(std::vector<double>{1, 2});
    EXPECT_EQ(b.n, 2U);
    EXPECT_EQ(b.mittel, 1.5);
    nahe(b.sd, 0.70711);
    EXPECT_EQ(b.median, 1.5);
    EXPECT_EQ(b.q1, 1.25);
    EXPECT_EQ(b.q3, 1.75);
    EXPECT_EQ(b.min, 1);
    EXPECT_EQ(b.max, 2);
    b = beschreibe(std::vector<double>{4, 1, 3, 2});
    EXPECT_EQ(b.q1, 1.75);
    EXPECT_EQ(b.median, 2.5);
    EXPECT_EQ(b.q3, 3.25);
    b = beschreibe(std::vector<double>{1, 2, 3, 4, 5});
    EXPECT_EQ(b.q1, 2);
    EXPECT_EQ(b.q3, 4);
    EXPECT_EQ(grund([] { beschreibe(std::vector<double>{1}); }), "Dafür braucht es mindestens 2 Werte.");
    EXPECT_EQ(grund([] { beschreibe(std::vector<double>{1, 2, inf}); }), "Unter den Werten ist etwas, das keine Zahl ist.");
    const auto [u, o] = ki_mittel(std::vector<double>{1, 2, 3});
    nahe(u, -0.48414);
    nahe(o, 4.48414);
}

TEST(Raenge, BindungenUndNull) {
    Raenge r = raenge(std::vector<double>{3, 1, 3, 2});
    EXPECT_EQ(r.raenge, (std::vector<double>{3.5, 1, 3.5, 2}));
    EXPECT_EQ(r.bindungen, 6);
    r = raenge(std::vector<double>{-0.0, 0.0});
    EXPECT_EQ(r.raenge, (std::vector<double>{1.5, 1.5}));
    EXPECT_EQ(r.bindungen, 6);
    r = raenge(std::vector<double>{nan, nan});
    EXPECT_EQ(r.bindungen, 0);
    r = raenge(std::vector<double>{});
    EXPECT_TRUE(r.raenge.empty());
    EXPECT_EQ(r.bindungen, 0);
}

TEST(PWerte, RaenderUndWerte) {
    EXPECT_TRUE(std::isnan(p_t(1, 0)));
    EXPECT_TRUE(std::isnan(p_t(inf, 3)));
    nahe(p_t(1, 1), 0.5, 1e-12);
    EXPECT_EQ(p_z(0), 1);
    EXPECT_TRUE(std::isnan(p_z(nan)));
    EXPECT_EQ(p_chi2(0, 3), 1);
    EXPECT_EQ(p_chi2(-0.0, 3), 1);
    EXPECT_TRUE(std::isnan(p_chi2(-1, 2)));
    EXPECT_TRUE(std::isnan(p_chi2(1, 0)));
}

TEST(Genug, Reihenfolge) {
    using L = std::vector<double>;
    EXPECT_EQ(grund([] { genug({L{1, 2, 3}, L{4}}, 2); }), "Jede Gruppe braucht mindestens 2 Werte.");
    EXPECT_EQ(grund([] { genug({L{7}}, 3); }), "Dafür braucht es mindestens 3 Werte.");
    // The first list is checked completely before the second.
    EXPECT_EQ(grund([] { genug({L{1}, L{nan, 2}}, 2); }), "Jede Gruppe braucht mindestens 2 Werte.");
    EXPECT_EQ(grund([] { genug({L{nan}, L{1, 2}}, 2); }), "Unter den Werten ist etwas, das keine Zahl ist.");
}

TEST(TTest, BeideFormen) {
    for (bool welch : {true, false}) {
        const Pruefung e = t_test(std::vector<double>{1, 2, 3}, std::vector<double>{4, 5, 6}, welch);
        nahe(e.statistik, -3.67423);
        nahe(e.freiheitsgrade.at(0), 4, 1e-12);
        nahe(e.p, 0.021312);
        nahe(*e.effekt, -3, 1e-12);
        EXPECT_FALSE(e.z || e.ki || e.exakt);
    }
    EXPECT_EQ(grund([] { t_test(std::vector<double>{1, 1}, std::vector<double>{2, 2}, true); }),
              "Die Werte streuen nicht; da lässt sich nichts prüfen.");
    EXPECT_EQ(grund([] { t_test(std::vector<double>{1, 2}, std::vector<double>{3}, true); }), "Jede Gruppe braucht mindestens 2 Werte.");
    // One constant group still has a finite standard error.
    EXPECT_NO_THROW(t_test(std::vector<double>{1, 1}, std::vector<double>{2, 3}, true));
}

TEST(TTest, Gepaart) {
    const Pruefung e = t_test_gepaart(std::vector<double>{1, 2, 3, 4}, std::vector<double>{2, 2, 5, 5});
    nahe(e.statistik, -2.44949);
    EXPECT_EQ(e.freiheitsgrade, std::vector<double>{3});
    nahe(e.p, 0.09172);
    nahe(*e.effekt, -1.22474);
    EXPECT_EQ(grund([] { t_test_gepaart(std::vector<double>{1, 2, 3}, std::vector<double>{1, 2, 3, 4}); }),
              "Beide Reihen brauchen gleich viele Werte.");
    EXPECT_EQ(grund([] { t_test_gepaart(std::vector<double>{1}, std::vector<double>{2}); }), "Dafür braucht es mindestens 2 Werte.");
    EXPECT_EQ(grund([] { t_test_gepaart(std::vector<double>{1, 2, 3}, std::vector<double>{2, 3, 4}); }),
              "Die Werte streuen nicht; da lässt sich nichts prüfen.");
}

TEST(Varianzanalyse, EinfachWelchLevene) {
    const std::vector<Werte> drei{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    Pruefung e = anova(drei);
    nahe(e.statistik, 27, 1e-12);
    EXPECT_EQ(e.freiheitsgrade, (std::vector<double>{2, 6}));
    nahe(e.p, 0.001, 1e-9);
    nahe(*e.effekt, 0.9, 1e-12);
    e = welch_anova(drei);
    nahe(e.statistik, 23.142857);
    nahe(e.freiheitsgrade.at(1), 4, 1e-12);
    nahe(e.p, 0.0063275);
    EXPECT_FALSE(e.effekt);
    EXPECT_EQ(grund([] { welch_anova({{1, 2, 3}, {5, 5}, {7, 8, 9}}); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
    EXPECT_EQ(grund([] { anova({{1, 2, 3}}); }), "Es braucht mindestens 2 Gruppen.");
    EXPECT_EQ(grund([] { anova({{1, 1}, {2, 2}}); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
    e = levene({{1, 2, 3}, {2, 4, 6}});
    nahe(e.statistik, 0.8, 1e-12);
    EXPECT_EQ(e.freiheitsgrade, (std::vector<double>{1, 4}));
    nahe(e.p, 0.42165);
    EXPECT_EQ(grund([] { levene({{1, 3}, {2, 8}}); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
}

TEST(Holm, Faelle) {
    using L = std::vector<double>;
    const auto gleich = [](const L& a, const L& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-15);
    };
    gleich(holm(L{0.01, 0.04, 0.03}), L{0.03, 0.06, 0.06});
    gleich(holm(L{0.5, 0.6}), L{1, 1});
    gleich(holm(L{nan, 0.01}), L{1, 0.02});
    // A NaN with its sign bit set (what x86 makes of 0/0) still goes last.
    gleich(holm(L{-nan, 0.01, 0.02}), L{1, 0.03, 0.04});
    EXPECT_TRUE(holm(L{}).empty());
}

TEST(MannWhitney, ExaktUndGenaehert) {
    Pruefung e = mann_whitney(std::vector<double>{1, 2, 3}, std::vector<double>{4, 5, 6});
    EXPECT_EQ(e.statistik, 0);
    nahe(*e.z, -1.96396);
    nahe(*e.effekt, 0.80178);
    nahe(e.p, 0.1, 1e-12);
    EXPECT_TRUE(e.exakt);
    e = mann_whitney(std::vector<double>{4, 5, 6}, std::vector<double>{1, 2, 3});
    EXPECT_EQ(e.statistik, 9);
    nahe(*e.z, 1.96396);
    nahe(e.p, 0.1, 1e-12);
    e = mann_whitney(std::vector<double>{1, 2, 2}, std::vector<double>{2, 3, 4});
    EXPECT_EQ(e.statistik, 1);
    nahe(*e.z, -1.62309);
    nahe(e.p, 0.16416);
    EXPECT_FALSE(e.exakt);
    EXPECT_EQ(grund([] { mann_whitney(std::vector<double>{5, 5}, std::vector<double>{5, 5}); }),
              "Die Werte streuen nicht; da lässt sich nichts prüfen.");
    EXPECT_EQ(grund([] { mann_whitney(std::vector<double>{5}, std::vector<double>{5, 6}); }), "Jede Gruppe braucht mindestens 2 Werte.");
    // No shift at all (c = 0) after the continuity correction: p = 1.
    e = mann_whitney(std::vector<double>{1, 2, 2, 3}, std::vector<double>{3, 2, 2, 1});
    EXPECT_EQ(e.p, 1);
    EXPECT_EQ(e.z, 0);
}

TEST(MannWhitney, GrenzeDerExaktheit) {
    auto reihe = [](int von, int n) {
        Werte w;
        for (int i = 0; i < n; ++i) w.push_back(von + 2 * i);
        return w;
    };
    RangsummenTafeln tafeln;
    const Pruefung exakt = mann_whitney(reihe(0, 49), reihe(1, 49), &tafeln);
    EXPECT_TRUE(exakt.exakt);
    // The shared tables give the same p as tables of the call's own.
    EXPECT_EQ(mann_whitney(reihe(0, 49), reihe(1, 49)).p, exakt.p);
    EXPECT_EQ(mann_whitney(reihe(0, 49), reihe(1, 49), &tafeln).p, exakt.p);
    EXPECT_FALSE(mann_whitney(reihe(0, 50), reihe(1, 49)).exakt);
    EXPECT_FALSE(mann_whitney(reihe(0, 10), Werte{0, 1, 3}).exakt);
}

TEST(Wilcoxon, Faelle) {
    Pruefung e = wilcoxon(std::vector<double>{1, 2, 3, 4, 5}, std::vector<double>{0, 0, 0, 0, 0});
    EXPECT_EQ(e.statistik, 0);
    nahe(*e.z, 2.02260);
    nahe(*e.effekt, 0.90453);
    nahe(e.p, 0.0625, 1e-12);
    EXPECT_TRUE(e.exakt);
    e = wilcoxon(std::vector<double>{1, 2, 3, 4, 5, 6}, std::vector<double>{0, 0, 0, 0, 0, 6});
    EXPECT_FALSE(e.exakt);
    nahe(e.p, 0.05906, 1e-4);
    nahe(*e.effekt, 0.82572);
    // Floating-point noise is no difference.
    e = wilcoxon(std::vector<double>{0.1 + 0.2, 1, 2}, std::vector<double>{0.3, 0, 0});
    EXPECT_FALSE(e.exakt);
    EXPECT_EQ(grund([] { wilcoxon(std::vector<double>{0.1 + 0.2, 1}, std::vector<double>{0.3, 0}); }),
              "Dafür müssen sich mindestens 2 Paare unterscheiden.");
    EXPECT_EQ(grund([] { wilcoxon(std::vector<double>{1, 2, 3}, std::vector<double>{1, 2, 3}); }),
              "Dafür müssen sich mindestens 2 Paare unterscheiden.");
    EXPECT_EQ(grund([] { wilcoxon(std::vector<double>{1, 2}, std::vector<double>{1, 2, 3}); }), "Beide Reihen brauchen gleich viele Werte.");
}

TEST(Kruskal, Faelle) {
    Pruefung e = kruskal({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    nahe(e.statistik, 7.2, 1e-12);
    EXPECT_EQ(e.freiheitsgrade, std::vector<double>{2});
    nahe(e.p, 0.027324);
    nahe(*e.effekt, 0.86667);
    e = kruskal({{1, 2, 2}, {2, 3, 4}});
    nahe(e.statistik, 2.63441);
    nahe(e.p, 0.10457, 1e-4);
    nahe(*e.effekt, 0.40860, 1e-4);
    EXPECT_EQ(grund([] { kruskal({{1, 2}}); }), "Es braucht mindestens 2 Gruppen.");
    EXPECT_EQ(grund([] { kruskal({{3, 3}, {3, 3}}); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
}

TEST(Shapiro, Faelle) {
    struct Fall {
        Werte x;
        double w, p;
    };
    Werte zehn, neun_und_hundert, zwoelf;
    for (int i = 1; i <= 10; ++i) zehn.push_back(i);
    for (int i = 1; i <= 9; ++i) neun_und_hundert.push_back(i);
    neun_und_hundert.push_back(100);
    for (int i = 12; i >= 1; --i) zwoelf.push_back(i);
    for (const Fall& f : {Fall{{1, 2, 3}, 1, 1}, {{1, 2, 4}, 0.96429, 0.63689}, {{4, 3, 2, 1}, 0.99291, 0.97188},
                          {{0, 0, 0, 1}, 0.62978, 0.0012407}, {zehn, 0.97016, 0.89237}, {neun_und_hundert, 0.44852, 9.1e-7},
                          {zwoelf, 0.96690, 0.87573}}) {
        const Pruefung e = shapiro(f.x);
        nahe(e.statistik, f.w, 1e-4);
        nahe(e.p, f.p, 2e-2);
        EXPECT_FALSE(e.effekt);
    }
    EXPECT_EQ(grund([] { shapiro(std::vector<double>{1, 1, 1}); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
    EXPECT_EQ(grund([] { shapiro(std::vector<double>{1, 2}); }), "Dafür braucht es mindestens 3 Werte.");
    Werte viele(5001, 1.0);
    viele[0] = 2;
    EXPECT_EQ(grund([&] { shapiro(viele); }), "Shapiro-Wilk geht bis 5000 Werte.");
    viele.resize(5000);
    EXPECT_NO_THROW(shapiro(viele));
    viele.resize(6000, 1.0);
    viele[5999] = nan;
    EXPECT_EQ(grund([&] { shapiro(viele); }), "Unter den Werten ist etwas, das keine Zahl ist.");
}

TEST(Pruefung, KlemmtP) {
    EXPECT_EQ(pruefung({}, std::nullopt, 1, -1e-17).p, 0);
    EXPECT_EQ(pruefung({}, std::nullopt, 1, 1 + 1e-15).p, 1);
    EXPECT_EQ(grund([] { pruefung({}, std::nullopt, inf, 0.5); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
    EXPECT_EQ(grund([] { pruefung({}, std::nullopt, 1, nan); }), "Die Werte streuen nicht; da lässt sich nichts prüfen.");
}

TEST(Zahl, Formatierer) {
    struct Fall {
        unsigned stellen;
        bool null;
        const char* sprache;
        double x;
        const char* text;
    };
    for (const Fall& f : {Fall{2, false, "de", 0.049, ",05"}, {2, false, "en", 0.049, ".05"}, {2, true, "de", -0.004, "0,00"},
                          {2, true, "de", -1.234, "−1,23"}, {2, false, "de", -0.5, "−,50"}, {2, false, "de", 1.0, "1,00"},
                          {2, true, "de", 1234567.891, "1234567,89"}, {1, true, "de", 0.25, "0,3"},
                          {0, true, "de", 2.5, "3"}, {2, true, "en-GB", 1.125, "1.13"}, {2, true, "EN", 1.5, "1,50"},
                          {2, true, "e", 1.5, "1,50"}, {2, true, "", 1.5, "1,50"}})
        EXPECT_EQ(zahl(f.stellen, f.null, f.sprache, f.x), f.text) << f.x;
    struct P {
        double p;
        const char* text;
    };
    for (const P& f : {P{0.0004, "p < ,001"}, {0.001, "p = ,001"}, {0.0012, "p = ,001"}, {0.04996, "p = ,0499"}, {0.0495, "p = ,0495"},
                       {0.05, "p = ,050"}, {0.0504, "p = ,050"}, {0.999, "p = ,999"}, {0.9995, "p > ,999"}, {0.034, "p = ,034"}})
        EXPECT_EQ(p_wert(f.p, "de"), f.text) << f.p;
    EXPECT_EQ(p_wert(0.0004, "en"), "p < .001");
    // Too large to scale without overflow: written whole, never as "∞".
    EXPECT_EQ(zahl(2, true, "de", 1e300).substr(0, 4), "1000");
}

}  // namespace
