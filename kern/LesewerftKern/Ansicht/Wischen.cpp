#include "LesewerftKern/Ansicht/Wischen.hpp"

#include <cmath>

namespace LesewerftKern {

std::pair<bool, bool> seitenleisten(bool wegweiser, bool beiblatt, Wischrichtung nach) {
    if (nach == Wischrichtung::rechts) return {wegweiser || beiblatt, true};
    return {false, wegweiser && beiblatt};
}

std::optional<Wischrichtung> Wischerkennung::nimm(Phase phase, double ddx, double ddy, bool rollt) {
    switch (phase) {
    case Phase::beginn:
        dx = 0;
        dy = 0;
        vorbei = false;
        break;
    case Phase::weiter:
        if (vorbei) return std::nullopt;
        break;
    case Phase::ende: vorbei = true; return std::nullopt;
    }
    // A gesture that starts sideways over a view that can still scroll that
    // way belongs to the view.
    if (ddx != 0 && dx == 0 && rollt) {
        vorbei = true;
        return std::nullopt;
    }
    dx += ddx;
    dy += ddy;
    if (std::fabs(dx) >= schwelle && std::fabs(dx) > 2.5 * std::fabs(dy)) {
        vorbei = true;
        return dx >= 0 ? Wischrichtung::rechts : Wischrichtung::links;
    }
    return std::nullopt;
}

bool Wischsperre::schritt(double jetzt) {
    if (jetzt < frei) return false;
    frei = jetzt + ruhe;
    return true;
}

}  // namespace LesewerftKern
