// The source entry: one CSL-JSON object with the system's own "_" members.
// Reading an entry text, writing it back compactly, and the small member
// readers every module shares.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::eintrag {

// The default object keeps its members in ascending byte order of their
// names, which is the order every entry text is written in.
using Json = nlohmann::json;

// A JSON text read as one value, or the reader's own description of the
// first fault (without the library's tag). Nesting deeper than any reference
// needs is refused before parsing, so that cleaning and writing can never
// exhaust the stack.
struct Jsonlesung {
    std::optional<Json> wert;
    std::string fehler;   // when there is no value
};
Jsonlesung lies_json(std::string_view text);

// Reads a text that must be exactly one JSON object (white space around it
// allowed). Anything else raises ZitierFehler::UngueltigeQuellen whose
// `grund` is the reader's description of the fault.
Json lies_objekt(std::string_view text);

// Compact text of a value, members in ascending byte order of their names.
std::string schreibe(const Json& wert);

// An entry of one level written as schreibe() writes the same object, for
// readers that make many entries: members are gathered as finished texts,
// with no object tree built, filled and freed for each entry. Each name is
// set at most once.
class Flacheintrag {
  public:
    void text(std::string_view name, std::string wert);
    void wert(std::string_view name, const Json& wert);
    // The string member of that name, if one was set.
    const std::string* text_von(std::string_view name) const;
    std::string geschrieben();

  private:
    struct Mitglied {
        std::string_view name;
        bool ist_text;
        std::string inhalt;   // the string itself, or the written value
    };
    std::vector<Mitglied> mitglieder_;
};

// The text of a member: its string, or the first element of a list when
// that is a string; trimmed; nothing when absent, of another kind or blank.
std::optional<std::string> text_von(const Json& eintrag, std::string_view name);

// The string elements of a list member in order (empty strings included);
// empty when the member is not a list.
std::vector<std::string> texte(const Json& eintrag, std::string_view name);

// The reference form's reading of a member: a string trimmed, a number in
// the writer's form, a list by its first element when that is a string; the
// empty text for anything else or a missing member.
std::string feld(const Json& eintrag, std::string_view schluessel);

// A member's value when present, else nullptr.
const Json* member(const Json& eintrag, std::string_view name);

}  // namespace rechenkern::eintrag
