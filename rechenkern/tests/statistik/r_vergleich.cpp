// R as the reference: rechenkern/tests/statistik/referenz.R computes every
// statistic of the engine on R's datasets and on seeded tables and writes the
// tables beside its values; this test reads the same cells, runs the engine's
// routines and `rechne`, and compares every figure at 1e-9 relative (1e-14
// absolute near zero). A few sentences are pinned word for word.
#include "auswertung/rechnung.hpp"
#include "auswertung/zellen.hpp"
#include "statistik/pruefung.hpp"

#include "kern_typen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace rechenkern;
namespace fs = std::filesystem;
using auswertung::Tabelle;

std::map<std::string, std::map<std::string, double>> werte;
fs::path ordner;

class RUmgebung : public ::testing::Environment {
  public:
    void SetUp() override {
        ASSERT_STRNE(RSCRIPT, "") << "Rscript fehlt: tools/install-deps installiert r-base-core, r-cran-car und r-cran-psych.";
        char muster[] = "/tmp/statistik_r_XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        ordner = muster;
        const std::string befehl = std::string("LC_ALL=C '") + RSCRIPT + "' '" + R_SKRIPT + "' '" + ordner.string() + "'";
        ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
        std::ifstream ein(ordner / "werte.txt");
        std::string fall, schluessel, wert;
        while (std::getline(ein, fall, '\t') && std::getline(ein, schluessel, '\t') && std::getline(ein, wert))
            werte[fall][schluessel] = std::strtod(wert.c_str(), nullptr);  // R writes C-locale %.17g
        ASSERT_FALSE(werte.empty());
    }
    void TearDown() override {
        if (!ordner.empty()) fs::remove_all(ordner);
    }
};

const auto* umgebung = ::testing::AddGlobalTestEnvironment(new RUmgebung);

Tabelle lies_tabelle(const std::string& fall) {
    std::ifstream ein(ordner / (fall + ".csv"));
    Tabelle t;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        std::vector<std::string> zellen;
        std::size_t anfang = 0;
        for (;;) {
            const std::size_t ende = zeile.find(';', anfang);
            zellen.push_back(zeile.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang));
            if (ende == std::string::npos) break;
            anfang = ende + 1;
        }
        t.push_back(std::move(zellen));
    }
    return t;
}

struct Vergleich {
    std::string fall;
    const std::map<std::string, double>& soll;
    std::set<std::string> verglichen;

    bool hat(const std::string& k) const { return soll.count(k) > 0; }
    void operator()(const std::string& k, double ist) {
        ASSERT_TRUE(hat(k)) << fall << " " << k;
        const double s = soll.at(k);
        verglichen.insert(k);
        EXPECT_TRUE(std::fabs(ist - s) <= 1e-9 * std::fabs(s) || std::fabs(ist - s) <= 1e-14)
            << fall << " " << k << ": engine " << ist << ", R " << s << " (Differenz " << ist - s << ")";
    }
};

void vergleiche_beschreibung(Vergleich& v, const std::string& praefix, const statistik::Werte& x) {
    const statistik::Beschreibung b = statistik::beschreibe(x);
    v(praefix + ".mittel", b.mittel);
    v(praefix + ".sd", b.sd);
    v(praefix + ".q1", b.q1);
    v(praefix + ".median", b.median);
    v(praefix + ".q3", b.q3);
    v(praefix + ".min", b.min);
    v(praefix + ".max", b.max);
    const auto [unten, oben] = statistik::ki_mittel(b);
    v(praefix + ".unten", unten);
    v(praefix + ".oben", oben);
    if (v.hat(praefix + ".shapiro.W")) {
        const statistik::Pruefung s = statistik::shapiro(x);
        v(praefix + ".shapiro.W", s.statistik);
        v(praefix + ".shapiro.p", s.p);
    }
}

void vergleiche_lage(Vergleich& v, const std::string& praefix, const Lage& l) {
    v(praefix + ".mittel", l.mittel);
    v(praefix + ".unten", l.unten);
    v(praefix + ".oben", l.oben);
    v(praefix + ".min", l.min);
    v(praefix + ".q1", l.q1);
    v(praefix + ".median", l.median);
    v(praefix + ".q3", l.q3);
    v(praefix + ".max", l.max);
}

auswertung::Rechnung zustand(const Tabelle& t, std::vector<Messniveau> niveaus) {
    auswertung::Rechnung r;
    r.namen = t[0];
    r.zeilen.assign(t.begin() + 1, t.end());
    r.niveaus = std::move(niveaus);
    return r;
}

class Gruppenfall : public ::testing::TestWithParam<const char*> {};

