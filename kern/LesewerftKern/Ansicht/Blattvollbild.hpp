// The full-screen sheet mode: it takes the window into full screen when it
// is switched on and out again only when it put the window there itself.
#pragma once

namespace LesewerftKern {

struct Blattvollbild {
    enum class Tun { nichts, umschalten };

    bool selbst = false;    // the window is in full screen because the mode put it there
    bool wechselt = false;  // a full-screen transition is under way

    // The mode was switched; `vollbild`: the window's current state.
    Tun modus(bool an, bool vollbild);
    // The window announced a transition.
    void wechselBeginnt() { wechselt = true; }
    // A transition ended: true when the mode must be switched off because the
    // user left the full screen that the mode had entered.
    bool wechselEndet(bool vollbild, bool modusAn);
};

}  // namespace LesewerftKern
