// The two kernel calls and the working state: level guess, labels and
// categories, the driver's checks and hints, the describing question, group
// comparisons, the course question and the figures of a result.
#include "auswertung/rechnung.hpp"

#include "kern_typen.hpp"
#include "rechnungshilfen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using namespace rechenkern;
using auswertung::Rechnung;
using auswertung::Tabelle;
using M = Messniveau;
using rechnungshilfen::grund;
using rechnungshilfen::Labels;
using rechnungshilfen::spalten;
using rechnungshilfen::V;

V folge(int von, int bis) {
    V v;
    for (int i = von; i <= bis; ++i) v.push_back(std::to_string(i));
    return v;
}

Datenvariable variable(const Tabelle& t, std::uint32_t s = 0) { return variablen(t).at(s); }

TEST(Variablen, NiveausUndVerteilung) {
    struct Fall {
        V werte;
        M niveau;
        V kategorien;
        std::vector<std::uint32_t> verteilung;
    };
    const Fall faelle[] = {
        {{"", "NA"}, M::Gruppen, {}, {}},
        {{"4", "4", "4"}, M::Gruppen, {"4"}, {3}},
        {{"1", "0", "1"}, M::Gruppen, {"0", "1"}, {1, 2}},
        {{"1.5", "2.5"}, M::Gruppen, {"1.5", "2.5"}, {1, 1}},
        {{"1", "2", "3"}, M::Geordnet, {"1", "2", "3"}, {1, 1, 1}},
        {{"−3", "-2", "-1", "0", "1", "2", "3"}, M::Geordnet, {"−3", "-2", "-1", "0", "1", "2", "3"}, {1, 1, 1, 1, 1, 1, 1}},
        {folge(1, 8), M::Metrisch, {}, {2, 2, 2, 2}},
        {{"1", "2", "2.5"}, M::Metrisch, {}, {1, 0, 1, 1}},
        {{"1.0", "2.0", "3.0"}, M::Geordnet, {"1.0", "2.0", "3.0"}, {1, 1, 1}},
        {folge(0, 9), M::Metrisch, {}, {3, 2, 2, 3}},
        {{"10", "9", "x"}, M::Gruppen, {"10", "9", "x"}, {1, 1, 1}},
        {{"ja", "Ja", "nein"}, M::Gruppen, {"ja", "nein"}, {2, 1}},
    };
    for (const Fall& f : faelle) {
        const Datenvariable v = variable(spalten({"X"}, {f.werte}));
        EXPECT_EQ(v.niveau, f.niveau) << f.werte.at(0);
        EXPECT_EQ(v.kategorien, f.kategorien) << f.werte.at(0);
        EXPECT_EQ(v.verteilung, f.verteilung) << f.werte.at(0);
    }
    // 13 names: categories without regard to case, no distribution; 12: counts.
    V namen{"b", "A", "c", "D", "e", "F", "g", "H", "i", "J", "k", "L", "m"};
    Datenvariable v = variable(spalten({"N"}, {namen}));
    EXPECT_EQ(v.kategorien.front(), "A");
    EXPECT_EQ(v.kategorien.size(), 13U);
    EXPECT_TRUE(v.verteilung.empty());
    namen.pop_back();
    EXPECT_EQ(variable(spalten({"N"}, {namen})).verteilung.size(), 12U);
    // Class counts by the number of values.
    for (auto [n, k] : {std::pair{16, 4}, {17, 5}, {100, 10}, {121, 11}, {122, 12}, {1000, 12}})
        EXPECT_EQ(variable(spalten({"X"}, {folge(1, n)})).verteilung.size(), static_cast<std::size_t>(k)) << n;
}

TEST(Variablen, ZaehlungUndNamen) {
    EXPECT_TRUE(variablen({}).empty());
    const auto nur_kopf = variablen({{"A", ""}});
    ASSERT_EQ(nur_kopf.size(), 2U);
    EXPECT_EQ(nur_kopf[1].name, "Spalte 2");
    EXPECT_EQ(nur_kopf[0].fehlend, 0U);
    // A short row counts as missing in every column it lacks; cells beyond
    // the header belong to no column.
    const auto v = variablen({{"A", "B"}, {"1", "2", "9"}, {"3"}, {"NA", "x"}});
    ASSERT_EQ(v.size(), 2U);
    EXPECT_EQ(v[0].gueltig, 2U);
    EXPECT_EQ(v[0].fehlend, 1U);
    EXPECT_EQ(v[1].gueltig, 2U);
    EXPECT_EQ(v[1].fehlend, 1U);
}

