// R as the reference: rechenkern/tests/statistik/referenz.R computes every
// statistic of the engine on R's datasets and on seeded tables and writes the
// tables beside its values; this test reads the same cells, runs the engine's
// routines and `rechne`, and compares every figure at 1e-9 relative (1e-14
// absolute near zero). A few sentences are pinned word for word.
#include "auswertung/rechnung.hpp"
#include "auswertung/zellen.hpp"
#include "statistik/pruefung.hpp"
#include "statistik/regression.hpp"
#include "statistik/zusammenhang.hpp"

#include "kern_typen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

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

class Korrelationsfall : public ::testing::TestWithParam<const char*> {};

TEST_P(Korrelationsfall, WieR) {
    const std::string fall = GetParam();
    Vergleich v{fall, werte.at(fall), {}};
    auswertung::Rechnung r = zustand(lies_tabelle(fall), {Messniveau::Metrisch, Messniveau::Metrisch});
    const auto zeilen = r.faelle({0, 1});
    const auto x = r.zahlen(0, zeilen), y = r.zahlen(1, zeilen);
    v("n", static_cast<double>(x.size()));
    const auto p = statistik::pearson(x, y);
    v("pearson.r", p.statistik);
    v("pearson.p", p.p);
    v("pearson.df", p.freiheitsgrade.at(0));
    if (v.hat("pearson.unten")) {
        ASSERT_TRUE(p.ki.has_value());
        v("pearson.unten", p.ki->first);
        v("pearson.oben", p.ki->second);
    }
    const auto s = statistik::spearman(x, y);
    v("spearman.r", s.statistik);
    v("spearman.p", s.p);
    EXPECT_EQ(v.verglichen.size(), v.soll.size()) << fall << ": nicht jeder Wert von R ist verglichen";
}

INSTANTIATE_TEST_SUITE_P(R, Korrelationsfall, ::testing::Values("kor_mtcars", "kor_airquality", "kor_cars", "kor_bindungen", "kor_klein"));

class Kreuzfall : public ::testing::TestWithParam<const char*> {};

TEST_P(Kreuzfall, WieR) {
    const std::string fall = GetParam();
    Vergleich v{fall, werte.at(fall), {}};
    auswertung::Rechnung r = zustand(lies_tabelle(fall), {Messniveau::Gruppen, Messniveau::Gruppen});
    const auto zeilen = r.faelle({0, 1});
    const auto ka = r.kategorien(0, zeilen), kb = r.kategorien(1, zeilen);
    std::unordered_map<std::string, std::size_t> pa, pb;
    for (std::size_t i = 0; i < ka.size(); ++i) pa[ka[i]] = i;
    for (std::size_t j = 0; j < kb.size(); ++j) pb[kb[j]] = j;
    statistik::Tafel t(ka.size(), std::vector<double>(kb.size(), 0.0));
    for (std::size_t z : zeilen) t[pa.at(std::string(r.zelle(z, 0)))][pb.at(std::string(r.zelle(z, 1)))] += 1;
    const auto c = statistik::chi2(t);
    v("chi2", c.statistik);
    v("df", c.freiheitsgrade.at(0));
    v("p", c.p);
    v("V", *c.effekt);
    if (v.hat("fisher.p")) v("fisher.p", statistik::fisher(t).p);
    EXPECT_EQ(v.verglichen.size(), v.soll.size()) << fall << ": nicht jeder Wert von R ist verglichen";
}

INSTANTIATE_TEST_SUITE_P(R, Kreuzfall, ::testing::Values("kreuz_warpbreaks", "kreuz_insectsprays", "kreuz_klein", "kreuz_selten"));

struct Modellfall {
    const char* fall;
    bool logistisch;
    std::set<std::string> gruppen;
};

class Modellvergleich : public ::testing::TestWithParam<Modellfall> {};

