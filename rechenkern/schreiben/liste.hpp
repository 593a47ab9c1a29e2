// What the RIS and BibTeX writers read of the entries they export: the list
// itself, names, the year, date parts and the paragraphs of the abstract.
#pragma once

#include "eintrag/eintrag.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::schreiben {

using eintrag::Json;

// A JSON array of objects, in array order; anything else raises
// ZitierFehler::UngueltigeQuellen with the reader's description.
std::vector<Json> lies_liste(std::string_view text);

struct Person {
    std::string familie;   // with its particle in front
    std::string vorname;   // empty for a body
};

// The usable persons of a name array: a family name, else a literal.
std::vector<Person> personen(const Json& eintrag, std::string_view member);

// The year of `issued` as text: first date part, else raw, else literal.
std::string jahr_text(const Json& eintrag);

// Part n (0 year, 1 month, 2 day) of a date member when it is a
// non-negative integer.
std::optional<std::uint64_t> datumsteil(const Json& eintrag, std::string_view member, std::size_t n);

// The paragraphs of the abstract, each on one line.
std::vector<std::string> absaetze(const Json& eintrag);

// Zero-padded decimal of at least `stellen` digits.
std::string mit_nullen(std::uint64_t zahl, std::size_t stellen);

}  // namespace rechenkern::schreiben
