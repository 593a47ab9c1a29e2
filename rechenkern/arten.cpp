// Fixed tables of kinds for the record sheets.

#include "kern_typen.hpp"

#include <vector>

namespace rechenkern {

std::vector<Abschlussangabe> hochschulabschluesse() {
    return {
        Abschlussangabe{"bachelor", "Bachelorarbeit"},
        Abschlussangabe{"master", "Masterarbeit"},
        Abschlussangabe{"doktor", "Doktorarbeit"},
    };
}

}  // namespace rechenkern
