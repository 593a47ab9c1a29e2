// A text as a JSON string: in quotes, with the quote, the backslash and the
// control characters escaped as the JSON writers of the system write them
// (short escapes where JSON has them, else \u00xx in lower case); every other
// byte, UTF-8 included, as it is.
#pragma once

#include <string>
#include <string_view>

namespace rechenkern::text {

void json_text_anhaengen(std::string_view text, std::string& aus);

}  // namespace rechenkern::text
