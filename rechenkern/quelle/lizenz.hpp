// Licences of works as OpenAlex reports them ("cc-by", "cc0", ...).
#pragma once

#include "quelle/eintrag.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::quelle {

// The licence as the application shows it: "CC BY-NC-ND", "CC0".
std::string lizenz_name(std::string_view lizenz);

// Records the licence in "_lizenz" and removes the abstract unless the
// licence is an open one.
void mit_offener_lizenz(Json& eintrag, const std::optional<std::string>& lizenz);

}  // namespace rechenkern::quelle
