#include "quelle/lizenz.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"

namespace rechenkern::quelle {

namespace {

// Only under these licences may an abstract be kept and shown.
bool offen(std::string_view lizenz) {
    return lizenz == "cc0" || lizenz == "cc-by";
}

}  // namespace

std::string lizenz_name(std::string_view lizenz) {
    const std::string k = text::klein(lizenz);
    if (text::beginnt_mit(k, "cc-") && k.size() > 3) return "CC " + text::gross(std::string_view(k).substr(3));
    if (k == "cc0") return "CC0";
    return std::string(lizenz);
}

void mit_offener_lizenz(Json& eintrag, const std::optional<std::string>& lizenz) {
    if (!lizenz || !offen(*lizenz)) eintrag.erase("abstract");
    if (lizenz) eintrag["_lizenz"] = *lizenz;
}

}  // namespace rechenkern::quelle
