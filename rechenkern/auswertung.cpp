// The statistics engine's two kernel calls: `rechne` cleans the request,
// builds the working state of the calculation and hands it to one question;
// `variablen` guesses the measurement level of every column of a table.
#include "auswertung/rechnung.hpp"
#include "auswertung/zellen.hpp"

#include "statistik/grundlagen.hpp"
#include "statistik/zahl.hpp"
#include "text/teile.hpp"

#include "kern_typen.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace rechenkern {

namespace {

using auswertung::Rechnung;

// The shortest decimal text that reads back as the same double, without an
// exponent, with a decimal comma.
std::string kurz_mit_komma(double x) {
    char puffer[400];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::fixed);
    std::string t(puffer, ende.ptr);
    std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

std::vector<std::uint32_t> spalten_des_auftrags(const Rechenauftrag& auftrag) {
    return std::visit(
        [](const auto& f) -> std::vector<std::uint32_t> {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, Rechenauftrag::Beschreiben>) return f.spalten;
            else if constexpr (std::is_same_v<F, Rechenauftrag::Skala>) return f.items;
            else if constexpr (std::is_same_v<F, Rechenauftrag::Vorhersage>) {
                std::vector<std::uint32_t> s{f.ziel};
                s.insert(s.end(), f.einfluss.begin(), f.einfluss.end());
                return s;
            } else if constexpr (std::is_same_v<F, Rechenauftrag::Unterschied>) return {f.ziel, f.gruppe};
            else if constexpr (std::is_same_v<F, Rechenauftrag::Verlauf>) return {f.vorher, f.nachher};
            else return {f.a, f.b};
        },
        auftrag.fall);
}

}  // namespace

Rechenergebnis rechne(const std::vector<std::vector<std::string>>& zellen, const std::vector<Messniveau>& niveaus,
                      const std::map<std::uint32_t, std::map<std::string, std::string>>& labels, const Rechenauftrag& auftrag,
                      const std::string& sprache) {
    // 1. Asterisks out of cells, codes and labels.
    auswertung::Tabelle tabelle = zellen;
    for (auto& zeile : tabelle)
        for (auto& zelle : zeile) auswertung::ohne_sternchen(zelle);
    std::map<std::uint32_t, std::map<std::string, std::string>> saubere_labels;
    for (const auto& [spalte, karte] : labels) {
        auto& neu = saubere_labels[spalte];
        for (const auto& [alt_code, alt_label] : karte) {
            std::string code = alt_code, label = alt_label;
            auswertung::ohne_sternchen(code);
            auswertung::ohne_sternchen(label);
            neu.insert_or_assign(std::move(code), std::move(label));
        }
    }
    // 2. Uniform columns.
    const auto dezimalzeichen = auswertung::einheitlich(tabelle);
    // 3.–5. Names, rows and the requested columns.
    Rechnung r;
    if (!tabelle.empty()) {
        r.namen = std::move(tabelle[0]);
        r.zeilen.assign(std::make_move_iterator(tabelle.begin() + 1), std::make_move_iterator(tabelle.end()));
    }
    const std::vector<std::uint32_t> spalten = spalten_des_auftrags(auftrag);
    if (spalten.empty()) statistik::fehler("Wähle mindestens eine Spalte.");
    for (std::uint32_t s : spalten)
        if (s >= r.namen.size() || s >= niveaus.size()) statistik::fehler("Diese Spalte gibt es nicht.");
    // 6. The working state.
    r.niveaus = niveaus;
    r.labels = std::move(saubere_labels);
    r.englisch = statistik::englisch(sprache);
    // 7. Coded items of a scale count as numbers.
    if (const auto* skala = std::get_if<Rechenauftrag::Skala>(&auftrag.fall)) {
        for (std::uint32_t s : skala->items) {
            if (r.niveaus[s] != Messniveau::Gruppen) continue;
            bool zahlen = true;
            for (std::size_t z = 0; z < r.zeilen.size() && zahlen; ++z) {
                const std::string_view t = r.zelle(z, s);
                zahlen = auswertung::fehlt(t) || auswertung::als_zahl(t).has_value();
            }
            if (zahlen) r.niveaus[s] = Messniveau::Geordnet;
        }
    }
    // 8. Separators read as decimal signs.
    for (std::uint32_t s : std::set<std::uint32_t>(spalten.begin(), spalten.end())) {
        const auto e = dezimalzeichen.find(s);
        if (e == dezimalzeichen.end() || r.niveaus[s] == Messniveau::Gruppen) continue;
        const bool punkt = e->second.trenner == '.';
        const auto zahl = auswertung::als_zahl(e->second.beispiel);
        r.hinweise.push_back(r.name(s) + ": " + (punkt ? "Der Punkt" : "Das Komma") + " in „" + e->second.beispiel +
                             "“ ist als Dezimalzeichen gelesen (" + (zahl ? kurz_mit_komma(*zahl) : std::string()) +
                             "). Sind Tausender gemeint, schreibe die Zahlen ohne " + (punkt ? "Punkt" : "Komma") + ".");
    }
    // 9. Grouping columns under their labels.
    for (std::uint32_t s = 0; s < r.niveaus.size(); ++s)
        if (r.niveaus[s] == Messniveau::Gruppen) r.als_gruppen(s);
    // 10. The question.
    return std::visit(
        [&](const auto& f) -> Rechenergebnis {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, Rechenauftrag::Beschreiben>) return r.beschreiben(f.spalten);
            else if constexpr (std::is_same_v<F, Rechenauftrag::Unterschied>) return r.unterschied(f.ziel, f.gruppe);
            else if constexpr (std::is_same_v<F, Rechenauftrag::Verlauf>) return r.verlauf(f.vorher, f.nachher);
            else if constexpr (std::is_same_v<F, Rechenauftrag::Zusammenhang>) return r.zusammenhang(f.a, f.b);
            else if constexpr (std::is_same_v<F, Rechenauftrag::Vorhersage>) return r.vorhersage(f.ziel, f.einfluss);
            else return r.skala(f.items);
        },
        auftrag.fall);
}

