// Counting one line the way writing goals count: words, characters with one
// space between neighbouring words, characters without whitespace.
#pragma once

#include <string_view>

#include "kern_typen.hpp"

namespace rechenkern::ziele {

void zaehle_zeile(std::string_view zeile, Zaehlung& zaehlung);

}  // namespace rechenkern::ziele
