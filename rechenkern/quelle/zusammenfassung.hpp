// Abstracts arrive with JATS or HTML markup, sometimes masked a second time
// as entities; the system keeps them as plain text in paragraphs.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern::quelle {

// Plain text with paragraphs separated by "\n\n"; cleaning repeats (at most
// five cycles) until a cycle changes nothing.
std::string zusammenfassung_text(std::string_view roh);

// One pass of markup removal with paragraph building.
std::string ohne_marken(std::string_view text);

// One pass of entity decoding; a decoded "&" is not decoded again.
std::string entschluesselt(std::string_view text);

}  // namespace rechenkern::quelle
