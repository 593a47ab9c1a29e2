// The association, prediction and scale questions through `rechne`: which
// procedure each takes, its refusals in their order, hints, tables, charts,
// findings and sentences.
#include "auswertung/rechnung.hpp"

#include "kern_typen.hpp"
#include "rechnungshilfen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace rechenkern;
using auswertung::Tabelle;
using M = Messniveau;
using rechnungshilfen::grund;
using rechnungshilfen::Labels;
using rechnungshilfen::spalten;
using rechnungshilfen::V;

// Rows of two grouping columns from the counts of a cross table.
Tabelle kreuz(const V& a, const V& b, const std::vector<std::vector<int>>& anzahl) {
    V sa, sb;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            for (int m = 0; m < anzahl[i][j]; ++m) {
                sa.push_back(a[i]);
                sb.push_back(b[j]);
            }
    return spalten({"A", "B"}, {sa, sb});
}

Rechenauftrag zusammenhang(std::uint32_t a, std::uint32_t b) { return Rechenauftrag{Rechenauftrag::Zusammenhang{a, b}}; }
Rechenauftrag vorhersage(std::uint32_t z, std::vector<std::uint32_t> e) { return Rechenauftrag{Rechenauftrag::Vorhersage{z, std::move(e)}}; }
Rechenauftrag skala(std::vector<std::uint32_t> i) { return Rechenauftrag{Rechenauftrag::Skala{std::move(i)}}; }

V zahlen(std::initializer_list<double> werte) {
    V v;
    for (double x : werte) {
        std::string t = std::to_string(x);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        v.push_back(t);
    }
    return v;
}

bool beginnt(const std::string& s, const std::string& anfang) { return s.compare(0, anfang.size(), anfang) == 0; }
bool endet(const std::string& s, const std::string& ende) {
    return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

bool hat_hinweis(const Rechenergebnis& e, const std::string& h) { return std::find(e.hinweise.begin(), e.hinweise.end(), h) != e.hinweise.end(); }

// ---- association ----

TEST(Zusammenhang, GruppeUndMessgroesseSindEinUnterschied) {
    const Tabelle t = spalten({"Gruppe", "Wert"}, {{"a", "a", "a", "a", "b", "b", "b", "b", ""}, zahlen({1, 2, 3, 4, 6, 7, 8, 9, 5})});
    for (const Rechenauftrag& a : {zusammenhang(0, 1), zusammenhang(1, 0)}) {
        const Rechenergebnis e = rechne(t, {M::Gruppen, M::Metrisch}, {}, a, "de");
        ASSERT_EQ(e.hinweise.size(), 2U);
        EXPECT_EQ(e.hinweise[0], "Eine Gruppenvariable und eine Messgröße: gerechnet als Unterschied zwischen den Gruppen.");
        EXPECT_EQ(e.hinweise[1], "1 Zeile ohne Wert in Gruppe oder Wert ist nicht mitgerechnet.");
        EXPECT_EQ(e.verfahren, "t-Test nach Welch");
        EXPECT_TRUE(beginnt(e.satz, "a ")) << e.satz;
        EXPECT_NE(e.satz.find("signifikant in Wert"), std::string::npos);
    }
}

TEST(Zusammenhang, KreuztabelleAblehnungen) {
    V viele, zwei;
    for (int i = 0; i < 13; ++i) {
        viele.push_back("k" + std::to_string(i + 10));
        zwei.push_back(i % 2 ? "x" : "y");
    }
    const std::vector<M> gg{M::Gruppen, M::Gruppen};
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {viele, zwei}), gg, {}, zusammenhang(0, 1), "de"); }),
              "A hat 13 Gruppen; das sind zu viele für eine Kreuztabelle. Fasse Gruppen zusammen.");
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {zwei, viele}), gg, {}, zusammenhang(0, 1), "de"); }),
              "B hat 13 Gruppen; das sind zu viele für eine Kreuztabelle. Fasse Gruppen zusammen.");
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {viele, viele}), gg, {}, zusammenhang(1, 0), "de"); }),
              "B hat 13 Gruppen; das sind zu viele für eine Kreuztabelle. Fasse Gruppen zusammen.");
    // One category among the cases (the other row lacks a value in A).
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {{"u", "u", "", "u"}, {"x", "y", "x", "y"}}), gg, {}, zusammenhang(0, 1), "de"); }),
              "Für einen Zusammenhang braucht jede der beiden Variablen mindestens zwei Gruppen.");
    // Twelve categories are a table: 12 rows, two columns and the total.
    viele.pop_back();
    zwei.pop_back();
    const Rechenergebnis e = rechne(spalten({"A", "B"}, {viele, zwei}), gg, {}, zusammenhang(0, 1), "de");
    ASSERT_EQ(e.tabellen.size(), 1U);
    EXPECT_EQ(e.tabellen[0].zeilen.size(), 12U);
    EXPECT_EQ(e.tabellen[0].kopf, (V{"A / B", "x", "y", "Gesamt"}));
}

