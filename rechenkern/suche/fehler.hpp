// Every refusal of the search module is one whole German sentence that the
// application shows as it is.
#pragma once

#include "kern_typen.hpp"

#include <string>

namespace rechenkern::suche {

inline ZitierFehler ungueltig(std::string satz) {
    return ZitierFehler{ZitierFehler::UngueltigeSuche{std::move(satz)}};
}

}  // namespace rechenkern::suche
