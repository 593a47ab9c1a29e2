// Two measurements of the same cases: the paired t test when the differences
// look normal (or there are 30 pairs or more), otherwise Wilcoxon's
// signed-rank test.
#include "auswertung/rechnung.hpp"

#include "statistik/pruefung.hpp"

namespace rechenkern::auswertung {

Rechenergebnis Rechnung::verlauf(std::uint32_t vorher, std::uint32_t nachher) {
    if (niveaus[vorher] == Messniveau::Gruppen || niveaus[nachher] == Messniveau::Gruppen)
        statistik::fehler("Für einen Verlauf braucht es zwei Messgrößen, etwa vorher und nachher.");
    const std::vector<std::size_t> rows = faelle({vorher, nachher});
    const statistik::Werte x = zahlen(vorher, rows), y = zahlen(nachher, rows);
    statistik::Werte d(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = x[i] - y[i];
    const std::uint32_t n = static_cast<std::uint32_t>(rows.size());

    bool rang;
    std::string grund;
    if (niveaus[vorher] == Messniveau::Geordnet || niveaus[nachher] == Messniveau::Geordnet) {
        rang = true;
        grund = "Zwei Messungen derselben Fälle, geordnet (Rangskala)";
    } else if (const auto einwand = nicht_normal(d)) {
        rang = true;
        grund = "Zwei Messungen derselben Fälle; bei den Differenzen " + *einwand;
    } else {
        rang = false;
        grund = "Zwei Messungen derselben Fälle, Differenzen annähernd normalverteilt (Shapiro-Wilk *p* ≥ ,05 oder *n* ≥ 30)";
    }
    const std::string name1 = name(vorher), name2 = name(nachher);
    const std::vector<statistik::Beschreibung> beschrieben{statistik::beschreibe(x), statistik::beschreibe(y)};
    const std::string lage1 = lage(beschrieben[0], rang), lage2 = lage(beschrieben[1], rang);
    std::vector<Ergebnistabelle> tabellen{lagetabelle(name1 + (englisch ? " and " : " und ") + name2, englisch ? "Measure" : "Messung",
                                                      {name1, name2}, beschrieben, rang)};
    diagramm = lagendiagramm("", "", {name1, name2}, beschrieben, rang);

    std::string statistik_text, verfahren, zeichen, effekt_text;
    double g1, g2, g3, effektwert;
    statistik::Pruefung e;
    if (rang) {
        e = statistik::wilcoxon(x, y);
        effektwert = *e.effekt;
        statistik_text = "*W* = " + halb(e.statistik) + ", *z* = " + z(*e.z) + ", " + p(e.p) + ", *r* = " + o(effektwert);
        verfahren = "Wilcoxon-Vorzeichen-Rang-Test";
        grund += ": Wilcoxon-Vorzeichen-Rang-Test; Paare ohne Unterschied fallen dabei heraus, der Effekt ist *r* = |*z*| / √*n* über alle " +
                 std::to_string(n) + " Paare." + (e.exakt ? " Der *p*-Wert ist exakt, weil es keine Bindungen gibt." : "");
        zeichen = "*r*";
        effekt_text = o(effektwert);
        g1 = 0.1, g2 = 0.3, g3 = 0.5;
    } else {
        e = statistik::t_test_gepaart(x, y);
        effektwert = *e.effekt;
        statistik_text = "*t*(" + ganz(e.freiheitsgrade[0]) + ") = " + z(e.statistik) + ", " + p(e.p) + ", *dz* = " + z(effektwert);
        verfahren = "t-Test für verbundene Stichproben";
        grund += ": t-Test für verbundene Stichproben.";
        zeichen = "*dz*";
        effekt_text = z(effektwert);
        g1 = 0.2, g2 = 0.5, g3 = 0.8;
    }
    setze_befund("Signifikante Veränderung", "Keine signifikante Veränderung", "Paare", "*n*", n,
                 effekt("Effektstärke", zeichen, effekt_text, effektwert, g1, g2, g3), e.p);
    const bool signifikant = e.p < 0.05;
    std::string satz = englisch ? name1 + " (" + lage1 + ") and " + name2 + " (" + lage2 + ") " +
                                      (signifikant ? "differed significantly" : "did not differ significantly") + ", " + statistik_text + "."
                                : "Zwischen " + name1 + " (" + lage1 + ") und " + name2 + " (" + lage2 + ") bestand " +
                                      (signifikant ? "ein" : "kein") + " signifikanter Unterschied, " + statistik_text + ".";
    return ergebnis(verfahren, std::move(grund), std::move(satz), deutung(effektwert, g1, g2, g3), std::move(tabellen), n);
}

}  // namespace rechenkern::auswertung
