#include "auswertung/rechnung.hpp"

#include "statistik/zahl.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace rechenkern::auswertung {

// ---- reading the table ----

std::string Rechnung::name(std::uint32_t spalte) const { return spaltenname(namen, spalte); }

std::string_view Rechnung::zelle(std::size_t zeile, std::uint32_t spalte) const {
    const auto& z = zeilen[zeile];
    return spalte < z.size() ? auswertung::getrimmt(z[spalte]) : std::string_view();
}

bool Rechnung::gueltig(std::size_t zeile, std::uint32_t spalte) const {
    const std::string_view t = zelle(zeile, spalte);
    if (fehlt(t)) return false;
    return niveaus[spalte] == Messniveau::Gruppen || als_zahl(t).has_value();
}

statistik::Werte Rechnung::zahlen(std::uint32_t spalte, const std::vector<std::size_t>& auswahl) const {
    statistik::Werte w;
    w.reserve(auswahl.size());
    for (std::size_t z : auswahl) {
        const auto x = als_zahl(zelle(z, spalte));
        // Only rows that `gueltig` accepted come here; anything else would be
        // a fault of the caller, and it must not pass unnoticed as a number.
        if (!x) throw std::logic_error("zahlen: the cell in row " + std::to_string(z) + " is no number");
        w.push_back(*x);
    }
    return w;
}

// ---- categories and groups ----

void Rechnung::als_gruppen(std::uint32_t spalte) {
    niveaus[spalte] = Messniveau::Gruppen;
    const auto eintrag = labels.find(spalte);
    if (eintrag == labels.end()) return;
    const std::map<std::string, std::string> karte = std::move(eintrag->second);
    labels.erase(eintrag);

    struct Paar {
        std::string code;
        std::string label;
        std::optional<double> zahl;
    };
    std::vector<Paar> paare;
    for (const auto& [code, label] : karte) {
        const std::string_view l = text::getrimmt(label);
        if (l.empty()) continue;
        paare.push_back(Paar{code, std::string(l), als_zahl(code)});
    }
    std::stable_sort(paare.begin(), paare.end(), [](const Paar& a, const Paar& b) {
        if (a.zahl.has_value() != b.zahl.has_value()) return a.zahl.has_value();
        if (a.zahl && *a.zahl != *b.zahl) return statistik::vor(*a.zahl, *b.zahl);
        return a.code < b.code;
    });
    // The first pair in this order that matches a cell, by its lowercase code
    // or by an equal number.
    std::unordered_map<std::string, std::size_t> nach_code;
    std::unordered_map<double, std::size_t> nach_zahl;
    for (std::size_t i = 0; i < paare.size(); ++i) {
        nach_code.try_emplace(text::klein(text::getrimmt(paare[i].code)), i);
        if (paare[i].zahl) nach_zahl.try_emplace(*paare[i].zahl == 0 ? 0.0 : *paare[i].zahl, i);
    }
    for (auto& zeile : zeilen) {
        if (spalte >= zeile.size()) continue;
        const std::string_view t = auswertung::getrimmt(zeile[spalte]);
        std::size_t treffer = paare.size();
        if (auto it = nach_code.find(text::klein(t)); it != nach_code.end()) treffer = it->second;
        if (!nach_zahl.empty())
            if (const auto x = als_zahl(t))
                if (auto it = nach_zahl.find(*x == 0 ? 0.0 : *x); it != nach_zahl.end()) treffer = std::min(treffer, it->second);
        if (treffer < paare.size()) zeile[spalte] = paare[treffer].label;
    }
    std::vector<std::string> folge;
    folge.reserve(paare.size());
    for (auto& p : paare) folge.push_back(std::move(p.label));
    labelfolgen[spalte] = std::move(folge);
}

std::vector<std::string> Rechnung::kategorien(std::uint32_t spalte, const std::vector<std::size_t>& auswahl) const {
    std::unordered_set<std::string_view> gesehen;
    std::vector<std::string> texte;
    for (std::size_t z : auswahl) {
        const std::string_view t = zelle(z, spalte);
        if (gesehen.insert(t).second) texte.emplace_back(t);
    }
    std::sort(texte.begin(), texte.end());
    ordne(texte);
    if (const auto folge = labelfolgen.find(spalte); folge != labelfolgen.end()) {
        std::unordered_map<std::string_view, std::size_t> platz;
        for (std::size_t i = 0; i < folge->second.size(); ++i) platz.try_emplace(folge->second[i], i);
        std::vector<std::size_t> rang(texte.size());
        for (std::size_t i = 0; i < texte.size(); ++i) {
            const auto it = platz.find(texte[i]);
            rang[i] = it == platz.end() ? folge->second.size() : it->second;
        }
        std::vector<std::size_t> ort(texte.size());
        for (std::size_t i = 0; i < ort.size(); ++i) ort[i] = i;
        std::stable_sort(ort.begin(), ort.end(), [&](std::size_t a, std::size_t b) { return rang[a] < rang[b]; });
        std::vector<std::string> neu;
        neu.reserve(texte.size());
        for (std::size_t i : ort) neu.push_back(std::move(texte[i]));
        texte = std::move(neu);
    }
    return texte;
}

