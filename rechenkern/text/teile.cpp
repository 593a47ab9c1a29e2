#include "text/teile.hpp"

#include "text/klassen.hpp"
#include "text/utf8.hpp"

#include <algorithm>

namespace rechenkern::text {

std::string_view vorne_getrimmt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const Zeichen z = lies(text, i);
        if (!leerraum(z.wert)) break;
        i += z.laenge;
    }
    return text.substr(i);
}

std::string_view hinten_getrimmt(std::string_view text) {
    std::size_t e = text.size();
    while (e > 0) {
        const Zeichen z = davor(text, e);
        if (!leerraum(z.wert)) break;
        e -= z.laenge;
    }
    return text.substr(0, e);
}

std::string_view getrimmt(std::string_view text) { return hinten_getrimmt(vorne_getrimmt(text)); }

bool leer(std::string_view text) { return vorne_getrimmt(text).empty(); }

std::vector<std::string_view> woerter(std::string_view text) {
    std::vector<std::string_view> woerter;
    std::size_t i = 0;
    std::size_t anfang = std::string_view::npos;
    while (i < text.size()) {
        const std::size_t von = i;
        const char32_t c = naechstes(text, i);
        if (leerraum(c)) {
            if (anfang != std::string_view::npos) {
                woerter.push_back(text.substr(anfang, von - anfang));
                anfang = std::string_view::npos;
            }
        } else if (anfang == std::string_view::npos) {
            anfang = von;
        }
    }
    if (anfang != std::string_view::npos) woerter.push_back(text.substr(anfang));
    return woerter;
}

std::string zusammengezogen(std::string_view text) {
    std::string aus;
    for (const auto wort : woerter(text)) {
        if (!aus.empty()) aus.push_back(' ');
        aus.append(wort);
    }
    return aus;
}

std::vector<std::string_view> seitenstuecke(std::string_view text) {
    std::vector<std::string_view> stuecke;
    std::size_t anfang = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t stelle = i;
        const char32_t c = naechstes(text, i);
        if (c == U'-' || c == U'\u2013' || c == U'\u2014') {
            stuecke.push_back(getrimmt(text.substr(anfang, stelle - anfang)));
            anfang = i;
        }
    }
    stuecke.push_back(getrimmt(text.substr(anfang)));
    return stuecke;
}

bool beginnt_mit(std::string_view text, std::string_view anfang) { return text.starts_with(anfang); }

bool endet_mit(std::string_view text, std::string_view ende) { return text.ends_with(ende); }

namespace {

template <class T>
std::string verbinde(const std::vector<T>& teile, std::string_view trenner, std::size_t von, std::size_t bis) {
    std::string aus;
    bis = std::min(bis, teile.size());
    for (std::size_t i = von; i < bis; ++i) {
        if (i > von) aus.append(trenner);
        aus.append(teile[i]);
    }
    return aus;
}

}  // namespace

std::string verbunden(const std::vector<std::string_view>& teile, std::string_view trenner, std::size_t von,
                      std::size_t bis) {
    return verbinde(teile, trenner, von, bis);
}

std::string verbunden(const std::vector<std::string>& teile, std::string_view trenner, std::size_t von,
                      std::size_t bis) {
    return verbinde(teile, trenner, von, bis);
}

std::string ersetzt(std::string_view t, std::string_view alt, std::string_view neu) {
    std::string aus;
    std::size_t anfang = 0;
    for (std::size_t i = t.find(alt); i != std::string_view::npos; i = t.find(alt, anfang)) {
        aus.append(t.substr(anfang, i - anfang)).append(neu);
        anfang = i + alt.size();
    }
    return aus.append(t.substr(anfang));
}

}  // namespace rechenkern::text
