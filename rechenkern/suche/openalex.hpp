// The limits of a strategy as OpenAlex filter conditions, with notes on what
// OpenAlex limits differently or not at all.
#pragma once

#include "kern_typen.hpp"

#include <string>
#include <vector>

namespace rechenkern::suche {

struct OpenalexEingrenzung {
    std::vector<std::string> filter;    // "key:value", in order
    std::vector<std::string> hinweise;  // whole German sentences
};

// Expects limits that the PubMed query already accepted; only the day range
// is checked again.
OpenalexEingrenzung eingrenzung_openalex(const Eingrenzung& eingrenzung);

}  // namespace rechenkern::suche