TEST_P(Gruppenfall, WieR) {
    const std::string fall = GetParam();
    Vergleich v{fall, werte.at(fall), {}};
    const Tabelle t = lies_tabelle(fall);
    auswertung::Rechnung r = zustand(t, {Messniveau::Metrisch, Messniveau::Gruppen});
    const auto zeilen = r.faelle({0, 1});
    const auto namen = r.kategorien(1, zeilen);
    std::vector<statistik::Werte> gruppen(namen.size());
    for (std::size_t z : zeilen)
        for (std::size_t i = 0; i < namen.size(); ++i)
            if (r.zelle(z, 1) == namen[i]) gruppen[i].push_back(*auswertung::als_zahl(r.zelle(z, 0)));
    const std::size_t k = gruppen.size();
    v("k", static_cast<double>(k));
    for (std::size_t i = 0; i < k; ++i) vergleiche_beschreibung(v, "g" + std::to_string(i + 1), gruppen[i]);
    if (k == 2) {
        for (bool welch : {true, false}) {
            const auto e = statistik::t_test(gruppen[0], gruppen[1], welch);
            const std::string art = welch ? "welch" : "student";
            v(art + ".t", e.statistik);
            v(art + ".df", e.freiheitsgrade.at(0));
            v(art + ".p", e.p);
            v("d", *e.effekt);
        }
        const auto m = statistik::mann_whitney(gruppen[0], gruppen[1]);
        v("mw.U", m.statistik);
        v("mw.p", m.p);
        v("mw.z", *m.z);
        v("mw.r", *m.effekt);
        v("mw.exakt", m.exakt);
    }
    const auto a = statistik::anova(gruppen);
    v("anova.F", a.statistik);
    v("anova.df1", a.freiheitsgrade.at(0));
    v("anova.df2", a.freiheitsgrade.at(1));
    v("anova.p", a.p);
    v("anova.eta2", *a.effekt);
    if (v.hat("welch.F")) {
        const auto w = statistik::welch_anova(gruppen);
        v("welch.F", w.statistik);
        v("welch.df1", w.freiheitsgrade.at(0));
        v("welch.df2", w.freiheitsgrade.at(1));
        v("welch.p", w.p);
    } else {
        EXPECT_THROW(statistik::welch_anova(gruppen), Rechenfehler);
    }
    const auto h = statistik::kruskal(gruppen);
    v("kruskal.H", h.statistik);
    v("kruskal.df", h.freiheitsgrade.at(0));
    v("kruskal.p", h.p);
    v("kruskal.eta2H", *h.effekt);
    if (v.hat("levene.F")) {
        const auto l = statistik::levene(gruppen);
        v("levene.F", l.statistik);
        v("levene.df1", l.freiheitsgrade.at(0));
        v("levene.df2", l.freiheitsgrade.at(1));
        v("levene.p", l.p);
    }
    if (k > 2) {
        std::vector<double> pt, pm;
        for (std::size_t i = 0; i < k; ++i)
            for (std::size_t j = i + 1; j < k; ++j) {
                pt.push_back(statistik::t_test(gruppen[i], gruppen[j], true).p);
                pm.push_back(statistik::mann_whitney(gruppen[i], gruppen[j], &r.tafeln).p);
            }
        const auto ht = statistik::holm(pt), hm = statistik::holm(pm);
        for (std::size_t m = 0; m < pt.size(); ++m) {
            const std::string p = "paar" + std::to_string(m + 1);
            v(p + ".t.p", pt[m]);
            v(p + ".t.holm", ht[m]);
            v(p + ".mw.p", pm[m]);
            v(p + ".mw.holm", hm[m]);
        }
    }
    // The chart of the whole question carries the same positions.
    const Rechenergebnis e = rechne(t, {Messniveau::Metrisch, Messniveau::Gruppen}, {}, Rechenauftrag{Rechenauftrag::Unterschied{0, 1}}, "de");
    const auto& lagen = std::get<Diagramm::Lagen>(e.diagramm->fall).gruppen;
    ASSERT_EQ(lagen.size(), k);
    for (std::size_t i = 0; i < k; ++i) {
        EXPECT_EQ(lagen[i].name, namen[i]);
        vergleiche_lage(v, "g" + std::to_string(i + 1), lagen[i]);
    }
    EXPECT_EQ(v.verglichen.size(), v.soll.size()) << fall << ": nicht jeder Wert von R ist verglichen";
}

INSTANTIATE_TEST_SUITE_P(R, Gruppenfall,
                         ::testing::Values("sleep", "toothgrowth_supp", "toothgrowth_dose", "plantgrowth", "insectsprays", "warpbreaks_tension",
                                           "warpbreaks_wool", "airquality", "iris", "ohne_bindungen", "gross", "bindungen", "zwoelf", "konstant",
                                           "schief"));

class Paarfall : public ::testing::TestWithParam<const char*> {};

