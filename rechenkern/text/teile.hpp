// Trimming, splitting and joining at Unicode White_Space, and other small
// byte-level text operations the modules share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::text {

// White_Space trimmed at both ends, or only at the start or the end.
std::string_view getrimmt(std::string_view text);
std::string_view vorne_getrimmt(std::string_view text);
std::string_view hinten_getrimmt(std::string_view text);
// Empty after trimming.
bool leer(std::string_view text);

// The pieces between runs of White_Space.
std::vector<std::string_view> woerter(std::string_view text);
// The pieces between runs of White_Space joined with one space.
std::string zusammengezogen(std::string_view text);
// The pieces at hyphens, en and em dashes, each trimmed (a page range's
// first and last page).
std::vector<std::string_view> seitenstuecke(std::string_view text);

bool beginnt_mit(std::string_view text, std::string_view anfang);
bool endet_mit(std::string_view text, std::string_view ende);

// Every occurrence of `alt` in `t` replaced by `neu`, left to right.
std::string ersetzt(std::string_view t, std::string_view alt, std::string_view neu);

}  // namespace rechenkern::text
