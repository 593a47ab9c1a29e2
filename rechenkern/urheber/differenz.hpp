// The difference of two texts as scalar values (Myers), with a deadline:
// what is not refined in time is given as one replacement, coarser but still
// exact.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rechenkern::urheber {

enum class Schrittart { Gleich, Entfernen, Einfuegen, Ersetzen };

// One step with its half-open ranges in the old and the new sequence.
struct Schritt {
    Schrittart art;
    std::size_t altVon, altBis, neuVon, neuBis;
    bool operator==(const Schritt&) const = default;
};

// Compacted: no two neighbouring steps of the same kind, and deletions next
// to insertions folded into one replacement.
std::vector<Schritt> unterschiede(const std::u32string& alt, const std::u32string& neu,
                                  std::chrono::steady_clock::time_point frist);

}  // namespace rechenkern::urheber