Rechnung zustand(Tabelle t, std::vector<M> niveaus, Labels labels = {}) {
    Rechnung r;
    r.namen = t[0];
    r.zeilen.assign(t.begin() + 1, t.end());
    r.niveaus = std::move(niveaus);
    r.labels = std::move(labels);
    return r;
}

std::vector<std::size_t> alle(const Rechnung& r) {
    std::vector<std::size_t> z(r.zeilen.size());
    for (std::size_t i = 0; i < z.size(); ++i) z[i] = i;
    return z;
}

TEST(Gruppen, LabelsUndReihenfolge) {
    Rechnung r = zustand(spalten({"G"}, {{" 1", "2.0", "3", "01"}}), {M::Geordnet},
                         {{0, {{"1", "niedrig"}, {"2", " mittel "}, {"4", "  "}}}});
    r.als_gruppen(0);
    EXPECT_EQ(r.niveaus[0], M::Gruppen);
    EXPECT_EQ(r.zeilen[0][0], "niedrig");
    EXPECT_EQ(r.zeilen[1][0], "mittel");
    EXPECT_EQ(r.zeilen[2][0], "3");
    EXPECT_EQ(r.zeilen[3][0], "niedrig");
    EXPECT_EQ(r.kategorien(0, alle(r)), (V{"niedrig", "mittel", "3"}));
    EXPECT_TRUE(r.labels.empty());
    // A second call only sets the level again.
    r.als_gruppen(0);
    EXPECT_EQ(r.labelfolgen.at(0), (V{"niedrig", "mittel"}));

    // Codes 10, 2 and A sort as 2, 10, A; labels absent from the rows do not
    // appear, unlabelled values come last.
    Rechnung s = zustand(spalten({"G"}, {{"9", "3", "1"}}), {M::Gruppen}, {{0, {{"10", "zehn"}, {"A", "a"}, {"2", "zwei"}, {"1", "niedrig"}, {"3", "hoch"}}}});
    s.als_gruppen(0);
    EXPECT_EQ(s.labelfolgen.at(0), (V{"niedrig", "zwei", "hoch", "zehn", "a"}));
    EXPECT_EQ(s.kategorien(0, alle(s)), (V{"niedrig", "hoch", "9"}));
}

TEST(Zustand, LesenFaelleUndNormalitaet) {
    Rechnung r = zustand({{"Alter", " ", "Ort"}, {"30", "a", "n/a"}, {"x"}, {"", "b", "Köln"}}, {M::Metrisch, M::Gruppen, M::Gruppen});
    EXPECT_EQ(r.name(1), "Spalte 2");
    EXPECT_EQ(r.zelle(1, 2), "");
    EXPECT_FALSE(r.gueltig(1, 2));
    EXPECT_FALSE(r.gueltig(1, 0));  // a text in a measured column
    EXPECT_TRUE(r.gueltig(0, 1));
    EXPECT_FALSE(r.gueltig(0, 2));  // a missing marker whatever the level
    EXPECT_TRUE(r.faelle({0}) == std::vector<std::size_t>{0});
    EXPECT_EQ(r.hinweise.back(), "2 Zeilen ohne Wert in Alter sind nicht mitgerechnet.");
    r.faelle({2, 0, 1, 0});
    EXPECT_EQ(r.hinweise.back(), "3 Zeilen ohne Wert in Alter, Spalte 2 oder Ort sind nicht mitgerechnet.");
    Rechnung e = zustand({{"A"}, {"1"}, {"NA"}}, {M::Metrisch});
    e.faelle({0, 0});
    EXPECT_EQ(e.hinweise.back(), "1 Zeile ohne Wert in A ist nicht mitgerechnet.");

    statistik::Werte neunundzwanzig(29, 1.0), dreissig(30, 1.0);
    EXPECT_EQ(r.nicht_normal(neunundzwanzig), "sind zu wenige oder zu gleiche Werte, um die Normalverteilung zu prüfen");
    EXPECT_FALSE(r.nicht_normal(dreissig));
    EXPECT_EQ(r.nicht_normal({1, 2}), "sind zu wenige oder zu gleiche Werte, um die Normalverteilung zu prüfen");
    r.englisch = true;
    EXPECT_EQ(r.nicht_normal({1, 2, 3, 4, 5, 6, 7, 8, 9, 100}),
              "weicht die Verteilung von der Normalverteilung ab (Shapiro-Wilk, *W* = ,45, *p* < ,001)");
    const Ergebnistabelle t = r.lagetabelle("T", "Gruppe", {"a", "b"}, std::vector<statistik::Werte>{{1, 2, 3}, {4, 5, 6, 7}}, true);
    EXPECT_EQ(t.kopf, (V{"Gruppe", "*n*", "*Mdn*", "*IQR*"}));
    EXPECT_EQ(t.zeilen[1], (V{"b", "4", "5.50", "1.50"}));
}

