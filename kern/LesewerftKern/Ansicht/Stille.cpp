#include "LesewerftKern/Ansicht/Stille.hpp"

#include <cmath>

namespace LesewerftKern {

bool Stille::taste() {
    bewegt = 0;
    if (still) return false;
    ++gezaehlt;
    if (gezaehlt >= tasten) {
        still = true;
        return true;
    }
    return false;
}

bool Stille::zeiger(double dx, double dy, double vonOben) {
    bewegt += std::sqrt(dx * dx + dy * dy);
    if (vonOben < oben || bewegt > weg) return wecke();
    return false;
}

bool Stille::wecke() {
    gezaehlt = 0;
    bewegt = 0;
    if (!still) return false;
    still = false;
    return true;
}

}  // namespace LesewerftKern
