#include "draht.hpp"

#include <climits>

namespace rechenkern::draht {

const std::uint8_t* Leser::nimm(std::size_t n) {
    if (n > laenge_ - pos_) throw Unlesbar("the buffer ends before the value does");
    const std::uint8_t* p = daten_ + pos_;
    pos_ += n;
    return p;
}

std::uint64_t Leser::zahl(int breite) {
    const std::uint8_t* p = nimm(static_cast<std::size_t>(breite));
    std::uint64_t v = 0;
    for (int i = 0; i < breite; ++i) v = (v << 8) | p[i];
    return v;
}

bool Leser::flag() {
    const std::uint8_t b = u8();
    if (b > 1) throw Unlesbar("a flag byte is neither 0 nor 1");
    return b == 1;
}

bool Leser::tag() {
    const std::uint8_t b = u8();
    if (b > 1) throw Unlesbar("an optional tag is neither 0 nor 1");
    return b == 1;
}

std::int32_t Leser::laenge() {
    const std::int32_t n = i32();
    if (n < 0) throw Unlesbar("a length or count is negative");
    return n;
}

std::int32_t Leser::fallindex(std::int32_t faelle, const char* typ) {
    const std::int32_t i = i32();
    if (i < 1 || i > faelle)
        throw Unlesbar(std::string("case index ") + std::to_string(i) + " matches no case of " + typ);
    return i;
}

std::string Leser::text() {
    const std::int32_t n = laenge();
    const auto* p = reinterpret_cast<const char*>(nimm(static_cast<std::size_t>(n)));
    if (!gueltiges_utf8(p, static_cast<std::size_t>(n))) throw Unlesbar("a text is not well-formed UTF-8");
    return std::string(p, static_cast<std::size_t>(n));
}

std::vector<std::uint8_t> Leser::bytes() {
    const std::int32_t n = laenge();
    const std::uint8_t* p = nimm(static_cast<std::size_t>(n));
    return std::vector<std::uint8_t>(p, p + n);
}

void Leser::pruefeEnde() const {
    if (pos_ != laenge_) throw Unlesbar("bytes are left over after the value");
}

void Schreiber::zahl(std::uint64_t wert, int breite) {
    for (int i = breite - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(wert >> (8 * i)));
}

void Schreiber::laenge(std::size_t n) {
    // A length beyond the i32 range cannot be encoded; writing it truncated
    // would corrupt everything after it.
    if (n > static_cast<std::size_t>(INT32_MAX)) throw std::length_error("value too large for the kernel boundary");
    i32(static_cast<std::int32_t>(n));
}

void Schreiber::roh(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
}

bool gueltiges_utf8(const char* text, std::size_t n) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t folge;
        unsigned char min2 = 0x80, max2 = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            if (c == 0xE0) min2 = 0xA0;        // no overlong forms
            if (c == 0xED) max2 = 0x9F;        // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            if (c == 0xF0) min2 = 0x90;
            if (c == 0xF4) max2 = 0x8F;        // nothing above U+10FFFF
        } else {
            return false;
        }
        if (folge > n - 1 - i) return false;   // the sequence is cut off
        if (p[i + 1] < min2 || p[i + 1] > max2) return false;
        for (std::size_t k = 2; k <= folge; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += folge + 1;
    }
    return true;
}

std::string als_text(const std::string& v) {
    std::string t = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') t += '\\';
        t += c;
    }
    return t + "\"";
}

std::string als_text(std::uint64_t v) { return std::to_string(v); }
std::string als_text(std::int64_t v) { return std::to_string(v); }

}  // namespace rechenkern::draht
