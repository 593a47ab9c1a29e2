// Look-ups in the MeSH tables that other kernel modules use.
#pragma once

#include "kern_typen.hpp"
#include "mesh/tabelle.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::mesh {

// Keys longer than this many characters are never looked up.
inline constexpr std::size_t laengster_schluessel = 200;

struct Begriff {
    std::string schluessel;
    std::string kennung;
    std::uint8_t rang = 0;
    std::string text;
};

struct Begriffsicht {
    std::string_view schluessel;
    std::string_view kennung;
    std::uint8_t rang = 0;
    std::string_view text;
};
std::optional<Begriffsicht> begriff_sicht(std::string_view zeile);

// A line of begriffe.tsv: four fields of valid UTF-8 with a rank below 3.
std::optional<Begriff> begriff(std::string_view zeile);

// The descriptor `kennung` of deskriptoren.tsv as a hit.
std::optional<Meshtreffer> als_treffer(Tabelle& deskriptoren, const std::string& kennung, const std::string& gefunden_als);

// The one descriptor whose main name or synonym folds to the key of `text`;
// none when there is none, several, or the text is a known trap.
std::optional<Meshtreffer> mesh_genau(const std::string& ordner, const std::string& text);

}  // namespace rechenkern::mesh
