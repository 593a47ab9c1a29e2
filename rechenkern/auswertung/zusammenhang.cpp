// Do two columns go together? Two grouping variables: a contingency table
// with the χ² test and Cramér's V, or Fisher's exact test for a sparse
// four-field table; two measures or ranks: Pearson's or Spearman's
// correlation. A grouping variable with a measure is a group comparison.
#include "auswertung/rechnung.hpp"

#include "statistik/zusammenhang.hpp"

#include <cmath>
#include <unordered_map>

namespace rechenkern::auswertung {

Rechenergebnis Rechnung::zusammenhang(std::uint32_t a, std::uint32_t b) {
    // Step 1: one grouping variable and one measure.
    const bool ga = niveaus[a] == Messniveau::Gruppen, gb = niveaus[b] == Messniveau::Gruppen;
    if (ga != gb) {
        hinweise.push_back("Eine Gruppenvariable und eine Messgröße: gerechnet als Unterschied zwischen den Gruppen.");
        return ga ? unterschied(b, a) : unterschied(a, b);
    }
    // Step 2: cases.
    const std::vector<std::size_t> rows = faelle({a, b});
    const std::uint32_t n = static_cast<std::uint32_t>(rows.size());
    const std::string na = name(a), nb = name(b);
    const std::string und = englisch ? " and " : " und ";
    const std::string titel = na + und + nb;
    auto phrase = [&](double p_) {
        if (englisch) return std::string(p_ < 0.05 ? "were significantly associated" : "were not significantly associated");
        return std::string(p_ < 0.05 ? "hingen signifikant zusammen" : "hingen nicht signifikant zusammen");
    };

    if (ga) {
        // Step 3: the contingency table.
        const std::vector<std::string> ka = kategorien(a, rows), kb = kategorien(b, rows);
        if (ka.size() < 2 || kb.size() < 2) statistik::fehler("Für einen Zusammenhang braucht jede der beiden Variablen mindestens zwei Gruppen.");
        for (const auto& [nm, k] : {std::pair{na, ka.size()}, std::pair{nb, kb.size()}})
            if (k >= 13)
                statistik::fehler(nm + " hat " + std::to_string(k) + " Gruppen; das sind zu viele für eine Kreuztabelle. Fasse Gruppen zusammen.");
        std::unordered_map<std::string_view, std::size_t> pa, pb;
        for (std::size_t i = 0; i < ka.size(); ++i) pa.emplace(ka[i], i);
        for (std::size_t j = 0; j < kb.size(); ++j) pb.emplace(kb[j], j);
        statistik::Tafel beobachtet(ka.size(), std::vector<double>(kb.size(), 0.0));
        for (std::size_t z : rows) beobachtet[pa.at(zelle(z, a))][pb.at(zelle(z, b))] += 1;
        std::vector<double> zeilensumme(ka.size(), 0.0), spaltensumme(kb.size(), 0.0);
        for (std::size_t i = 0; i < ka.size(); ++i)
            for (std::size_t j = 0; j < kb.size(); ++j) {
                zeilensumme[i] += beobachtet[i][j];
                spaltensumme[j] += beobachtet[i][j];
            }
        std::size_t unter5 = 0;
        bool unter1 = false;
        for (std::size_t i = 0; i < ka.size(); ++i)
            for (std::size_t j = 0; j < kb.size(); ++j) {
                const double e = zeilensumme[i] * spaltensumme[j] / static_cast<double>(n);
                if (e < 5) ++unter5;
                if (e < 1) unter1 = true;
            }
        std::vector<std::string> kopf{na + " / " + nb};
        kopf.insert(kopf.end(), kb.begin(), kb.end());
        kopf.push_back(englisch ? "Total" : "Gesamt");
        std::vector<std::vector<std::string>> reihen;
        for (std::size_t i = 0; i < ka.size(); ++i) {
            std::vector<std::string> reihe{ka[i]};
            for (std::size_t j = 0; j < kb.size(); ++j)
                reihe.push_back(ganz(beobachtet[i][j]) + " (" + prozent(beobachtet[i][j] / zeilensumme[i]) + ")");
            reihe.push_back(ganz(zeilensumme[i]));
            reihen.push_back(std::move(reihe));
        }
        std::vector<Ergebnistabelle> tabellen{tabelle(titel, std::move(kopf), std::move(reihen))};
        // The chart stands before the test runs.
        std::vector<Balkenreihe> balken;
        for (std::size_t j = 0; j < kb.size(); ++j) {
            Balkenreihe reihe{kb[j], {}};
            for (std::size_t i = 0; i < ka.size(); ++i) reihe.anteile.push_back(100 * beobachtet[i][j] / zeilensumme[i]);
            balken.push_back(std::move(reihe));
        }
        diagramm = Diagramm{Diagramm::Balken{na, nb, ka, std::move(balken)}};

        if (ka.size() == 2 && kb.size() == 2 && unter5 >= 1) {
            const statistik::Pruefung e = statistik::fisher(beobachtet);
            const double odds = e.statistik;
            setze_befund("Signifikanter Zusammenhang", "Kein signifikanter Zusammenhang", "Fälle", "*N*", n, std::nullopt, e.p);
            if (std::isfinite(odds)) befund->kennzahlen.insert(befund->kennzahlen.begin() + 1, kennzahl("Odds Ratio", "*OR*", z(odds)));
            const std::string satz = titel + " " + phrase(e.p) + ", " + p(e.p) + " (" + (englisch ? "Fisher's exact test" : "exakter Test nach Fisher") +
                                     ")" + (std::isfinite(odds) ? ", *OR* = " + z(odds) : std::string()) + ".";
            return ergebnis("Exakter Test nach Fisher",
                            "Zwei Gruppenvariablen mit je zwei Gruppen, in mindestens einer Zelle weniger als 5 erwartete Fälle: exakter Test "
                            "nach Fisher.",
                            satz, "", std::move(tabellen), n);
        }
        if (unter1)
            hinweise.push_back("In mindestens einer Zelle wird weniger als 1 Fall erwartet; der χ²-Test ist dann unsicher. Fasse Gruppen zusammen.");
        else if (static_cast<double>(unter5) > 0.2 * static_cast<double>(ka.size() * kb.size()))
            hinweise.push_back(
                "In mehr als einem Fünftel der Zellen werden weniger als 5 Fälle erwartet; der χ²-Test ist dann unsicher. Fasse Gruppen "
                "zusammen.");
        const statistik::Pruefung e = statistik::chi2(beobachtet);
        const double v = *e.effekt;
        const double wurzel = std::sqrt(static_cast<double>(std::min(ka.size(), kb.size()) - 1));
        const double g1 = 0.1 / wurzel, g2 = 0.3 / wurzel, g3 = 0.5 / wurzel;
        const std::string satz = titel + " " + phrase(e.p) + ", χ²(" + ganz(e.freiheitsgrade[0]) + ", *N* = " + std::to_string(n) +
                                 ") = " + z(e.statistik) + ", " + p(e.p) + ", *V* = " + o(v) + ".";
        setze_befund("Signifikanter Zusammenhang", "Kein signifikanter Zusammenhang", "Fälle", "*N*", n,
                     effekt("Effektstärke", "*V*", o(v), v, g1, g2, g3), e.p);
        return ergebnis("χ²-Test", "Zwei Gruppenvariablen: χ²-Test auf Unabhängigkeit, Effekt Cramérs *V*.", satz, deutung(v, g1, g2, g3),
                        std::move(tabellen), n);
    }

    // Step 4: correlation.
    const statistik::Werte x = zahlen(a, rows), y = zahlen(b, rows);
    const bool geordnet = niveaus[a] == Messniveau::Geordnet || niveaus[b] == Messniveau::Geordnet;
    std::string einwand;
    if (!geordnet) {
        if (const auto grund = nicht_normal(x)) einwand = "bei " + na + " " + *grund;
        else if (const auto grund_y = nicht_normal(y)) einwand = "bei " + nb + " " + *grund_y;
    }
    const bool rang = geordnet || !einwand.empty();
    const std::vector<statistik::Beschreibung> beschrieben{statistik::beschreibe(x), statistik::beschreibe(y)};
    std::vector<Ergebnistabelle> tabellen{lagetabelle(titel, "Variable", {na, nb}, beschrieben, rang)};
    std::vector<Punkt> punkte;
    punkte.reserve(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) punkte.push_back(Punkt{x[i], y[i]});
    const std::string df_text = ganz(static_cast<double>(n) - 2);

    if (!rang) {
        const statistik::Pruefung e = statistik::pearson(x, y);
        const double r = e.statistik;
        setze_befund("Signifikanter Zusammenhang", "Kein signifikanter Zusammenhang", "Fälle", "*n*", n,
                     effekt("Stärke des Zusammenhangs", "*r*", o(r), r, 0.1, 0.3, 0.5), e.p);
        const double steigung = r * beschrieben[1].sd / beschrieben[0].sd;
        diagramm = Diagramm{Diagramm::Punkte{na, nb, std::move(punkte), Gerade{beschrieben[1].mittel - beschrieben[0].mittel * steigung, steigung}}};
        std::string intervall;
        if (e.ki)
            intervall = englisch ? ", 95% CI [" + o(e.ki->first) + ", " + o(e.ki->second) + "]"
                                 : ", 95-%-KI [" + o(e.ki->first) + "; " + o(e.ki->second) + "]";
        const std::string satz = titel + " " + phrase(e.p) + ", *r*(" + df_text + ") = " + o(r) + ", " + p(e.p) + intervall + ".";
        return ergebnis("Korrelation nach Pearson",
                        "Zwei Messgrößen, beide annähernd normalverteilt (Shapiro-Wilk *p* ≥ ,05 oder *n* ≥ 30): Korrelation nach Pearson.", satz,
                        deutung(r, 0.1, 0.3, 0.5), std::move(tabellen), n);
    }
    diagramm = Diagramm{Diagramm::Punkte{na, nb, std::move(punkte), std::nullopt}};
    const statistik::Pruefung e = statistik::spearman(x, y);
    const double rs = e.statistik;
    setze_befund("Signifikanter Zusammenhang", "Kein signifikanter Zusammenhang", "Fälle", "*n*", n,
                 effekt("Stärke des Zusammenhangs", "*rs*", o(rs), rs, 0.1, 0.3, 0.5), e.p);
    const std::string teil = geordnet ? "Zwei Variablen, mindestens eine geordnet (Rangskala)" : "Zwei Messgrößen; " + einwand;
    const std::string satz = titel + " " + phrase(e.p) + ", *rs*(" + df_text + ") = " + o(rs) + ", " + p(e.p) + ".";
    return ergebnis("Rangkorrelation nach Spearman", teil + ": Rangkorrelation nach Spearman.", satz, deutung(rs, 0.1, 0.3, 0.5),
                    std::move(tabellen), n);
}

}  // namespace rechenkern::auswertung
