// The export writers: a JSON array of source entries as one RIS or BibTeX
// text, one record per source in list order.
#pragma once

#include "schreiben/liste.hpp"

#include <string>
#include <string_view>

namespace rechenkern::schreiben {

std::string ris(std::string_view quellen_csl_json);
std::string bibtex(std::string_view quellen_csl_json);

// One value escaped for a braced BibTeX field.
std::string maskiere(std::string_view text);

}  // namespace rechenkern::schreiben
