#include "statistik/zusammenhang.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rechenkern::statistik {

void fehler() { fehler("Die Werte streuen nicht; da lässt sich nichts prüfen."); }

double korrelation(std::span<const double> x, std::span<const double> y) {
    const double mx = mittel(x), my = mittel(y);
    const std::size_t n = std::min(x.size(), y.size());
    if (n == 0) return keine_zahl;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - mx, dy = y[i] - my;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    return sxy / std::sqrt(sxx * syy);
}

namespace {

// Lengths before values, x before y: the sentence the user reads depends on
// this order.
void reihen_pruefen(std::span<const double> x, std::span<const double> y) {
    if (x.size() != y.size()) fehler("Beide Reihen brauchen gleich viele Werte.");
    genug({x}, 3);
    genug({y}, 3);
}

Pruefung pearson_ohne_pruefung(std::span<const double> x, std::span<const double> y) {
    const double n = static_cast<double>(x.size());
    double r = korrelation(x, y);
    if (r > 1) r = 1;
    if (r < -1) r = -1;
    double p;
    const bool vollstaendig = 1 - std::fabs(r) < 1e-12;
    if (vollstaendig) {
        r = std::copysign(1.0, r);
        p = 0;
    } else {
        const double nu = n - 2;
        const double t = r * std::sqrt(nu / (1 - r * r));
        p = p_t(t, nu);
    }
    Pruefung e = pruefung({n - 2}, r, r, p);
    if (x.size() > 3) {
        if (vollstaendig) {
            e.ki = std::make_pair(r, r);
        } else {
            const double z = std::atanh(r), h = normal_quantil(0.975) / std::sqrt(n - 3);
            e.ki = std::make_pair(std::tanh(z - h), std::tanh(z + h));
        }
    }
    return e;
}

}  // namespace

Pruefung pearson(std::span<const double> x, std::span<const double> y) {
    reihen_pruefen(x, y);
    return pearson_ohne_pruefung(x, y);
}

Pruefung spearman(std::span<const double> x, std::span<const double> y) {
    reihen_pruefen(x, y);
    const Raenge rx = raenge(x), ry = raenge(y);
    Pruefung e = pearson_ohne_pruefung(rx.raenge, ry.raenge);
    e.ki.reset();
    return e;
}

void tafel(const Tafel& zeilen) {
    if (zeilen.size() < 2 || zeilen[0].size() < 2) fehler("Die Tafel braucht mindestens 2 Zeilen und 2 Spalten.");
    for (const auto& z : zeilen)
        if (z.size() != zeilen[0].size()) fehler("Die Tafel braucht mindestens 2 Zeilen und 2 Spalten.");
    for (const auto& z : zeilen)
        for (double v : z)
            if (!std::isfinite(v) || v < 0 || v != std::trunc(v)) fehler("In der Tafel stehen nur Anzahlen.");
}

Pruefung chi2(const Tafel& zeilen) {
    tafel(zeilen);
    const std::size_t r = zeilen.size(), c = zeilen[0].size();
    std::vector<double> zs(r, 0.0), ss(c, 0.0);
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) {
            zs[i] += zeilen[i][j];
            ss[j] += zeilen[i][j];
        }
    for (double s : zs)
        if (s == 0) fehler("Eine Zeile oder Spalte der Tafel ist leer.");
    for (double s : ss)
        if (s == 0) fehler("Eine Zeile oder Spalte der Tafel ist leer.");
    double n = 0;
    for (double s : zs) n += s;
    double x2 = 0;
    for (std::size_t i = 0; i < r; ++i)
        for (std::size_t j = 0; j < c; ++j) {
            const double e = zs[i] * ss[j] / n;
            x2 += (zeilen[i][j] - e) * (zeilen[i][j] - e) / e;
        }
    const double df = static_cast<double>((r - 1) * (c - 1));
    const double p = std::isfinite(x2) && x2 >= 0 ? p_chi2(x2, df) : keine_zahl;
    const double v = std::sqrt(x2 / (n * static_cast<double>(std::min(r, c) - 1)));
    return pruefung({df}, v, x2, p);
}

