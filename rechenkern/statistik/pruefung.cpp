#include "statistik/pruefung.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace rechenkern::statistik {

namespace {
}

Pruefung pruefung(std::vector<double> freiheitsgrade, std::optional<double> effekt, double statistik, double p) {
    if (!std::isfinite(statistik) || !std::isfinite(p)) fehler("Die Werte streuen nicht; da lässt sich nichts prüfen.");
    Pruefung e;
    e.freiheitsgrade = std::move(freiheitsgrade);
    e.effekt = effekt;
    e.statistik = statistik;
    e.p = std::min(std::max(p, 0.0), 1.0);
    return e;
}

Pruefung t_test(std::span<const double> x, std::span<const double> y, bool welch) {
    genug({x, y}, 2);
    const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    const double m1 = mittel(x), m2 = mittel(y);
    const double v1 = varianz(x), v2 = varianz(y);
    const double sp = std::sqrt(((n2 - 1) * v2 + (n1 - 1) * v1) / (n1 + n2 - 2));
    double se, nu;
    if (welch) {
        se = std::sqrt(v2 / n2 + v1 / n1);
        const double a = v1 / n1, b = v2 / n2;
        nu = (se * se * se * se) / (a * a / (n1 - 1) + b * b / (n2 - 1));
    } else {
        nu = n1 + n2 - 2;
        se = sp * std::sqrt(1 / n2 + 1 / n1);
    }
    const double d = m1 - m2;
    const double t = d / se;
    return pruefung({nu}, d / sp, t, p_t(t, nu));
}

Pruefung t_test_gepaart(std::span<const double> x, std::span<const double> y) {
    if (x.size() != y.size()) fehler("Beide Reihen brauchen gleich viele Werte.");
    genug({x}, 2);
    genug({y}, 2);
    Werte d(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) d[i] = x[i] - y[i];
    const double n = static_cast<double>(d.size());
    const double m = mittel(d);
    const double s = std::sqrt(varianz(d));
    const double t = m / (s / std::sqrt(n));
    return pruefung({n - 1}, m / s, t, p_t(t, n - 1));
}

namespace {

void gruppen_genug(const std::vector<Werte>& gruppen) {
    if (gruppen.size() < 2) fehler("Es braucht mindestens 2 Gruppen.");
    genug(gruppen, 2);
}

Pruefung anova_ohne_pruefung(const std::vector<Werte>& gruppen) {
    double summe = 0, n_ges = 0;
    for (const auto& g : gruppen)
        for (double v : g) {
            summe += v;
            n_ges += 1;
        }
    const double g = summe / n_ges;
    double zwischen = 0, gesamt = 0;
    for (const auto& gr : gruppen) {
        const double m = mittel(gr);
        zwischen += static_cast<double>(gr.size()) * (m - g) * (m - g);
    }
    for (const auto& gr : gruppen)
        for (double v : gr) gesamt += (v - g) * (v - g);
    const double innen = gesamt - zwischen;
    const double k = static_cast<double>(gruppen.size());
    const double nu1 = k - 1, nu2 = n_ges - k;
    const double f = (zwischen / nu1) / (innen / nu2);
    const double p = n_ges != k ? p_f(f, nu1, nu2) : keine_zahl;
    return pruefung({nu1, nu2}, zwischen / gesamt, f, p);
}

}  // namespace

Pruefung anova(const std::vector<Werte>& gruppen) {
    gruppen_genug(gruppen);
    return anova_ohne_pruefung(gruppen);
}

Pruefung welch_anova(const std::vector<Werte>& gruppen) {
    gruppen_genug(gruppen);
    const std::size_t k = gruppen.size();
    std::vector<double> w(k), m(k), n(k);
    double summe_w = 0;
    for (std::size_t i = 0; i < k; ++i) {
        n[i] = static_cast<double>(gruppen[i].size());
        m[i] = mittel(gruppen[i]);
        w[i] = n[i] / varianz(gruppen[i]);
        summe_w += w[i];
    }
    double wm = 0;
    for (std::size_t i = 0; i < k; ++i) wm += w[i] * m[i];
    const double m_stern = wm / summe_w;
    double a = 0, l = 0;
    for (std::size_t i = 0; i < k; ++i) {
        a += w[i] * (m[i] - m_stern) * (m[i] - m_stern);
        const double q = 1 - w[i] / summe_w;
        l += q * q / (n[i] - 1);
    }
    const double kd = static_cast<double>(k);
    const double nu1 = kd - 1, nu2 = (kd * kd - 1) / (3 * l);
    const double f = (a / (kd - 1)) / (1 + 2 * (kd - 2) * l / (kd * kd - 1));
    return pruefung({nu1, nu2}, std::nullopt, f, p_f(f, nu1, nu2));
}

Pruefung levene(const std::vector<Werte>& gruppen) {
    gruppen_genug(gruppen);
    std::vector<Werte> abweichungen;
    abweichungen.reserve(gruppen.size());
    for (const auto& g : gruppen) {
        const double md = median(g);
        Werte a;
        a.reserve(g.size());
        for (double v : g) a.push_back(std::fabs(v - md));
        abweichungen.push_back(std::move(a));
    }
    return anova_ohne_pruefung(abweichungen);
}

std::vector<double> holm(std::span<const double> p) {
    const std::size_t m = p.size();
    std::vector<std::size_t> ort(m);
    std::iota(ort.begin(), ort.end(), std::size_t{0});
    // A p-value that is no number goes last whatever its sign bit: x86 makes
    // 0/0 a negative NaN, which the total order would put first, and its
    // product of 1 would then lift every other p-value to 1.
    std::stable_sort(ort.begin(), ort.end(), [&](std::size_t a, std::size_t b) {
        const bool na = std::isnan(p[a]), nb = std::isnan(p[b]);
        if (na || nb) return !na && nb;
        return vor(p[a], p[b]);
    });
    std::vector<double> aus(m);
    double laufend = 0;
    for (std::size_t j = 0; j < m; ++j) {
        double a = static_cast<double>(m - j) * p[ort[j]];
        if (std::isnan(a) || a > 1) a = 1;
        laufend = std::max(laufend, a);
        aus[ort[j]] = laufend;
    }
    return aus;
}

}  // namespace rechenkern::statistik
