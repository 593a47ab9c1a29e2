// Counting one line of a sheet the way word counts and writing goals count: words, characters with one
// space between neighbouring words, characters without whitespace.
#pragma once

#include <string_view>

#include "kern_typen.hpp"

namespace rechenkern::auszeichnung {

void zaehle_zeile(std::string_view zeile, Zaehlung& zaehlung);

// The same for a line's visible text, in which each citation stands as an object
// character: a citation separates words as a space does.
void zaehle_sichtbar(std::string_view sichtbar, Zaehlung& zaehlung);

}  // namespace rechenkern::auszeichnung
