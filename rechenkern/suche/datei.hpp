// The text of a stored search strategy, in format 1 (years, German and
// English, systematic reviews) whenever that format holds the limits, and in
// format 2 otherwise. The writer's bytes are stable: the core compares them to
// tell whether a strategy changed.
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::suche {

bool passt_in_format_1(const Eingrenzung& eingrenzung);
std::string als_json(const Suchstrategie& strategie);
// None when the text is no strategy of format 1 or 2.
std::optional<Suchstrategie> aus_json(std::string_view text);

}  // namespace rechenkern::suche
