// The byte level of the shared text state: variable-length numbers and
// strings as every device writes them, read without trusting any count
// before the bytes behind it are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rechenkern::urheber {

// A state or snapshot that cannot be read. The kernel functions turn it into
// the user's sentence; nothing inside the module ever shows it.
struct Beschaedigt : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Client numbers and clocks never exceed 53 bits, the integer range every
// device can represent exactly.
inline constexpr std::uint64_t hoechsteZahl = (std::uint64_t{1} << 53) - 1;

class Leser {
  public:
    Leser(const std::uint8_t* daten, std::size_t laenge) : p_(daten), ende_(daten + laenge) {}
    explicit Leser(const std::vector<std::uint8_t>& daten) : Leser(daten.data(), daten.size()) {}

    std::size_t rest() const { return static_cast<std::size_t>(ende_ - p_); }
    bool amEnde() const { return p_ == ende_; }
    const std::uint8_t* stelle() const { return p_; }

    std::uint8_t byte();
    std::uint64_t zahl();         // unsigned, at most 53 bits
    void vorzeichenzahl();  // signed, skipped over
    std::string text();           // length in bytes, then UTF-8 (checked)
    std::vector<std::uint8_t> bytes();
    void ueberspringe(std::size_t n);

  private:
    const std::uint8_t* p_;
    const std::uint8_t* ende_;
};

class Schreiber {
  public:
    void byte(std::uint8_t b) { daten_.push_back(b); }
    void zahl(std::uint64_t n);
    void text(const std::string& utf8);
    void bytes(const std::vector<std::uint8_t>& b);
    void roh(const std::uint8_t* von, std::size_t n) { daten_.insert(daten_.end(), von, von + n); }
    std::vector<std::uint8_t>& daten() { return daten_; }

  private:
    std::vector<std::uint8_t> daten_;
};

}  // namespace rechenkern::urheber
