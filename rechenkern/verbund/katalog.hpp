// The catalogue of literature databases the system knows, in the order the
// application shows them, and the small text pieces every part of the
// federated search shares.
#pragma once

#include "kern_typen.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verbund {

// One catalogue row as constant data.
struct Db {
    std::string_view kennung;
    std::string_view name;
    std::string_view kurz;
    Datenbankgruppe gruppe;
    std::string_view abdeckung;
    std::string_view eingrenzungen;  // comma-separated
    std::string_view pflichtzeile;
    std::uint32_t abstand_ms;
    std::uint32_t seitengroesse;
    std::uint32_t hoechstens;
    bool abstracts;
    bool freie_volltexte;
    bool schlagwoerter;
    bool boolesch;
    bool feldsuche;
    bool eigener_schluessel;
};

// The trial registry names itself by its web domain.
inline constexpr std::string_view REGISTER = "ClinicalTrials.gov";

std::span<const Db> katalog();
// The row with exactly this key; none for every other text.
const Db* db(std::string_view kennung);
// Position 0 to 13 in the catalogue; 14 for a key it does not know.
std::uint32_t stelle(std::string_view kennung);
// The row's name, or the key itself.
std::string anzeigename(std::string_view kennung);
// The row's short name, or the key itself.
std::string kurzname(std::string_view kennung);
// The row when the application may query it itself; otherwise raises
// ZitierFehler::UngueltigeSuche with the sentence for the key.
const Db& abrufbar(std::string_view kennung);
// The smaller of the row's limit and the hit limit of a search.
std::uint32_t grenze(const Db& zeile);

// "a", "a und b", "a, b und c"; empty for no text.
std::string aufzaehlung(const std::vector<std::string>& teile);
// None for no text, one text as it is, several as "(a{joiner}b)".
std::optional<std::string> klammer(const std::vector<std::string>& teile, std::string_view joiner);

Datenbankangabe angabe(const Db& zeile);

}  // namespace rechenkern::verbund
