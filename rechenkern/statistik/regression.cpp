#include "statistik/regression.hpp"

#include "statistik/zusammenhang.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace rechenkern::statistik {

namespace {

constexpr const char* konstant = "Eine Einflussgröße ist konstant oder lässt sich aus den anderen errechnen; lass sie weg.";
constexpr const char* getrennt =
    "Eine Einflussgröße trennt die beiden Gruppen vollständig; dafür gibt es kein Modell. Lass sie weg oder fasse Kategorien zusammen.";

double zeile_mal(const std::vector<double>& zeile, std::span<const double> b) {
    double s = 0;
    const std::size_t m = std::min(zeile.size(), b.size());
    for (std::size_t j = 0; j < m; ++j) s += zeile[j] * b[j];
    return s;
}

}  // namespace

std::pair<Matrix, Kennwerte> design(std::span<const double> y, const std::vector<Werte>& spalten) {
    const std::size_t k = spalten.size();
    if (k == 0) fehler("Es braucht mindestens eine Einflussgröße.");
    for (const Werte& s : spalten) {
        if (s.size() != y.size()) fehler("Beide Reihen brauchen gleich viele Werte.");
        genug({y}, 1);
        genug({std::span<const double>(s)}, 1);
    }
    const std::size_t n = y.size();
    if (n <= k + 1) fehler("Für " + std::to_string(k) + " Einflussgrößen braucht es mindestens " + std::to_string(k + 2) + " Fälle.");
    Kennwerte kennwerte;
    kennwerte.reserve(k);
    for (const Werte& s : spalten) {
        const double m = mittel(s), sd = std::sqrt(varianz(s));
        if (std::isnan(sd) || sd <= 1e-12 * std::max(std::fabs(m), std::numeric_limits<double>::min())) fehler(konstant);
        kennwerte.emplace_back(m, sd);
    }
    Matrix x(n, std::vector<double>(k + 1));
    for (std::size_t i = 0; i < n; ++i) {
        x[i][0] = 1;
        for (std::size_t j = 0; j < k; ++j) x[i][j + 1] = (spalten[j][i] - kennwerte[j].first) / kennwerte[j].second;
    }
    return {std::move(x), std::move(kennwerte)};
}