TEST_P(Modellvergleich, WieR) {
    const Modellfall& mf = GetParam();
    const std::string fall = mf.fall;
    Vergleich v{fall, werte.at(fall), {}};
    const Tabelle t = lies_tabelle(fall);
    std::vector<Messniveau> niveaus;
    std::vector<std::uint32_t> einfluss;
    for (std::uint32_t s = 0; s < t[0].size(); ++s) {
        niveaus.push_back(mf.gruppen.count(t[0][s]) ? Messniveau::Gruppen : Messniveau::Metrisch);
        if (s > 0) einfluss.push_back(s);
    }
    auswertung::Rechnung r = zustand(t, niveaus);
    std::vector<std::uint32_t> alle{0};
    alle.insert(alle.end(), einfluss.begin(), einfluss.end());
    const auto zeilen = r.faelle(alle);
    v("n", static_cast<double>(zeilen.size()));
    const auto einfl = r.einflussgroessen(einfluss, zeilen);
    const statistik::Werte y = r.zahlen(0, zeilen);
    const statistik::Modell m = mf.logistisch ? statistik::logistisch(y, einfl.reihen) : statistik::regression(y, einfl.reihen);
    for (std::size_t j = 0; j < m.koeffizienten.size(); ++j) {
        const statistik::Koeffizient& k = m.koeffizienten[j];
        const std::string b = "b" + std::to_string(j);
        v(b + ".b", k.b);
        v(b + ".se", k.se);
        v(b + (mf.logistisch ? ".z" : ".t"), k.statistik);
        v(b + ".p", k.p);
        v(b + ".unten", k.unten);
        v(b + ".oben", k.oben);
        EXPECT_EQ(k.beta.has_value(), !mf.logistisch && j > 0);
        if (k.beta) v(b + ".beta", *k.beta);
        if (k.vif) v(b + ".vif", *k.vif);
    }
    v("r2", m.r2);
    v("p", m.p);
    if (mf.logistisch) {
        v("chi2", m.statistik);
    } else {
        v("korrigiert", *m.korrigiert);
        v("F", m.statistik);
        v("df1", m.freiheitsgrade.at(0));
        v("df2", m.freiheitsgrade.at(1));
    }
    EXPECT_EQ(v.verglichen.size(), v.soll.size()) << fall << ": nicht jeder Wert von R ist verglichen";
}

INSTANTIATE_TEST_SUITE_P(R, Modellvergleich,
                         ::testing::Values(Modellfall{"lin_mtcars", false, {"cyl"}}, Modellfall{"lin_airquality", false, {}},
                                           Modellfall{"lin_kollinear", false, {}}, Modellfall{"lin_eins", false, {}},
                                           Modellfall{"log_infert", true, {}}, Modellfall{"log_mtcars", true, {}},
                                           Modellfall{"log_gesaet", true, {}}),
                         [](const auto& info) { return std::string(info.param.fall); });

class Skalafall : public ::testing::TestWithParam<const char*> {};

TEST_P(Skalafall, WieR) {
    const std::string fall = GetParam();
    Vergleich v{fall, werte.at(fall), {}};
    const Tabelle t = lies_tabelle(fall);
    std::vector<std::uint32_t> items;
    for (std::uint32_t s = 0; s < t[0].size(); ++s) items.push_back(s);
    auswertung::Rechnung r = zustand(t, std::vector<Messniveau>(items.size(), Messniveau::Geordnet));
    const auto zeilen = r.faelle(items);
    v("n", static_cast<double>(zeilen.size()));
    std::vector<std::vector<double>> personen(zeilen.size());
    for (std::uint32_t s : items) {
        const auto reihe = r.zahlen(s, zeilen);
        for (std::size_t p = 0; p < reihe.size(); ++p) personen[p].push_back(reihe[p]);
    }
    const statistik::Skala sk = statistik::cronbach(personen);
    v("alpha", sk.alpha);
    for (std::size_t i = 0; i < items.size(); ++i) {
        v("item" + std::to_string(i + 1) + ".r", sk.trennschaerfe[i]);
        if (!sk.alpha_ohne.empty()) v("item" + std::to_string(i + 1) + ".ohne", sk.alpha_ohne[i]);
    }
    EXPECT_EQ(v.verglichen.size(), v.soll.size()) << fall << ": nicht jeder Wert von R ist verglichen";
}

INSTANTIATE_TEST_SUITE_P(R, Skalafall, ::testing::Values("skala_a", "skala_c", "skala_zwei"));

Rechenergebnis frage(const std::string& fall, std::vector<Messniveau> niveaus, Rechenauftrag auftrag, const char* sprache = "de") {
    return rechne(lies_tabelle(fall), niveaus, {}, auftrag, sprache);
}

