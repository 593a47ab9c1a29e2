// Do groups differ in a measure? Two groups: Welch's t test or Mann-Whitney;
// three to twelve: Welch's analysis of variance (the one-way analysis when a
// group does not vary) or Kruskal-Wallis, then pairwise tests corrected by
// Holm when the overall test is significant.
#include "auswertung/quellen.hpp"
#include "auswertung/rechnung.hpp"

#include "statistik/pruefung.hpp"
#include "text/teile.hpp"

#include <cmath>
#include <unordered_map>

namespace rechenkern::auswertung {

namespace {

const char* zahlwort(std::size_t k) {
    static constexpr const char* woerter[] = {"",      "",      "Zwei", "Drei", "Vier", "Fünf", "Sechs",
                                              "Sieben", "Acht", "Neun", "Zehn", "Elf",  "Zwölf"};
    return woerter[k];
}

std::string gruppensatz(bool englisch, const std::string& name1, const std::string& lage1, const std::string& name2,
                        const std::string& lage2, const std::string& ziel, double p, const std::string& statistik) {
    const bool signifikant = p < 0.05;
    if (englisch)
        return name1 + " (" + lage1 + ") and " + name2 + " (" + lage2 + ") " +
               (signifikant ? "differed significantly" : "did not differ significantly") + " in " + ziel + ", " + statistik + ".";
    return name1 + " (" + lage1 + ") und " + name2 + " (" + lage2 + ") unterschieden sich " + (signifikant ? "" : "nicht ") +
           "signifikant in " + ziel + ", " + statistik + ".";
}

// *U* as shown: the smaller of U and n₁·n₂ − U.
double kleineres_u(double u, std::size_t n1, std::size_t n2) {
    const double anders = static_cast<double>(n1) * static_cast<double>(n2) - u;
    return std::isnan(anders) ? u : std::min(u, anders);
}

}  // namespace

Rechenergebnis Rechnung::unterschied(std::uint32_t ziel, std::uint32_t gruppe) {
    // Step 1: roles.
    for (;;) {
        if (niveaus[gruppe] == Messniveau::Gruppen) break;
        if (niveaus[ziel] == Messniveau::Gruppen) {
            std::swap(ziel, gruppe);
            continue;
        }
        if (niveaus[gruppe] == Messniveau::Metrisch)
            statistik::fehler(name(gruppe) +
                              " ist eine Messgröße, keine Gruppenvariable. Stell sie auf „Gruppen“ um oder wähle eine andere Spalte.");
        als_gruppen(gruppe);
        break;
    }
    // Step 2: two grouping variables belong to the association question.
    if (niveaus[ziel] == Messniveau::Gruppen) return zusammenhang(ziel, gruppe);
    // Steps 3 and 4: cases and groups.
    const std::vector<std::size_t> rows = faelle({ziel, gruppe});
    const std::uint32_t n = static_cast<std::uint32_t>(rows.size());
    const std::string gname = name(gruppe), zname = name(ziel);
    const std::vector<std::string> gruppen = kategorien(gruppe, rows);
    const std::size_t k = gruppen.size();
    if (k < 2) statistik::fehler("In " + gname + " gibt es nur eine Gruppe; zum Vergleichen braucht es zwei.");
    if (k > 12) statistik::fehler(gname + " hat " + std::to_string(k) + " Gruppen; das sind zu viele für einen Vergleich. Fasse Gruppen zusammen.");
    std::unordered_map<std::string_view, std::size_t> platz;
    for (std::size_t i = 0; i < k; ++i) platz.emplace(gruppen[i], i);
    std::vector<statistik::Werte> werte(k);
    for (std::size_t z : rows) {
        const auto x = als_zahl(zelle(z, ziel));
        werte[platz.at(zelle(z, gruppe))].push_back(*x);
    }
    for (std::size_t i = 0; i < k; ++i)
        if (werte[i].size() < 2)
            statistik::fehler("In " + gname + " hat die Gruppe „" + gruppen[i] +
                              "“ nur einen Wert; zum Vergleichen braucht jede Gruppe mindestens 2. Fasse Gruppen zusammen oder lass die Gruppe weg.");
    // Step 5: the test and its reason.
    const std::string anfang = std::string(zahlwort(k)) + " unabhängige Gruppen";
    bool rang = false;
    std::string grund;
    if (niveaus[ziel] == Messniveau::Geordnet) {
        rang = true;
        grund = anfang + ", die Zielgröße ist geordnet (Rangskala)";
    } else {
        for (std::size_t i = 0; i < k && !rang; ++i)
            if (const auto einwand = nicht_normal(werte[i])) {
                rang = true;
                grund = anfang + "; in " + gruppen[i] + " " + *einwand;
            }
        if (!rang) grund = anfang + ", in allen annähernd normalverteilt (Shapiro-Wilk *p* ≥ ,05 oder *n* ≥ 30)";
    }
    // Step 6: positions and chart.
    const std::string titel = zname + (englisch ? " by " : " nach ") + gname;
    std::vector<statistik::Beschreibung> beschrieben;
    for (const auto& w : werte) beschrieben.push_back(statistik::beschreibe(w));
    std::vector<Ergebnistabelle> tabellen{lagetabelle(titel, gname, gruppen, beschrieben, rang)};
    diagramm = lagendiagramm(gname, zname, gruppen, beschrieben, rang);

    std::string verfahren, satz, deutung_text;
    double p_wert = 0;
    std::optional<Einordnung> einordnung;
    if (k == 2) {
        // Step 7a.
        const std::string lage1 = lage(beschrieben[0], rang), lage2 = lage(beschrieben[1], rang);
        std::string statistik_text;
        if (rang) {
            const statistik::Pruefung e = statistik::mann_whitney(werte[0], werte[1], &tafeln);
            statistik_text = "*U* = " + halb(kleineres_u(e.statistik, werte[0].size(), werte[1].size())) + ", *z* = " + z(*e.z) + ", " +
                             p(e.p) + ", *r* = " + o(*e.effekt);
            einordnung = effekt("Effektstärke", "*r*", o(*e.effekt), *e.effekt, 0.1, 0.3, 0.5);
            grund += ": Mann-Whitney-U-Test, der keine Normalverteilung braucht.";
            if (e.exakt) grund += " Der *p*-Wert ist exakt, weil es keine Bindungen gibt.";
            deutung_text = deutung(*e.effekt, 0.1, 0.3, 0.5);
            verfahren = "Mann-Whitney-U-Test";
            p_wert = e.p;
        } else {
            const statistik::Pruefung e = statistik::t_test(werte[0], werte[1], true);
            statistik_text = "*t*(" + ganz(e.freiheitsgrade[0]) + ") = " + z(e.statistik) + ", " + p(e.p) + ", *d* = " + z(*e.effekt);
            einordnung = effekt("Effektstärke", "*d*", z(*e.effekt), *e.effekt, 0.2, 0.5, 0.8);
            grund += std::string(": t-Test nach Welch. Er setzt keine gleichen Streuungen voraus ") + quellen::welch_t + ".";
            deutung_text = deutung(*e.effekt, 0.2, 0.5, 0.8);
            verfahren = "t-Test nach Welch";
            p_wert = e.p;
        }
        satz = gruppensatz(englisch, gruppen[0], lage1, gruppen[1], lage2, zname, p_wert, statistik_text);
    } else {
        // Step 7b.
        std::string statistik_text;
        double effektwert = 0;
        std::string zeichen;
        if (rang) {
            const statistik::Pruefung e = statistik::kruskal(werte);
            statistik_text = "*H*(" + ganz(e.freiheitsgrade[0]) + ") = " + z(e.statistik) + ", " + p(e.p) + ", η²H = " + o(*e.effekt);
            grund += ": Kruskal-Wallis-Test; Paarvergleiche mit Mann-Whitney-U-Tests, *p* nach Holm korrigiert.";
            deutung_text = deutung(*e.effekt, 0.01, 0.06, 0.14);
            verfahren = "Kruskal-Wallis-Test";
            zeichen = "η²H";
            effektwert = *e.effekt;
            p_wert = e.p;
        } else {
            const statistik::Pruefung einfach = statistik::anova(werte);
            effektwert = *einfach.effekt;
            zeichen = "η²";
            std::optional<statistik::Pruefung> welch;
            try {
                welch = statistik::welch_anova(werte);
            } catch (const Rechenfehler&) {
                // A group without spread: the one-way analysis takes over.
            }
            if (welch) {
                statistik_text = "*F*(" + ganz(welch->freiheitsgrade[0]) + ", " + ganz(welch->freiheitsgrade[1]) + ") = " +
                                 z(welch->statistik) + ", " + p(welch->p);
                grund += std::string(": Varianzanalyse nach Welch. Sie setzt keine gleichen Streuungen voraus ") + quellen::welch_anova +
                         "; Paarvergleiche mit t-Tests nach Welch, *p* nach Holm korrigiert.";
                verfahren = "Varianzanalyse nach Welch";
                deutung_text = "Der Effekt ist " + effektwort(effektwert, 0.01, 0.06, 0.14) + " (η² = " + o(effektwert) + "; " +
                               quellen::eta_grenzen + ").";
                p_wert = welch->p;
            } else {
                statistik_text = "*F*(" + ganz(einfach.freiheitsgrade[0]) + ", " + ganz(einfach.freiheitsgrade[1]) + ") = " +
                                 z(einfach.statistik) + ", " + p(einfach.p) + ", η² = " + o(effektwert);
                grund += ": einfaktorielle Varianzanalyse, weil eine Gruppe nicht streut und die Varianzanalyse nach Welch dann nicht zu "
                         "rechnen ist; Paarvergleiche mit t-Tests nach Welch, *p* nach Holm korrigiert.";
                verfahren = "Einfaktorielle Varianzanalyse";
                deutung_text = deutung(effektwert, 0.01, 0.06, 0.14);
                p_wert = einfach.p;
            }
        }
        einordnung = effekt("Effektstärke", zeichen, o(effektwert), effektwert, 0.01, 0.06, 0.14);
        const bool signifikant = p_wert < 0.05;
        satz = englisch ? "The groups " + std::string(signifikant ? "differed significantly" : "did not differ significantly") + " in " +
                              zname + ", " + statistik_text + "."
                        : "Die Gruppen unterschieden sich " + std::string(signifikant ? "" : "nicht ") + "signifikant in " + zname +
                              ", " + statistik_text + ".";
        if (signifikant) {
            struct Paar {
                std::size_t i, j;
                std::optional<statistik::Pruefung> test;
                double p;
            };
            std::vector<Paar> paare;
            std::vector<double> roh;
            for (std::size_t i = 0; i < k; ++i)
                for (std::size_t j = i + 1; j < k; ++j) {
                    Paar paar{i, j, std::nullopt, 0};
                    try {
                        paar.test = rang ? statistik::mann_whitney(werte[i], werte[j], &tafeln) : statistik::t_test(werte[i], werte[j], true);
                        paar.p = paar.test->p;
                    } catch (const Rechenfehler&) {
                        paar.p = statistik::mittel(werte[i]) == statistik::mittel(werte[j]) ? 1 : 0;
                    }
                    roh.push_back(paar.p);
                    paare.push_back(std::move(paar));
                }
            const std::vector<double> korrigiert = statistik::holm(roh);
            std::vector<std::vector<std::string>> reihen;
            std::vector<std::string> signifikante;
            for (std::size_t m = 0; m < paare.size(); ++m) {
                const Paar& pr = paare[m];
                std::string stat = "–", eff = "–";
                if (pr.test) {
                    stat = rang ? halb(kleineres_u(pr.test->statistik, werte[pr.i].size(), werte[pr.j].size())) : z(pr.test->statistik);
                    eff = rang ? o(*pr.test->effekt) : z(*pr.test->effekt);
                }
                reihen.push_back({gruppen[pr.i] + " – " + gruppen[pr.j], stat, p_nackt(korrigiert[m]), eff});
                if (korrigiert[m] < 0.05)
                    signifikante.push_back(gruppen[pr.i] + (englisch ? " and " : " und ") + gruppen[pr.j] + " (" + p(korrigiert[m]) + ")");
            }
            tabellen.push_back(tabelle((englisch ? "Pairwise comparisons (" : "Paarvergleiche (") + zname + ")",
                                       {englisch ? "Comparison" : "Vergleich", rang ? "*U*" : "*t*", "*p* (Holm)", rang ? "*r*" : "*d*"},
                                       std::move(reihen)));
            if (!signifikante.empty())
                satz += (englisch ? " After Holm correction, significant pairs: " : " Nach Holm-Korrektur signifikant verschieden: ") +
                        text::verbunden(signifikante, ", ") + ".";
            else
                satz += englisch ? " After Holm correction, no pair differed significantly."
                                 : " Nach Holm-Korrektur unterschied sich kein Paar signifikant.";
        }
    }
    // Step 8.
    setze_befund("Signifikanter Unterschied", "Kein signifikanter Unterschied", "Fälle", "*n*", n, std::move(einordnung), p_wert);
    return ergebnis(verfahren, std::move(grund), std::move(satz), std::move(deutung_text), std::move(tabellen), n);
}

}  // namespace rechenkern::auswertung
