#include "urheber/differenz.hpp"

#include <optional>
#include <utility>

namespace rechenkern::urheber {

namespace {

using Uhr = std::chrono::steady_clock;

// Elementary steps before compaction: equal, delete or insert, with a length.
struct Roh {
    Schrittart art;
    std::size_t laenge;
};

class Myers {
  public:
    Myers(const std::u32string& a, const std::u32string& b, Uhr::time_point frist) : a_(a), b_(b), frist_(frist) {}

    std::vector<Roh> schritte() {
        teile(0, a_.size(), 0, b_.size());
        return std::move(aus_);
    }

  private:
    void gib(Schrittart art, std::size_t n) {
        if (n > 0) aus_.push_back({art, n});
    }

    void teile(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
        std::size_t vorn = 0;
        while (a0 + vorn < a1 && b0 + vorn < b1 && a_[a0 + vorn] == b_[b0 + vorn]) ++vorn;
        gib(Schrittart::Gleich, vorn);
        a0 += vorn, b0 += vorn;
        std::size_t hinten = 0;
        while (a1 - hinten > a0 && b1 - hinten > b0 && a_[a1 - hinten - 1] == b_[b1 - hinten - 1]) ++hinten;
        a1 -= hinten, b1 -= hinten;
        if (a0 == a1 || b0 == b1) {
            gib(Schrittart::Entfernen, a1 - a0);
            gib(Schrittart::Einfuegen, b1 - b0);
        } else if (const auto mitte = mittlereSchlange(a0, a1, b0, b1)) {
            teile(a0, a0 + mitte->first, b0, b0 + mitte->second);
            teile(a0 + mitte->first, a1, b0 + mitte->second, b1);
        } else {
            gib(Schrittart::Entfernen, a1 - a0);
            gib(Schrittart::Einfuegen, b1 - b0);
        }
        gib(Schrittart::Gleich, hinten);
    }

    // The middle of a shortest edit path, searched from both ends at once;
    // none when the deadline passes first.
    std::optional<std::pair<std::size_t, std::size_t>> mittlereSchlange(std::size_t a0, std::size_t a1, std::size_t b0,
                                                                         std::size_t b1) {
        const auto n = static_cast<long long>(a1 - a0);
        const auto m = static_cast<long long>(b1 - b0);
        const long long maxD = (n + m + 1) / 2;
        const long long versatz = maxD;
        const long long breite = 2 * maxD + 2;
        std::vector<long long> v1(static_cast<std::size_t>(breite), -1);
        std::vector<long long> v2(static_cast<std::size_t>(breite), -1);
        v1[static_cast<std::size_t>(versatz + 1)] = 0;
        v2[static_cast<std::size_t>(versatz + 1)] = 0;
        const long long delta = n - m;
        const bool vorwaerts = (delta % 2) != 0;
        long long k1start = 0, k1ende = 0, k2start = 0, k2ende = 0;
        const auto A = [&](long long i) { return a_[a0 + static_cast<std::size_t>(i)]; };
        const auto B = [&](long long i) { return b_[b0 + static_cast<std::size_t>(i)]; };
        const auto V = [](std::vector<long long>& v, long long i) -> long long& { return v[static_cast<std::size_t>(i)]; };
        for (long long d = 0; d < maxD; ++d) {
            if (Uhr::now() > frist_) return std::nullopt;
            for (long long k1 = -d + k1start; k1 <= d - k1ende; k1 += 2) {
                const long long o1 = versatz + k1;
                long long x1 = (k1 == -d || (k1 != d && V(v1, o1 - 1) < V(v1, o1 + 1))) ? V(v1, o1 + 1)
                                                                                       : V(v1, o1 - 1) + 1;
                long long y1 = x1 - k1;
                while (x1 < n && y1 < m && A(x1) == B(y1)) ++x1, ++y1;
                V(v1, o1) = x1;
                if (x1 > n) {
                    k1ende += 2;
                } else if (y1 > m) {
                    k1start += 2;
                } else if (vorwaerts) {
                    const long long o2 = versatz + delta - k1;
                    if (o2 >= 0 && o2 < breite && V(v2, o2) != -1 && x1 >= n - V(v2, o2))
                        return std::pair{static_cast<std::size_t>(x1), static_cast<std::size_t>(y1)};
                }
            }
            for (long long k2 = -d + k2start; k2 <= d - k2ende; k2 += 2) {
                const long long o2 = versatz + k2;
                long long x2 = (k2 == -d || (k2 != d && V(v2, o2 - 1) < V(v2, o2 + 1))) ? V(v2, o2 + 1)
                                                                                       : V(v2, o2 - 1) + 1;
                long long y2 = x2 - k2;
                while (x2 < n && y2 < m && A(n - x2 - 1) == B(m - y2 - 1)) ++x2, ++y2;
                V(v2, o2) = x2;
                if (x2 > n) {
                    k2ende += 2;
                } else if (y2 > m) {
                    k2start += 2;
                } else if (!vorwaerts) {
                    const long long o1 = versatz + delta - k2;
                    if (o1 >= 0 && o1 < breite && V(v1, o1) != -1) {
                        const long long x1 = V(v1, o1);
                        const long long y1 = versatz + x1 - o1;
                        if (x1 >= n - x2)
                            return std::pair{static_cast<std::size_t>(x1), static_cast<std::size_t>(y1)};
                    }
                }
            }
        }
        return std::nullopt;
    }

    const std::u32string& a_;
    const std::u32string& b_;
    Uhr::time_point frist_;
    std::vector<Roh> aus_;
};

}  // namespace

std::vector<Schritt> unterschiede(const std::u32string& alt, const std::u32string& neu, Uhr::time_point frist) {
    const std::vector<Roh> roh = Myers(alt, neu, frist).schritte();
    std::vector<Schritt> aus;
    std::size_t i = 0, j = 0;
    for (std::size_t k = 0; k < roh.size();) {
        if (roh[k].art == Schrittart::Gleich) {
            std::size_t n = 0;
            for (; k < roh.size() && roh[k].art == Schrittart::Gleich; ++k) n += roh[k].laenge;
            aus.push_back({Schrittart::Gleich, i, i + n, j, j + n});
            i += n, j += n;
            continue;
        }
        std::size_t weg = 0, hinzu = 0;
        for (; k < roh.size() && roh[k].art != Schrittart::Gleich; ++k)
            (roh[k].art == Schrittart::Entfernen ? weg : hinzu) += roh[k].laenge;
        const Schrittart art = weg == 0 ? Schrittart::Einfuegen : hinzu == 0 ? Schrittart::Entfernen : Schrittart::Ersetzen;
        aus.push_back({art, i, i + weg, j, j + hinzu});
        i += weg, j += hinzu;
    }
    return aus;
}

}  // namespace rechenkern::urheber
