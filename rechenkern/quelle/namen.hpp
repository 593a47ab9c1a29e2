// Names, dates and titles of imported records as CSL-JSON values. Every
// importer shares these rules.
#pragma once

#include "quelle/eintrag.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::quelle {

// A person: leading lower-case words of the family name become the
// non-dropping particle, after a particle given apart.
Json person(std::string_view familie, std::string_view vorsatz, std::string_view vorname);
// "Family, Given" as a person; a name without a comma as a body (literal).
Json name(std::string_view text);
// A date of the year alone.
Json datum(std::int64_t jahr);
// The first one to three runs of digits as a date, when the first is a year.
std::optional<Json> datum_aus(std::string_view text);
// The first run of digits when it has exactly four digits.
std::optional<std::int64_t> erste_jahreszahl(std::string_view text);
// A title without its final period and without the brackets PubMed puts
// around a translated title.
std::string titel_ohne_rand(std::string_view text);

}  // namespace rechenkern::quelle
