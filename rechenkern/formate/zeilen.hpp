// The tagged-line formats RIS and MEDLINE: one field per line as a short
// upper-case tag, a hyphen and the value, values continued on later lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::formate {

struct Zeilenfeld {
    std::string kuerzel;   // 2 to 4 ASCII capitals or digits
    std::string wert;      // trimmed, NFC, continuation lines joined in
};

// The fields of one reference in file order; the first is its start line.
using Datensatz = std::vector<Zeilenfeld>;

// Splits a text into records; a record starts at every tag line whose tag
// is `erstes_kuerzel` ("TY" for RIS, "PMID" for MEDLINE) and ends only where
// the next one starts.
std::vector<Datensatz> felder(std::string_view text, std::string_view erstes_kuerzel);

}  // namespace rechenkern::formate
