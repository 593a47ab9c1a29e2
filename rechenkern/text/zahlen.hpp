// Numbers in text: German digit groups, and counts of characters and words
// that stop at the largest 32-bit value instead of wrapping.
#pragma once

#include <cstdint>
#include <string>

namespace rechenkern::text {

// Whole numbers with "." between groups of three digits: 12345 is "12.345".
std::string gruppiert(std::uint64_t zahl);

inline std::uint32_t plus_begrenzt(std::uint32_t a, std::uint64_t b) {
    const std::uint64_t s = static_cast<std::uint64_t>(a) + b;
    return s > 0xFFFFFFFFULL ? 0xFFFFFFFFU : static_cast<std::uint32_t>(s);
}

}  // namespace rechenkern::text
