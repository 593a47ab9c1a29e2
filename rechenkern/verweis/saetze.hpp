// The sentences of a reference, the bare title without its bracketed
// additions, and the remainder after the persons and the year.
#pragma once

#include "verweis/teile.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verweis {

std::vector<std::string> saetze(std::string_view text);
std::string titelzusaetze(std::string_view titel, Teile& teile);
Teile rest(std::string_view text, std::string_view stil);

}  // namespace rechenkern::verweis
