// The way between UTF-8 byte offsets (inside the kernel) and UTF-16 code
// units (across the boundary, where the core's strings index by them). Texts
// are read as `lies` reads them: an ill-formed byte is one U+FFFD, one unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::text {

// UTF-16 code units of one character.
inline std::uint32_t einheiten(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// UTF-16 code units of a UTF-8 text, and of a text of code points.
std::size_t utf16_laenge(std::string_view text);
std::size_t utf16_laenge(std::u32string_view text);

// For every byte offset and the end: the UTF-16 offset of the start of the
// character that byte belongs to.
std::vector<std::uint32_t> utf16_tafel(std::string_view text);

// The byte offset of a UTF-16 position: the start of the first character
// whose UTF-16 end lies beyond it; the text length at or past the end. A
// position inside a surrogate pair thus falls on that character's start.
std::size_t byte_stelle(std::string_view text, std::uint32_t stelle);

// Snaps a byte offset back onto the start of the character it lies in.
std::size_t zeichenanfang(std::string_view text, std::size_t stelle);

// Whole texts converted; an ill-formed UTF-8 byte and a lone surrogate each
// become U+FFFD.
std::u16string nach_utf16(std::string_view utf8);
std::u16string nach_utf16(std::u32string_view skalare);
std::string nach_utf8(std::u16string_view utf16);
std::u32string nach_utf32(std::u16string_view utf16);

}  // namespace rechenkern::text
