#include "eintrag/eintrag.hpp"

#include "kern_typen.hpp"

#include <algorithm>
#include "text/json_text.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern::eintrag {

namespace {

// Deeper nesting than any reference needs; refused before parsing so that
// writing and freeing a value can never exhaust the stack.
constexpr std::size_t HOECHSTE_TIEFE = 512;

bool zu_tief(std::string_view text) {
    std::size_t tiefe = 0;
    bool in_text = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_text) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                in_text = false;
            }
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

[[noreturn]] void ungueltig(std::string grund) {
    throw ZitierFehler{ZitierFehler::UngueltigeQuellen{std::move(grund)}};
}

// nlohmann prefixes its messages with an internal tag such as
// "[json.exception.parse_error.101] "; the user needs only the description.
std::string ohne_kennzeichen(std::string meldung) {
    if (!meldung.empty() && meldung.front() == '[') {
        const auto ende = meldung.find("] ");
        if (ende != std::string::npos) meldung.erase(0, ende + 2);
    }
    return meldung;
}

const char* art_des_werts(const Json& wert) {
    switch (wert.type()) {
        case Json::value_t::array: return "eine Liste";
        case Json::value_t::string: return "ein Text";
        case Json::value_t::boolean: return "ein Wahrheitswert";
        case Json::value_t::null: return "null";
        default: return "eine Zahl";
    }
}

}  // namespace

Jsonlesung lies_json(std::string_view text) {
    if (zu_tief(text))
        return {std::nullopt, "Die Daten sind tiefer als " + std::to_string(HOECHSTE_TIEFE) + " Ebenen verschachtelt."};
    try {
        return {Json::parse(text.begin(), text.end()), {}};
    } catch (const Json::exception& e) {
        return {std::nullopt, ohne_kennzeichen(e.what())};
    }
}

Json lies_objekt(std::string_view text) {
    Jsonlesung lesung = lies_json(text);
    if (!lesung.wert) ungueltig(lesung.fehler);
    Json wert = std::move(*lesung.wert);
    if (!wert.is_object()) {
        ungueltig(std::string("Erwartet war ein JSON-Objekt, gefunden wurde ") + art_des_werts(wert) + ".");
    }
    return wert;
}

namespace {

// The library's own writing of one value; texts set into an entry are not
// checked at the boundary, so ill-formed bytes become U+FFFD instead of
// failing the write.
std::string wie_die_bibliothek(const Json& wert) { return wert.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A text as the library writes it, without its check of every byte where
// the text is well-formed UTF-8, as nearly every text is.
void text_schreiben(const std::string& t, std::string& aus) {
    if (text::gueltig(t)) {
        text::json_text_anhaengen(t, aus);
    } else {
        aus += wie_die_bibliothek(Json(t));
    }
}

void wert_schreiben(const Json& wert, std::string& aus) {
    switch (wert.type()) {
    case Json::value_t::object: {
        aus += '{';
        bool erster = true;
        for (auto it = wert.begin(); it != wert.end(); ++it) {
            if (!erster) aus += ',';
            erster = false;
            text_schreiben(it.key(), aus);
            aus += ':';
            wert_schreiben(it.value(), aus);
        }
        aus += '}';
        return;
    }
    case Json::value_t::array: {
        aus += '[';
        bool erster = true;
        for (const auto& element : wert) {
            if (!erster) aus += ',';
            erster = false;
            wert_schreiben(element, aus);
        }
        aus += ']';
        return;
    }
    case Json::value_t::string: text_schreiben(wert.get_ref<const std::string&>(), aus); return;
    default: aus += wie_die_bibliothek(wert); return;
    }
}

}  // namespace

std::string schreibe(const Json& wert) {
    std::string aus;
    wert_schreiben(wert, aus);
    return aus;
}

void Flacheintrag::text(std::string_view name, std::string wert) {
    mitglieder_.push_back({name, true, std::move(wert)});
}

void Flacheintrag::wert(std::string_view name, const Json& wert) {
    if (wert.is_string()) {
        mitglieder_.push_back({name, true, wert.get_ref<const std::string&>()});
        return;
    }
    std::string geschrieben;
    wert_schreiben(wert, geschrieben);
    mitglieder_.push_back({name, false, std::move(geschrieben)});
}

const std::string* Flacheintrag::text_von(std::string_view name) const {
    for (const auto& m : mitglieder_)
        if (m.name == name) return m.ist_text ? &m.inhalt : nullptr;
    return nullptr;
}

std::string Flacheintrag::geschrieben() {
    // The names of an object in the order the object keeps them: ascending
    // bytes, as std::string compares.
    std::sort(mitglieder_.begin(), mitglieder_.end(),
              [](const Mitglied& a, const Mitglied& b) { return a.name < b.name; });
    std::size_t laenge = 2;
    for (const auto& m : mitglieder_) laenge += m.name.size() + m.inhalt.size() + 8;
    std::string aus;
    aus.reserve(laenge);
    aus += '{';
    bool erster = true;
    for (const auto& m : mitglieder_) {
        if (!erster) aus += ',';
        erster = false;
        text_schreiben(std::string(m.name), aus);
        aus += ':';
        if (m.ist_text) text_schreiben(m.inhalt, aus);
        else aus += m.inhalt;
    }
    aus += '}';
    return aus;
}

const Json* member(const Json& eintrag, std::string_view name) {
    if (!eintrag.is_object()) return nullptr;
    const auto it = eintrag.find(name);
    return it == eintrag.end() ? nullptr : &*it;
}

std::optional<std::string> text_von(const Json& eintrag, std::string_view name) {
    const Json* wert = member(eintrag, name);
    if (!wert) return std::nullopt;
    if (wert->is_array()) {
        if (wert->empty()) return std::nullopt;
        wert = &wert->front();
    }
    if (!wert->is_string()) return std::nullopt;
    const auto getrimmt = text::getrimmt(wert->get_ref<const std::string&>());
    if (getrimmt.empty()) return std::nullopt;
    return std::string(getrimmt);
}

std::string feld(const Json& eintrag, std::string_view schluessel) {
    const Json* wert = member(eintrag, schluessel);
    if (!wert) return {};
    if (wert->is_array()) {
        if (wert->empty()) return {};
        wert = &wert->front();
        if (!wert->is_string()) return {};
    }
    if (wert->is_string()) return std::string(text::getrimmt(wert->get_ref<const std::string&>()));
    if (wert->is_number()) return schreibe(*wert);
    return {};
}

std::vector<std::string> texte(const Json& eintrag, std::string_view name) {
    std::vector<std::string> alle;
    const Json* wert = member(eintrag, name);
    if (!wert || !wert->is_array()) return alle;
    for (const auto& element : *wert) {
        if (element.is_string()) alle.push_back(element.get<std::string>());
    }
    return alle;
}

}  // namespace rechenkern::eintrag
