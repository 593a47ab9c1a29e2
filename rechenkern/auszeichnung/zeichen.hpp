// UTF-8 characters of the sheet text: decoding, the Unicode classes the
// sheet rules ask for, and the way between byte offsets (inside the kernel)
// and UTF-16 code units (across the boundary).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::zeichen {

// One decoded character. A byte that does not start a well-formed sequence
// is read as U+FFFD of length 1, so that every walk makes progress.
struct Zeichen {
    char32_t wert;
    std::size_t laenge;
};

Zeichen lies(std::string_view text, std::size_t stelle);

// The character that ends right before `stelle` (a character start).
Zeichen davor(std::string_view text, std::size_t stelle);

bool leerraum(char32_t c);               // Unicode White_Space
bool buchstabe_oder_ziffer(char32_t c);  // Unicode Alphabetic or Numeric
bool buchstabe(char32_t c);              // Unicode Alphabetic
bool kleinbuchstabe(char32_t c);
bool grossbuchstabe(char32_t c);

// UTF-16 code units of one character and of a whole text.
std::uint32_t einheiten(char32_t c);
std::uint32_t utf16(std::string_view text);

// For every byte offset and the end: the UTF-16 offset of the start of the
// character that byte belongs to.
std::vector<std::uint32_t> utf16_tafel(std::string_view text);

// The byte offset of a UTF-16 position: the start of the first character
// whose UTF-16 end lies beyond it; the text length at or past the end. A
// position inside a surrogate pair thus falls on that character's start.
std::size_t byte_stelle(std::string_view text, std::uint32_t stelle);

// Snaps a byte offset back onto the start of the character it lies in.
std::size_t zeichenanfang(std::string_view text, std::size_t stelle);

void haenge_an(std::string& ziel, char32_t c);

// Unicode White_Space trimmed at both ends or at one.
std::string_view getrimmt(std::string_view text);
std::string_view vorne_getrimmt(std::string_view text);
std::string_view hinten_getrimmt(std::string_view text);

// Counts that stop at the largest 32-bit value instead of wrapping.
inline std::uint32_t plus(std::uint32_t a, std::uint64_t b) {
    const std::uint64_t s = static_cast<std::uint64_t>(a) + b;
    return s > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<std::uint32_t>(s);
}

inline constexpr char32_t objekt = U'\uFFFC';
inline constexpr std::string_view objekt_utf8 = "\xEF\xBF\xBC";

}  // namespace rechenkern::zeichen
