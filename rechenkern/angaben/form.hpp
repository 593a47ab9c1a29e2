// The reference form of a source: reading an entry into its 34 fields, and
// the readers of single members that writing back, checking and merging
// share.
#pragma once

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::formular {

using eintrag::Json;

// The form of an entry read as a JSON object; never fails.
Angaben lies(const Json& eintrag);

// The persons of a name list; elements without a usable name are skipped.
std::vector<Person> personen(const Json& eintrag, std::string_view schluessel);

// The form's year: "25.09.2024", "09.2024", else the year as stored.
std::string erschienen_text(const Json& eintrag);
// The year as stored: the first date part, else "raw", else "literal".
std::string jahr_text(const Json& eintrag);
// A full date as "2024-09-25"; empty unless year, month and day are there.
std::string datum_text(const Json& eintrag, std::string_view schluessel);

// "Meer, Erika; Landesamt für Pflege".
std::string personentext(const std::vector<Person>& personen);

// Two person lists are the same when they match position by position.
bool gleiche_personen(const std::vector<Person>& a, const std::vector<Person>& b);

// The calendar year by the mean Gregorian year since 1970; 1970 for a clock
// that stands before it.
std::uint32_t dieses_jahr(std::chrono::system_clock::time_point jetzt);

}  // namespace rechenkern::formular
