// The search in the language of one database or search platform: its query
// text, plain-German hints on what it searches differently, and the checks
// the application makes itself on its hits.
#pragma once

#include "kern_typen.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verbund {

// The notation of one database or platform; constant data.
struct Schreibweise {
    // Clause for free full texts: absent, the database cannot restrict; empty,
    // every hit there is free.
    std::optional<std::string_view> frei;
    std::string_view oder;
    std::string_view und;
    std::string_view nicht;  // empty: the database cannot exclude
    std::string (*jahre)(std::optional<int> von, std::optional<int> bis) = nullptr;
    std::string (*sprache)(std::string_view code) = nullptr;
    std::string (*begriff)(const std::string& term) = nullptr;
    bool stern = false;
    bool boolesch = true;
    bool sprache_pruefbar = true;
};

// The notations of the eight catalogue databases translated here, of the
// outside platforms, by key ("ebsco", "ovid", ..., "einfach").
const Schreibweise* schreibweise_db(std::string_view kennung);
const Schreibweise& schreibweise_plattform(std::string_view oberflaeche);

// The words of a term: split at everything but letters, numbers, "'", "*"
// and "-"; pieces without a letter or number are dropped.
std::vector<std::string> kern(std::string_view text);

// The search pattern of a term for the word comparison of the post-filter.
struct Musterwort {
    std::string wort;
    bool praefix = false;
};
using Muster = std::vector<Musterwort>;
Muster muster(std::string_view text);

// The period of the limits in whole years; a day wins over its side's year.
struct Zeitraum {
    std::optional<int> von;
    std::optional<int> bis;
};
Zeitraum zeitraum(const Eingrenzung& eingrenzung);

Verbunduebersetzung uebersetze_mit(std::string_view kennung, const Suchstrategie& strategie,
                                   const Schreibweise& schreibweise);

}  // namespace rechenkern::verbund
