// Quiet hints on the form while the user fills it in: the shape of
// identifiers, pages, year and address, and what the citation of each
// source type needs. A hint never blocks saving.
#pragma once

#include "kern_typen.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace rechenkern::formular {

// At most one hint per field, in the order found; `dieses_jahr` is the
// current year, against which a year in the future is told.
std::vector<Feldhinweis> pruefe(const Angaben& angaben, std::uint32_t dieses_jahr);

// An ISSN with its check character, spaces and hyphens ignored.
bool issn_gueltig(std::string_view issn);

}  // namespace rechenkern::formular