TEST(Zusammenhang, Chi2OhneWarnung) {
    const Rechenergebnis e = rechne(kreuz({"a", "b"}, {"x", "y"}, {{10, 10}, {10, 10}}), {M::Gruppen, M::Gruppen}, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(e.verfahren, "χ²-Test");
    EXPECT_EQ(e.begruendung, "Zwei Gruppenvariablen: χ²-Test auf Unabhängigkeit, Effekt Cramérs *V*.");
    EXPECT_EQ(e.satz, "A und B hingen nicht signifikant zusammen, χ²(1, *N* = 40) = 0,00, *p* > ,999, *V* = ,00.");
    EXPECT_EQ(e.deutung, "Der Effekt ist vernachlässigbar (Cohen, 1988).");
    EXPECT_TRUE(e.hinweise.empty());
    EXPECT_EQ(e.n, 40U);
    const Ergebnistabelle& t = e.tabellen.at(0);
    EXPECT_EQ(t.titel, "A und B");
    EXPECT_EQ(t.zeilen, (std::vector<V>{{"a", "10 (50,0 %)", "10 (50,0 %)", "20"}, {"b", "10 (50,0 %)", "10 (50,0 %)", "20"}}));
    EXPECT_EQ(t.anmerkung, "");
    const auto& balken = std::get<Diagramm::Balken>(e.diagramm->fall);
    EXPECT_EQ(balken.achse_x, "A");
    EXPECT_EQ(balken.legende, "B");
    EXPECT_EQ(balken.kategorien, (V{"a", "b"}));
    ASSERT_EQ(balken.reihen.size(), 2U);
    EXPECT_EQ(balken.reihen[0].name, "x");
    EXPECT_EQ(balken.reihen[0].anteile, (std::vector<double>{50, 50}));
    ASSERT_TRUE(e.befund && e.befund->einordnung);
    EXPECT_EQ(e.befund->aussage, "Kein signifikanter Zusammenhang");
    ASSERT_EQ(e.befund->kennzahlen.size(), 3U);
    EXPECT_EQ(e.befund->kennzahlen[1].zeichen, "*V*");
    EXPECT_EQ(e.befund->kennzahlen[2].zeichen, "*N*");
    EXPECT_EQ(e.befund->kennzahlen[2].wert, "40");
    EXPECT_EQ(e.befund->einordnung->grenzen, (std::vector<double>{0.1, 0.3, 0.5}));

    // A 3 × 4 table: the bounds of V shrink by √(min(3, 4) − 1); English heads.
    const Rechenergebnis g = rechne(kreuz({"a", "b", "c"}, {"w", "x", "y", "z"}, {{20, 5, 5, 5}, {5, 20, 5, 5}, {5, 5, 20, 5}}),
                                    {M::Gruppen, M::Gruppen}, {}, zusammenhang(0, 1), "en");
    EXPECT_EQ(g.befund->aussage, "Signifikanter Zusammenhang");
    const double w = std::sqrt(2.0);
    ASSERT_EQ(g.befund->einordnung->grenzen.size(), 3U);
    EXPECT_DOUBLE_EQ(g.befund->einordnung->grenzen[0], 0.1 / w);
    EXPECT_DOUBLE_EQ(g.befund->einordnung->grenzen[2], 0.5 / w);
    EXPECT_EQ(g.tabellen[0].kopf.back(), "Total");
    EXPECT_EQ(g.tabellen[0].titel, "A and B");
    EXPECT_EQ(g.tabellen[0].zeilen[0], (V{"a", "20 (57.1%)", "5 (14.3%)", "5 (14.3%)", "5 (14.3%)", "35"}));
    EXPECT_TRUE(beginnt(g.satz, "A and B were significantly associated, χ²(6, ")) << g.satz;
}

TEST(Zusammenhang, Chi2Warnungen) {
    struct Fall {
        std::vector<std::vector<int>> anzahl;
        V hinweise;
    };
    const std::string unter1 = "In mindestens einer Zelle wird weniger als 1 Fall erwartet; der χ²-Test ist dann unsicher. Fasse Gruppen zusammen.";
    const std::string fuenftel =
        "In mehr als einem Fünftel der Zellen werden weniger als 5 Fälle erwartet; der χ²-Test ist dann unsicher. Fasse Gruppen zusammen.";
    const Fall faelle[] = {
        {{{2, 1, 1}, {6, 7, 3}}, {unter1}},                  // one expected count 0.8, four below 5
        {{{25, 15, 5}, {15, 16, 4}, {10, 7, 3}}, {fuenftel}},  // 4.2 and 2.4: two of nine cells
        {{{30, 15, 5}, {15, 30, 5}, {5, 5, 40}}, {}},        // expected 5 or more everywhere
    };
    for (const Fall& f : faelle) {
        const V b = f.anzahl[0].size() == 3 ? V{"x", "y", "z"} : V{"x", "y"};
        const V a = f.anzahl.size() == 3 ? V{"a", "b", "c"} : V{"a", "b"};
        const Rechenergebnis e = rechne(kreuz(a, b, f.anzahl), {M::Gruppen, M::Gruppen}, {}, zusammenhang(0, 1), "de");
        EXPECT_EQ(e.verfahren, "χ²-Test");
        EXPECT_EQ(e.hinweise, f.hinweise);
    }
}

TEST(Zusammenhang, Fisher) {
    const Rechenergebnis e = rechne(kreuz({"a", "b"}, {"x", "y"}, {{3, 1}, {1, 3}}), {M::Gruppen, M::Gruppen}, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(e.verfahren, "Exakter Test nach Fisher");
    EXPECT_EQ(e.begruendung,
              "Zwei Gruppenvariablen mit je zwei Gruppen, in mindestens einer Zelle weniger als 5 erwartete Fälle: exakter Test nach Fisher.");
    EXPECT_EQ(e.satz, "A und B hingen nicht signifikant zusammen, *p* = ,486 (exakter Test nach Fisher), *OR* = 9,00.");
    EXPECT_EQ(e.deutung, "");
    EXPECT_TRUE(e.hinweise.empty());
    ASSERT_TRUE(e.befund);
    EXPECT_FALSE(e.befund->einordnung);
    ASSERT_EQ(e.befund->kennzahlen.size(), 3U);
    EXPECT_EQ(e.befund->kennzahlen[0].wert, ",486");
    EXPECT_EQ(e.befund->kennzahlen[1].titel, "Odds Ratio");
    EXPECT_EQ(e.befund->kennzahlen[1].zeichen, "*OR*");
    EXPECT_EQ(e.befund->kennzahlen[1].wert, "9,00");
    EXPECT_EQ(e.befund->kennzahlen[2].zeichen, "*N*");
    EXPECT_TRUE(std::holds_alternative<Diagramm::Balken>(e.diagramm->fall));

    // An empty off-diagonal cell: an infinite odds ratio is left out.
    const Rechenergebnis u = rechne(kreuz({"a", "b"}, {"x", "y"}, {{3, 0}, {0, 3}}), {M::Gruppen, M::Gruppen}, {}, zusammenhang(0, 1), "en");
    EXPECT_EQ(u.satz, "A and B were not significantly associated, *p* = .100 (Fisher's exact test).");
    EXPECT_EQ(u.befund->kennzahlen.size(), 2U);
    // A zero odds ratio is finite and shown.
    const Rechenergebnis z = rechne(kreuz({"a", "b"}, {"x", "y"}, {{0, 3}, {3, 0}}), {M::Gruppen, M::Gruppen}, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(z.satz, "A und B hingen nicht signifikant zusammen, *p* = ,100 (exakter Test nach Fisher), *OR* = 0,00.");
}

TEST(Zusammenhang, Korrelationen) {
    const std::vector<M> mm{M::Metrisch, M::Metrisch};
    // Thirty cases: Pearson without a normality check, even for skewed data.
    V x, y;
    for (int i = 1; i <= 30; ++i) {
        x.push_back(std::to_string(i * i * i));
        y.push_back(std::to_string(i + (i % 3)));
    }
    const Rechenergebnis p = rechne(spalten({"Alter", "Gewicht"}, {x, y}), mm, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(p.verfahren, "Korrelation nach Pearson");
    EXPECT_EQ(p.begruendung, "Zwei Messgrößen, beide annähernd normalverteilt (Shapiro-Wilk *p* ≥ ,05 oder *n* ≥ 30): Korrelation nach Pearson.");
    EXPECT_NE(p.satz.find("Alter und Gewicht hingen signifikant zusammen, *r*(28) = ,"), std::string::npos);
    EXPECT_NE(p.satz.find(", 95-%-KI [,"), std::string::npos);
    const auto& punkte = std::get<Diagramm::Punkte>(p.diagramm->fall);
    EXPECT_EQ(punkte.punkte.size(), 30U);
    EXPECT_EQ(punkte.punkte[1].x, 8);
    ASSERT_TRUE(punkte.gerade.has_value());
    EXPECT_EQ(p.tabellen.at(0).kopf, (V{"Variable", "*n*", "*M*", "*SD*"}));
    EXPECT_EQ(p.befund->kennzahlen[1].zeichen, "*r*");
    EXPECT_EQ(p.befund->kennzahlen[1].titel, "Stärke des Zusammenhangs");

    // Three cases: no interval; the line passes through the means.
    const Rechenergebnis drei = rechne(spalten({"A", "B"}, {{"1", "2", "3"}, {"1", "3", "2"}}), mm, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(drei.satz, "A und B hingen nicht signifikant zusammen, *r*(1) = ,50, *p* = ,667.");
    const Gerade g = *std::get<Diagramm::Punkte>(drei.diagramm->fall).gerade;
    EXPECT_DOUBLE_EQ(g.steigung, 0.5);
    EXPECT_DOUBLE_EQ(g.abschnitt, 1);

    // A rank scale: Spearman, points without a line, medians in the table.
    const Rechenergebnis s = rechne(spalten({"Zufriedenheit", "Alter"}, {{"1", "2", "2", "3", "4", "5"}, {"20", "31", "25", "40", "52", "49"}}),
                                    {M::Geordnet, M::Metrisch}, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(s.verfahren, "Rangkorrelation nach Spearman");
    EXPECT_EQ(s.begruendung, "Zwei Variablen, mindestens eine geordnet (Rangskala): Rangkorrelation nach Spearman.");
    EXPECT_FALSE(std::get<Diagramm::Punkte>(s.diagramm->fall).gerade.has_value());
    EXPECT_EQ(s.tabellen.at(0).kopf, (V{"Variable", "*n*", "*Md*", "*IQR*"}));
    EXPECT_EQ(s.befund->kennzahlen[1].zeichen, "*rs*");
    EXPECT_TRUE(beginnt(s.satz, "Zufriedenheit und Alter hingen signifikant zusammen, *rs*(4")) << s.satz;

    // A skewed measure below 30 cases: Spearman, naming the variable.
    const Rechenergebnis schief = rechne(spalten({"A", "B"}, {{"1", "1", "1", "1", "1", "1", "1", "2", "50", "1000"},
                                                              {"3", "1", "4", "1", "5", "9", "2", "6", "5", "3"}}),
                                         mm, {}, zusammenhang(0, 1), "de");
    EXPECT_EQ(schief.verfahren, "Rangkorrelation nach Spearman");
    EXPECT_TRUE(beginnt(schief.begruendung, "Zwei Messgrößen; bei A weicht die Verteilung von der Normalverteilung ab (Shapiro-Wilk, *W* = ")) << schief.begruendung;
    EXPECT_TRUE(endet(schief.begruendung, "): Rangkorrelation nach Spearman.")) << schief.begruendung;

    // Two cases cannot be checked for normality and are too few for ranks;
    // one case is too few for the table.
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {{"1", "2"}, {"2", "1"}}), mm, {}, zusammenhang(0, 1), "de"); }),
              "Dafür braucht es mindestens 3 Werte.");
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {{"1", "x"}, {"2", "1"}}), mm, {}, zusammenhang(0, 1), "de"); }),
              "Dafür braucht es mindestens 2 Werte.");
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {{"1", "2", "3", "4"}, {"2", "2", "2", "2"}}), mm, {}, zusammenhang(0, 1), "de"); }),
              "Die Werte streuen nicht; da lässt sich nichts prüfen.");
}

