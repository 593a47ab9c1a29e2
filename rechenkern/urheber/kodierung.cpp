#include "urheber/kodierung.hpp"

#include "text/utf8.hpp"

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
    if (!text::gueltig(s)) throw Beschaedigt("kein UTF-8");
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

}  // namespace rechenkern::urheber
