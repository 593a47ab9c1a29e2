// The display record of a source and the small readers it is built from,
// which other modules share.
#pragma once

#include "kern_typen.hpp"
#include "quelle/eintrag.hpp"

#include <optional>
#include <string>

namespace rechenkern::quelle {

// The display name of one CSL name: family (with its non-dropping particle)
// or literal; nothing for a name without either.
std::optional<std::string> anzeigename(const Json& name);

// The year of an entry as ASCII digits; never a placeholder.
std::optional<std::string> jahr(const Json& eintrag);

// The German short name of the entry's source type.
std::string artname(const Json& eintrag);

// The display record of an entry read as a JSON object; never fails.
Anzeige anzeige_von(const Json& eintrag);

}  // namespace rechenkern::quelle
