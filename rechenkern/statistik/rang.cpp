// Mann-Whitney U, Wilcoxon's signed ranks and Kruskal-Wallis H. Small untied
// samples get the exact p-value from the full distribution of the rank sum;
// all others the normal approximation with tie and continuity correction.
#include "statistik/pruefung.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rechenkern::statistik {

namespace {


// Sum of the i largest of the ranks 1 … j.
std::size_t groesste_summe(std::size_t i, std::size_t j) { return i * (2 * j - i + 1) / 2; }

// p = min(2 · min(lower, upper), 1) over a probability row, both tails
// including w.
double zweiseitig(const std::vector<double>& wahrscheinlich, std::size_t w) {
    double unten = 0, oben = 0;
    for (std::size_t s = 0; s < wahrscheinlich.size(); ++s) {
        if (s <= w) unten += wahrscheinlich[s];
        if (s >= w) oben += wahrscheinlich[s];
    }
    return std::min(2 * std::min(unten, oben), 1.0);
}

}  // namespace

const std::vector<double>& RangsummenTafeln::verteilung(std::uint32_t n1, std::uint32_t n2) {
    const auto schluessel = std::make_pair(n1, n2);
    if (auto it = tafeln_.find(schluessel); it != tafeln_.end()) return it->second;
    const std::size_t n = std::size_t{n1} + n2;
    const std::size_t m = n * (n + 1) / 2;
    // C[i][s]: ways to pick i different ranks out of 1 … j with sum s, built
    // rank by rank; i runs downwards so that each rank is used once. Sums
    // beyond what i − 1 ranks below j can reach are zero and skipped.
    std::vector<std::vector<double>> c(std::size_t{n1} + 1, std::vector<double>(m + 1, 0.0));
    c[0][0] = 1;
    for (std::size_t j = 1; j <= n; ++j) {
        for (std::size_t i = std::min<std::size_t>(n1, j); i >= 1; --i) {
            const std::size_t bis = std::min(m, j + groesste_summe(i - 1, j - 1));
            auto& zeile = c[i];
            const auto& davor = c[i - 1];
            for (std::size_t s = j; s <= bis; ++s) zeile[s] += davor[s - j];
        }
    }
    std::vector<double> zeile = std::move(c[n1]);
    double summe = 0;
    for (double v : zeile) summe += v;
    for (double& v : zeile) v /= summe;
    return tafeln_.emplace(schluessel, std::move(zeile)).first->second;
}

Pruefung mann_whitney(std::span<const double> x, std::span<const double> y, RangsummenTafeln* tafeln) {
    genug({x, y}, 2);
    Werte alle(x.begin(), x.end());
    alle.insert(alle.end(), y.begin(), y.end());
    const Raenge r = raenge(alle);
    const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    double r1 = 0;
    for (std::size_t i = 0; i < x.size(); ++i) r1 += r.raenge[i];
    const double u = r1 - n1 * (n1 + 1) / 2;
    const double n = n1 + n2;
    const double sigma = std::sqrt((n + 1 - r.bindungen / ((n - 1) * n)) * n1 * n2 / 12);
    const double c = u - n1 * n2 / 2;
    const double z = c / sigma;
    const double effekt = std::fabs(z) / std::sqrt(n);
    double p;
    bool exakt = false;
    if (x.size() <= 49 && y.size() <= 49 && r.bindungen == 0) {
        RangsummenTafeln eigene;
        RangsummenTafeln& t = tafeln ? *tafeln : eigene;
        const auto& verteilung = t.verteilung(static_cast<std::uint32_t>(x.size()), static_cast<std::uint32_t>(y.size()));
        const auto w = static_cast<std::size_t>(std::floor(u)) + x.size() * (x.size() + 1) / 2;
        p = zweiseitig(verteilung, w);
        exakt = true;
    } else {
        const double zc = std::max(std::fabs(c) - 0.5, 0.0) / sigma;
        p = std::isfinite(zc) ? 2 * normal_oben(zc) : keine_zahl;
    }
    Pruefung e = pruefung({}, effekt, u, p);
    e.z = z;
    e.exakt = exakt;
    return e;
}

