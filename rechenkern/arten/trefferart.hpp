// The kind of a hit: review, guideline, study or other.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::arten {

// "uebersicht", "leitlinie", "studie" or "sonstiges".
std::string trefferart_von(const nlohmann::json& eintrag);

// The lower-case words of a text: runs of letters and digits.
std::vector<std::string> woerter(std::string_view text);
// How many words of a review mention begin at `ab` (0 to 3).
std::size_t nennung(const std::vector<std::string>& wortliste, std::size_t ab, bool weit);
// "uebersicht" or "sonstiges" when the text names a review or its protocol.
std::optional<std::string> genannt(std::string_view text, bool weit);
// Whether a journal title is the Cochrane Database of Systematic Reviews.
bool cochrane_reviews(std::string_view text);
// Whether an author or the publisher is the German guideline network.
bool leitlinienartig(const nlohmann::json& eintrag);

}  // namespace rechenkern::arten
