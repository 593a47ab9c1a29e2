// Literature tables of the overview page.

#include "kern_typen.hpp"

#include <cstdint>
#include <limits>

namespace rechenkern {

namespace {

std::uint32_t summe(std::uint32_t a, std::uint32_t b) {
    constexpr std::uint32_t hoechstens = std::numeric_limits<std::uint32_t>::max();
    return b > hoechstens - a ? hoechstens : a + b;
}

}  // namespace

Recherchestand stand_der_recherche(std::uint32_t quellen, std::uint32_t nicht_uebernommen,
                                   std::uint32_t zusammengefuehrt, std::uint32_t eingeschlossen,
                                   std::uint32_t ausgeschlossen) {
    Recherchestand stand{};
    stand.dubletten_entfernt = summe(nicht_uebernommen, zusammengefuehrt);
    stand.gefunden = summe(quellen, stand.dubletten_entfernt);
    stand.ohne_dubletten = quellen;
    stand.gesichtet = summe(eingeschlossen, ausgeschlossen);
    stand.eingeschlossen = eingeschlossen;
    return stand;
}

}  // namespace rechenkern