TEST(Zustand, ZahlenUndBefund) {
    Rechnung r;
    EXPECT_EQ(r.p(0.034), "*p* = ,034");
    EXPECT_EQ(r.p_nackt(0.034), ",034");
    EXPECT_EQ(r.p_nackt(0.0004), "< ,001");
    EXPECT_EQ(r.p_nackt(0.9999), "> ,999");
    EXPECT_EQ(r.ganz(57), "57");
    EXPECT_EQ(r.ganz(37.456), "37,46");
    EXPECT_EQ(r.halb(12), "12");
    EXPECT_EQ(r.halb(12.5), "12,5");
    EXPECT_EQ(r.prozent(0.125), "12,5 %");
    EXPECT_EQ(r.o(-0.5), "−,50");
    EXPECT_EQ(r.lage(statistik::Werte{1, 2, 3, 6}, true), "*Md* = 2,50");
    EXPECT_EQ(r.lage(statistik::Werte{1, 2, 3, 6}, false), "*M* = 3,00, *SD* = 2,16");
    EXPECT_EQ(grund([&] { r.lage(statistik::Werte{1}, false); }), "Dafür braucht es mindestens 2 Werte.");

    const Einordnung e = r.effekt("Effektstärke", "*d*", "−0,60", -0.6, 0.2, 0.5, 0.8);
    EXPECT_EQ(e.betrag, 0.6);
    EXPECT_EQ(e.wort, "mittelgroß");
    EXPECT_EQ(e.ende, 1.6);
    EXPECT_EQ(e.stufen, (V{"klein", "mittel", "groß"}));
    EXPECT_EQ(r.effekt("", "", "", 0.2, 0.2, 0.5, 0.8).wort, "klein");
    EXPECT_EQ(r.effekt("", "", "", 0.8, 0.2, 0.5, 0.8).wort, "groß");

    r.setze_befund("ja", "nein", "Fälle", "*n*", 12, std::nullopt, 0.2);
    EXPECT_EQ(r.befund->aussage, "nein");
    EXPECT_EQ(r.befund->kennzahlen.size(), 2U);
    r.setze_befund("ja", "nein", "Fälle", "*n*", 12, e, 0.01);
    ASSERT_EQ(r.befund->kennzahlen.size(), 3U);
    EXPECT_EQ(r.befund->kennzahlen[1].wert, "−0,60");
    EXPECT_EQ(r.befund->kennzahlen[2].wert, "12");
    r.englisch = true;
    EXPECT_EQ(r.prozent(0.125), "12.5%");
    r.hinweise.push_back("h");
    r.diagramm = Diagramm{Diagramm::Lagen{}};
    const Rechenergebnis erg = r.ergebnis("v", "b", "s", "d", {}, 3);
    EXPECT_EQ(erg.hinweise, V{"h"});
    EXPECT_TRUE(erg.befund && erg.diagramm);
    EXPECT_TRUE(r.hinweise.empty() && !r.befund && !r.diagramm);
}

Rechenauftrag beschreiben(std::vector<std::uint32_t> s) { return Rechenauftrag{Rechenauftrag::Beschreiben{std::move(s)}}; }

