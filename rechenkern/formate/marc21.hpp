// MARC21-XML records of the German National Library, bare or inside the
// answer envelope of its SRU interface.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::formate {

struct Marcfeld {
    std::string tag;   // empty when the element had no readable tag
    std::vector<std::pair<std::string, std::string>> unterfelder;   // code, value (trimmed, NFC)
};

// The data fields of the first record that has any, in document order.
// Raises UnlesbareDatei for malformed XML or a text without data fields.
std::vector<Marcfeld> marc_felder(std::string_view xml);

// A subfield value without its cataloguing punctuation at the ends.
std::string marc_text(std::string_view wert);

// The record as a compact CSL-JSON entry of a book or thesis.
std::string lies_marc21(std::string_view xml);

}  // namespace rechenkern::formate
