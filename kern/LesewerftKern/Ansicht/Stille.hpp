// Quiet mode: while the user types, the window's bars are hidden; moving the
// pointer far enough, or to the top edge, brings them back.
#pragma once

#include <cstdint>

namespace LesewerftKern {

struct Stille {
    static constexpr int tasten = 3;      // key presses that start quiet mode
    static constexpr double weg = 6;      // points of pointer movement that end it
    static constexpr double oben = 52;    // distance from the top edge that ends it

    bool still = false;
    std::int64_t gezaehlt = 0;
    double bewegt = 0;

    // A key press; true when the bars are to be hidden now.
    bool taste();
    // A pointer movement; `vonOben`: the pointer's distance below the
    // window's top edge. True when the bars are to be shown again.
    bool zeiger(double dx, double dy, double vonOben);
    // Ends quiet mode; true when it was on.
    bool wecke();
};

}  // namespace LesewerftKern