TEST(Rechne, PruefungenDesTreibers) {
    const Tabelle t{{"A", "B"}, {"1", "x"}, {"2", "y"}};
    const std::vector<M> n{M::Metrisch, M::Gruppen};
    EXPECT_EQ(grund([&] { rechne(t, n, {}, beschreiben({}), "de"); }), "Wähle mindestens eine Spalte.");
    EXPECT_EQ(grund([&] { rechne(t, n, {}, beschreiben({4294967295U}), "de"); }), "Diese Spalte gibt es nicht.");
    EXPECT_EQ(grund([&] { rechne(t, {M::Metrisch}, {}, beschreiben({1}), "de"); }), "Diese Spalte gibt es nicht.");
    EXPECT_EQ(grund([&] { rechne({}, n, {}, beschreiben({0}), "de"); }), "Diese Spalte gibt es nicht.");
    // Every question is answered: on two rows each reaches a check of its own.
    const std::pair<Rechenauftrag, std::string> fragen[] = {
        {Rechenauftrag{Rechenauftrag::Zusammenhang{0, 1}},
         "In B hat die Gruppe „x“ nur einen Wert; zum Vergleichen braucht jede Gruppe mindestens 2. Fasse Gruppen zusammen oder lass die "
         "Gruppe weg."},
        {Rechenauftrag{Rechenauftrag::Vorhersage{0, {1}}}, "Für 1 Einflussgrößen braucht es mindestens 3 Fälle."},
        {Rechenauftrag{Rechenauftrag::Vorhersage{0, {}}}, "Wähle mindestens eine Einflussgröße."},
        {Rechenauftrag{Rechenauftrag::Skala{{0, 1}}}, "B enthält Gruppen, keine Zahlen; Items einer Skala brauchen Zahlen."},
    };
    for (const auto& [a, satz] : fragen) EXPECT_EQ(grund([&] { rechne(t, n, {}, a, "de"); }), satz);
    // Two grouping columns in a group comparison are an association.
    const Rechenergebnis e = rechne(t, n, {}, Rechenauftrag{Rechenauftrag::Unterschied{1, 1}}, "de");
    EXPECT_EQ(e.verfahren, "Exakter Test nach Fisher");
    EXPECT_EQ(e.satz, "B und B hingen nicht signifikant zusammen, *p* > ,999 (exakter Test nach Fisher).");
}

TEST(Rechne, Beschreiben) {
    Tabelle t{{"Alter", "Geschlecht", "Gewicht"}};
    const V alter{"25", "30", "35", "40", "45", "", "50", "n/a", "55", "60", "65", "70", "75", "80", "85", "90", "95", "20", "21", "22"};
    for (int i = 0; i < 20; ++i) t.push_back({alter[i], i < 4 ? "" : i < 12 ? "w" : "m*", i == 0 ? "1.250" : std::to_string(60 + i)});
    const std::vector<M> n{M::Metrisch, M::Gruppen, M::Metrisch};
    const Rechenergebnis e = rechne(t, n, {}, beschreiben({1, 2, 0, 2}), "de");
    EXPECT_EQ(e.verfahren, "Beschreibende Statistik");
    EXPECT_EQ(e.n, 20U);
    EXPECT_FALSE(e.befund || e.diagramm);
    // One decimal-sign hint for the column listed twice, then the question's.
    EXPECT_EQ(e.hinweise, (V{"Gewicht: Der Punkt in „1.250“ ist als Dezimalzeichen gelesen (1,25). Sind Tausender gemeint, schreibe die Zahlen ohne Punkt.",
                             "Geschlecht: 4 ohne Wert.", "Alter: 2 ohne Wert."}));
    ASSERT_EQ(e.tabellen.size(), 2U);
    EXPECT_EQ(e.tabellen[0].titel, "Lage und Streuung");
    EXPECT_EQ(e.tabellen[0].zeilen.size(), 3U);
    EXPECT_EQ(e.tabellen[1].titel, "Häufigkeiten");
    // The share's base is the valid rows (16), the asterisk is no emphasis.
    EXPECT_EQ(e.tabellen[1].zeilen, (std::vector<V>{{"Geschlecht", "m∗", "8", "50,0 %"}, {"", "w", "8", "50,0 %"}}));
    EXPECT_EQ(e.satz.substr(0, e.satz.find(';')), "Geschlecht: m∗ 8 (50,0 %), w 8 (50,0 %)");
    EXPECT_EQ(e.satz.substr(e.satz.rfind(';') + 2), "Gewicht: *M* = 66,56, *SD* = 16,32 (*n* = 20).");

    const Rechenergebnis en = rechne(t, n, {}, beschreiben({0}), "en-GB");
    EXPECT_EQ(en.tabellen[0].titel, "Descriptive statistics");
    EXPECT_EQ(en.tabellen[0].kopf[4], "*Mdn*");
    EXPECT_NE(en.satz.find("*M* = 53.50"), std::string::npos);

    // A header-only table.
    EXPECT_EQ(rechne({{"G", "X"}}, {M::Gruppen, M::Metrisch}, {}, beschreiben({0}), "de").satz, "G: .");
    EXPECT_EQ(grund([] { rechne({{"G", "X"}}, {M::Gruppen, M::Metrisch}, {}, beschreiben({1}), "de"); }),
              "Dafür braucht es mindestens 2 Werte.");
}