TEST_P(Paarfall, WieR) {
    const std::string fall = GetParam();
    Vergleich v{fall, werte.at(fall), {}};
    const Tabelle t = lies_tabelle(fall);
    auswertung::Rechnung r = zustand(t, {Messniveau::Metrisch, Messniveau::Metrisch});
    const auto zeilen = r.faelle({0, 1});
    const auto x = r.zahlen(0, zeilen), y = r.zahlen(1, zeilen);
    vergleiche_beschreibung(v, "g1", x);
    vergleiche_beschreibung(v, "g2", y);
    const auto tt = statistik::t_test_gepaart(x, y);
    v("paired.t", tt.statistik);
    v("paired.df", tt.freiheitsgrade.at(0));
    v("paired.p", tt.p);
    v("paired.dz", *tt.effekt);
    statistik::Werte d(x.size());
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = x[i] - y[i];
    if (v.hat("diff.shapiro.W")) {
        const auto s = statistik::shapiro(d);
        v("diff.shapiro.W", s.statistik);
        v("diff.shapiro.p", s.p);
    }
    const auto w = statistik::wilcoxon(x, y);
    v("wilcox.W", w.statistik);
    v("wilcox.p", w.p);
    v("wilcox.z", *w.z);
    v("wilcox.r", *w.effekt);
    v("wilcox.exakt", w.exakt);
    const Rechenergebnis e = rechne(t, {Messniveau::Metrisch, Messniveau::Metrisch}, {}, Rechenauftrag{Rechenauftrag::Verlauf{0, 1}}, "de");
    const auto& lagen = std::get<Diagramm::Lagen>(e.diagramm->fall).gruppen;
    ASSERT_EQ(lagen.size(), 2U);
    vergleiche_lage(v, "g1", lagen[0]);
    vergleiche_lage(v, "g2", lagen[1]);
    EXPECT_EQ(v.verglichen.size(), v.soll.size()) << fall << ": nicht jeder Wert von R ist verglichen";
}

INSTANTIATE_TEST_SUITE_P(R, Paarfall, ::testing::Values("sleep_paar", "paare_exakt", "paare_gross", "paare_bindungen"));

Rechenergebnis frage(const std::string& fall, std::vector<Messniveau> niveaus, Rechenauftrag auftrag, const char* sprache = "de") {
    return rechne(lies_tabelle(fall), niveaus, {}, auftrag, sprache);
}

// One sentence per question, word for word; its figures are R's above. With
// 30 pairs the paired t test holds whatever the shape of the differences.
TEST(Saetze, JeFrage) {
    using M = Messniveau;
    EXPECT_EQ(frage("sleep", {M::Metrisch, M::Gruppen}, Rechenauftrag{Rechenauftrag::Beschreiben{{0, 1}}}).satz, "wert: *M* = 1,54, *SD* = 2,02 (*n* = 20); gruppe: 1 10 (50,0 %), 2 10 (50,0 %).");
    EXPECT_EQ(frage("toothgrowth_supp", {M::Metrisch, M::Gruppen}, Rechenauftrag{Rechenauftrag::Unterschied{0, 1}}).satz, "OJ (*M* = 20,66, *SD* = 6,61) und VC (*M* = 16,96, *SD* = 8,27) unterschieden sich nicht signifikant in wert, "
              "*t*(55,31) = 1,92, *p* = ,061, *d* = 0,49.");
    EXPECT_EQ(frage("plantgrowth", {M::Metrisch, M::Gruppen}, Rechenauftrag{Rechenauftrag::Unterschied{0, 1}}).satz, "Die Gruppen unterschieden sich signifikant in wert, *F*(2, 17,13) = 5,18, *p* = ,017. "
              "Nach Holm-Korrektur signifikant verschieden: trt1 und trt2 (*p* = ,028).");
    EXPECT_EQ(frage("insectsprays", {M::Geordnet, M::Gruppen}, Rechenauftrag{Rechenauftrag::Unterschied{0, 1}}, "en").satz, "The groups differed significantly in wert, *H*(5) = 54.69, *p* < .001, η²H = .75. After Holm correction, significant "
              "pairs: A and C (*p* < .001), A and D (*p* < .001), A and E (*p* < .001), B and C (*p* < .001), B and D (*p* < .001), "
              "B and E (*p* < .001), C and D (*p* = .016), C and F (*p* < .001), D and F (*p* < .001), E and F (*p* < .001).");
    EXPECT_EQ(frage("ohne_bindungen", {M::Geordnet, M::Gruppen}, Rechenauftrag{Rechenauftrag::Unterschied{0, 1}}).satz, "a (*Md* = 478,06) und b (*Md* = 570,14) unterschieden sich nicht signifikant in wert, *U* = 235, *z* = −0,34, "
              "*p* = ,743, *r* = ,05.");
    EXPECT_EQ(frage("sleep_paar", {M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Verlauf{0, 1}}).satz, "Zwischen vorher (*Md* = 0,35) und nachher (*Md* = 1,75) bestand ein signifikanter Unterschied, *W* = 0, "
              "*z* = −2,67, *p* = ,009, *r* = ,84.");
    EXPECT_EQ(frage("paare_exakt", {M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Verlauf{0, 1}}).satz, "Zwischen vorher (*M* = 394,73, *SD* = 255,97) und nachher (*M* = 454,67, *SD* = 324,70) bestand kein signifikanter "
              "Unterschied, *t*(29) = −1,56, *p* = ,129, *dz* = −0,29.");
}

}  // namespace
