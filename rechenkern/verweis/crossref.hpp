// Choosing, among Crossref's answers to a reference, the first hit that is
// the same work, and turning it into CSL-JSON.
#pragma once

#include "eintrag/eintrag.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verweis {

// A hit must reach this title similarity.
inline constexpr double TITELSCHWELLE = 0.9;

// 1 minus the edit distance over the longer length, on Unicode scalar values.
double aehnlichkeit(std::string_view a, std::string_view b);
// aehnlichkeit, or 0 when the lengths alone keep it below TITELSCHWELLE.
double aehnlich_genug(std::string_view a, std::string_view b);
std::vector<std::uint64_t> jahre(const eintrag::Json& treffer);
eintrag::Json crossref_csl(const eintrag::Json& treffer);
std::optional<std::string> crossref_treffer(std::string_view antwort_json, std::string_view verweis_csl_json);

}  // namespace rechenkern::verweis
