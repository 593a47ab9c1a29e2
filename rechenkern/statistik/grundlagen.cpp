#include "statistik/grundlagen.hpp"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/policies/policy.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>

namespace rechenkern::statistik {

namespace {

// Degenerate data must come back as NaN or ∞ so that the test constructor can
// turn it into its sentence; Boost's default would throw instead.
using Politik = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>,
    boost::math::policies::rounding_error<boost::math::policies::ignore_error>>;


std::int64_t schluessel(double x) {
    auto b = std::bit_cast<std::int64_t>(x);
    if (b < 0) b ^= std::numeric_limits<std::int64_t>::max();
    return b;
}

double aus_schluessel(std::int64_t b) {
    if (b < 0) b ^= std::numeric_limits<std::int64_t>::max();
    return std::bit_cast<double>(b);
}

}  // namespace

void fehler(std::string grund) { throw Rechenfehler{Rechenfehler::Daten{std::move(grund)}}; }

bool vor(double a, double b) { return schluessel(a) < schluessel(b); }

Werte sortiert(std::span<const double> x) {
    // Equal keys are equal bit patterns, so sorting the keys is as good as a
    // stable sort of the values, and cheaper.
    std::vector<std::int64_t> k(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) k[i] = schluessel(x[i]);
    std::sort(k.begin(), k.end());
    Werte s(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) s[i] = aus_schluessel(k[i]);
    return s;
}

double mittel(std::span<const double> x) {
    double s = 0;
    for (double v : x) s += v;
    return s / static_cast<double>(x.size());
}

double varianz(std::span<const double> x) {
    const double m = mittel(x);
    double q = 0;
    for (double v : x) q += (v - m) * (v - m);
    return q / (static_cast<double>(x.size()) - 1);
}

double quantil_sortiert(std::span<const double> s, double q) {
    const double h = static_cast<double>(s.size() - 1) * q;
    const auto lo = static_cast<std::size_t>(std::floor(h));
    const std::size_t hi = std::min(lo + 1, s.size() - 1);
    return s[lo] + (h - static_cast<double>(lo)) * (s[hi] - s[lo]);
}

double median(std::span<const double> x) {
    const Werte s = sortiert(x);
    return quantil_sortiert(s, 0.5);
}

namespace {

// The order statistics that the quartiles need, found by selection instead of
// a full sort: the same values, since an order statistic does not depend on
// how the others are arranged.
struct Ordnungsstatistik {
    std::vector<std::int64_t> k;
    explicit Ordnungsstatistik(std::span<const double> x) : k(x.size()) {
        for (std::size_t i = 0; i < x.size(); ++i) k[i] = schluessel(x[i]);
    }
    double an(std::size_t i) {
        std::nth_element(k.begin(), k.begin() + static_cast<std::ptrdiff_t>(i), k.end());
        return aus_schluessel(k[i]);
    }
    double quantil(double q) {
        const double h = static_cast<double>(k.size() - 1) * q;
        const auto lo = static_cast<std::size_t>(std::floor(h));
        const std::size_t hi = std::min(lo + 1, k.size() - 1);
        const double a = an(lo);
        // After selecting lo, the next order statistic is the least above it.
        const double b = hi == lo ? a : aus_schluessel(*std::min_element(k.begin() + static_cast<std::ptrdiff_t>(hi), k.end()));
        return a + (h - static_cast<double>(lo)) * (b - a);
    }
};

}  // namespace

Beschreibung beschreibe(std::span<const double> x) {
    genug({x}, 2);
    Ordnungsstatistik s(x);
    Beschreibung b;
    b.n = x.size();
    b.mittel = mittel(x);
    double q = 0;
    for (double v : x) q += (v - b.mittel) * (v - b.mittel);
    b.sd = std::sqrt(q / (static_cast<double>(x.size()) - 1));
    b.median = s.quantil(0.5);
    b.q1 = s.quantil(0.25);
    b.q3 = s.quantil(0.75);
    b.min = aus_schluessel(*std::min_element(s.k.begin(), s.k.end()));
    b.max = aus_schluessel(*std::max_element(s.k.begin(), s.k.end()));
    return b;
}

std::pair<double, double> ki_mittel(const Beschreibung& b) {
    const double n = static_cast<double>(b.n);
    const double halb = t_quantil(0.975, n - 1) * b.sd / std::sqrt(n);
    return {b.mittel - halb, b.mittel + halb};
}

std::pair<double, double> ki_mittel(std::span<const double> x) { return ki_mittel(beschreibe(x)); }

Raenge raenge(std::span<const double> x) {
    const std::size_t n = x.size();
    std::vector<std::size_t> ort(n);
    std::iota(ort.begin(), ort.end(), std::size_t{0});
    std::stable_sort(ort.begin(), ort.end(), [&](std::size_t a, std::size_t b) { return vor(x[a], x[b]); });
    Raenge r;
    r.raenge.assign(n, 0.0);
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i + 1;
        while (j < n && x[ort[j]] == x[ort[i]]) ++j;
        const double rang = static_cast<double>(i + j - 1) / 2.0 + 1.0;
        for (std::size_t k = i; k < j; ++k) r.raenge[ort[k]] = rang;
        const double t = static_cast<double>(j - i);
        r.bindungen += t * t * t - t;
        i = j;
    }
    return r;
}

