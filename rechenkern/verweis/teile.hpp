// The parts of one reference-list entry as the readers collect them, and the
// text notions every reader shares: words, letters, capitals and digits.
#pragma once

#include "eintrag/eintrag.hpp"
#include "text/teile.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::verweis {

using eintrag::Json;

// The seven style names.
inline constexpr std::string_view NATURE = "nature";
inline constexpr std::string_view IEEE = "ieee";
inline constexpr std::string_view VANCOUVER = "vancouver";
inline constexpr std::string_view APA = "apa";
inline constexpr std::string_view HARVARD = "harvard";
inline constexpr std::string_view DIN = "din";
inline constexpr std::string_view FREI = "frei";

struct Teile {
    std::vector<Json> autoren;
    std::vector<Json> herausgeber;
    std::string titel;
    std::string quelltitel;
    std::string band;
    std::string heft;
    std::string seitenbereich;
    std::string nummer;
    std::string ausgabe;
    std::string verlag;
    std::string verlagsort;
    std::string gattung;
    std::optional<Json> erschienen;
    bool im_sammelwerk = false;
    bool in_zeitschrift = false;
    bool ist_webseite = false;
};

// A person list and whether it names editors.
using Personen = std::pair<std::vector<Json>, bool>;

// {"date-parts": [[jahr]]}.
Json jahreswert(std::uint32_t jahr);
// {"literal": text}.
Json literal(std::string_view text);
// The list replaces the editors when it names editors, else the authors.
void setze_personen(Teile& teile, Personen personen);

// --- characters ---------------------------------------------------------
// The first and last character of a text (0 for an empty text).
char32_t erstes(std::string_view text);
char32_t letztes(std::string_view text);
// The character that ends right before byte `stelle` (0 at the start).
char32_t zeichen_vor(std::string_view text, std::size_t stelle);

// --- cutting ------------------------------------------------------------
// Pieces at every single space, empty pieces kept.
std::vector<std::string_view> an_leerzeichen(std::string_view text);
// Pieces at every occurrence of `trenner`, empty pieces kept.
std::vector<std::string_view> geteilt(std::string_view text, std::string_view trenner);
using text::verbunden;

// Removes every character of `menge` from the end (or start) as long as one
// stands there.
std::string_view ohne_ende(std::string_view text, std::u32string_view menge);
std::string_view ohne_anfang(std::string_view text, std::u32string_view menge);

bool enthaelt(std::string_view text, std::string_view teil);
// Whether the word is one of the list's.
template <std::size_t N>
bool eines_von(std::string_view wort, const std::array<std::string_view, N>& liste) {
    return std::find(liste.begin(), liste.end(), wort) != liste.end();
}
// The first `n` characters of a text.
std::string_view erste_zeichen(std::string_view text, std::size_t n);
// The text after its first `n` characters.
std::string_view nach_zeichen(std::string_view text, std::size_t n);
bool nur_ascii_ziffern(std::string_view text);
bool hat_ascii_ziffer(std::string_view text);
std::size_t buchstaben_zahl(std::string_view text);

}  // namespace rechenkern::verweis
