// Fixed tables of kinds for the record sheets, and the kind of a hit.

#include "arten/tabellen.hpp"
#include "arten/trefferart.hpp"
#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"

#include <vector>

namespace rechenkern {

std::vector<Abschlussangabe> hochschulabschluesse() {
    return {
        Abschlussangabe{"bachelor", "Bachelorarbeit"},
        Abschlussangabe{"master", "Masterarbeit"},
        Abschlussangabe{"doktor", "Doktorarbeit"},
    };
}

std::vector<Artangabe> quellenarten() {
    return arten::quellenarten();
}

std::vector<Abschlussangabe> quellenstudienarten() {
    return arten::quellenstudienarten();
}

std::string trefferart(const std::string& eintrag_csl_json) {
    try {
        return arten::trefferart_von(eintrag::lies_objekt(eintrag_csl_json));
    } catch (const ZitierFehler&) {
        // A text that is no entry is counted among the other hits.
        return "sonstiges";
    }
}

}  // namespace rechenkern
