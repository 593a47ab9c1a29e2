// The texts of the appraisal forms built into the program, in the order in
// which the program offers them.
#pragma once

#include <array>
#include <string_view>

namespace rechenkern::bogen {

const std::array<std::string_view, 29>& mitgelieferte_texte();

}  // namespace rechenkern::bogen
