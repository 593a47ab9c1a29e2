#include "text/zahlen.hpp"

namespace rechenkern::text {

std::string gruppiert(std::uint64_t zahl) {
    const std::string ziffern = std::to_string(zahl);
    std::string ergebnis;
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        if (i > 0 && (ziffern.size() - i) % 3 == 0) ergebnis.push_back('.');
        ergebnis.push_back(ziffern[i]);
    }
    return ergebnis;
}

}  // namespace rechenkern::text