double p_t(double t, double nu) {
    if (!std::isfinite(t) || !(nu > 0)) return keine_zahl;
    return 2 * boost::math::cdf(boost::math::complement(boost::math::students_t_distribution<double, Politik>(nu), std::fabs(t)));
}

double normal_oben(double z) {
    if (std::isnan(z)) return keine_zahl;
    return boost::math::cdf(boost::math::complement(boost::math::normal_distribution<double, Politik>(0, 1), z));
}

double p_z(double z) {
    if (!std::isfinite(z)) return keine_zahl;
    return 2 * normal_oben(std::fabs(z));
}

double p_chi2(double x, double nu) {
    if (!std::isfinite(x) || x < 0 || !(nu > 0)) return keine_zahl;
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<double, Politik>(nu), x));
}

double p_f(double f, double nu1, double nu2) {
    if (!std::isfinite(f) || f < 0 || !(nu1 > 0) || !(nu2 > 0) || !std::isfinite(nu1) || !std::isfinite(nu2))
        return keine_zahl;
    return boost::math::cdf(boost::math::complement(boost::math::fisher_f_distribution<double, Politik>(nu1, nu2), f));
}

double t_quantil(double p, double nu) {
    if (!(nu > 0) || !(p > 0 && p < 1)) return keine_zahl;
    return boost::math::quantile(boost::math::students_t_distribution<double, Politik>(nu), p);
}

double normal_quantil(double p) {
    if (!(p > 0 && p < 1)) return keine_zahl;
    return boost::math::quantile(boost::math::normal_distribution<double, Politik>(0, 1), p);
}

double ln_binom(double n, double k) {
    return boost::math::lgamma(n + 1, Politik()) - boost::math::lgamma(k + 1, Politik()) - boost::math::lgamma(n - k + 1, Politik());
}

namespace {

void pruefe_liste(std::span<const double> x, std::size_t minimum, bool mehrere) {
    for (double v : x)
        if (!std::isfinite(v)) fehler("Unter den Werten ist etwas, das keine Zahl ist.");
    if (x.size() < minimum)
        fehler(std::string(mehrere ? "Jede Gruppe braucht" : "Dafür braucht es") + " mindestens " + std::to_string(minimum) +
               " Werte.");
}

}  // namespace

void genug(std::initializer_list<std::span<const double>> listen, std::size_t minimum) {
    for (const auto& l : listen) pruefe_liste(l, minimum, listen.size() > 1);
}

void genug(const std::vector<Werte>& listen, std::size_t minimum) {
    for (const auto& l : listen) pruefe_liste(l, minimum, listen.size() > 1);
}

}  // namespace rechenkern::statistik
