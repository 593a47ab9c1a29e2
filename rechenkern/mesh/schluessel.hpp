// The folded key of the MeSH tables and the cleaning of element texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rechenkern::mesh {

// Lower case, marks dropped, "ß" as "ss", white space made single blanks:
// the key under which a term is filed and looked up. Never fails; invalid
// UTF-8 counts as U+FFFD.
std::string mesh_schluessel(std::string_view text);

// One element text as a table field: control characters as blanks, white
// space made single blanks, the ends trimmed, in Unicode Normalization Form C.
std::string feld(std::string_view text);

// The text split at Unicode white space and joined by single blanks, in
// Normalization Form C (the user's own text, shown back unfolded).
std::string gezeigt(std::string_view text);

// Whether the bytes are well-formed UTF-8.
bool gueltiges_utf8(std::string_view bytes);

// The number of Unicode scalar values of valid UTF-8.
std::size_t zeichenzahl(std::string_view utf8);

}  // namespace rechenkern::mesh
