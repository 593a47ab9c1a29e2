// Two-finger sideways swipes that open and close the window's side panels:
// recognising one direction per gesture, at most one panel change every
// 0.6 seconds, and which panels are open after a swipe.
#pragma once

#include <limits>
#include <optional>
#include <utility>

namespace LesewerftKern {

enum class Wischrichtung { links, rechts };

// Sums the sideways and vertical movement of one gesture and gives at most
// one direction per gesture.
struct Wischerkennung {
    enum class Phase { beginn, weiter, ende };
    static constexpr double schwelle = 80;

    double dx = 0;
    double dy = 0;
    bool vorbei = true;

    // `rollt`: the view under the pointer can itself scroll sideways.
    std::optional<Wischrichtung> nimm(Phase phase, double dx, double dy, bool rollt);
};

// At most one swipe acts within `ruhe` seconds.
struct Wischsperre {
    static constexpr double ruhe = 0.6;
    double frei = -std::numeric_limits<double>::infinity();
    // `jetzt`: the event's time in seconds.
    bool schritt(double jetzt);
};

// The panels after a swipe, as (navigator, side panel): a swipe to the
// right opens one more, a swipe to the left closes one.
std::pair<bool, bool> seitenleisten(bool wegweiser, bool beiblatt, Wischrichtung nach);

}  // namespace LesewerftKern
