// The list of subject databases searched by hand.
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string_view>

namespace rechenkern::arten {

// The list entry of this name (surrounding white space ignored, ASCII letters
// compared without case); none when the list has no such database.
std::optional<Fachdatenbank> fachdatenbank_namens(std::string_view name);

// The database finder's address, without a closing "/".
std::string_view finderadresse();

}  // namespace rechenkern::arten
