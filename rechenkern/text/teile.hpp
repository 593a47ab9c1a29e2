// Trimming, splitting and joining at Unicode White_Space, and other small
// byte-level text operations the modules share.
#pragma once

#include <cstddef>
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

// The pieces from `von` up to (not including) `bis` joined with `trenner`;
// `bis` past the end stops at the end, and `von` at or after `bis` gives
// the empty text.
std::string verbunden(const std::vector<std::string_view>& teile, std::string_view trenner, std::size_t von = 0,
                      std::size_t bis = static_cast<std::size_t>(-1));
std::string verbunden(const std::vector<std::string>& teile, std::string_view trenner, std::size_t von = 0,
                      std::size_t bis = static_cast<std::size_t>(-1));

// Every occurrence of `alt` in `t` replaced by `neu`, left to right.
std::string ersetzt(std::string_view t, std::string_view alt, std::string_view neu);

}  // namespace rechenkern::text
