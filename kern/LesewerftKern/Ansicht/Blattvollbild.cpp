#include "LesewerftKern/Ansicht/Blattvollbild.hpp"

namespace LesewerftKern {

Blattvollbild::Tun Blattvollbild::modus(bool an, bool vollbild) {
    if (wechselt) return Tun::nichts;
    if (an && !vollbild) {
        selbst = true;
        wechselt = true;
        return Tun::umschalten;
    }
    if (!an && vollbild && selbst) {
        selbst = false;
        wechselt = true;
        return Tun::umschalten;
    }
    return Tun::nichts;
}

bool Blattvollbild::wechselEndet(bool vollbild, bool modusAn) {
    wechselt = false;
    if (selbst && !vollbild) {
        selbst = false;
        return modusAn;
    }
    return false;
}

}  // namespace LesewerftKern
