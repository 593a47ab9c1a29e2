// Laying freshly fetched reference data over what is already there: over
// the form the user is editing, and over a stored entry.
#pragma once

#include "kern_typen.hpp"

#include <string_view>

namespace rechenkern::formular {

// The form with every fetched field that brings something, and the changes
// named as the sheet of the resulting type names them.
Abgleichung uebernimm(const Angaben& jetzt, std::string_view geholt_csl_json);

// The new entry laid over the old one; fields entered by hand, own members
// and the id keep their old state.
Frischung frische(std::string_view alt_csl_json, std::string_view neu_csl_json);

}  // namespace rechenkern::formular
