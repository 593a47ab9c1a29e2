#include "text/utf16.hpp"

#include "text/utf8.hpp"

namespace rechenkern::text {

std::size_t utf16_laenge(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++n, ++i;
            continue;
        }
        const Zeichen z = lies(text, i);
        n += einheiten(z.wert);
        i += z.laenge;
    }
    return n;
}

std::size_t utf16_laenge(std::u32string_view text) {
    std::size_t n = 0;
    for (const char32_t c : text) n += einheiten(c);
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

// Both conversions write into a buffer sized for the longest outcome and cut
// it to length once: appending unit by unit costs more than the decoding.
std::u16string nach_utf16(std::string_view utf8) {
    // Never more units than bytes: four bytes make two units, every other
    // sequence or invalid byte one.
    std::u16string u(utf8.size(), u'\0');
    char16_t* z = u.data();
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            *z++ = b;
            ++i;
            continue;
        }
        const Zeichen c = lies(utf8, i);
        if (c.wert >= 0x10000) {
            *z++ = static_cast<char16_t>(0xD800 + ((c.wert - 0x10000) >> 10));
            *z++ = static_cast<char16_t>(0xDC00 + ((c.wert - 0x10000) & 0x3FF));
        } else {
            *z++ = static_cast<char16_t>(c.wert);
        }
        i += c.laenge;
    }
    u.resize(static_cast<std::size_t>(z - u.data()));
    return u;
}

std::u16string nach_utf16(std::u32string_view skalare) {
    std::u16string u;
    u.reserve(skalare.size());
    for (const char32_t c : skalare) {
        if (c > 0xFFFF) {
            u.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            u.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            u.push_back(static_cast<char16_t>(c));
        }
    }
    return u;
}

std::string nach_utf8(std::u16string_view u) {
    // At most three bytes a unit: a pair of two units makes four.
    std::string s(3 * u.size(), '\0');
    char* z = s.data();
    for (std::size_t i = 0; i < u.size(); ++i) {
        char32_t c = u[i];
        if (c < 0x80) {
            *z++ = static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *z++ = static_cast<char>(0xC0 | (c >> 6));
            *z++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *z++ = static_cast<char>(0xE0 | (c >> 12));
            *z++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *z++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *z++ = static_cast<char>(0xF0 | (c >> 18));
            *z++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *z++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *z++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    s.resize(static_cast<std::size_t>(z - s.data()));
    return s;
}

std::u32string nach_utf32(std::u16string_view u) {
    // Written into a buffer cut to length once: appending value by value
    // costs more than the decoding.
    std::u32string s(u.size(), U'\0');
    char32_t* z = s.data();
    for (std::size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            *z++ = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        } else {
            *z++ = c >= 0xD800 && c <= 0xDFFF ? U'\uFFFD' : static_cast<char32_t>(c);
        }
    }
    s.resize(static_cast<std::size_t>(z - s.data()));
    return s;
}

}  // namespace rechenkern::text
