// The entry as the source module stores it: CSL members cleaned the way the
// bibliography needs them.
#pragma once

#include "eintrag/eintrag.hpp"

#include <optional>
#include <string_view>

namespace rechenkern::quelle {

using eintrag::Json;

// The entry as it is stored: CSL members cleaned, "journal-article" as
// "article-journal", the abstract as plain text, "id" set; own members as
// they were.
Json normalisiere(const Json& eintrag, std::string_view id);

// Cleans the value of one member the way the bibliography needs it; nothing
// when the member is to be left out.
std::optional<Json> bereinige(const Json& wert);

}  // namespace rechenkern::quelle
