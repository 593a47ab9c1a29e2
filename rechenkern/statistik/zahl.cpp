#include "statistik/zahl.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace rechenkern::statistik {

bool englisch(std::string_view sprache) { return sprache.size() >= 2 && sprache.substr(0, 2) == "en"; }

std::string zahl(unsigned stellen, bool null_behalten, std::string_view sprache, double x) {
    // Finished results never hold these; a dash and the infinity sign keep
    // a stray one readable instead of printing digits that mean nothing.
    if (std::isnan(x)) return "–";
    if (std::isinf(x)) return x < 0 ? "−∞" : "∞";
    const double faktor = std::pow(10.0, static_cast<int>(stellen));
    const double skaliert = std::fabs(x) * faktor;
    // Beyond 2^53 every double is whole at this scale, and the product may
    // even overflow: then the value needs no rounding at all.
    const double r = skaliert >= 9007199254740992.0 ? std::fabs(x) : std::trunc(skaliert + 0.49999999999999994) / faktor;
    char puffer[400];
    const auto ende = std::to_chars(puffer, puffer + sizeof puffer, r, std::chars_format::fixed, static_cast<int>(stellen));
    std::string text(puffer, ende.ptr);
    if (!null_behalten && text.size() >= 2 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
    if (!englisch(sprache))
        for (char& c : text)
            if (c == '.') c = ',';
    if (x < 0 && r != 0) text.insert(0, "−");
    return text;
}

std::string p_wert(double p, std::string_view sprache) {
    if (p < 0.001) return "p < " + zahl(3, false, sprache, 0.001);
    if (p > 0.999) return "p > " + zahl(3, false, sprache, 0.999);
    if (p >= 0.0495 && p < 0.05) return "p = " + zahl(4, false, sprache, std::floor(p * 10000) / 10000);
    return "p = " + zahl(3, false, sprache, p);
}

}  // namespace rechenkern::statistik
