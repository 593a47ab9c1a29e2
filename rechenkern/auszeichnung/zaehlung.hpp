// Counting one line of a sheet the way word counts and writing goals count: words, characters with one
// space between neighbouring words, characters without whitespace.
#pragma once

#include <string_view>

#include "kern_typen.hpp"

namespace rechenkern::auszeichnung {

void zaehle_zeile(std::string_view zeile, Zaehlung& zaehlung);

}  // namespace rechenkern::auszeichnung
