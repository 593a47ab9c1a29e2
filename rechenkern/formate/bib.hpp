// A BibTeX and BibLaTeX parser: the entries of a .bib text in file order, each
// field as chunks of plain, braced and mathematical text with TeX escapes
// turned into the characters they stand for, @string macros expanded, and a
// field read as a list of persons in BibTeX's four name parts.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::bib {

enum class Stueckart {
    Text,      // plain text
    Klammer,   // text that stood in braces, kept as written inside them
    Mathe,     // text between dollar signs, without the dollars
};

struct Stueck {
    Stueckart art;
    std::string text;
    // Where in `text` a paragraph break stands that the file wrote as the
    // command \par (kept in `text` as those four characters). A backslash
    // that an escape such as \textbackslash{} decoded is plain text, even
    // when "par" follows it, and is not listed here.
    std::vector<std::size_t> absaetze = {};
};

using Wert = std::vector<Stueck>;

struct Feld {
    std::string name;   // lower-cased
    Wert wert;
};

struct Eintrag {
    std::string typ;          // lower-cased, e.g. "article"
    std::string schluessel;   // citation key as written
    std::vector<Feld> felder; // in file order; a repeated field name keeps its first value

    // The field of that (lower-case) name, or null.
    const Feld* feld(std::string_view name) const;
};

struct Ergebnis {
    std::vector<Eintrag> eintraege;
    // Entries that were malformed and skipped, counted from 1 among all
    // entries of the text in file order (strings, preambles and comments
    // are not entries).
    std::vector<std::size_t> kaputt;
};

// The text cannot be read as BibTeX at all.
class Unlesbar : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads every entry. A malformed entry is skipped and the reading goes on at
// the next entry, so one broken entry does not cost the others; the text is
// refused only when it holds entries and none of them can be read.
Ergebnis zerlege(std::string_view text);

// Which fields (by lower-case name) a caller reads.
using Feldwahl = bool (*)(std::string_view name);

// The same entries, the same broken ones and the same refusal, but only the
// fields `gebraucht` wants are decoded and kept: most of a real file is
// fields nobody reads.
Ergebnis zerlege(std::string_view text, Feldwahl gebraucht);

struct Person {
    std::string familie;   // last part
    std::string vorname;   // first part
    std::string vorsatz;   // von part
    std::string zusatz;    // jr part
};

// A field read as "and"-separated persons; nothing when a name has more than
// two commas or is empty.
std::optional<std::vector<Person>> personen(const Wert& wert);

// The chunks joined as written: braced text without its braces, mathematics
// between dollar signs.
std::string verbunden(const Wert& wert);

// The same joined text, with the places in it where the file wrote \par.
struct MitAbsaetzen {
    std::string text;
    std::vector<std::size_t> absaetze;
};
MitAbsaetzen verbunden_mit_absaetzen(const Wert& wert);

}  // namespace rechenkern::bib
