// The normal form of a search term and its check.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern::suche {

// White space runs folded to one space, the ends trimmed, then NFC.
std::string normalform(std::string_view text);

struct Begriffspruefung {
    std::string normal;
    const char* fehler = nullptr;  // the refusal sentence, or none
};
// The check behind `pruefe_begriff`, without throwing.
Begriffspruefung pruefe(std::string_view text);

// Letters and digits in the Unicode sense (Alphabetic or Numeric).
bool wortzeichen(char32_t c);

}  // namespace rechenkern::suche