Matrix kreuz(const Matrix& zeilen, std::span<const double> gewichte) {
    const std::size_t p = zeilen.empty() ? 0 : zeilen[0].size();
    const std::size_t n = std::min(zeilen.size(), gewichte.size());
    Matrix c(p, std::vector<double>(p, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<double>& z = zeilen[i];
        const double w = gewichte[i];
        for (std::size_t a = 0; a < p; ++a) {
            const double wa = w * z[a];
            std::vector<double>& ca = c[a];
            for (std::size_t b = a; b < p; ++b) ca[b] += wa * z[b];
        }
    }
    // The product is symmetric: the lower half is the upper one mirrored.
    for (std::size_t a = 0; a < p; ++a)
        for (std::size_t b = 0; b < a; ++b) c[a][b] = c[b][a];
    return c;
}

std::vector<double> mal(const Matrix& matrix, std::span<const double> vektor) {
    std::vector<double> aus(matrix.size());
    for (std::size_t r = 0; r < matrix.size(); ++r) aus[r] = zeile_mal(matrix[r], vektor);
    return aus;
}

std::optional<Matrix> invertiere(Matrix a) {
    const std::size_t m = a.size();
    double groesste = 0;
    for (std::size_t i = 0; i < m; ++i) {
        const double d = std::fabs(a[i][i]);
        if (!std::isnan(d)) groesste = std::max(groesste, d);
    }
    const double toleranz = 1e-10 * groesste;
    Matrix e(m, std::vector<double>(m, 0.0));
    for (std::size_t i = 0; i < m; ++i) e[i][i] = 1;
    for (std::size_t c = 0; c < m; ++c) {
        // The largest magnitude, the later row on a tie; NaN above every
        // number, since `<` and `>` with NaN are both false.
        std::size_t zeile = c;
        for (std::size_t r = c + 1; r < m; ++r) {
            const double kandidat = std::fabs(a[r][c]), bisher = std::fabs(a[zeile][c]);
            if (std::isnan(kandidat) || (!std::isnan(bisher) && kandidat >= bisher)) zeile = r;
        }
        if (std::fabs(a[zeile][c]) <= toleranz) return std::nullopt;
        std::swap(a[c], a[zeile]);
        std::swap(e[c], e[zeile]);
        const double pivot = a[c][c];
        for (std::size_t j = 0; j < m; ++j) {
            a[c][j] /= pivot;
            e[c][j] /= pivot;
        }
        for (std::size_t r = 0; r < m; ++r) {
            if (r == c) continue;
            const double f = a[r][c];
            for (std::size_t j = 0; j < m; ++j) {
                a[r][j] -= f * a[c][j];
                e[r][j] -= f * e[c][j];
            }
        }
    }
    return e;
}

std::pair<std::vector<double>, Matrix> zurueck(std::span<const double> bs, const Matrix& inverse, const Kennwerte& kennwerte) {
    const std::size_t p = kennwerte.size() + 1;
    Matrix t(p, std::vector<double>(p, 0.0));
    t[0][0] = 1;
    for (std::size_t j = 1; j < p; ++j) {
        t[0][j] = -kennwerte[j - 1].first / kennwerte[j - 1].second;
        t[j][j] = 1 / kennwerte[j - 1].second;
    }
    std::vector<double> b = mal(t, bs);
    // T · inverse, then against the rows of T (the product with Tᵀ).
    Matrix ti(p, std::vector<double>(p, 0.0));
    for (std::size_t r = 0; r < p; ++r)
        for (std::size_t j = 0; j < p; ++j) {
            if (t[r][j] == 0) continue;
            for (std::size_t c = 0; c < p; ++c) ti[r][c] += t[r][j] * inverse[j][c];
        }
    Matrix c(p, std::vector<double>(p, 0.0));
    for (std::size_t r = 0; r < p; ++r)
        for (std::size_t s = 0; s < p; ++s) c[r][s] = zeile_mal(ti[r], t[s]);
    return {std::move(b), std::move(c)};
}

Modell regression(std::span<const double> y, const std::vector<Werte>& spalten) {
    const auto [x, kennwerte] = design(y, spalten);
    const std::size_t n = y.size(), k = spalten.size(), p = k + 1;
    const std::optional<Matrix> inverse = invertiere(kreuz(x, std::vector<double>(n, 1.0)));
    if (!inverse) fehler(konstant);
    std::vector<double> xty(p, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < p; ++j) xty[j] += x[i][j] * y[i];
    const std::vector<double> bs = mal(*inverse, xty);
    const double ym = mittel(y);
    double sse = 0, sst = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double r = y[i] - zeile_mal(x[i], bs);
        sse += r * r;
        sst += (y[i] - ym) * (y[i] - ym);
    }
    if (sst == 0) fehler("Die Werte streuen nicht; da lässt sich nichts prüfen.");
    if (sse <= 1e-12 * sst)
        fehler("Die Zielgröße lässt sich aus den Einflussgrößen exakt errechnen; da gibt es nichts zu schätzen. Steckt sie in einer der "
               "Einflussgrößen (etwa als Summe)?");
    const auto [b, c] = zurueck(bs, *inverse, kennwerte);
    const double df = static_cast<double>(n - p);
    const double mse = sse / df;
    const double t0 = t_quantil(0.975, df);
    Matrix rx(k, std::vector<double>(k));
    for (std::size_t a = 0; a < k; ++a)
        for (std::size_t e = 0; e < k; ++e) rx[a][e] = korrelation(spalten[a], spalten[e]);
    const std::optional<Matrix> rx_inv = invertiere(std::move(rx));
    if (!rx_inv) fehler(konstant);
    const double sd_y = std::sqrt(varianz(y));
    Modell m;
    for (std::size_t j = 0; j < p; ++j) {
        Koeffizient k_;
        k_.b = b[j];
        k_.se = std::sqrt(mse * c[j][j]);
        k_.statistik = k_.b / k_.se;
        k_.p = p_t(k_.statistik, df);
        k_.unten = k_.b - t0 * k_.se;
        k_.oben = k_.b + t0 * k_.se;
        if (j >= 1) {
            k_.beta = k_.b * kennwerte[j - 1].second / sd_y;
            k_.vif = (*rx_inv)[j - 1][j - 1];
        }
        m.koeffizienten.push_back(k_);
    }
    const double kd = static_cast<double>(k);
    m.r2 = 1 - sse / sst;
    m.korrigiert = 1 - (1 - m.r2) * (static_cast<double>(n) - 1) / df;
    // SSE ≤ SST holds for every least-squares fit with an intercept; a
    // predictor without any association can leave SST − SSE a rounding step
    // below zero, which would make F negative and its p undefined.
    m.statistik = (std::max(sst - sse, 0.0) / kd) / mse;
    m.freiheitsgrade = {kd, df};
    m.p = p_f(m.statistik, kd, df);
    return endlich(std::move(m));
}

