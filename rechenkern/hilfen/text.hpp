// Small byte-level text helpers shared by the kernel's modules.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern {

// Every occurrence of `alt` in `t` replaced by `neu`, left to right.
std::string ersetzt(std::string_view t, std::string_view alt, std::string_view neu);

}  // namespace rechenkern
