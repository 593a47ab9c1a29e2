// The limits of a search in words, long and short, and German digit groups.
#pragma once

#include "kern_typen.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::suche {

// One phrase per kind of limit, in a fixed order; `kurz` shrinks longer
// lists to their number.
std::vector<std::string> in_worten(const Eingrenzung& eingrenzung, bool kurz);

// "." between groups of three digits: 1234567 is "1.234.567".
std::string tausender(std::uint64_t zahl);

// The entries of a free field as typed: split at commas, white space folded,
// empty entries left out.
std::vector<std::string> freie_eintraege(std::string_view text);

}  // namespace rechenkern::suche