TEST(Rechne, LabelsBenennenGruppen) {
    const Tabelle t{{"G"}, {"1"}, {"2"}, {"1"}};
    const Rechenergebnis e = rechne(t, {M::Gruppen}, {{0, {{"1", "ja*"}, {"2", "nein"}}}, {7, {{"1", "x"}}}}, beschreiben({0}), "de");
    EXPECT_EQ(e.satz, "G: ja∗ 2 (66,7 %), nein 1 (33,3 %).");
    // A measured column keeps its codes whatever labels it has.
    const Rechenergebnis m = rechne({{"X"}, {"1"}, {"2"}, {"3"}}, {M::Metrisch}, {{0, {{"1", "eins"}}}}, beschreiben({0}), "de");
    EXPECT_EQ(m.satz, "X: *M* = 2,00, *SD* = 1,00 (*n* = 3).");
}

TEST(Rechne, FreitextMitHunderttausendAntworten) {
    // Every answer its own category: counted in one pass, not answers ×
    // categories (the test's time limit catches a quadratic count).
    Tabelle t{{"Antwort"}};
    for (int i = 0; i < 100000; ++i) t.push_back({"Antwort " + std::to_string(i)});
    const Rechenergebnis e = rechne(t, {M::Gruppen}, {}, beschreiben({0}), "de");
    ASSERT_EQ(e.tabellen.size(), 1U);
    EXPECT_EQ(e.tabellen[0].zeilen.size(), 100000U);
    EXPECT_EQ(e.tabellen[0].zeilen[0], (V{"Antwort", "Antwort 0", "1", "0,0 %"}));
}

Rechenauftrag unterschied(std::uint32_t z, std::uint32_t g) { return Rechenauftrag{Rechenauftrag::Unterschied{z, g}}; }