Pruefung fisher(const Tafel& zeilen) {
    tafel(zeilen);
    if (zeilen.size() != 2 || zeilen[0].size() != 2) fehler("Fishers Test geht nur für Vierfeldertafeln (2 × 2).");
    // Whole counts, exact in doubles far beyond any table of rows.
    const double a = zeilen[0][0], b = zeilen[0][1], c = zeilen[1][0], d = zeilen[1][1];
    const double r1 = a + b, r2 = c + d, k = a + c, n = r1 + r2;
    const double ln_gesamt = ln_binom(n, k);
    auto wahrscheinlich = [&](double x) { return std::exp(ln_binom(r1, x) + ln_binom(r2, k - x) - ln_gesamt); };
    const double beobachtet = wahrscheinlich(a) * 1.0000001;
    double p = 0;
    for (double x = std::max(0.0, k - r2); x <= std::min(r1, k); x += 1) {
        const double px = wahrscheinlich(x);
        if (px <= beobachtet) p += px;
    }
    p = std::min(p, 1.0);
    Pruefung e;
    e.statistik = (a * d) / (b * c);
    e.effekt = e.statistik;
    e.p = p;
    e.exakt = true;
    return e;
}

namespace {

// α of the items whose columns are flagged in `mit`, from the item variances
// and the variance of the persons' totals over those items.
double alpha_von(const std::vector<std::vector<double>>& personen, const std::vector<double>& item_varianz,
                 const std::vector<bool>& mit) {
    const std::size_t n = personen.size(), k = item_varianz.size();
    double summe_varianz = 0, anzahl = 0;
    for (std::size_t i = 0; i < k; ++i)
        if (mit[i]) {
            summe_varianz += item_varianz[i];
            anzahl += 1;
        }
    std::vector<double> summen(n, 0.0);
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t i = 0; i < k; ++i)
            if (mit[i]) summen[p] += personen[p][i];
    return anzahl / (anzahl - 1) * (1 - summe_varianz / varianz(summen));
}

}  // namespace

Skala cronbach(const std::vector<std::vector<double>>& personen) {
    if (personen.size() < 2 || personen[0].size() < 2) fehler("Dafür braucht es mindestens 2 Items und 2 Personen.");
    for (const auto& p : personen)
        if (p.size() != personen[0].size()) fehler("Dafür braucht es mindestens 2 Items und 2 Personen.");
    for (const auto& p : personen) genug({p}, 2);
    const std::size_t n = personen.size(), k = personen[0].size();
    std::vector<std::vector<double>> items(k, std::vector<double>(n));
    for (std::size_t p = 0; p < n; ++p)
        for (std::size_t i = 0; i < k; ++i) items[i][p] = personen[p][i];
    std::vector<double> item_varianz(k);
    for (std::size_t i = 0; i < k; ++i) item_varianz[i] = varianz(items[i]);
    Skala s;
    s.alpha = alpha_von(personen, item_varianz, std::vector<bool>(k, true));
    if (!std::isfinite(s.alpha)) fehler();
    std::vector<double> summen(n, 0.0);
    for (std::size_t p = 0; p < n; ++p)
        for (double v : personen[p]) summen[p] += v;
    for (std::size_t i = 0; i < k; ++i) {
        std::vector<double> rest(n);
        for (std::size_t p = 0; p < n; ++p) rest[p] = summen[p] - items[i][p];
        s.trennschaerfe.push_back(korrelation(items[i], rest));
    }
    if (k >= 3)
        for (std::size_t i = 0; i < k; ++i) {
            std::vector<bool> mit(k, true);
            mit[i] = false;
            s.alpha_ohne.push_back(alpha_von(personen, item_varianz, mit));
        }
    return s;
}

}  // namespace rechenkern::statistik
