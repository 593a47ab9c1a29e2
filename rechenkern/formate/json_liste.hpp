// A JSON text read as one value, refused with the reader's own description
// of the first fault; nesting deeper than any reference needs is refused
// before parsing, so that cleaning and writing can never exhaust the stack.
#pragma once

#include "quelle/eintrag.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::formate {

struct Jsonlesung {
    std::optional<quelle::Json> wert;
    std::string fehler;   // when there is no value
};

Jsonlesung lies_json(std::string_view text);

}  // namespace rechenkern::formate
