// Figures in results: a fixed number of decimals rounded half away from zero,
// decimal comma in German and point in English, no thousands separators, the
// minus sign U+2212; and the three forms of a p-value.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern::statistik {

// A language code of at least two bytes that begins with "en" means English.
bool englisch(std::string_view sprache);

std::string zahl(unsigned stellen, bool null_behalten, std::string_view sprache, double x);
// "p < ,001", "p = ,034", "p = ,0499", "p > ,999" (points in English).
std::string p_wert(double p, std::string_view sprache);

}  // namespace rechenkern::statistik
