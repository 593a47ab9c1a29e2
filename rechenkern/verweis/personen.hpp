// The person list at the head of a reference: APA, Harvard, DIN and
// Vancouver forms, editor markers, initials, names in capitals, institutions.
#pragma once

#include "verweis/teile.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::verweis {

// The name text without editor marker, "et al.", "u. a." and ellipses, and
// whether an editor marker was cut off.
std::pair<std::string, bool> ohne_zusatz(std::string_view text);
bool initialen(std::string_view text);
bool ist_vorname(std::string_view text);
// "Müller A. B." as one person.
std::optional<Json> nachname_initialen(std::string_view stueck);
Personen apa_personen(std::string_view text);
std::optional<Personen> din_personen(std::string_view text);
// A name written wholly in capitals in normal case; other text unchanged.
std::string aus_versalien(std::string_view text);
std::optional<std::vector<Json>> vancouver_personen(std::string_view text);

// The name object of a person with no particle given apart.
Json person(std::string_view familie, std::string_view vorname);

}  // namespace rechenkern::verweis
