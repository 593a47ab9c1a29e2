// Identifiers of a work: DOI, PMID, ISBN, OpenAlex work id and arXiv id, read
// out of single values, pasted text and the text of a PDF.
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::quelle {

// The address prefix of OpenAlex entities, which an OpenAlex id may carry.
inline constexpr std::string_view OPENALEX_ADRESSE = "https://openalex.org/";

// The DOI in a single value, lower case; nothing when there is none.
std::optional<std::string> doi_aus(std::string_view text);
// A valid ISBN-10 or ISBN-13 as thirteen digits.
std::optional<std::string> isbn_aus(std::string_view text);
// An OpenAlex work id ("W" and digits), also from its full address.
std::optional<std::string> openalex_aus(std::string_view text);

// Every DOI, PMID and ISBN of pasted text, in the order of the text.
std::vector<Kennung> erkenne_kennungen(std::string_view text);
// The first DOI (else an arXiv id's DOI) and a PMID named as such.
Pdfkennungen kennungen_im_pdf(std::string_view text);

}  // namespace rechenkern::quelle