// ---- cases, normality, group tables and charts ----

std::vector<std::size_t> Rechnung::faelle(const std::vector<std::uint32_t>& spalten) {
    std::vector<std::size_t> behalten;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        bool ok = true;
        for (std::uint32_t s : spalten)
            if (!gueltig(z, s)) {
                ok = false;
                break;
            }
        if (ok) behalten.push_back(z);
    }
    const std::size_t m = zeilen.size() - behalten.size();
    if (m > 0) {
        std::vector<std::uint32_t> einmal = spalten;
        std::sort(einmal.begin(), einmal.end());
        einmal.erase(std::unique(einmal.begin(), einmal.end()), einmal.end());
        std::string liste;
        for (std::size_t i = 0; i < einmal.size(); ++i) {
            if (i > 0) liste += i + 1 == einmal.size() ? " oder " : ", ";
            liste += name(einmal[i]);
        }
        hinweise.push_back(std::to_string(m) + (m == 1 ? " Zeile" : " Zeilen") + " ohne Wert in " + liste +
                           (m == 1 ? " ist" : " sind") + " nicht mitgerechnet.");
    }
    return behalten;
}

std::optional<std::string> Rechnung::nicht_normal(const statistik::Werte& stichprobe) const {
    if (stichprobe.size() >= 30) return std::nullopt;
    statistik::Pruefung sw;
    try {
        sw = statistik::shapiro(stichprobe);
    } catch (const Rechenfehler&) {
        return std::string("sind zu wenige oder zu gleiche Werte, um die Normalverteilung zu prüfen");
    }
    if (sw.p >= 0.05) return std::nullopt;
    std::string p = statistik::p_wert(sw.p, "de");
    p.replace(0, 1, "*p*");
    return "weicht die Verteilung von der Normalverteilung ab (Shapiro-Wilk, *W* = " + statistik::zahl(2, false, "de", sw.statistik) +
           ", " + p + ")";
}

namespace {

std::vector<statistik::Beschreibung> beschreibungen(const std::vector<std::string>& namen,
                                                   const std::vector<statistik::Werte>& stichproben) {
    std::vector<statistik::Beschreibung> b;
    for (std::size_t i = 0; i < std::min(namen.size(), stichproben.size()); ++i) b.push_back(statistik::beschreibe(stichproben[i]));
    return b;
}

}  // namespace

Ergebnistabelle Rechnung::lagetabelle(std::string titel, std::string erster_kopf, const std::vector<std::string>& namen_,
                                      const std::vector<statistik::Werte>& stichproben, bool rang) const {
    return lagetabelle(std::move(titel), std::move(erster_kopf), namen_, beschreibungen(namen_, stichproben), rang);
}

Ergebnistabelle Rechnung::lagetabelle(std::string titel, std::string erster_kopf, const std::vector<std::string>& namen_,
                                      const std::vector<statistik::Beschreibung>& beschrieben, bool rang) const {
    std::vector<std::vector<std::string>> reihen;
    const std::size_t k = std::min(namen_.size(), beschrieben.size());
    for (std::size_t i = 0; i < k; ++i) {
        const statistik::Beschreibung& b = beschrieben[i];
        reihen.push_back({namen_[i], std::to_string(b.n), rang ? z(b.median) : z(b.mittel), rang ? z(b.q3 - b.q1) : z(b.sd)});
    }
    std::vector<std::string> kopf{std::move(erster_kopf), "*n*"};
    if (rang) {
        kopf.push_back(englisch ? "*Mdn*" : "*Md*");
        kopf.push_back("*IQR*");
    } else {
        kopf.push_back("*M*");
        kopf.push_back("*SD*");
    }
    return Ergebnistabelle{std::move(titel), std::move(kopf), std::move(reihen), ""};
}

Diagramm Rechnung::lagendiagramm(std::string achse_x, std::string achse_y, const std::vector<std::string>& namen_,
                                 const std::vector<statistik::Werte>& stichproben, bool rang) const {
    return lagendiagramm(std::move(achse_x), std::move(achse_y), namen_, beschreibungen(namen_, stichproben), rang);
}

