// Shapiro-Wilk after the algorithm AS R94 (Royston, 1995): approximate
// coefficients from normal scores, W as the squared correlation of the
// sorted values with them, p from a normalising transformation of 1 − W.
#include "statistik/pruefung.hpp"

#include <cmath>

namespace rechenkern::statistik {

namespace {

// Horner's scheme, coefficients from the highest power down.
template <std::size_t N>
double horner(const double (&c)[N], double x) {
    double r = 0;
    for (std::size_t i = 0; i < N; ++i) r = r * x + c[i];
    return r;
}

}  // namespace

Pruefung shapiro(std::span<const double> werte) {
    genug({werte}, 3);
    if (werte.size() > 5000) fehler("Shapiro-Wilk geht bis 5000 Werte.");
    const Werte x = sortiert(werte);
    const std::size_t n = x.size();
    const double nd = static_cast<double>(n);
    const std::size_t h = n / 2;
    std::vector<double> a(h + 1, 0.0);  // a[1] … a[h]
    if (n == 3) {
        a[1] = 0.7071067811865476;
    } else {
        std::vector<double> m(h + 1);
        double summe = 0;
        for (std::size_t i = 1; i <= h; ++i) {
            m[i] = normal_quantil((static_cast<double>(i) - 0.375) / (nd + 0.25));
            summe += m[i] * m[i];
        }
        summe *= 2;
        const double u = 1 / std::sqrt(nd);
        static constexpr double p1[] = {-2.706056, 4.434685, -2.07119, -0.147981, 0.221157, 0.0};
        static constexpr double p2[] = {-3.582633, 5.682633, -1.752461, -0.293762, 0.042981, 0.0};
        a[1] = horner(p1, u) - m[1] / std::sqrt(summe);
        std::size_t ab;
        double phi;
        if (n <= 5) {
            phi = std::sqrt((summe - 2 * m[1] * m[1]) / (1 - 2 * a[1] * a[1]));
            ab = 2;
        } else {
            a[2] = horner(p2, u) - m[2] / std::sqrt(summe);
            phi = std::sqrt((summe - 2 * m[1] * m[1] - 2 * m[2] * m[2]) / (1 - 2 * a[1] * a[1] - 2 * a[2] * a[2]));
            ab = 3;
        }
        for (std::size_t i = ab; i <= h; ++i) a[i] = -m[i] / phi;
    }
    const double spanne = x[n - 1] - x[0];
    if (spanne < 1e-19) fehler("Die Werte streuen nicht; da lässt sich nichts prüfen.");
    std::vector<double> c(n, 0.0), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = n - 1 - i;
        if (i < j) c[i] = -a[i + 1];
        else if (i > j) c[i] = a[j + 1];
        y[i] = x[i] / spanne;
    }
    const double cq = mittel(c), yq = mittel(y);
    double ssa = 0, ssy = 0, sac = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ssa += (c[i] - cq) * (c[i] - cq);
        ssy += (y[i] - yq) * (y[i] - yq);
        sac += (c[i] - cq) * (y[i] - yq);
    }
    const double wurzel = std::sqrt(ssa * ssy);
    const double w1 = (wurzel - sac) * (wurzel + sac) / (ssa * ssy);
    const double w = 1 - w1;
    double p;
    if (n == 3) {
        p = std::max((std::asin(std::sqrt(w)) - 1.0471975511965976) * 1.909859317102744, 0.0);
    } else if (n <= 11) {
        const double gamma = 0.459 * nd - 2.273;
        const double yy = std::log(w1);
        if (yy >= gamma) {
            p = 1e-99;
        } else {
            const double y2 = -std::log(gamma - yy);
            static constexpr double mu_k[] = {-0.0006714, 0.025054, -0.39978, 0.544};
            static constexpr double s_k[] = {-0.0020322, 0.062767, -0.77857, 1.3822};
            const double mu = horner(mu_k, nd);
            const double sigma = std::exp(horner(s_k, nd));
            p = normal_oben((y2 - mu) / sigma);
        }
    } else {
        const double v = std::log(nd);
        static constexpr double mu_k[] = {0.0038915, -0.083751, -0.31082, -1.5861};
        static constexpr double s_k[] = {0.0030302, -0.082676, -0.4803};
        const double mu = horner(mu_k, v);
        const double sigma = std::exp(horner(s_k, v));
        p = normal_oben((std::log(w1) - mu) / sigma);
    }
    return pruefung({}, std::nullopt, w, p);
}

}  // namespace rechenkern::statistik
