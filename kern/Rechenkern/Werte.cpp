#include "Werte.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>

namespace Rechenkern {

std::string nfc(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    if (n->isNormalized(u, status) && U_SUCCESS(status)) return text;
    status = U_ZERO_ERROR;
    const icu::UnicodeString normal = n->normalize(u, status);
    if (U_FAILURE(status)) return text;
    std::string out;
    normal.toUTF8String(out);
    return out;
}

bool gleich(const std::string& a, const std::string& b) {
    if (a == b) return true;
    return nfc(a) == nfc(b);
}

namespace {
std::uint64_t laufSamen() {
    static const std::uint64_t samen = [] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    return samen;
}

std::uint64_t mische(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}
}  // namespace

Hasher::Hasher() : zustand_(laufSamen()) {}

void Hasher::zahl(std::uint64_t v) { zustand_ = mische(zustand_ ^ mische(v + 0x9e3779b97f4a7c15ULL)); }

void Hasher::bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    zahl(n);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, b + i, 8);
        zahl(w);
    }
    std::uint64_t rest = 0;
    for (std::size_t k = 0; i < n; ++i, ++k) rest |= static_cast<std::uint64_t>(b[i]) << (8 * k);
    zahl(rest);
}

std::size_t Hasher::ende() const { return static_cast<std::size_t>(mische(zustand_)); }

void hashe(Hasher& h, const std::string& v) {
    const std::string normal = nfc(v);
    h.bytes(normal.data(), normal.size());
}

void hashe(Hasher& h, double v) {
    if (v == 0.0) v = 0.0;   // -0 hashes as +0, since the two are equal
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h.zahl(bits);
}

void hashe(Hasher& h, float v) { hashe(h, static_cast<double>(v)); }

std::string beschreibeFeld(const std::string& v) {
    std::string t = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') t += '\\';
        t += c;
    }
    return t + "\"";
}

std::string beschreibeFeld(std::uint64_t v) { return std::to_string(v); }
std::string beschreibeFeld(std::int64_t v) { return std::to_string(v); }

}  // namespace Rechenkern
