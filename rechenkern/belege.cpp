// Citations in the sheets' markdown.

#include "kern_typen.hpp"

#include <string>

namespace rechenkern {

std::string zitiersprache(const std::string& sprache) {
    // Only an English project cites in English; everything else is set in German.
    return sprache == "en" ? "en-US" : "de-DE";
}

}  // namespace rechenkern
