// Which rows the record sheet shows for a source type, under which names and
// groups. The title stands above the rows and is never one of them.
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::formular {

// The sheet's rows for a source-type key (compared exactly); an unknown key
// and "document" give every row a type can share.
std::vector<Angabenfeld> felder(std::string_view art);

// The name of the first row for `feld` in a list of rows.
std::optional<std::string> name_in(const std::vector<Angabenfeld>& zeilen, std::string_view feld);

}  // namespace rechenkern::formular
