#include "urheber/kodierung.hpp"

namespace rechenkern::urheber {

std::uint8_t Leser::byte() {
    if (p_ == ende_) throw Beschaedigt("Ende der Daten");
    return *p_++;
}

std::uint64_t Leser::zahl() {
    std::uint64_t n = 0;
    for (unsigned schiebung = 0;; schiebung += 7) {
        const std::uint8_t b = byte();
        if (schiebung + 7 > 53 && ((b & 0x7F) >> (53 - schiebung)) != 0) throw Beschaedigt("Zahl zu groß");
        n |= static_cast<std::uint64_t>(b & 0x7F) << schiebung;
        if ((b & 0x80) == 0) return n;
        if (schiebung >= 49) throw Beschaedigt("Zahl zu lang");
    }
}

void Leser::vorzeichenzahl() {
    // Only its extent matters here: the value is carried on unchanged.
    for (int n = 0; byte() & 0x80; ++n) {
        if (n >= 8) throw Beschaedigt("Zahl zu lang");
    }
}

void Leser::ueberspringe(std::size_t n) {
    if (n > rest()) throw Beschaedigt("Ende der Daten");
    p_ += n;
}

std::vector<std::uint8_t> Leser::bytes() {
    const std::uint64_t n = zahl();
    if (n > rest()) throw Beschaedigt("Ende der Daten");
    std::vector<std::uint8_t> b(p_, p_ + n);
    p_ += n;
    return b;
}

std::string Leser::text() {
    const std::uint64_t n = zahl();
    if (n > rest()) throw Beschaedigt("Ende der Daten");
    std::string s(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(n));
    p_ += n;
    if (!istGueltigesUtf8(s)) throw Beschaedigt("kein UTF-8");
    return s;
}

void Schreiber::zahl(std::uint64_t n) {
    while (n > 0x7F) {
        daten_.push_back(static_cast<std::uint8_t>(0x80 | (n & 0x7F)));
        n >>= 7;
    }
    daten_.push_back(static_cast<std::uint8_t>(n));
}

void Schreiber::text(const std::string& utf8) {
    zahl(utf8.size());
    daten_.insert(daten_.end(), utf8.begin(), utf8.end());
}

void Schreiber::bytes(const std::vector<std::uint8_t>& b) {
    zahl(b.size());
    daten_.insert(daten_.end(), b.begin(), b.end());
}

namespace {

// Decodes one scalar value at i; returns its byte length, 0 when invalid.
std::size_t zeichen(const std::string& s, std::size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n;
    char32_t min;
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool istGueltigesUtf8(const std::string& s) {
    char32_t c;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = zeichen(s, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Both conversions write into a buffer sized for the longest outcome and cut
// it to length once: appending unit by unit costs more than the decoding.
std::u16string nachUtf16(const std::string& utf8) {
    // Never more units than bytes: four bytes make two units, every other
    // sequence or invalid byte one.
    std::u16string u(utf8.size(), u'\0');
    char16_t* z = u.data();
    char32_t c;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            *z++ = b;
            ++i;
            continue;
        }
        std::size_t n = zeichen(utf8, i, c);
        if (n == 0) c = 0xFFFD, n = 1;
        if (c >= 0x10000) {
            *z++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            *z++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            *z++ = static_cast<char16_t>(c);
        }
        i += n;
    }
    u.resize(static_cast<std::size_t>(z - u.data()));
    return u;
}

std::string nachUtf8(const std::u16string& u) {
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

std::size_t utf16Laenge(const std::string& utf8) {
    std::size_t n = 0;
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b & 0xC0) != 0x80) n += (b >= 0xF0) ? 2 : 1;
    }
    return n;
}

}  // namespace rechenkern::urheber
