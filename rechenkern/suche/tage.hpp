// Days of a limit: stored as "JJJJ-MM-TT", typed as "TT.MM.JJJJ".
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::suche {

// Ten bytes with digits and "-" in their places; no calendar check.
bool tagform(std::string_view tag);
// The day form, a year from 1800 to 2100 and a day the calendar has.
bool tag_gueltig(std::string_view tag);
// "TT.MM.JJJJ" of a text of the day form; none otherwise.
std::optional<std::string> tag_de(std::string_view tag);

struct Tage {
    std::optional<std::string> von;
    std::optional<std::string> bis;
};
// The day range of a limit, the years standing in for a missing day; none
// when no day is set. Refuses an invalid day and a range that runs backwards.
std::optional<Tage> tage(const Eingrenzung& eingrenzung);

}  // namespace rechenkern::suche
