#include "quelle/eintrag.hpp"

#include "quelle/zusammenfassung.hpp"
#include "text/teile.hpp"

#include <algorithm>

namespace rechenkern::quelle {

namespace {

using eintrag::member;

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
        if (text::leer(vorn)) {
            datum.erase(roh);
        } else {
            *roh = std::move(vorn);
        }
    }
    return datum;
}

}  // namespace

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