TEST(Unterschied, RollenUndFehler) {
    Tabelle t = spalten({"Wert", "Gruppe"}, {{"1", "2", "3", "4", "5", "6"}, {"a", "a", "a", "b", "b", "b"}});
    // Swapped roles give the same comparison.
    const auto e1 = rechne(t, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de");
    const auto e2 = rechne(t, {M::Metrisch, M::Gruppen}, {}, unterschied(1, 0), "de");
    EXPECT_EQ(e1.satz, e2.satz);
    EXPECT_EQ(grund([&] { rechne(t, {M::Metrisch, M::Metrisch}, {}, unterschied(0, 1), "de"); }),
              "Gruppe ist eine Messgröße, keine Gruppenvariable. Stell sie auf „Gruppen“ um oder wähle eine andere Spalte.");
    Tabelle eine = spalten({"Wert", "Gruppe"}, {{"1", "2"}, {"a", "a"}});
    EXPECT_EQ(grund([&] { rechne(eine, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de"); }),
              "In Gruppe gibt es nur eine Gruppe; zum Vergleichen braucht es zwei.");
    Tabelle einzeln = spalten({"Wert", "Gruppe"}, {{"1", "2", "3"}, {"a", "a", "b"}});
    EXPECT_EQ(grund([&] { rechne(einzeln, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de"); }),
              "In Gruppe hat die Gruppe „b“ nur einen Wert; zum Vergleichen braucht jede Gruppe mindestens 2. Fasse Gruppen zusammen oder lass die Gruppe weg.");
    for (int k : {12, 13}) {
        V werte, gruppen;
        for (int g = 0; g < k; ++g)
            for (int i = 0; i < 3; ++i) {
                werte.push_back(std::to_string(g * 10 + i * i));
                gruppen.push_back("g" + std::to_string(g));
            }
        const Tabelle viele = spalten({"Wert", "Gruppe"}, {werte, gruppen});
        if (k == 12) {
            EXPECT_NO_THROW(rechne(viele, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de"));
        } else {
            EXPECT_EQ(grund([&] { rechne(viele, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de"); }),
                      "Gruppe hat 13 Gruppen; das sind zu viele für einen Vergleich. Fasse Gruppen zusammen.");
        }
    }
}

TEST(Unterschied, ZweiGruppen) {
    // Normal enough groups: Welch's t test.
    Tabelle t = spalten({"Alter", "Geschlecht"},
                        {{"12", "14", "11", "15", "13", "9", "10", "8", "11", "9"}, {"Frauen", "Frauen", "Frauen", "Frauen", "Frauen", "Männer", "Männer", "Männer", "Männer", "Männer"}});
    const auto e = rechne(t, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de");
    EXPECT_EQ(e.verfahren, "t-Test nach Welch");
    EXPECT_EQ(e.satz,
              "Frauen (*M* = 13,00, *SD* = 1,58) und Männer (*M* = 9,40, *SD* = 1,14) unterschieden sich signifikant in Alter, "
              "*t*(7,27) = 4,13, *p* = ,004, *d* = 2,61.");
    EXPECT_EQ(e.begruendung,
              "Zwei unabhängige Gruppen, in allen annähernd normalverteilt (Shapiro-Wilk *p* ≥ ,05 oder *n* ≥ 30): t-Test nach Welch. "
              "Er setzt keine gleichen Streuungen voraus (Delacre, Lakens & Leys, 2017).");
    EXPECT_EQ(e.deutung, "Der Effekt ist groß (Cohen, 1988).");
    ASSERT_TRUE(e.befund);
    EXPECT_EQ(e.befund->aussage, "Signifikanter Unterschied");
    EXPECT_EQ(e.befund->kennzahlen.size(), 3U);
    EXPECT_EQ(e.tabellen.at(0).titel, "Alter nach Geschlecht");

    // A group of two values cannot be checked: Mann-Whitney, U as the smaller.
    Tabelle r = spalten({"Wert", "G"}, {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {"a", "a", "a", "a", "a", "a", "a", "a", "b", "b"}});
    const auto m = rechne(r, {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "en");
    EXPECT_EQ(m.verfahren, "Mann-Whitney-U-Test");
    EXPECT_NE(m.satz.find("*U* = 0, *z* = −2.09, *p* = .044, *r* = .66"), std::string::npos) << m.satz;
    EXPECT_EQ(m.begruendung, "Zwei unabhängige Gruppen; in b sind zu wenige oder zu gleiche Werte, um die Normalverteilung zu prüfen: "
                             "Mann-Whitney-U-Test, der keine Normalverteilung braucht. Der *p*-Wert ist exakt, weil es keine Bindungen gibt.");
    EXPECT_EQ(m.tabellen[0].kopf[2], "*Mdn*");
    const auto& lagen = std::get<Diagramm::Lagen>(m.diagramm->fall);
    EXPECT_TRUE(lagen.rang);
    EXPECT_EQ(lagen.gruppen[1].median, 9.5);
    const auto umgekehrt = rechne(spalten({"Wert", "G"}, {{"9", "10", "1", "2", "3", "4", "5", "6", "7", "8"}, {"a", "a", "b", "b", "b", "b", "b", "b", "b", "b"}}),
                                  {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "en");
    EXPECT_NE(umgekehrt.satz.find("*U* = 0,"), std::string::npos) << umgekehrt.satz;
}

TEST(Unterschied, MehrereGruppen) {
    // Three groups of 30, one without spread: the one-way analysis.
    V werte, gruppen;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 30; ++i) {
            werte.push_back(std::to_string(g == 1 ? 50 : g * 10 + (i * 7) % 11));
            gruppen.push_back(std::string(1, static_cast<char>('A' + g)));
        }
    const auto e = rechne(spalten({"Wert", "Gruppe"}, {werte, gruppen}), {M::Metrisch, M::Gruppen}, {}, unterschied(0, 1), "de");
    EXPECT_EQ(e.verfahren, "Einfaktorielle Varianzanalyse");
    EXPECT_NE(e.begruendung.find("einfaktorielle Varianzanalyse, weil eine Gruppe nicht streut"), std::string::npos);
    ASSERT_EQ(e.tabellen.size(), 2U);
    EXPECT_EQ(e.tabellen[1].kopf, (V{"Vergleich", "*t*", "*p* (Holm)", "*d*"}));
    EXPECT_EQ(e.tabellen[1].zeilen[0][0], "A – B");
    EXPECT_NE(e.satz.find(" Nach Holm-Korrektur signifikant verschieden: A und B (*p* < ,001)"), std::string::npos) << e.satz;
    EXPECT_EQ(e.befund->kennzahlen[1].zeichen, "η²");

    // Ordinal target: Kruskal-Wallis; English heads.
    const auto k = rechne(spalten({"Wert", "Gruppe"}, {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"a", "a", "a", "b", "b", "b", "c", "c", "c"}}),
                          {M::Geordnet, M::Gruppen}, {}, unterschied(0, 1), "en");
    EXPECT_EQ(k.verfahren, "Kruskal-Wallis-Test");
    EXPECT_EQ(k.tabellen[1].kopf, (V{"Comparison", "*U*", "*p* (Holm)", "*r*"}));
    EXPECT_EQ(k.satz,
              "The groups differed significantly in Wert, *H*(2) = 7.20, *p* = .027, η²H = .87. After Holm correction, no pair differed "
              "significantly.");
}

Rechenauftrag verlauf(std::uint32_t a, std::uint32_t b) { return Rechenauftrag{Rechenauftrag::Verlauf{a, b}}; }

TEST(Verlauf, TestwahlUndSaetze) {
    const Tabelle t = spalten({"Vorher", "Nachher"}, {{"12", "15", "11", "14", "18", "", "10"}, {"10", "12", "11", "11", "14", "9", "8"}});
    const auto e = rechne(t, {M::Metrisch, M::Metrisch}, {}, verlauf(0, 1), "de");
    EXPECT_EQ(e.verfahren, "t-Test für verbundene Stichproben");
    EXPECT_EQ(e.n, 6U);
    EXPECT_EQ(e.hinweise, V{"1 Zeile ohne Wert in Vorher oder Nachher ist nicht mitgerechnet."});
    EXPECT_EQ(e.satz, "Zwischen Vorher (*M* = 13,33, *SD* = 2,94) und Nachher (*M* = 11,00, *SD* = 2,00) bestand ein signifikanter "
                      "Unterschied, *t*(5) = 4,18, *p* = ,009, *dz* = 1,71.");
    EXPECT_EQ(e.befund->kennzahlen[2].titel, "Paare");
    EXPECT_EQ(e.tabellen[0].titel, "Vorher und Nachher");

    const auto w = rechne(t, {M::Geordnet, M::Metrisch}, {}, verlauf(0, 1), "en");
    EXPECT_EQ(w.verfahren, "Wilcoxon-Vorzeichen-Rang-Test");
    EXPECT_EQ(w.begruendung, "Zwei Messungen derselben Fälle, geordnet (Rangskala): Wilcoxon-Vorzeichen-Rang-Test; Paare ohne Unterschied "
                             "fallen dabei heraus, der Effekt ist *r* = |*z*| / √*n* über alle 6 Paare.");
    EXPECT_EQ(w.befund->aussage, "Keine signifikante Veränderung");
    EXPECT_EQ(grund([&] { rechne(t, {M::Gruppen, M::Metrisch}, {}, verlauf(0, 1), "de"); }),
              "Für einen Verlauf braucht es zwei Messgrößen, etwa vorher und nachher.");
}

TEST(Rechne, AchtFaedenWieEiner) {
    V werte, gruppen;
    for (int i = 0; i < 120; ++i) {
        werte.push_back(std::to_string((i * 37) % 101));
        gruppen.push_back("g" + std::to_string(i % 4));
    }
    const Tabelle t = spalten({"Wert", "Gruppe"}, {werte, gruppen});
    const std::vector<M> n{M::Geordnet, M::Gruppen};
    const auto allein = rechne(t, n, {}, unterschied(0, 1), "de");
    std::vector<Rechenergebnis> ergebnisse(8);
    std::vector<std::thread> faeden;
    for (int i = 0; i < 8; ++i)
        faeden.emplace_back([&, i] {
            for (int k = 0; k < 5; ++k) ergebnisse[i] = rechne(t, n, {}, unterschied(0, 1), "de");
        });
    for (auto& f : faeden) f.join();
    for (const auto& e : ergebnisse) {
        EXPECT_EQ(e.satz, allein.satz);
        EXPECT_EQ(e.tabellen.size(), allein.tabellen.size());
    }
}

}  // namespace
