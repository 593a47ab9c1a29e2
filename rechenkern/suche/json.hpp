// A strict JSON reader (RFC 8259) for texts from outside: well-formed UTF-8
// only, no repeated key in an object, no unpaired surrogate escape, a limit
// on nesting, nothing but white space after the value. Numbers are kept as
// their text so that a reader can tell 2015 from 2015.0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rechenkern::suche::json {

struct Wert;

struct Zahl {
    std::string text;  // as written, checked against the JSON number grammar
};

struct Liste {
    std::vector<Wert> werte;
};

struct Objekt {
    std::vector<std::string> schluessel;  // in the order written, each once
    std::vector<Wert> werte;
};

struct Wert {
    std::variant<std::nullptr_t, bool, Zahl, std::string, Liste, Objekt> inhalt;
};

// Deep enough for every shape the kernel reads from outside.
inline constexpr std::size_t tiefe_hoechstens = 64;

// The value of the text, or none when the text is not strict JSON.
std::optional<Wert> lies(std::string_view text);

// A whole number written without sign, fraction or exponent ("-0" counts as
// 0), up to `hoechstens`; none for every other number text.
std::optional<unsigned long long> ganze_zahl(const Zahl& zahl, unsigned long long hoechstens);

}  // namespace rechenkern::suche::json