// ---- prediction ----

const V zwoelf_x = zahlen({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
const V zwoelf_y = zahlen({2.1, 3.9, 6.2, 7.8, 10.3, 11.7, 14.4, 15.8, 18.1, 20.2, 21.7, 24.3});

TEST(Vorhersage, AblehnungenInIhrerFolge) {
    const Tabelle t = spalten({"Y", "X", "G", "H"}, {zwoelf_y, zwoelf_x, V(12, "nur"), {"a", "b", "c", "a", "b", "c", "a", "b", "c", "a", "b", "c"}});
    const std::vector<M> n{M::Metrisch, M::Metrisch, M::Gruppen, M::Gruppen};
    struct Fall {
        Rechenauftrag a;
        std::string satz;
    };
    const Fall faelle[] = {
        {vorhersage(0, {}), "Wähle mindestens eine Einflussgröße."},
        {vorhersage(0, {1, 0}), "Die Zielgröße kann sich nicht selbst vorhersagen."},
        {vorhersage(0, {1, 1}), "Eine Einflussgröße ist konstant oder lässt sich aus den anderen errechnen; lass sie weg."},
        {vorhersage(0, {2}), "In G gibt es nur eine Gruppe."},
        {vorhersage(3, {1}), "H hat 3 Gruppen; vorhersagen lassen sich hier nur zwei (etwa ja und nein). Fasse Gruppen zusammen."},
        {vorhersage(3, {2}), "In G gibt es nur eine Gruppe."},  // predictors before the target's groups
        {vorhersage(1, {0}),
         "Die Zielgröße lässt sich aus den Einflussgrößen exakt errechnen; da gibt es nichts zu schätzen. Steckt sie in einer der "
         "Einflussgrößen (etwa als Summe)?"},
    };
    const Tabelle exakt = spalten({"Y", "X"}, {zahlen({3, 5, 7, 9, 11}), zahlen({1, 2, 3, 4, 5})});
    for (const Fall& f : faelle)
        EXPECT_EQ(grund([&] { rechne(f.satz.find("exakt") != std::string::npos ? exakt : t, n, {}, f.a, "de"); }), f.satz) << f.satz;
}

TEST(Vorhersage, EineGruppeJeZeile) {
    // A free-text column as predictor: a group per row leaves no case to
    // spare. The refusal comes without building rows × rows dummy columns.
    V id, y;
    for (int i = 0; i < 30000; ++i) {
        id.push_back("P" + std::to_string(i));
        y.push_back(std::to_string(i % 17));
    }
    const Tabelle t = spalten({"Y", "ID", "Z"}, {y, id, y});
    EXPECT_EQ(grund([&] { rechne(t, {M::Metrisch, M::Gruppen, M::Gruppen}, {}, vorhersage(0, {1}), "de"); }),
              "Für 29999 Einflussgrößen braucht es mindestens 30001 Fälle.");
    EXPECT_EQ(grund([&] { rechne(t, {M::Gruppen, M::Gruppen, M::Metrisch}, {}, vorhersage(2, {1}), "de"); }),
              "Für 29999 Einflussgrößen braucht es mindestens 30001 Fälle.");
    // No case at all: the check of enough values speaks first, as in the fit.
    const Tabelle leer = spalten({"Y", "X"}, {{"", "1"}, {"2", ""}});
    EXPECT_EQ(grund([&] { rechne(leer, {M::Metrisch, M::Gruppen}, {}, vorhersage(0, {1}), "de"); }), "In X gibt es nur eine Gruppe.");
    EXPECT_EQ(grund([&] { rechne(leer, {M::Metrisch, M::Metrisch}, {}, vorhersage(0, {1}), "de"); }), "Dafür braucht es mindestens 1 Werte.");
}

TEST(Vorhersage, LinearMitGruppen) {
    const Tabelle t = spalten({"Leistung", "Stunden", "Schicht"},
                              {zwoelf_y, zwoelf_x, {"A", "B", "C", "A", "B", "C", "A", "B", "C", "A", "B", "C"}});
    const Rechenergebnis e = rechne(t, {M::Metrisch, M::Geordnet, M::Gruppen}, {}, vorhersage(0, {1, 2}), "de");
    EXPECT_EQ(e.verfahren, "Lineare Regression");
    EXPECT_EQ(e.hinweise.at(0),
              "Stunden geht als Zahl ein: je Stufe derselbe Schritt. Sind die Zahlen nur Namen für Gruppen, stell die Variable auf „Gruppen“ um.");
    EXPECT_EQ(e.hinweise.at(1), "Bezug für Schicht: A.");
    EXPECT_EQ(e.hinweise.at(2), "Auf jede Einflussgröße kommen weniger als 10 Fälle; das Modell ist wackelig.");
    const Ergebnistabelle& tab = e.tabellen.at(0);
    EXPECT_EQ(tab.titel, "Vorhersage von Leistung");
    EXPECT_EQ(tab.kopf, (V{"Einflussgröße", "*B*", "*SE*", "*β*", "*t*", "*p*", "95-%-KI"}));
    ASSERT_EQ(tab.zeilen.size(), 4U);
    EXPECT_EQ(tab.zeilen[0][0], "Konstante");
    EXPECT_EQ(tab.zeilen[0][3], "");
    EXPECT_EQ(tab.zeilen[1][0], "Stunden");
    EXPECT_EQ(tab.zeilen[2][0], "Schicht: B");
    EXPECT_EQ(tab.zeilen[3][0], "Schicht: C");
    EXPECT_EQ(tab.zeilen[1][6].front(), '[');
    EXPECT_NE(tab.zeilen[1][6].find("; "), std::string::npos);
    EXPECT_TRUE(beginnt(e.satz, "Das Modell erklärte ")) << e.satz;
    EXPECT_NE(e.satz.find(" % der Streuung von Leistung, *F*(3, 8) = "), std::string::npos);
    EXPECT_NE(e.satz.find(" Signifikant trugen bei: Stunden (*β* = "), std::string::npos);
    ASSERT_TRUE(e.befund && e.befund->einordnung);
    EXPECT_TRUE(beginnt(e.befund->aussage, "Das Modell erklärt ")) << e.befund->aussage;
    EXPECT_EQ(e.befund->einordnung->grenzen, (std::vector<double>{0.02, 0.13, 0.26}));
    EXPECT_EQ(e.befund->einordnung->zeichen, "*R*²");
    EXPECT_EQ(e.befund->einordnung->titel, "Erklärte Streuung");
    EXPECT_EQ(e.deutung, "Die erklärte Streuung ist groß (Cohen, 1988).");
    EXPECT_FALSE(e.diagramm.has_value());
    EXPECT_EQ(e.n, 12U);
}

TEST(Vorhersage, FaelleJeEinflussgroesse) {
    for (std::size_t n : {9U, 10U}) {
        const V x(zwoelf_x.begin(), zwoelf_x.begin() + static_cast<long>(n)), y(zwoelf_y.begin(), zwoelf_y.begin() + static_cast<long>(n));
        const Rechenergebnis e = rechne(spalten({"Y", "X"}, {y, x}), {M::Metrisch, M::Metrisch}, {}, vorhersage(0, {1}), "de");
        EXPECT_EQ(hat_hinweis(e, "Auf jede Einflussgröße kommen weniger als 10 Fälle; das Modell ist wackelig."), n == 9) << n;
    }
}

TEST(Vorhersage, EnglischOhneSignifikanz) {
    const Tabelle t = spalten({"Y", "X"}, {zahlen({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8}), zahlen({2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5})});
    const Rechenergebnis e = rechne(t, {M::Metrisch, M::Metrisch}, {}, vorhersage(0, {1}), "en");
    EXPECT_TRUE(endet(e.satz, ". No predictor was significant.")) << e.satz;
    EXPECT_TRUE(beginnt(e.satz, "The model explained ")) << e.satz;
    EXPECT_EQ(e.tabellen.at(0).titel, "Prediction of Y");
    EXPECT_EQ(e.tabellen.at(0).kopf, (V{"Predictor", "*B*", "*SE*", "*β*", "*t*", "*p*", "95% CI"}));
    EXPECT_EQ(e.tabellen.at(0).zeilen[0][0], "Intercept");
    const std::string& ki = e.tabellen.at(0).zeilen[1][6];
    EXPECT_NE(ki.find(", "), std::string::npos);
    EXPECT_EQ(ki.find(';'), std::string::npos);
    EXPECT_EQ(e.befund->aussage, "Kein signifikantes Modell");
}

TEST(Vorhersage, KollinearitaetMitDeutschemKomma) {
    // X2 is X1 with a little noise: both VIFs far above 10, written with a
    // comma even in an English request.
    const V x2 = zahlen({1.1, 1.9, 3.05, 4.1, 4.9, 6.1, 6.95, 8.1, 8.9, 10.05, 11.1, 11.9});
    const Tabelle t = spalten({"Y", "X1", "X2"}, {zahlen({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8}), zwoelf_x, x2});
    const Rechenergebnis e = rechne(t, {M::Metrisch, M::Metrisch, M::Metrisch}, {}, vorhersage(0, {1, 2}), "en");
    std::vector<std::string> vif;
    for (const auto& h : e.hinweise)
        if (h.find(": VIF = ") != std::string::npos) vif.push_back(h);
    ASSERT_EQ(vif.size(), 2U);
    for (const auto& h : vif) {
        EXPECT_TRUE(endet(h, "; die Einflussgrößen hängen stark zusammen, die einzelnen Koeffizienten sind unsicher.")) << h;
        const std::size_t stelle = h.find(": VIF = ") + 8;
        const std::size_t komma = h.find(',', stelle);
        ASSERT_NE(komma, std::string::npos) << h;
        const std::string zahl = h.substr(stelle, h.find(';', stelle) - stelle);
        EXPECT_EQ(zahl.find('.'), std::string::npos) << h;
        EXPECT_EQ(zahl.size() - zahl.find(','), 2U) << h;  // one decimal
    }
    EXPECT_TRUE(beginnt(vif[0], "X1: VIF = "));
    EXPECT_TRUE(beginnt(vif[1], "X2: VIF = "));
}

TEST(Vorhersage, Ereignis) {
    struct Fall {
        V ziel;
        Labels labels;
        std::string hinweis;
    };
    const V wechsel{"0", "0", "1", "0", "1", "0", "1", "1", "0", "1", "1", "1"};
    auto mit = [&](const std::string& null, const std::string& eins) {
        V v;
        for (const auto& w : wechsel) v.push_back(w == "1" ? eins : null);
        return v;
    };
    const Fall faelle[] = {
        {wechsel, {{0, {{"0", "Nein"}, {"1", "Ja"}}}}, "Vorhergesagt wird „Ja“ (gegenüber „Nein“)."},
        {mit("nein", "ja"), {}, "Vorhergesagt wird „ja“ (gegenüber „nein“)."},
        {mit("Nein", "JA"), {}, "Vorhergesagt wird „JA“ (gegenüber „Nein“)."},
        {wechsel, {}, "Vorhergesagt wird „1“ (gegenüber „0“)."},
        {mit("2", "1"), {}, "Vorhergesagt wird „1“ (gegenüber „2“)."},
        {mit("A", "B"), {}, "Vorhergesagt wird „B“ (gegenüber „A“)."},
        {mit("B", "A"), {}, "Vorhergesagt wird „B“ (gegenüber „A“)."},
        {mit("falsch", "wahr"), {}, "Vorhergesagt wird „wahr“ (gegenüber „falsch“)."},
    };
    for (const Fall& f : faelle) {
        const Rechenergebnis e = rechne(spalten({"Ziel", "X"}, {f.ziel, zwoelf_x}), {M::Gruppen, M::Metrisch}, f.labels, vorhersage(0, {1}), "de");
        EXPECT_EQ(e.verfahren, "Binär-logistische Regression");
        EXPECT_TRUE(hat_hinweis(e, f.hinweis)) << f.hinweis << " / " << e.hinweise.at(0);
    }
}

TEST(Vorhersage, LogistischTafelUndBefund) {
    // 40 cases with 5 events: fewer events than 10 per predictor; with 10 not.
    for (int ereignisse : {5, 10}) {
        V y, x;
        for (int i = 0; i < 40; ++i) {
            y.push_back(i % (40 / ereignisse) == 0 ? "ja" : "nein");
            x.push_back(std::to_string((i * 7) % 13));
        }
        const Rechenergebnis e = rechne(spalten({"Sturz", "Alter"}, {y, x}), {M::Gruppen, M::Metrisch}, {}, vorhersage(0, {1}), "de");
        EXPECT_EQ(hat_hinweis(e, "Auf jede Einflussgröße kommen weniger als 10 Ereignisse; das Modell ist wackelig."), ereignisse == 5);
        if (ereignisse != 10) continue;
        EXPECT_EQ(e.tabellen.at(0).kopf, (V{"Einflussgröße", "*B*", "*SE*", "*z*", "*p*", "*OR*", "95-%-KI (*OR*)"}));
        EXPECT_EQ(e.tabellen.at(0).zeilen.size(), 2U);
        EXPECT_NE(e.tabellen.at(0).zeilen[0][5], "");  // the intercept has an odds ratio too
        ASSERT_TRUE(e.befund);
        EXPECT_FALSE(e.befund->einordnung);
        ASSERT_EQ(e.befund->kennzahlen.size(), 3U);
        EXPECT_EQ(e.befund->kennzahlen[0].titel, "Signifikanz");
        EXPECT_EQ(e.befund->kennzahlen[1].titel, "Nagelkerke");
        EXPECT_EQ(e.befund->kennzahlen[1].zeichen, "*R*²");
        EXPECT_EQ(e.befund->kennzahlen[2].wert, "40");
        EXPECT_TRUE(beginnt(e.satz, "Das Modell war ")) << e.satz;
        EXPECT_NE(e.satz.find(", Nagelkerkes *R*² = "), std::string::npos);
        EXPECT_EQ(e.deutung,
                  "Eine *OR* über 1 heißt: Das Ereignis wird wahrscheinlicher, je Einheit mehr oder gegenüber dem Bezug. Nagelkerkes *R*² ist ein "
                  "grober Vergleichswert, kein Anteil erklärter Streuung.");
    }
    // A predictor that is the target: separation.
    const V z{"0", "0", "0", "1", "1", "1", "0", "1"};
    EXPECT_EQ(grund([&] { rechne(spalten({"Y", "X"}, {z, z}), {M::Gruppen, M::Metrisch}, {}, vorhersage(0, {1}), "de"); }),
              "Eine Einflussgröße trennt die beiden Gruppen vollständig; dafür gibt es kein Modell. Lass sie weg oder fasse Kategorien "
              "zusammen.");
}

TEST(Vorhersage, StellenJeZeile) {
    struct Fall {
        double b, se;
        unsigned stellen;
    };
    constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
    const Fall faelle[] = {
        {0.0021, 0.0008, 6}, {0.004, 1, 5},     {0.00004, 1, 7}, {-0.0021, 0.0008, 6}, {0.005, 0.005, 2}, {1.5, 0.2, 2},
        {0, 0.0001, 2},      {1e-15, 1e-15, 10}, {0.003, nan_, 5}, {nan_, nan_, 2},    {0.001, 1, 5},
    };
    for (const Fall& f : faelle) {
        statistik::Koeffizient k;
        k.b = f.b;
        k.se = f.se;
        EXPECT_EQ(auswertung::koeffizientenstellen(k), f.stellen) << f.b << " " << f.se;
    }
}

// ---- scale ----

TEST(Skala, StufenDesAlpha) {
    const std::pair<double, std::string> faelle[] = {{0.95, "exzellent"}, {0.9, "exzellent"},    {0.89999, "gut"}, {0.8, "gut"},
                                                     {0.7, "akzeptabel"}, {0.69, "fragwürdig"},  {0.6, "fragwürdig"},
                                                     {0.5, "schlecht"},   {0.49, "inakzeptabel"}, {-2, "inakzeptabel"},
                                                     {std::numeric_limits<double>::quiet_NaN(), "inakzeptabel"}};
    for (const auto& [alpha, wort] : faelle) EXPECT_EQ(auswertung::alpha_stufe(alpha).first, wort) << alpha;
    EXPECT_STREQ(auswertung::alpha_stufe(0.69).second, "questionable");
}

const V item1 = zahlen({4, 5, 3, 4, 2, 5, 4, 3, 5, 1}), item2 = zahlen({4, 4, 3, 5, 2, 5, 3, 3, 4, 2}), item3 = zahlen({5, 5, 2, 4, 1, 4, 4, 2, 5, 2});

TEST(Skala, DreiItems) {
    const Rechenergebnis e = rechne(spalten({"I1", "I2", "I3"}, {item1, item2, item3}), {M::Geordnet, M::Geordnet, M::Geordnet}, {},
                                    skala({0, 1, 2}), "de");
    EXPECT_EQ(e.verfahren, "Cronbachs α");
    EXPECT_EQ(e.begruendung,
              "Mehrere Items einer Skala: interne Konsistenz mit Cronbachs α, je Item die korrigierte Trennschärfe und α ohne das Item.");
    EXPECT_EQ(e.deutung, "Bewertung nach George und Mallery (2003): ab ,90 exzellent, ab ,80 gut, ab ,70 akzeptabel.");
    EXPECT_TRUE(beginnt(e.satz, "Die interne Konsistenz der 3 Items war")) << e.satz;
    const Ergebnistabelle& t = e.tabellen.at(0);
    EXPECT_EQ(t.titel, "Kennwerte der Items");
    EXPECT_EQ(t.kopf, (V{"Item", "*M*", "*SD*", "*r*it", "α ohne Item"}));
    ASSERT_EQ(t.zeilen.size(), 3U);
    EXPECT_EQ(t.zeilen[0][0], "I1");
    EXPECT_EQ(t.zeilen[0][1], "3,60");
    EXPECT_EQ(t.zeilen[0][4].front(), ',');
    ASSERT_TRUE(e.befund && e.befund->einordnung);
    const Befund& b = *e.befund;
    EXPECT_TRUE(beginnt(b.aussage, "Interne Konsistenz: ")) << b.aussage;
    ASSERT_EQ(b.kennzahlen.size(), 3U);
    EXPECT_EQ(b.kennzahlen[0].titel, "Cronbachs α");
    EXPECT_EQ(b.kennzahlen[0].zeichen, "");
    EXPECT_EQ(b.kennzahlen[1].titel, "Items");
    EXPECT_EQ(b.kennzahlen[1].wert, "3");
    EXPECT_EQ(b.kennzahlen[2].titel, "Fälle");
    EXPECT_EQ(b.kennzahlen[2].zeichen, "*n*");
    EXPECT_EQ(b.kennzahlen[2].wert, "10");
    EXPECT_EQ(b.einordnung->grenzen, (std::vector<double>{0.7, 0.8, 0.9}));
    EXPECT_EQ(b.einordnung->stufen, (V{"akzeptabel", "gut", "exzellent"}));
    EXPECT_EQ(b.einordnung->ende, 1.0);
    EXPECT_EQ(b.einordnung->wert, b.kennzahlen[0].wert);
    EXPECT_FALSE(e.diagramm.has_value());

    // English: its own table words, and the same German hints.
    const Rechenergebnis en = rechne(spalten({"I1", "I2"}, {item1, item2}), {M::Geordnet, M::Geordnet}, {}, skala({0, 1}), "en");
    EXPECT_TRUE(beginnt(en.satz, "Internal consistency of the 2 item")) << en.satz;
    EXPECT_EQ(en.tabellen.at(0).titel, "Item statistics");
    EXPECT_EQ(en.tabellen.at(0).kopf.back(), "α if item deleted");
    // Two items: no α without an item.
    EXPECT_EQ(en.tabellen.at(0).zeilen[0][4], "");
    EXPECT_EQ(en.tabellen.at(0).zeilen[1][4], "");
}

TEST(Skala, HinweiseUndNegativesAlpha) {
    // The third item runs against the others; a weak fourth one.
    const V gegen = zahlen({1, 1, 3, 2, 5, 1, 2, 3, 1, 5}), schwach = zahlen({3, 2, 3, 4, 3, 3, 2, 4, 3, 2});
    const Rechenergebnis e = rechne(spalten({"I1", "I2", "Umgepolt"}, {item1, item2, gegen}), {M::Geordnet, M::Geordnet, M::Geordnet}, {},
                                    skala({0, 1, 2}), "en");
    EXPECT_TRUE(hat_hinweis(e, "Umgepolt hängt negativ mit den übrigen Items zusammen; ist es umgepolt?"));
    const Rechenergebnis w = rechne(spalten({"I1", "I2", "I3", "Schwach"}, {item1, item2, item3, schwach}),
                                    {M::Geordnet, M::Geordnet, M::Geordnet, M::Geordnet}, {}, skala({0, 1, 2, 3}), "en");
    ASSERT_EQ(w.hinweise.size(), 1U);
    EXPECT_TRUE(beginnt(w.hinweise[0], "Schwach: Trennschärfe ")) << w.hinweise[0];
    EXPECT_TRUE(beginnt(w.hinweise[0], "Schwach: Trennschärfe ,")) << w.hinweise[0];  // the German comma in an English request
    EXPECT_TRUE(endet(w.hinweise[0], " unter ,30; prüfe, ob das Item zur Skala passt.")) << w.hinweise[0];

    // Two items running against each other: a negative α stays, rated
    // unacceptable, at 0 on the scale.
    const Rechenergebnis n = rechne(spalten({"A", "B"}, {zahlen({1, 2, 3, 1}), zahlen({3, 2, 1, 2})}), {M::Metrisch, M::Metrisch}, {}, skala({0, 1}),
                                    "de");
    EXPECT_EQ(n.befund->aussage, "Interne Konsistenz: inakzeptabel");
    EXPECT_EQ(n.befund->einordnung->betrag, 0.0);
    EXPECT_TRUE(beginnt(n.befund->kennzahlen[0].wert, "−")) << n.befund->kennzahlen[0].wert;
    EXPECT_TRUE(beginnt(n.satz, "Die interne Konsistenz der 2 Items war inakzeptabel, Cr")) << n.satz;
}

TEST(Skala, ItemsUndAblehnungen) {
    const Tabelle t = spalten({"I1", "I2", "Kodiert", "Wort", "Gleich"},
                              {item1, item2, zahlen({1, 2, 3, 4, 5, 1, 2, 3, 4, 5}), {"1", "2", "3", "4", "5", "x", "2", "3", "4", "5"}, V(10, "3")});
    const std::vector<M> n{M::Geordnet, M::Geordnet, M::Gruppen, M::Gruppen, M::Geordnet};
    const Labels labels{{2, {{"1", "nie"}, {"5", "immer"}}}};
    // Coded answers with labels count as numbers.
    const Rechenergebnis kodiert = rechne(t, n, labels, skala({0, 2}), "de");
    EXPECT_EQ(kodiert.tabellen.at(0).zeilen[1][1], "3,00");
    // A word among the numbers keeps the column a grouping column …
    EXPECT_EQ(grund([&] { rechne(t, n, {}, skala({0, 3}), "de"); }), "Wort enthält Gruppen, keine Zahlen; Items einer Skala brauchen Zahlen.");
    // … and at a numeric level the row with the word is no case.
    std::vector<M> metrisch = n;
    metrisch[3] = M::Metrisch;
    const Rechenergebnis wort = rechne(t, metrisch, {}, skala({0, 3}), "de");
    EXPECT_EQ(wort.n, 9U);
    EXPECT_EQ(wort.hinweise.at(0), "1 Zeile ohne Wert in I1 oder Wort ist nicht mitgerechnet.");

    struct Fall {
        std::vector<std::uint32_t> items;
        std::string satz;
    };
    const Fall faelle[] = {
        {{0}, "Eine Skala braucht mindestens 2 Items."},
        {{0, 4}, "Gleich hat bei allen denselben Wert; so ein Item sagt nichts über die Skala. Lass es weg."},
        {{4, 3, 4}, "Wort enthält Gruppen, keine Zahlen; Items einer Skala brauchen Zahlen."},  // levels before values
    };
    for (const Fall& f : faelle) EXPECT_EQ(grund([&] { rechne(t, n, {}, skala(f.items), "de"); }), f.satz) << f.satz;
    // One case: no constant check, the reliability refuses.
    EXPECT_EQ(grund([&] { rechne(spalten({"A", "B"}, {{"1", ""}, {"2", "3"}}), {M::Metrisch, M::Metrisch}, {}, skala({0, 1}), "de"); }),
              "Dafür braucht es mindestens 2 Items und 2 Personen.");
    // An item listed twice is two items.
    const Rechenergebnis zweimal = rechne(t, n, {}, skala({0, 1, 0}), "de");
    EXPECT_EQ(zweimal.tabellen.at(0).zeilen.size(), 3U);
    EXPECT_EQ(zweimal.befund->kennzahlen[1].wert, "3");
}

}  // namespace
