// Predicting a target from predictors: a linear regression for a measured
// target, a binary logistic one for a target with two groups. Grouping
// predictors enter as one 0-1 column per group except the first.
#include "auswertung/quellen.hpp"
#include "auswertung/rechnung.hpp"

#include "statistik/regression.hpp"
#include "statistik/zahl.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <cmath>

namespace rechenkern::auswertung {

namespace {

bool ereigniswort(std::string_view stufe) {
    static constexpr std::string_view woerter[] = {"1", "j", "y", "ja", "yes", "true", "wahr"};
    const std::string k = text::klein(stufe);
    return std::find(std::begin(woerter), std::end(woerter), std::string_view(k)) != std::end(woerter);
}

}  // namespace

unsigned koeffizientenstellen(const statistik::Koeffizient& k) {
    const double h = std::isnan(k.se) ? std::fabs(k.b) : std::min(std::fabs(k.b), std::fabs(k.se));
    if (std::isnan(h) || h >= 0.005 || h <= 0) return 2;
    return static_cast<unsigned>(std::min(std::ceil(-std::log10(h)) + 2, 10.0));
}

Rechnung::Einflussgroessen Rechnung::einflussgroessen(const std::vector<std::uint32_t>& einfluss, const std::vector<std::size_t>& rows) {
    Einflussgroessen aus;
    const std::size_t n = rows.size();
    // First the groups of every grouping predictor, with their refusal and
    // hints in predictor order, and the number of columns.
    std::vector<std::vector<std::string>> stufen(einfluss.size());
    for (std::size_t e = 0; e < einfluss.size(); ++e) {
        const std::uint32_t s = einfluss[e];
        const std::string nm = name(s);
        if (niveaus[s] != Messniveau::Gruppen) {
            if (niveaus[s] == Messniveau::Geordnet)
                hinweise.push_back(nm + " geht als Zahl ein: je Stufe derselbe Schritt. Sind die Zahlen nur Namen für Gruppen, stell die Variable "
                                        "auf „Gruppen“ um.");
            aus.spalten += 1;
            continue;
        }
        stufen[e] = kategorien(s, rows);
        if (stufen[e].size() < 2) statistik::fehler("In " + nm + " gibt es nur eine Gruppe.");
        hinweise.push_back("Bezug für " + nm + ": " + stufen[e][0] + ".");
        aus.spalten += stufen[e].size() - 1;
    }
    if (n <= aus.spalten + 1) return aus;
    for (std::size_t e = 0; e < einfluss.size(); ++e) {
        const std::uint32_t s = einfluss[e];
        const std::string nm = name(s);
        if (niveaus[s] != Messniveau::Gruppen) {
            aus.namen.push_back(nm);
            aus.reihen.push_back(zahlen(s, rows));
            continue;
        }
        for (std::size_t l = 1; l < stufen[e].size(); ++l) {
            statistik::Werte spalte(n);
            for (std::size_t i = 0; i < n; ++i) spalte[i] = zelle(rows[i], s) == stufen[e][l] ? 1.0 : 0.0;
            aus.namen.push_back(nm + ": " + stufen[e][l]);
            aus.reihen.push_back(std::move(spalte));
        }
    }
    return aus;
}

Rechenergebnis Rechnung::vorhersage(std::uint32_t ziel, const std::vector<std::uint32_t>& einfluss) {
    // 1. Preconditions.
    if (einfluss.empty()) statistik::fehler("Wähle mindestens eine Einflussgröße.");
    if (std::find(einfluss.begin(), einfluss.end(), ziel) != einfluss.end())
        statistik::fehler("Die Zielgröße kann sich nicht selbst vorhersagen.");
    // 2. Cases.
    std::vector<std::uint32_t> spalten{ziel};
    spalten.insert(spalten.end(), einfluss.begin(), einfluss.end());
    const std::vector<std::size_t> rows = faelle(spalten);
    const std::size_t n = rows.size();
    // 3. Predictor columns, a column named twice entering twice.
    const auto [namen_, reihen, k] = einflussgroessen(einfluss, rows);
    statistik::Werte y;
    // Too few cases for the columns: the fit would refuse with this sentence.
    auto genug_faelle = [&] {
        statistik::genug({std::span<const double>(y)}, 1);
        if (n <= k + 1)
            statistik::fehler("Für " + std::to_string(k) + " Einflussgrößen braucht es mindestens " + std::to_string(k + 2) + " Fälle.");
    };
    // 4. and 5.
    const std::string zname = name(ziel);
    if (n < 10 * k) hinweise.push_back("Auf jede Einflussgröße kommen weniger als 10 Fälle; das Modell ist wackelig.");

    const bool logistisch = niveaus[ziel] == Messniveau::Gruppen;
    const std::string trenner = englisch ? "," : ";";
    const std::string ki_name = englisch ? "95% CI" : "95-%-KI";
    statistik::Modell modell;
    if (logistisch) {
        // 6.1–6.6.
        const std::vector<std::string> stufen = kategorien(ziel, rows);
        if (stufen.size() != 2)
            statistik::fehler(zname + " hat " + std::to_string(stufen.size()) +
                              " Gruppen; vorhersagen lassen sich hier nur zwei (etwa ja und nein). Fasse Gruppen zusammen.");
        const bool erste = ereigniswort(stufen[0]);
        const std::string& ereignis = erste ? stufen[0] : stufen[1];
        const std::string& vergleich = erste ? stufen[1] : stufen[0];
        hinweise.push_back("Vorhergesagt wird „" + ereignis + "“ (gegenüber „" + vergleich + "“).");
        y.reserve(n);
        std::size_t ereignisse = 0;
        for (std::size_t z : rows) {
            const bool treffer = zelle(z, ziel) == ereignis;
            y.push_back(treffer ? 1.0 : 0.0);
            ereignisse += treffer;
        }
        if (10 * k > std::min(ereignisse, n - ereignisse))
            hinweise.push_back("Auf jede Einflussgröße kommen weniger als 10 Ereignisse; das Modell ist wackelig.");
        genug_faelle();
        modell = statistik::logistisch(y, reihen);
        // 6.7.
        setze_befund("Signifikantes Modell", "Kein signifikantes Modell", "Fälle", "*n*", n, std::nullopt, modell.p);
        befund->kennzahlen.insert(befund->kennzahlen.begin() + 1, kennzahl("Nagelkerke", "*R*²", o(modell.r2)));
    } else {
        // 7.1–7.4.
        y = zahlen(ziel, rows);
        genug_faelle();
        modell = statistik::regression(y, reihen);
        for (std::size_t j = 0; j < k; ++j) {
            const double vif = *modell.koeffizienten[j + 1].vif;
            if (vif > 10)
                hinweise.push_back(namen_[j] + ": VIF = " + statistik::zahl(1, true, "de", vif) +
                                   "; die Einflussgrößen hängen stark zusammen, die einzelnen Koeffizienten sind unsicher.");
        }
        statistik::Werte residuen(n);
        for (std::size_t i = 0; i < n; ++i) {
            double vorhergesagt = modell.koeffizienten[0].b;
            for (std::size_t j = 0; j < k; ++j) vorhergesagt += modell.koeffizienten[j + 1].b * reihen[j][i];
            residuen[i] = y[i] - vorhergesagt;
        }
        if (const auto einwand = nicht_normal(residuen))
            hinweise.push_back("Bei den Residuen " + *einwand + "; bei kleinen Stichproben sind die *p*-Werte dann unsicher.");
        // 7.5–7.7.
        const std::string q = statistik::zahl(0, true, "de", 100 * modell.r2);
        setze_befund("Das Modell erklärt " + q + " % der Streuung", "Kein signifikantes Modell", "Fälle", "*n*", n,
                     effekt("Erklärte Streuung", "*R*²", o(modell.r2), modell.r2, 0.02, 0.13, 0.26), modell.p);
    }

    // 8. The coefficient table.
    std::vector<std::string> kopf{englisch ? "Predictor" : "Einflussgröße", "*B*", "*SE*"};
    if (logistisch) kopf.insert(kopf.end(), {"*z*", "*p*", "*OR*", ki_name + " (*OR*)"});
    else kopf.insert(kopf.end(), {"*β*", "*t*", "*p*", ki_name});
    std::vector<std::vector<std::string>> zeilen_;
    std::vector<std::string> signifikant;
    for (std::size_t j = 0; j <= k; ++j) {
        const statistik::Koeffizient& c = modell.koeffizienten[j];
        const unsigned d = koeffizientenstellen(c);
        auto mit_d = [&](double x) { return statistik::zahl(d, true, sprache(), x); };
        const std::string nm = j == 0 ? std::string(englisch ? "Intercept" : "Konstante") : namen_[j - 1];
        std::vector<std::string> reihe{nm, mit_d(c.b), mit_d(c.se)};
        if (logistisch) {
            const std::string intervall = "[" + mit_d(std::exp(c.unten)) + trenner + " " + mit_d(std::exp(c.oben)) + "]";
            reihe.insert(reihe.end(), {z(c.statistik), p_nackt(c.p), mit_d(std::exp(c.b)), intervall});
            if (j > 0 && c.p < 0.05)
                signifikant.push_back(nm + " (*OR* = " + mit_d(std::exp(c.b)) + ", " + ki_name + " " + intervall + ", " + p(c.p) + ")");
        } else {
            reihe.insert(reihe.end(), {j == 0 ? std::string() : z(*c.beta), z(c.statistik), p_nackt(c.p),
                                       "[" + mit_d(c.unten) + trenner + " " + mit_d(c.oben) + "]"});
            if (j > 0 && c.p < 0.05) signifikant.push_back(nm + " (*β* = " + z(*c.beta) + ", " + p(c.p) + ")");
        }
        zeilen_.push_back(std::move(reihe));
    }
    std::vector<Ergebnistabelle> tabellen{tabelle((englisch ? "Prediction of " : "Vorhersage von ") + zname, std::move(kopf), std::move(zeilen_))};
    // 9. The tail of the sentence.
    std::string schluss;
    if (!signifikant.empty())
        schluss = (englisch ? " Significant predictors: " : " Signifikant trugen bei: ") + text::verbunden(signifikant, ", ") + ".";
    else
        schluss = englisch ? " No predictor was significant." : " Keine Einflussgröße trug signifikant bei.";
    // 10. The sentence and the result.
    const std::uint32_t n32 = static_cast<std::uint32_t>(n);
    if (logistisch) {
        const bool sig = modell.p < 0.05;
        const std::string satz =
            englisch ? "The model was " + std::string(sig ? "" : "not ") + "significant, χ²(" + ganz(modell.freiheitsgrade[0]) + ") = " +
                           z(modell.statistik) + ", " + p(modell.p) + ", Nagelkerke *R*² = " + o(modell.r2) + "." + schluss
                     : "Das Modell war " + std::string(sig ? "" : "nicht ") + "signifikant, χ²(" + ganz(modell.freiheitsgrade[0]) + ") = " +
                           z(modell.statistik) + ", " + p(modell.p) + ", Nagelkerkes *R*² = " + o(modell.r2) + "." + schluss;
        return ergebnis("Binär-logistische Regression",
                        "Zielgröße mit zwei Gruppen: binär-logistische Regression; Gruppenvariablen als Einflussgrößen gehen mit je einer "
                        "0-1-Spalte je Gruppe außer dem Bezug ein.",
                        satz,
                        "Eine *OR* über 1 heißt: Das Ereignis wird wahrscheinlicher, je Einheit mehr oder gegenüber dem Bezug. Nagelkerkes *R*² "
                        "ist ein grober Vergleichswert, kein Anteil erklärter Streuung.",
                        std::move(tabellen), n32);
    }
    const std::string q = statistik::zahl(0, true, sprache(), 100 * modell.r2);
    const std::string df = ganz(modell.freiheitsgrade[0]) + ", " + ganz(modell.freiheitsgrade[1]);
    const std::string satz = englisch ? "The model explained " + q + "% of the variance in " + zname + ", *F*(" + df + ") = " +
                                            z(modell.statistik) + ", " + p(modell.p) + ", *R*² = " + o(modell.r2) +
                                            ", adjusted *R*² = " + o(*modell.korrigiert) + "." + schluss
                                      : "Das Modell erklärte " + q + " % der Streuung von " + zname + ", *F*(" + df + ") = " +
                                            z(modell.statistik) + ", " + p(modell.p) + ", *R*² = " + o(modell.r2) +
                                            ", korrigiertes *R*² = " + o(*modell.korrigiert) + "." + schluss;
    return ergebnis("Lineare Regression",
                    "Messgröße als Zielgröße: lineare Regression; Gruppenvariablen als Einflussgrößen gehen mit je einer 0-1-Spalte je Gruppe "
                    "außer dem Bezug ein.",
                    satz, "Die erklärte Streuung ist " + effektwort(modell.r2, 0.02, 0.13, 0.26) + " " + quellen::r2_grenzen + ".",
                    std::move(tabellen), n32);
}

}  // namespace rechenkern::auswertung
