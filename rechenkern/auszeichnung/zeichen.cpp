#include "auszeichnung/zeichen.hpp"

#include <unicode/uchar.h>

namespace rechenkern::zeichen {

Zeichen lies(std::string_view text, std::size_t stelle) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = b(stelle);
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    char32_t wert = 0;
    char32_t kleinster = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, wert = c & 0x1F, kleinster = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, wert = c & 0x0F, kleinster = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, wert = c & 0x07, kleinster = 0x10000;
    } else {
        return {U'\uFFFD', 1};
    }
    if (stelle + n > text.size()) return {U'\uFFFD', 1};
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(stelle + i) & 0xC0) != 0x80) return {U'\uFFFD', 1};
        wert = (wert << 6) | (b(stelle + i) & 0x3F);
    }
    if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return {U'\uFFFD', 1};
    return {wert, n};
}

Zeichen davor(std::string_view text, std::size_t stelle) {
    // Step back over at most three continuation bytes and accept the
    // candidate only when it decodes to exactly the bytes up to `stelle`.
    for (std::size_t n = 1; n <= 4 && n <= stelle; ++n) {
        const unsigned char c = static_cast<unsigned char>(text[stelle - n]);
        if ((c & 0xC0) == 0x80 && n < 4) continue;
        const Zeichen z = lies(text, stelle - n);
        if (z.laenge == n) return z;
        break;
    }
    return {U'\uFFFD', 1};
}

bool leerraum(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }

bool buchstabe(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }

bool buchstabe_oder_ziffer(char32_t c) {
    return buchstabe(c) ||
           u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool kleinbuchstabe(char32_t c) { return u_isULowercase(static_cast<UChar32>(c)); }
bool grossbuchstabe(char32_t c) { return u_isUUppercase(static_cast<UChar32>(c)); }

std::uint32_t einheiten(char32_t c) { return c >= 0x10000 ? 2 : 1; }

std::uint32_t utf16(std::string_view text) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Zeichen z = lies(text, i);
        n += einheiten(z.wert);
        i += z.laenge;
    }
    return n;
}

std::vector<std::uint32_t> utf16_tafel(std::string_view text) {
    std::vector<std::uint32_t> tafel(text.size() + 1);
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Zeichen z = lies(text, i);
        for (std::size_t k = 0; k < z.laenge; ++k) tafel[i + k] = n;
        n += einheiten(z.wert);
        i += z.laenge;
    }
    tafel[text.size()] = n;
    return tafel;
}

std::size_t byte_stelle(std::string_view text, std::uint32_t stelle) {
    std::uint64_t ende = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Zeichen z = lies(text, i);
        ende += einheiten(z.wert);
        if (ende > stelle) return i;
        i += z.laenge;
    }
    return text.size();
}

std::size_t zeichenanfang(std::string_view text, std::size_t stelle) {
    if (stelle >= text.size()) return text.size();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = lies(text, i).laenge;
        if (i + n > stelle) return i;
        i += n;
    }
    return text.size();
}

void haenge_an(std::string& ziel, char32_t c) {
    if (c < 0x80) {
        ziel += static_cast<char>(c);
    } else if (c < 0x800) {
        ziel += static_cast<char>(0xC0 | (c >> 6));
        ziel += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        ziel += static_cast<char>(0xE0 | (c >> 12));
        ziel += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        ziel += static_cast<char>(0xF0 | (c >> 18));
        ziel += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        ziel += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (c & 0x3F));
    }
}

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

}  // namespace rechenkern::zeichen
