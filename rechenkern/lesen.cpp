// Reading helpers for quotations taken from PDFs.

#include "kern_typen.hpp"

#include <string>

namespace rechenkern {

std::string seitenangabe(const std::string& erste, const std::string& letzte) {
    if (letzte.empty() || letzte == erste) {
        return erste;
    }
    return erste + "\u2013" + letzte;  // a range takes the en dash, not a hyphen
}

}  // namespace rechenkern
