// The edit sequence shared by the kernel's benchmark and the comparison with
// the Yjs library in node: character i goes to position (i * 7919) mod
// (length + 1), the letters a to z in turn.
#pragma once

#include <cstdint>

namespace einzelzeichen {

constexpr std::uint64_t anzahl = 100000;

inline std::uint64_t stelle(std::uint64_t i, std::uint64_t laenge) { return (i * 7919) % (laenge + 1); }
inline char16_t zeichen(std::uint64_t i) { return static_cast<char16_t>(u'a' + i % 26); }

}  // namespace einzelzeichen