std::vector<Datenvariable> variablen(const std::vector<std::vector<std::string>>& zellen) {
    std::vector<Datenvariable> aus;
    if (zellen.empty()) return aus;
    auswertung::Tabelle tabelle = zellen;
    auswertung::einheitlich(tabelle);
    const auto& kopf = tabelle[0];
    const std::size_t datenzeilen = tabelle.size() - 1;
    // Per column its distinct values with their counts, in one pass; the
    // numbers, the level and the distribution then need each value once.
    auswertung::Formen zaehler;
    const std::vector<std::string_view>& formen = zaehler.texte();
    const std::vector<std::size_t>& anzahl = zaehler.anzahl();
    std::vector<double> zahlen;
    for (std::uint32_t c = 0; c < kopf.size(); ++c) {
        zaehler.leere();
        zahlen.clear();
        std::size_t gueltig = 0;
        for (std::size_t z = 1; z < tabelle.size(); ++z) {
            if (c >= tabelle[z].size()) continue;
            const std::string_view t = auswertung::getrimmt(tabelle[z][c]);
            if (auswertung::fehlt(t)) continue;
            ++gueltig;
            zaehler.zaehle(t);
        }
        bool alle_zahlen = true;
        for (std::string_view w : formen) {
            const auto x = auswertung::als_zahl(w);
            if (!x) {
                alle_zahlen = false;
                break;
            }
            zahlen.push_back(*x);
        }
        const std::size_t d = formen.size();
        Messniveau niveau;
        if (!alle_zahlen || d < 3) niveau = Messniveau::Gruppen;
        else if (d > 7) niveau = Messniveau::Metrisch;
        else {
            bool bruch = false;
            for (double x : zahlen)
                if (x - std::trunc(x) != 0) bruch = true;
            niveau = bruch ? Messniveau::Metrisch : Messniveau::Geordnet;
        }
        Datenvariable v;
        v.spalte = c;
        v.name = auswertung::spaltenname(kopf, c);
        v.niveau = niveau;
        v.gueltig = static_cast<std::uint32_t>(gueltig);
        v.fehlend = static_cast<std::uint32_t>(datenzeilen - gueltig);
        if (niveau == Messniveau::Metrisch) {
            double lo = zahlen[0], hi = zahlen[0];
            for (double x : zahlen) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            std::size_t k = 1;
            if (hi != lo) {
                std::size_t wurzel = static_cast<std::size_t>(std::sqrt(static_cast<double>(gueltig)));
                while (wurzel * wurzel < gueltig) ++wurzel;
                while (wurzel > 0 && (wurzel - 1) * (wurzel - 1) >= gueltig) --wurzel;
                k = std::clamp<std::size_t>(wurzel, 4, 12);
            }
            v.verteilung.assign(k, 0);
            const double kd = static_cast<double>(k);
            for (std::size_t f = 0; f < formen.size(); ++f) {
                const double x = zahlen[f];
                std::size_t j = 0;
                if (hi != lo) {
                    const double stelle = std::floor((x - lo) / (hi - lo) * kd);
                    j = stelle >= kd ? k - 1 : static_cast<std::size_t>(stelle);
                }
                v.verteilung[j] += static_cast<std::uint32_t>(anzahl[f]);
            }
        } else {
            std::vector<std::size_t> folge(d);
            for (std::size_t f = 0; f < d; ++f) folge[f] = f;
            std::sort(folge.begin(), folge.end(), [&](std::size_t a, std::size_t b) { return formen[a] < formen[b]; });
            v.kategorien.reserve(d);
            for (std::size_t f : folge) v.kategorien.emplace_back(formen[f]);
            auswertung::ordne(v.kategorien);
            if (d <= 12)
                for (const auto& k : v.kategorien)
                    for (std::size_t f = 0; f < d; ++f)
                        if (formen[f] == k) v.verteilung.push_back(static_cast<std::uint32_t>(anzahl[f]));
        }
        aus.push_back(std::move(v));
    }
    return aus;
}

}  // namespace rechenkern
