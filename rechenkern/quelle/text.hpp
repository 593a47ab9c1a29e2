// Unicode rules on UTF-8 text shared by the reference code: normalisation,
// full case mapping, trimming and the character properties the readers test.
// Ill-formed UTF-8 never stops a reader: such a byte counts as a character
// that is neither white space, letter nor digit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::quelle {

// One character of a UTF-8 text with the byte range it occupies.
struct Zeichen {
    char32_t wert;
    std::size_t von;
    std::size_t bis;
};

// The characters of a text in order; an ill-formed byte becomes U+FFFD.
std::vector<Zeichen> zeichen_von(std::string_view text);
// Decodes the character at `stelle` and moves `stelle` past it.
char32_t naechstes(std::string_view text, std::size_t& stelle);
void haenge_an(std::string& ziel, char32_t zeichen);

bool ist_leerraum(char32_t c);      // White_Space
bool ist_alphabetisch(char32_t c);  // Alphabetic
bool ist_numerisch(char32_t c);     // Numeric (any numeric type)
bool ist_klein(char32_t c);         // Lowercase
bool ist_ascii_ziffer(char32_t c);

// Trims White_Space at both ends (or only at the start or end).
std::string_view trimme(std::string_view text);
std::string_view trimme_anfang(std::string_view text);
std::string_view trimme_ende(std::string_view text);
bool ist_leer(std::string_view text);  // empty after trimming
// The pieces of a page range split at hyphens, en and em dashes, each trimmed.
std::vector<std::string_view> seitenstuecke(std::string_view text);

// Full Unicode case mapping in the root locale.
std::string klein(std::string_view text);
std::string gross(std::string_view text);
// ASCII-only lower case, for comparisons the rules define on ASCII.
std::string ascii_klein(std::string_view text);

// Unicode Normalization Form C.
std::string nfc(std::string_view text);

// Splits at runs of White_Space, drops empty pieces and joins with one space.
std::string zusammengezogen(std::string_view text);
// The pieces between runs of White_Space.
std::vector<std::string_view> woerter_zwischen_leerraum(std::string_view text);

std::size_t zeichenzahl(std::string_view text);
bool beginnt_mit(std::string_view text, std::string_view anfang);
bool endet_mit(std::string_view text, std::string_view ende);

}  // namespace rechenkern::quelle