Pruefung wilcoxon(std::span<const double> x, std::span<const double> y) {
    if (x.size() != y.size()) fehler("Beide Reihen brauchen gleich viele Werte.");
    genug({x}, 2);
    genug({y}, 2);
    double groesste = 0;
    for (double v : x) groesste = std::max(groesste, std::fabs(v));
    for (double v : y) groesste = std::max(groesste, std::fabs(v));
    double skala = 1;
    if (groesste > 0) skala = std::pow(10.0, 9 - static_cast<int>(std::ceil(std::log10(groesste))));
    Werte d;
    d.reserve(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double diff = std::round((x[i] - y[i]) * skala) / skala;
        if (diff != 0) d.push_back(diff);
    }
    const std::size_t n = d.size();
    if (n < 2) fehler("Dafür müssen sich mindestens 2 Paare unterscheiden.");
    Werte betrag(n);
    for (std::size_t i = 0; i < n; ++i) betrag[i] = std::fabs(d[i]);
    const Raenge r = raenge(betrag);
    double plus = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (d[i] > 0) plus += r.raenge[i];
    const double nd = static_cast<double>(n);
    const double minus = nd * (nd + 1) / 2 - plus;
    const double w = std::isnan(minus) ? plus : std::min(plus, minus);
    const double sigma = std::sqrt(nd * (nd + 1) * (2 * nd + 1) / 24 - r.bindungen / 48);
    const double c = plus - nd * (nd + 1) / 4;
    const double z = c / sigma;
    const double paare = static_cast<double>(x.size());
    const double effekt = std::fabs(z) / std::sqrt(paare);
    double p;
    bool exakt = false;
    if (n == x.size() && r.bindungen == 0 && x.size() < 50) {
        const std::size_t k = n * (n + 1) / 2;
        std::vector<double> q(k + 1, 0.0);
        q[0] = 1;
        for (std::size_t m = 1; m <= n; ++m)
            for (std::size_t s = k; s >= m; --s) q[s] += q[s - m];
        double gesamt = std::ldexp(1.0, static_cast<int>(n));
        for (double& v : q) v /= gesamt;
        p = zweiseitig(q, static_cast<std::size_t>(std::floor(plus)));
        exakt = true;
    } else {
        const double zc = std::max(std::fabs(c) - 0.5, 0.0) / sigma;
        p = std::isfinite(zc) ? 2 * normal_oben(zc) : keine_zahl;
    }
    Pruefung e = pruefung({}, effekt, w, p);
    e.z = z;
    e.exakt = exakt;
    return e;
}

Pruefung kruskal(const std::vector<Werte>& gruppen) {
    if (gruppen.size() < 2) fehler("Es braucht mindestens 2 Gruppen.");
    genug(gruppen, 2);
    Werte alle;
    for (const auto& g : gruppen) alle.insert(alle.end(), g.begin(), g.end());
    const Raenge r = raenge(alle);
    const double n = static_cast<double>(alle.size());
    double s = 0;
    std::size_t anfang = 0;
    for (const auto& g : gruppen) {
        double ri = 0;
        for (std::size_t i = 0; i < g.size(); ++i) ri += r.raenge[anfang + i];
        s += ri * ri / static_cast<double>(g.size());
        anfang += g.size();
    }
    const double h = (s * 12 / (n * (n + 1)) - 3 * (n + 1)) / (1 - r.bindungen / (n * n * n - n));
    const double k = static_cast<double>(gruppen.size());
    const double nu = k - 1;
    const double p = (nu > 0 && std::isfinite(h) && h >= 0) ? p_chi2(h, nu) : keine_zahl;
    double eta = (h - k + 1) / (n - k);
    if (std::isnan(eta) || eta < 0) eta = 0;
    return pruefung({nu}, eta, h, p);
}

}  // namespace rechenkern::statistik
