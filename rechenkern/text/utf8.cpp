#include "text/utf8.hpp"

#include <unicode/utf8.h>

namespace rechenkern::text {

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
        return {ersatzzeichen, 1};
    }
    if (stelle + n > text.size()) return {ersatzzeichen, 1};
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(stelle + i) & 0xC0) != 0x80) return {ersatzzeichen, 1};
        wert = (wert << 6) | (b(stelle + i) & 0x3F);
    }
    if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return {ersatzzeichen, 1};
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
    return {ersatzzeichen, 1};
}

char32_t naechstes(std::string_view text, std::size_t& stelle) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto laenge = static_cast<std::int64_t>(text.size());
    auto i = static_cast<std::int64_t>(stelle);
    UChar32 c;
    U8_NEXT_OR_FFFD(s, i, laenge, c);
    stelle = static_cast<std::size_t>(i);
    return static_cast<char32_t>(c);
}

char32_t vorheriges(std::string_view text, std::size_t& stelle) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(stelle);
    UChar32 c;
    U8_PREV_OR_FFFD(s, 0, i, c);
    stelle = static_cast<std::size_t>(i);
    return static_cast<char32_t>(c);
}

std::vector<Zeichenstelle> zeichen_von(std::string_view text) {
    std::vector<Zeichenstelle> alle;
    alle.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t von = i;
        const char32_t c = naechstes(text, i);
        alle.push_back({c, von, i});
    }
    return alle;
}

std::size_t zeichenzahl(std::string_view text) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        naechstes(text, i);
        ++n;
    }
    return n;
}

void haenge_an(std::string& ziel, char32_t zeichen) {
    std::uint8_t puffer[4];
    std::int32_t n = 0;
    UBool fehler = false;
    U8_APPEND(puffer, n, 4, static_cast<UChar32>(zeichen), fehler);
    if (fehler) {
        ziel.append("\xEF\xBF\xBD");
        return;
    }
    ziel.append(reinterpret_cast<const char*>(puffer), static_cast<std::size_t>(n));
}

bool gueltig(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;   // ASCII is always well-formed
            continue;
        }
        const Zeichen z = lies(text, i);
        // A U+FFFD that is really written there is three bytes long.
        if (z.wert == ersatzzeichen && z.laenge == 1) return false;
        i += z.laenge;
    }
    return true;
}

std::string repariert(std::string_view text) {
    if (gueltig(text)) return std::string(text);
    std::string aus;
    aus.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) haenge_an(aus, naechstes(text, i));
    return aus;
}

Textort ort_von(std::string_view text, std::size_t versatz) {
    const std::size_t bis = versatz < text.size() ? versatz : text.size();
    Textort ort{1, 1};
    for (std::size_t i = 0; i < bis; ++i) {
        if (text[i] == '\n') {
            ++ort.zeile;
            ort.spalte = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++ort.spalte;
        }
    }
    return ort;
}

}  // namespace rechenkern::text