Modell logistisch(std::span<const double> y, const std::vector<Werte>& spalten) {
    const auto [x, kennwerte] = design(y, spalten);
    bool null = false, eins = false;
    for (double v : y) {
        if (v == 0) null = true;
        else if (v == 1) eins = true;
        else fehler("Die Zielgröße braucht genau zwei Werte, 0 und 1.");
    }
    if (!null || !eins) fehler("Die Zielgröße braucht genau zwei Werte, 0 und 1.");
    const std::size_t n = y.size(), k = spalten.size(), p = k + 1;
    std::vector<double> beta(p, 0.0), eta(n), mu(n), w(n), u(p);
    auto schaetze = [&] {
        for (std::size_t i = 0; i < n; ++i) {
            eta[i] = zeile_mal(x[i], beta);
            mu[i] = 1 / (1 + std::exp(-eta[i]));
            w[i] = mu[i] * (1 - mu[i]);
        }
    };
    bool konvergiert = false;
    for (int schritt = 1;; ++schritt) {
        schaetze();
        const std::optional<Matrix> inverse = invertiere(kreuz(x, w));
        if (!inverse) fehler(getrennt);
        std::fill(u.begin(), u.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const double r = y[i] - mu[i];
            for (std::size_t j = 0; j < p; ++j) u[j] += r * x[i][j];
        }
        const std::vector<double> delta = mal(*inverse, u);
        bool klein = true;
        for (std::size_t j = 0; j < p; ++j) {
            beta[j] += delta[j];
            if (!(std::fabs(delta[j]) < 1e-10)) klein = false;
        }
        if (klein) {
            konvergiert = true;
            break;
        }
        if (schritt == 100) break;
    }
    schaetze();
    if (!konvergiert) fehler(getrennt);
    bool perfekt = true;
    for (std::size_t i = 0; i < n && perfekt; ++i) perfekt = std::fabs(mu[i] - y[i]) < 1e-6;
    if (perfekt) fehler(getrennt);
    const std::optional<Matrix> inverse = invertiere(kreuz(x, w));
    if (!inverse) fehler(getrennt);
    double ll = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double s = y[i] == 1 ? -eta[i] : eta[i];
        ll -= std::log1p(std::exp(-std::fabs(eta[i]))) + std::max(s, 0.0);
    }
    const auto [b, c] = zurueck(beta, *inverse, kennwerte);
    const double z0 = normal_quantil(0.975);
    Modell m;
    for (std::size_t j = 0; j < p; ++j) {
        Koeffizient k_;
        k_.b = b[j];
        k_.se = std::sqrt(c[j][j]);
        k_.statistik = k_.b / k_.se;
        k_.p = p_z(k_.statistik);
        k_.unten = k_.b - z0 * k_.se;
        k_.oben = k_.b + z0 * k_.se;
        m.koeffizienten.push_back(k_);
    }
    const double nd = static_cast<double>(n);
    double summe = 0;
    for (double v : y) summe += v;
    const double ym = summe / nd;
    const double ll0 = nd * (ym * std::log(ym) + (1 - ym) * std::log(1 - ym));
    const double kd = static_cast<double>(k);
    // The fit is at least as likely as the intercept alone; without any
    // association LL may fall a rounding step below LL₀.
    m.statistik = std::max(2 * (ll - ll0), 0.0);
    m.freiheitsgrade = {kd};
    m.p = p_chi2(m.statistik, kd);
    m.r2 = (1 - std::exp(2 * (ll0 - ll) / nd)) / (1 - std::exp(2 * ll0 / nd));
    return endlich(std::move(m));
}

Modell endlich(Modell m) {
    bool gut = std::isfinite(m.r2) && std::isfinite(m.statistik) && std::isfinite(m.p);
    for (const Koeffizient& k : m.koeffizienten)
        gut = gut && std::isfinite(k.b) && std::isfinite(k.se) && std::isfinite(k.statistik) && std::isfinite(k.p) &&
              std::isfinite(k.unten) && std::isfinite(k.oben);
    if (!gut) fehler("Mit diesen Daten lässt sich das Modell nicht schätzen.");
    return m;
}

}  // namespace rechenkern::statistik
