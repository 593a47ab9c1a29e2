// What the tests of the questions share: the refusal's reason of a call, and
// a table built from its columns.
#pragma once

#include "auswertung/rechnung.hpp"

#include "kern_typen.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rechnungshilfen {

using V = std::vector<std::string>;
using Labels = std::map<std::uint32_t, std::map<std::string, std::string>>;

// The reason of the data refusal the call raises, or "(kein Fehler)".
inline std::string grund(const std::function<void()>& f) {
    try {
        f();
    } catch (const rechenkern::Rechenfehler& e) {
        return std::get<rechenkern::Rechenfehler::Daten>(e.fall).grund;
    }
    return "(kein Fehler)";
}

// A table with that header whose columns are given; short columns are filled
// with empty cells.
inline rechenkern::auswertung::Tabelle spalten(const V& kopf, const std::vector<V>& spalten_) {
    rechenkern::auswertung::Tabelle t{kopf};
    std::size_t n = 0;
    for (const auto& s : spalten_) n = std::max(n, s.size());
    for (std::size_t i = 0; i < n; ++i) {
        V zeile;
        for (const auto& s : spalten_) zeile.push_back(i < s.size() ? s[i] : "");
        t.push_back(zeile);
    }
    return t;
}

}  // namespace rechnungshilfen
