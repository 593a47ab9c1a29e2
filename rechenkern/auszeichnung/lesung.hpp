// The reading of a sheet's line-based Markdown dialect: comments, lines with
// their block markers, emphasis found by the CommonMark parser line by line,
// footnotes and chapter labels. Byte offsets into the sheet text throughout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern_typen.hpp"

namespace rechenkern::auszeichnung {

// The two character classes of Markdown's line grammar both readers use.
inline bool blank(char c) { return c == ' ' || c == '\t'; }
inline bool ziffer(char c) { return c >= '0' && c <= '9'; }


struct Spanne {  // byte range [von, bis)
    std::size_t von = 0;
    std::size_t bis = 0;
    bool operator==(const Spanne&) const = default;
};

// One scanned line: [von, bis) without "\n"; the content starts at `inhalt`.
struct Zk {
    std::size_t von = 0;
    std::size_t inhalt = 0;
    std::size_t bis = 0;
    std::uint8_t stufe = 0;
    Absatzart art = Absatzart::Absatz;
};

// One emphasis node, delimiters included in [von, bis); the content without
// the delimiters of the node and of emphasis nested directly at its edges.
struct Hervorhebung {
    std::size_t breite = 1;
    std::size_t von = 0;
    std::size_t bis = 0;
    std::size_t inhalt_von = 0;
    std::size_t inhalt_bis = 0;
    Bereichsart art = Bereichsart::Kursiv;
};

struct Lesung {
    std::vector<Zk> zeilen;
    std::vector<Spanne> kommentare;
    std::vector<Hervorhebung> spannen;
    std::vector<Spanne> zeichen;  // markup characters
    std::vector<Spanne> fussnoten;
};

struct Vorsatz {
    Absatzart art = Absatzart::Absatz;
    std::uint8_t stufe = 0;
    std::size_t laenge = 0;  // marker with the blanks after it
};

struct Kapitelkennwort {
    std::size_t titel_ende = 0;
    std::size_t ende = 0;
    std::string kennung;
};

// Every "<!--" up to and including the next "-->".
std::vector<Spanne> kommentare(std::string_view text);

// Whether some comment starts before `stelle` and ends after it.
bool in_kommentar(const std::vector<Spanne>& kommentare, std::size_t stelle);

// Every footnote "^[…]" with its closer on the same line, outside comments.
std::vector<Spanne> fussnoten(std::string_view text, const std::vector<Spanne>& kommentare);

std::vector<Zk> zeilen(std::string_view text, const std::vector<Spanne>& kommentare);

// The line of a byte position: the first line whose end is at or after it,
// the last line past the end.
std::size_t zeile_bei(const std::vector<Zk>& zeilen, std::size_t stelle);

Vorsatz vorsatz(std::string_view zeile, bool nach_nummer);

std::optional<Kapitelkennwort> kapitelkennwort(std::string_view text, std::size_t von, std::size_t bis);

Lesung lies(std::string_view text);

// Emphasis spans and the parser's markup characters of the lines; fills
// `spannen` and adds to `zeichen`. Leaves both untouched when the parser fails.
void lies_zeilen_inline(std::string_view text, Lesung& lesung);

// Per byte: 0 visible, 1 markup (dropped), 2 separator (one space per character).
std::vector<std::uint8_t> maske(std::size_t laenge, const Lesung& lesung);

// The visible text of [von, bis); with `objekt_als_leer` each U+FFFC becomes a space.
std::string sichtbar(std::string_view text, const std::vector<std::uint8_t>& maske, std::size_t von,
                     std::size_t bis, bool objekt_als_leer);

// The visible text of every line, as the word and character counts see it.
std::vector<std::string> sichtbare_zeilen(std::string_view text);

// A visible text as displayed: whitespace runs and U+FFFC become one space,
// closing punctuation right after a removed citation closes up.
std::string angezeigt(std::string_view text);

// A text cut to at most `n` characters at a space, without an ellipsis.
std::string gekuerzt(std::string_view text, std::size_t n);

std::size_t leer_vorne(std::string_view text);

}  // namespace rechenkern::auszeichnung
