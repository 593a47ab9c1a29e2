// The PubMed query of a strategy and the pieces the other query builders
// reuse: phrases, OR joining, block texts, limit parts, percent-encoding.
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::suche {

// A term as a quoted phrase with its field tag; refuses a term PubMed
// would read differently than stored.
std::string phrase(const Suchbegriff& begriff);

// None for no part, one part as it is, several as "(a OR b)".
std::optional<std::string> oder(const std::vector<std::string>& teile);
// Parentheses whenever the joined text holds " OR ", even for one part.
std::optional<std::string> oder_flach(const std::vector<std::string>& teile);

// The switched-on terms of a block joined with OR; none without one.
std::optional<std::string> block_string(const Suchblock& block);

// The comma-separated entries of a free field, each checked and tagged.
std::vector<std::string> eintraege(std::string_view text, std::string_view label, std::string_view tag);

// The terms under "Nicht enthalten" that are switched on.
std::vector<const Suchbegriff*> ohne_aktiv(const Eingrenzung& eingrenzung);

// The PubMed parts of the limits, in query order.
std::vector<std::string> eingrenzung_teile(const Eingrenzung& eingrenzung);

// The whole query as lines: the first part, then "AND part" or "NOT ...".
std::vector<std::string> suchzeilen(const Suchstrategie& strategie);

// Parts joined for a test-article query: "AND" between parts, a NOT part
// after a space (after "all[sb]" when it comes first).
std::string verbunden(const std::vector<std::string>& teile);

// Percent-encoding of every UTF-8 byte outside the unreserved characters
// and the ASCII characters in `erlaubt`.
std::string kodiere(std::string_view text, std::string_view erlaubt);

}  // namespace rechenkern::suche
