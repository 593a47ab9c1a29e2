// A source entry made from what a PDF says about itself: title, authors,
// year and the identifiers found in it. The entry asks to be checked.
#pragma once

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::formular {

// `dieses_jahr` bounds the years a PDF date may give.
Pdfeintrag aus_pdf(const Pdfangaben& angaben, std::uint32_t dieses_jahr);

// The title when it looks like one and not like a file name, a program's
// placeholder or a licence stamp.
std::optional<std::string> brauchbarer_titel(std::string_view text);

// The authors of a metadata text as CSL name objects.
eintrag::Json autoren_aus(std::string_view text);

}  // namespace rechenkern::formular
