// Which citation style the head of an entry is written in, and its parts:
// a cascade of readers from the strictest form to free text.
#pragma once

#include "verweis/teile.hpp"

#include <string>
#include <string_view>
#include <utility>

namespace rechenkern::verweis {

std::pair<std::string, Teile> zerlege(std::string_view text);

}  // namespace rechenkern::verweis
