// Writing an edited form back into the entry: only the members whose fields
// changed are rewritten, and each of them is remembered in "_vonHand".
#pragma once

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace rechenkern::formular {

using eintrag::Json;

// The form's year text as the CSL value of "issued": date parts, the
// literals "o. J." and "im Druck", or a literal holding the text; nothing for
// a blank text.
std::optional<Json> erschienen_aus(std::string_view text);

// Sets a member to the trimmed text, or removes it when that is empty.
void setze(Json& eintrag, std::string_view schluessel, std::string_view text);

// Sets a name list; persons without a family name are dropped, and a list
// left empty removes the member.
void setze_personen(Json& eintrag, std::string_view schluessel, const std::vector<Person>& personen);

// The entry with the form written back.
Json mit_angaben(Json eintrag, const Angaben& neu);

}  // namespace rechenkern::formular
