// The fixed texts of a term proposal and the reader's check for fields that
// repeat the instruction, open to the kernel's own tests.
#pragma once

#include "kern_typen.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

// The term proposal over the default connection with a given effort word.
KiAnfrage ki_anfrage_begriffe_mit_aufwand(const Begriffseingabe& eingabe, std::string_view aufwand);

namespace ki {

// The instruction of a term proposal, version 1 of this request kind.
const std::string& begriffsanweisung();
// The JSON Schema of the answer, one line of compact text as stored.
std::string_view antwortschema();
// The instruction with the schema in its text, for servers without schemas.
const std::string& json_anweisung();
// The instruction's sentences and clauses of at least 30 characters, folded.
const std::vector<std::string>& anweisungsstuecke();
// Whether a field of an answer repeats the input tag or the instruction.
bool feld_ist_fremd(std::string_view feldtext, const std::vector<std::string>& stuecke);

}  // namespace ki
}  // namespace rechenkern
