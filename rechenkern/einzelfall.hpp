// The check for patient data in text that the user wrote, before it goes to
// an AI: a fixed set of German and English word patterns that catch the usual
// ways of writing about one person in care, and let statements about groups
// pass.
#pragma once

#include <optional>
#include <string_view>

namespace rechenkern::einzelfall {

// The kind of a finding, in the order in which the passes rank them.
enum class Einzelfallfund {
    Geburtsdatum,
    NameOderInitialen,
    ZimmerOderBett,
    AlterEinerPerson,
    PersonInPflege,
};

// The phrase with which a request builder names a finding in its sentence.
std::string_view phrase(Einzelfallfund fund);

// Characters that show nothing and that text copied from web pages carries:
// soft hyphen, zero-width space and joiners, direction marks, word joiner,
// byte order mark.
bool unsichtbar(char32_t c);

// The first kind of finding in the text, or none. Never fails.
std::optional<Einzelfallfund> pruefe_einzelfall(std::string_view text);

}  // namespace rechenkern::einzelfall