// One sentence per question, word for word; its figures are R's above. With
// 30 pairs the paired t test holds whatever the shape of the differences. The
// items C1–C5 are taken as they are (C4 and C5 are reverse-keyed), so α is
// negative.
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
    EXPECT_EQ(frage("kreuz_insectsprays", {M::Gruppen, M::Gruppen}, Rechenauftrag{Rechenauftrag::Zusammenhang{0, 1}}).satz, "a und b hingen signifikant zusammen, χ²(10, *N* = 72) = 59,93, *p* < ,001, *V* = ,65.");
    EXPECT_EQ(frage("kreuz_selten", {M::Gruppen, M::Gruppen}, Rechenauftrag{Rechenauftrag::Unterschied{0, 1}}).satz, "a und b hingen signifikant zusammen, *p* = ,018 (exakter Test nach Fisher), *OR* = 27,00.");
    EXPECT_EQ(frage("kor_cars", {M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Zusammenhang{0, 1}}).satz, "x und y hingen signifikant zusammen, *r*(48) = ,81, *p* < ,001, 95-%-KI [,68; ,89].");
    EXPECT_EQ(frage("kor_klein", {M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Zusammenhang{0, 1}}, "en").satz, "x and y were not significantly associated, *r*(2) = .93, *p* = .071, 95% CI [−.30, 1.00].");
    EXPECT_EQ(frage("kor_bindungen", {M::Geordnet, M::Geordnet}, Rechenauftrag{Rechenauftrag::Zusammenhang{0, 1}}).satz, "x und y hingen nicht signifikant zusammen, *rs*(38) = −,01, *p* = ,954.");
    EXPECT_EQ(frage("lin_mtcars", {M::Metrisch, M::Metrisch, M::Metrisch, M::Gruppen}, Rechenauftrag{Rechenauftrag::Vorhersage{0, {1, 2, 3}}}).satz, "Das Modell erklärte 86 % der Streuung von y, *F*(4, 27) = 40,53, *p* < ,001, *R*² = ,86, korrigiertes *R*² = ,84. "
              "Signifikant trugen bei: wt (*β* = −0,52, *p* < ,001), cyl: 6 (*β* = −0,23, *p* = ,024).");
    EXPECT_EQ(frage("log_infert", {M::Gruppen, M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Vorhersage{0, {1, 2}}}).satz, "Das Modell war signifikant, χ²(2) = 36,56, *p* < ,001, Nagelkerkes *R*² = ,19. Signifikant trugen bei: spontaneous "
              "(*OR* = 3,31, 95-%-KI [2,19; 5,01], *p* < ,001), induced (*OR* = 1,52, 95-%-KI [1,02; 2,27], *p* = ,042).");
    EXPECT_EQ(frage("skala_c", {M::Geordnet, M::Geordnet, M::Geordnet, M::Geordnet, M::Geordnet}, Rechenauftrag{Rechenauftrag::Skala{{0, 1, 2, 3, 4}}}).satz, "Die interne Konsistenz der 5 Items war inakzeptabel, Cronbachs α = −,29.");
}

}  // namespace

namespace {

// Where R cannot fit a model, the engine refuses it with its sentence.
TEST(Modellvergleich, WoRNichtSchaetzt) {
    using M = Messniveau;
    ASSERT_EQ(werte.at("lin_doppelt").at("aliased"), 1.0);
    try {
        frage("lin_doppelt", {M::Metrisch, M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Vorhersage{0, {1, 2}}});
        ADD_FAILURE() << "kein Fehler";
    } catch (const Rechenfehler& e) {
        EXPECT_EQ(std::get<Rechenfehler::Daten>(e.fall).grund,
                  "Eine Einflussgröße ist konstant oder lässt sich aus den anderen errechnen; lass sie weg.");
    }
    ASSERT_EQ(werte.at("log_getrennt").at("getrennt"), 1.0);
    try {
        frage("log_getrennt", {M::Gruppen, M::Metrisch}, Rechenauftrag{Rechenauftrag::Vorhersage{0, {1}}});
        ADD_FAILURE() << "kein Fehler";
    } catch (const Rechenfehler& e) {
        EXPECT_EQ(std::get<Rechenfehler::Daten>(e.fall).grund,
                  "Eine Einflussgröße trennt die beiden Gruppen vollständig; dafür gibt es kein Modell. Lass sie weg oder fasse Kategorien "
                  "zusammen.");
    }
}

// The hints that R's figures call for: strongly related predictors, a
// reverse-keyed item, and a rows hint where R drops incomplete rows.
TEST(Hinweise, AusRsFaellen) {
    using M = Messniveau;
    const Rechenergebnis k =
        frage("lin_kollinear", {M::Metrisch, M::Metrisch, M::Metrisch, M::Metrisch}, Rechenauftrag{Rechenauftrag::Vorhersage{0, {1, 2, 3}}});
    EXPECT_EQ(k.hinweise, (std::vector<std::string>{
                              "x1: VIF = 48,0; die Einflussgrößen hängen stark zusammen, die einzelnen Koeffizienten sind unsicher.",
                              "x2: VIF = 47,8; die Einflussgrößen hängen stark zusammen, die einzelnen Koeffizienten sind unsicher."}));
    const Rechenergebnis a = frage("skala_a", std::vector<M>(5, M::Geordnet), Rechenauftrag{Rechenauftrag::Skala{{0, 1, 2, 3, 4}}}, "en");
    ASSERT_GE(a.hinweise.size(), 2U);
    EXPECT_EQ(a.hinweise[1], "A1 hängt negativ mit den übrigen Items zusammen; ist es umgepolt?");
    EXPECT_EQ(a.n, static_cast<std::uint32_t>(werte.at("skala_a").at("n")));
    const Rechenergebnis l = frage("lin_airquality", std::vector<M>(4, M::Metrisch), Rechenauftrag{Rechenauftrag::Vorhersage{0, {1, 2, 3}}});
    EXPECT_EQ(l.hinweise.at(0), "42 Zeilen ohne Wert in y, Solar, Wind oder Temp sind nicht mitgerechnet.");
    EXPECT_EQ(l.n, 111U);
}

}  // namespace
