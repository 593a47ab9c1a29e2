// The vocabulary of limits: languages, study types, countries and age groups,
// each entry with its German name, help, PubMed text and OpenAlex value.
#pragma once

#include "kern_typen.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::suche {

struct Wahl {
    std::string_view kennung;
    std::string_view name;
    std::string_view zusatz;    // shown before the PubMed text in the help
    std::string_view pubmed;
    std::string_view openalex;  // empty where OpenAlex cannot limit by it
};

std::span<const Wahl> SPRACHEN();
std::span<const Wahl> STUDIENTYPEN();
std::span<const Wahl> LAENDER();
std::span<const Wahl> ALTER();

// The language key that admits every language outside the unticked ones.
inline constexpr std::string_view andere_sprachen = "andere";

// The table's entries, in table order, named by at least one of the keys.
std::vector<const Wahl*> gewaehlt(std::span<const Wahl> tabelle, const std::vector<std::string>& kennungen);

struct Sprachwahl {
    std::vector<const Wahl*> gewaehlt;
    std::vector<const Wahl*> ausgeschlossen;
};
// "andere" turns the ticked languages into the exclusion of the unticked ones.
Sprachwahl sprachwahl(const Eingrenzung& eingrenzung);

}  // namespace rechenkern::suche
