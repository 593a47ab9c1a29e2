// The kernel's one UTF-8 reader: walking a text character by character,
// writing characters, checking and repairing a text.
//
// Ill-formed UTF-8 never stops a walk. Two repairs exist because two kinds of
// callers need them: `lies`/`davor` read every ill-formed byte as one U+FFFD
// of length 1 (the sheet text, whose byte offsets map one to one onto UTF-16
// positions), `naechstes`/`vorheriges` read each maximal ill-formed subpart as
// one U+FFFD, the way ICU and the WHATWG decoder repair a text (the readers of
// reference entries and imported files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::text {

inline constexpr char32_t ersatzzeichen = U'\uFFFD';

// The object replacement character that stands for a citation in a sheet.
inline constexpr char32_t objekt = U'\uFFFC';
inline constexpr std::string_view objekt_utf8 = "\xEF\xBF\xBC";

// One decoded character and the number of bytes it occupies.
struct Zeichen {
    char32_t wert;
    std::size_t laenge;
};

// The character at `stelle`; an ill-formed byte is U+FFFD of length 1.
Zeichen lies(std::string_view text, std::size_t stelle);
// The character that ends right before `stelle` (a character start), read
// the way `lies` reads; an ill-formed byte is U+FFFD of length 1.
Zeichen davor(std::string_view text, std::size_t stelle);

// The character at `stelle`, moving `stelle` past it; a maximal ill-formed
// subpart is one U+FFFD.
char32_t naechstes(std::string_view text, std::size_t& stelle);
// The character that ends at `stelle`, moving `stelle` to its start; a
// maximal ill-formed subpart is one U+FFFD.
char32_t vorheriges(std::string_view text, std::size_t& stelle);

// One character of a text with the byte range it occupies.
struct Zeichenstelle {
    char32_t wert;
    std::size_t von;
    std::size_t bis;
};
// The characters of a text in order, read as `naechstes` reads them.
std::vector<Zeichenstelle> zeichen_von(std::string_view text);
// The number of characters, counted as `naechstes` reads them.
std::size_t zeichenzahl(std::string_view text);

// Where the byte at `versatz` stands, as a message names a place in a text:
// the line counts line feeds from 1, the column counts characters (UTF-8
// sequence starts) from 1 up to and including the one at `versatz`. An offset
// past the end counts as the end.
struct Textort {
    std::size_t zeile;
    std::size_t spalte;
};
Textort ort_von(std::string_view text, std::size_t versatz);

// The byte length a sequence announces by its first byte (1 for ASCII and
// for a stray continuation byte); it does not check the sequence.
inline std::size_t folgenlaenge(unsigned char anfang) {
    return anfang < 0x80 ? 1 : anfang >= 0xF0 ? 4 : anfang >= 0xE0 ? 3 : 2;
}

// Appends a character; a surrogate or a value past U+10FFFF appends U+FFFD.
void haenge_an(std::string& ziel, char32_t zeichen);

// Whether the whole text is well-formed UTF-8.
bool gueltig(std::string_view text);
// The text with every maximal ill-formed subpart replaced by U+FFFD.
std::string repariert(std::string_view text);

}  // namespace rechenkern::text
