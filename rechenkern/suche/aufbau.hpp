// The structures a search can follow and their default block names.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace rechenkern::suche {

struct Vorlage {
    std::string_view kennung;
    std::string_view titel;
    std::vector<std::string_view> bloecke;
};

// In the order of the structure menu; "frei" comes last.
std::span<const Vorlage> vorlagen();
// The structure with exactly this key, or none.
const Vorlage* vorlage_genau(std::string_view kennung);
// The structure with this key; every unknown key is "frei".
const Vorlage& vorlage_fuer(std::string_view kennung);

}  // namespace rechenkern::suche
