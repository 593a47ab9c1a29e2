// Numbers as German text.
#pragma once

#include <cstdint>
#include <string>

namespace rechenkern {

// Whole numbers with "." between groups of three digits: 12345 is "12.345".
std::string gruppiert(std::uint64_t zahl);

}  // namespace rechenkern
