#include "formate/json_liste.hpp"

namespace rechenkern::formate {

namespace {

constexpr std::size_t HOECHSTE_TIEFE = 512;

bool zu_tief(std::string_view text) {
    std::size_t tiefe = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_text) {
            if (c == '\\') ++i;
            else if (c == '"') in_text = false;
        } else if (c == '"') {
            in_text = true;
        } else if (c == '[' || c == '{') {
            if (++tiefe > HOECHSTE_TIEFE) return true;
        } else if ((c == ']' || c == '}') && tiefe > 0) {
            --tiefe;
        }
    }
    return false;
}

// The library prefixes its messages with a tag such as
// "[json.exception.parse_error.101] "; only the description is for people.
std::string ohne_kennzeichen(std::string meldung) {
    if (!meldung.empty() && meldung.front() == '[') {
        const auto ende = meldung.find("] ");
        if (ende != std::string::npos) meldung.erase(0, ende + 2);
    }
    return meldung;
}

}  // namespace

Jsonlesung lies_json(std::string_view text) {
    if (zu_tief(text))
        return {std::nullopt, "Die Daten sind tiefer als " + std::to_string(HOECHSTE_TIEFE) + " Ebenen verschachtelt."};
    try {
        return {quelle::Json::parse(text.begin(), text.end()), {}};
    } catch (const quelle::Json::exception& e) {
        return {std::nullopt, ohne_kennzeichen(e.what())};
    }
}

}  // namespace rechenkern::formate
