// The data tail of a reference-list entry (address, access note, ISBN) and
// the small date and year readers all reference readers share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verweis {

// The host of the public DOI resolver.
inline constexpr std::string_view DOI_HOST = "doi.org";

// Year, month, day: one to three numbers.
using Datumsteile = std::vector<std::uint32_t>;

struct Fundstellen {
    std::string kopf;
    std::optional<std::string> adresse;
    std::optional<Datumsteile> zugriff;
    std::optional<std::string> isbn;
};

Fundstellen fundstellen(std::string_view text);
// A date in a short text; only its first four words count.
std::optional<Datumsteile> datum_aus(std::string_view text);
// Whether a word is a year (1500 to 2100, at most one character after it).
std::optional<std::uint32_t> jahr_wort(std::string_view wort);
// The first run of four ASCII letters and digits that is a year word.
std::optional<std::uint32_t> jahr_suche(std::string_view text);

}  // namespace rechenkern::verweis