Diagramm Rechnung::lagendiagramm(std::string achse_x, std::string achse_y, const std::vector<std::string>& namen_,
                                 const std::vector<statistik::Beschreibung>& beschrieben, bool rang) const {
    std::vector<Lage> lagen;
    const std::size_t k = std::min(namen_.size(), beschrieben.size());
    for (std::size_t i = 0; i < k; ++i) {
        const statistik::Beschreibung& b = beschrieben[i];
        const auto [unten, oben] = statistik::ki_mittel(b);
        lagen.push_back(Lage{namen_[i], b.mittel, unten, oben, b.min, b.q1, b.median, b.q3, b.max});
    }
    return Diagramm{Diagramm::Lagen{std::move(achse_x), std::move(achse_y), rang, std::move(lagen)}};
}

// ---- figures ----

std::string Rechnung::o(double x) const { return statistik::zahl(2, false, sprache(), x); }
std::string Rechnung::z(double x) const { return statistik::zahl(2, true, sprache(), x); }

std::string Rechnung::p(double x) const {
    std::string t = statistik::p_wert(x, sprache());
    return t.replace(0, 1, "*p*");
}

std::string Rechnung::p_nackt(double x) const {
    std::string t = statistik::p_wert(x, sprache());
    std::string_view v = t;
    while (v.substr(0, 4) == "p = ") v.remove_prefix(4);
    while (v.substr(0, 2) == "p ") v.remove_prefix(2);
    return std::string(v);
}

std::string Rechnung::ganz(double x) const {
    if (x - std::trunc(x) == 0) return statistik::zahl(0, true, sprache(), x);
    return z(x);
}

std::string Rechnung::halb(double x) const { return statistik::zahl(x - std::trunc(x) != 0 ? 1 : 0, true, sprache(), x); }

std::string Rechnung::prozent(double x) const { return statistik::zahl(1, true, sprache(), 100 * x) + (englisch ? "%" : " %"); }

std::string Rechnung::lage(const statistik::Werte& werte, bool rang) const { return lage(statistik::beschreibe(werte), rang); }

std::string Rechnung::lage(const statistik::Beschreibung& b, bool rang) const {
    if (rang) return std::string(englisch ? "*Mdn* = " : "*Md* = ") + z(b.median);
    return "*M* = " + z(b.mittel) + ", *SD* = " + z(b.sd);
}

// ---- the result ----

Ergebnistabelle Rechnung::tabelle(std::string titel, std::vector<std::string> kopf, std::vector<std::vector<std::string>> zeilen_) const {
    return Ergebnistabelle{std::move(titel), std::move(kopf), std::move(zeilen_), ""};
}

Rechenergebnis Rechnung::ergebnis(const std::string& verfahren, std::string begruendung, std::string satz, std::string deutung_,
                                  std::vector<Ergebnistabelle> tabellen, std::uint32_t n) {
    Rechenergebnis e;
    e.verfahren = verfahren;
    e.begruendung = std::move(begruendung);
    e.satz = std::move(satz);
    e.deutung = std::move(deutung_);
    e.tabellen = std::move(tabellen);
    e.n = n;
    e.hinweise = std::move(hinweise);
    hinweise.clear();
    e.diagramm = std::move(diagramm);
    diagramm.reset();
    e.befund = std::move(befund);
    befund.reset();
    return e;
}

void Rechnung::setze_befund(const std::string& signifikant, const std::string& nicht_signifikant, const std::string& titel,
                            const std::string& zeichen, std::uint64_t anzahl, std::optional<Einordnung> einordnung, double p_) {
    Befund b;
    b.kennzahlen.push_back(kennzahl("Signifikanz", "*p*", p_nackt(p_)));
    if (einordnung) b.kennzahlen.push_back(kennzahl(einordnung->titel, einordnung->zeichen, einordnung->wert));
    b.kennzahlen.push_back(kennzahl(titel, zeichen, std::to_string(anzahl)));
    b.aussage = p_ < 0.05 ? signifikant : nicht_signifikant;
    b.einordnung = std::move(einordnung);
    befund = std::move(b);
}

Einordnung Rechnung::effekt(const std::string& titel, const std::string& zeichen, const std::string& wert, double x, double g1,
                            double g2, double g3) const {
    return Einordnung{titel, zeichen, wert, std::fabs(x), {g1, g2, g3}, {"klein", "mittel", "groß"}, 2 * g3, effektwort(x, g1, g2, g3)};
}

}  // namespace rechenkern::auswertung
