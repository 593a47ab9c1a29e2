// An entry of a reference list as one clean line: lines joined across
// hyphenation and broken addresses, normalised, without bullet and number.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern::verweis {

std::string zeilen_verbunden(std::string_view text);
std::string saubere_zeile(std::string_view text);

}  // namespace rechenkern::verweis
