#include "LesewerftKern/Literatur/Zeilen.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <algorithm>

namespace LesewerftKern {

std::vector<QString> haeufigste(const std::map<QString, int>& zahlen, int hoechstens) {
    std::vector<std::pair<QString, int>> reihe(zahlen.begin(), zahlen.end());
    // Stable, so two keywords the same ignoring case keep the map's order and
    // the result does not depend on the sort's whims.
    std::stable_sort(reihe.begin(), reihe.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return deutschVor(a.first, b.first);
    });
    std::vector<QString> woerter;
    const auto n = std::min<std::size_t>(reihe.size(), static_cast<std::size_t>(std::max(hoechstens, 0)));
    woerter.reserve(n);
    for (std::size_t i = 0; i < n; ++i) woerter.push_back(reihe[i].first);
    return woerter;
}

}  // namespace LesewerftKern
