#include "quelle/eintrag.hpp"

#include "kern_typen.hpp"
#include "quelle/text.hpp"
#include "quelle/zusammenfassung.hpp"

#include <algorithm>

namespace rechenkern::quelle {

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

bool ist_datum(const Json& wert) {
    return wert.is_object() && (wert.contains("date-parts") || wert.contains("raw"));
}

bool traegt_namen(const Json& objekt) {
    for (const char* teil : {"family", "given", "literal"}) {
        const auto* w = member(objekt, teil);
        if (w && w->is_string() && !w->get_ref<const std::string&>().empty()) return true;
    }
    return false;
}

Json bereinigtes_datum(Json datum) {
    auto teile = datum.find("date-parts");
    if (teile != datum.end() && teile->is_array()) {
        bool eintrag_da = false;
        if (!teile->empty() && teile->front().is_array()) {
            Json erster = Json::array();
            for (const auto& teil : teile->front()) {
                if (teil.is_null() || (teil.is_string() && teil.get_ref<const std::string&>().empty())) continue;
                erster.push_back(teil);
            }
            eintrag_da = !erster.empty();
            if (eintrag_da) *teile = Json::array({std::move(erster)});
        }
        if (!eintrag_da && (teile->empty() || teile->front().is_array())) {
            datum.erase(teile);
        } else if (eintrag_da) {
            datum.erase("raw");
        }
    }
    auto roh = datum.find("raw");
    if (roh != datum.end() && roh->is_string()) {
        const auto& text = roh->get_ref<const std::string&>();
        std::string vorn = text.substr(0, text.find('/'));
        if (ist_leer(vorn)) {
            datum.erase(roh);
        } else {
            *roh = std::move(vorn);
        }
    }
    return datum;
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

std::string schreibe(const Json& wert) {
    // Texts read by lies_objekt are valid UTF-8; a text argument set into an
    // entry is not checked at the boundary, so ill-formed bytes become U+FFFD
    // instead of failing the write.
    return wert.dump(-1, ' ', false, Json::error_handler_t::replace);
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
    const auto getrimmt = trimme(wert->get_ref<const std::string&>());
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
    if (wert->is_string()) return std::string(trimme(wert->get_ref<const std::string&>()));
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

std::optional<Json> bereinige(const Json& wert) {
    if (wert.is_array()) {
        if (wert.empty()) return std::nullopt;
        const auto alle = [&](auto pruefe) { return std::all_of(wert.begin(), wert.end(), pruefe); };
        if (alle([](const Json& e) { return e.is_string(); })) return wert.front();
        if (alle([](const Json& e) { return e.is_object(); })) {
            Json namen = Json::array();
            for (const auto& e : wert) {
                if (traegt_namen(e)) namen.push_back(e);
            }
            if (namen.empty()) return std::nullopt;
            return namen;
        }
        return wert;
    }
    if (ist_datum(wert)) {
        Json datum = bereinigtes_datum(wert);
        if (!datum.contains("date-parts") && !datum.contains("raw") && !datum.contains("literal")) return std::nullopt;
        return datum;
    }
    return wert;
}

Json normalisiere(const Json& eintrag, std::string_view id) {
    Json ergebnis = Json::object();
    for (const auto& [name, wert] : eintrag.items()) {
        if (!name.empty() && name.front() == '_') {
            ergebnis[name] = wert;
        } else if (auto sauber = bereinige(wert)) {
            ergebnis[name] = std::move(*sauber);
        }
    }
    if (auto typ = ergebnis.find("type"); typ != ergebnis.end() && *typ == "journal-article") *typ = "article-journal";
    if (auto zusammenfassung = ergebnis.find("abstract"); zusammenfassung != ergebnis.end()) {
        const Json roh = std::move(*zusammenfassung);
        ergebnis.erase(zusammenfassung);
        if (roh.is_string()) {
            std::string text = zusammenfassung_text(roh.get_ref<const std::string&>());
            if (!text.empty()) ergebnis["abstract"] = std::move(text);
        }
    }
    ergebnis["id"] = std::string(id);
    return ergebnis;
}

}  // namespace rechenkern::quelle
