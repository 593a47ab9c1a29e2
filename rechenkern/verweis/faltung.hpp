// Texts folded for comparison, and the first text and first person of a
// CSL or Crossref record, as the matching of works compares them.
#pragma once

#include "eintrag/eintrag.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::verweis {

// Lower case, without accents, umlauts written either way alike, words of
// letters and digits separated by one blank.
std::string falte(std::string_view text);
// The text of a member, or the first element of a list when that is a text; trimmed.
std::string erster_text(const eintrag::Json& objekt, std::string_view name);
// The folded family name (or literal or name) of the first author, else of
// the first editor.
std::optional<std::string> erster_name(const eintrag::Json& objekt);
// Whether a text (first pages, title or file name of a PDF) shows the work.
bool werk_im_text(std::string_view eintrag_csl_json, std::string_view text);

}  // namespace rechenkern::verweis
