// Entries in the Vancouver form: title, then the journal with its numbers
// block ("2019;32(4):201-9"), a chapter, or a book's publisher part.
#pragma once

#include "verweis/teile.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verweis {

struct Vancouverzahlen {
    std::string band;
    std::string heft;
    std::uint32_t jahr = 0;
    std::string seiten;
};

std::optional<Vancouverzahlen> vancouver_zahlen(std::string_view text);
Teile vancouver(std::vector<Json> personen, std::string_view text);

}  // namespace rechenkern::verweis
