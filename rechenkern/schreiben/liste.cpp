#include "schreiben/liste.hpp"

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"
#include "text/teile.hpp"

namespace rechenkern::schreiben {

namespace {

[[noreturn]] void ungueltig(std::string grund) {
    throw ZitierFehler{ZitierFehler::UngueltigeQuellen{std::move(grund)}};
}

std::string text_in(const Json& objekt, std::string_view name) {
    const Json* wert = eintrag::member(objekt, name);
    if (!wert || !wert->is_string()) return {};
    return std::string(text::getrimmt(wert->get_ref<const std::string&>()));
}

const Json* erste_datumszeile(const Json& eintrag, std::string_view member) {
    const Json* datum = eintrag::member(eintrag, member);
    const Json* teile = datum ? eintrag::member(*datum, "date-parts") : nullptr;
    if (!teile || !teile->is_array() || teile->empty() || !teile->front().is_array()) return nullptr;
    return &teile->front();
}

}  // namespace

std::vector<Json> lies_liste(std::string_view text) {
    auto lesung = eintrag::lies_json(text);
    if (!lesung.wert) ungueltig(lesung.fehler);
    if (!lesung.wert->is_array()) ungueltig("Erwartet war eine JSON-Liste von Einträgen.");
    std::vector<Json> liste;
    liste.reserve(lesung.wert->size());
    std::size_t nummer = 0;
    for (auto& element : *lesung.wert) {
        ++nummer;
        if (!element.is_object()) ungueltig("Element " + std::to_string(nummer) + " der Liste ist kein JSON-Objekt.");
        liste.push_back(std::move(element));
    }
    return liste;
}

std::vector<Person> personen(const Json& eintrag, std::string_view member) {
    std::vector<Person> aus;
    const Json* liste = eintrag::member(eintrag, member);
    if (!liste || !liste->is_array()) return aus;
    for (const Json& p : *liste) {
        if (!p.is_object()) continue;
        const std::string familie = text_in(p, "family");
        if (!familie.empty()) {
            const std::string partikel = text_in(p, "non-dropping-particle");
            aus.push_back({partikel.empty() ? familie : partikel + " " + familie, text_in(p, "given")});
        } else if (std::string literal = text_in(p, "literal"); !literal.empty()) {
            aus.push_back({std::move(literal), {}});
        }
    }
    return aus;
}

std::string jahr_text(const Json& eintrag) {
    if (const Json* zeile = erste_datumszeile(eintrag, "issued"); zeile && !zeile->empty()) {
        const Json& jahr = zeile->front();
        if (jahr.is_number()) return eintrag::schreibe(jahr);
        if (jahr.is_string()) {
            const auto t = text::getrimmt(jahr.get_ref<const std::string&>());
            if (!t.empty()) return std::string(t);
        }
    }
    const Json* datum = eintrag::member(eintrag, "issued");
    if (!datum) return {};
    if (std::string roh = text_in(*datum, "raw"); !roh.empty()) return roh;
    return text_in(*datum, "literal");
}

std::optional<std::uint64_t> datumsteil(const Json& eintrag, std::string_view member, std::size_t n) {
    const Json* zeile = erste_datumszeile(eintrag, member);
    if (!zeile || zeile->size() <= n) return std::nullopt;
    const Json& teil = (*zeile)[n];
    if (teil.is_number_unsigned()) return teil.get<std::uint64_t>();
    if (teil.is_number_integer() && teil.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(teil.get<std::int64_t>());
    return std::nullopt;
}

std::vector<std::string> absaetze(const Json& eintrag) {
    const std::string abstract = eintrag::feld(eintrag, "abstract");
    std::vector<std::string> aus;
    std::size_t anfang = 0;
    for (;;) {
        const std::size_t ende = abstract.find("\n\n", anfang);
        std::string absatz = text::zusammengezogen(
            std::string_view(abstract).substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang));
        if (!absatz.empty()) aus.push_back(std::move(absatz));
        if (ende == std::string::npos) break;
        anfang = ende + 2;
    }
    return aus;
}

std::string mit_nullen(std::uint64_t zahl, std::size_t stellen) {
    std::string t = std::to_string(zahl);
    if (t.size() < stellen) t.insert(0, stellen - t.size(), '0');
    return t;
}

}  // namespace rechenkern::schreiben
