#include "Huelle/Pfad.hpp"

#include "LesewerftKern/Projekte/Werkstatt.hpp"

namespace Pfad {

bool ohneErsten(const QString& titel, bool mitAktion, bool mitMenue) {
    if (mitAktion || mitMenue) return false;
    for (LesewerftKern::Werkstatt w : LesewerftKern::Werkstaetten::allCases)
        if (LesewerftKern::Werkstaetten::titel(w) == titel) return true;
    return false;
}

std::vector<Pfadteil> ohneWerkstatt(std::vector<Pfadteil> pfad) {
    if (pfad.empty()) return pfad;
    const Pfadteil& erster = pfad.front();
    if (ohneErsten(erster.titel, bool(erster.aktion), erster.menue.has_value())) pfad.erase(pfad.begin());
    return pfad;
}

}  // namespace Pfad
