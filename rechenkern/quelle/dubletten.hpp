// The one rule that decides whether two references describe the same work,
// the keys it compares, and the placing of hits against existing sources.
#pragma once

#include "kern_typen.hpp"
#include "quelle/eintrag.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::quelle {

// The four keys of an entry read as a JSON object; never fails.
Dublettenschluessel schluessel_von(const Json& eintrag);

// The folded title of the title key: lower case, letters and digits only,
// markup tags left out.
std::string gefalteter_titel(std::string_view titel);

// The duplicate rule.
bool gleich(const Dublettenschluessel& a, const Dublettenschluessel& b);

// Each hit against the existing sources and the earlier hits of the list.
std::vector<Abgleich> abgleiche(const std::vector<Dublettenschluessel>& treffer,
                                const std::vector<Dublettenschluessel>& vorhandene);

}  // namespace rechenkern::quelle
