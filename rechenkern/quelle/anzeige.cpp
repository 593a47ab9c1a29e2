#include "quelle/anzeige.hpp"

#include "arten/tabellen.hpp"
#include "arten/trefferart.hpp"
#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <array>

namespace rechenkern::quelle {

namespace {

// Lower-case particles that a sort name leaves out in front of the family name.
constexpr std::array<std::string_view, 16> PARTIKEL = {
    "de", "di", "du", "la", "le", "zu", "'t", "van", "von", "der", "den", "del", "ten", "ter", "zur", "vom"};

const std::string* text_member(const Json& objekt, std::string_view name) {
    const Json* wert = eintrag::member(objekt, name);
    return wert && wert->is_string() ? &wert->get_ref<const std::string&>() : nullptr;
}

std::vector<std::string> namen(const Json& eintrag, std::string_view rolle) {
    std::vector<std::string> alle;
    const Json* liste = eintrag::member(eintrag, rolle);
    if (!liste || !liste->is_array()) return alle;
    for (const auto& name : *liste) {
        if (auto n = anzeigename(name)) alle.push_back(std::move(*n));
    }
    return alle;
}

std::string autorenzeile(const std::vector<std::string>& autoren, const std::vector<std::string>& herausgeber) {
    if (autoren.size() > 3) return text::verbunden(autoren, ", ", 0, 3) + " u. a.";
    if (!autoren.empty()) return text::verbunden(autoren, ", ", 0, 3);
    if (!herausgeber.empty()) return text::verbunden(herausgeber, ", ") + " (Hrsg.)";
    return "Ohne Autor";
}

std::optional<std::string> erster_sortiername(const Json& eintrag, std::string_view rolle) {
    const Json* liste = eintrag::member(eintrag, rolle);
    if (!liste || !liste->is_array()) return std::nullopt;
    for (const auto& name : *liste) {
        const Json* familie = eintrag::member(name, "family");
        const std::string* gewaehlt = nullptr;
        if (familie && familie->is_string()) {
            gewaehlt = &familie->get_ref<const std::string&>();
        } else {
            gewaehlt = text_member(name, "literal");
        }
        if (gewaehlt && !gewaehlt->empty()) return *gewaehlt;
    }
    return std::nullopt;
}

bool ist_partikel(std::string_view wort) {
    for (const auto p : PARTIKEL) {
        if (wort == p) return true;
    }
    return false;
}

std::string sortiername(const Json& eintrag) {
    auto name = erster_sortiername(eintrag, "author");
    if (!name) name = erster_sortiername(eintrag, "editor");
    if (!name) return {};
    std::string_view rest = text::getrimmt(*name);
    while (true) {
        std::size_t i = 0;
        std::size_t leer_von = std::string_view::npos;
        std::size_t leer_bis = 0;
        while (i < rest.size()) {
            const std::size_t von = i;
            if (text::leerraum(text::naechstes(rest, i))) {
                leer_von = von;
                leer_bis = i;
                break;
            }
        }
        if (leer_von == std::string_view::npos || !ist_partikel(rest.substr(0, leer_von))) break;
        rest = text::vorne_getrimmt(rest.substr(leer_bis));
    }
    return std::string(rest);
}

}  // namespace

std::optional<std::string> anzeigename(const Json& name) {
    const std::string* genommen = text_member(name, "family");
    if (!genommen) genommen = text_member(name, "literal");
    if (!genommen || genommen->empty()) return std::nullopt;
    if (const std::string* partikel = text_member(name, "non-dropping-particle")) {
        const auto p = text::getrimmt(*partikel);
        if (!p.empty()) return std::string(p) + " " + *genommen;
    }
    return *genommen;
}

std::optional<std::string> jahr(const Json& eintrag) {
    const Json* datum = eintrag::member(eintrag, "issued");
    if (!datum) return std::nullopt;
    std::string text;
    const Json* teile = eintrag::member(*datum, "date-parts");
    const Json* erster = nullptr;
    if (teile && teile->is_array() && !teile->empty() && teile->front().is_array() && !teile->front().empty()) {
        erster = &teile->front().front();
    }
    if (erster && erster->is_string()) {
        text = erster->get<std::string>();
    } else if (erster && erster->is_number()) {
        text = eintrag::schreibe(*erster);
    } else {
        const Json* roh = eintrag::member(*datum, "raw");
        if (!roh) roh = eintrag::member(*datum, "literal");
        if (!roh || !roh->is_string()) return std::nullopt;
        text = roh->get<std::string>();
    }
    const auto getrimmt = text::getrimmt(text);
    std::size_t n = 0;
    while (n < getrimmt.size() && getrimmt[n] >= '0' && getrimmt[n] <= '9') ++n;
    if (n == 0 || getrimmt.substr(0, n) == "0") return std::nullopt;
    return std::string(getrimmt.substr(0, n));
}

std::string artname(const Json& eintrag) {
    const std::string k = arten::art(eintrag);
    if (k == "article" || k == "article-journal" || k == "article-magazine" || k == "article-newspaper") {
        const auto zeitschrift = eintrag::text_von(eintrag, "container-title");
        return zeitschrift && text::beginnt_mit(*zeitschrift, "Cochrane") ? "Review" : "Artikel";
    }
    if (k == "book" || k == "sammelwerk") return "Buch";
    if (k == "chapter") return "Kapitel";
    if (k == "thesis") return "Hochschulschrift";
    if (k == "report") return "Bericht";
    if (k == "leitlinie") return "Leitlinie";
    if (k == "expertenstandard") return "Expertenstandard";
    if (k == "webpage" || k == "post" || k == "post-weblog") return "Website";
    if (k == "podcast") return "Podcast";
    if (k == "bill" || k == "legislation" || k == "regulation" || k == "legal_case") return "Gesetz";
    return "Quelle";
}

Anzeige anzeige_von(const Json& eintrag) {
    Anzeige a;
    const auto autoren = namen(eintrag, "author");
    const auto herausgeber = namen(eintrag, "editor");
    a.autoren = autorenzeile(autoren, herausgeber);

    const auto titel = eintrag::text_von(eintrag, "title");
    const auto zeitschrift = eintrag::text_von(eintrag, "container-title");
    const auto zeitschrift_kurz = eintrag::text_von(eintrag, "container-title-short");
    const auto verlag = eintrag::text_von(eintrag, "publisher");
    const auto zusammenfassung = eintrag::text_von(eintrag, "abstract");
    const auto j = jahr(eintrag);

    a.erschienen_in = zeitschrift_kurz ? *zeitschrift_kurz : zeitschrift ? *zeitschrift : verlag ? *verlag : "";
    a.jahr = j ? *j : "o. J.";
    a.art = artname(eintrag);
    a.titel = titel ? *titel : "Ohne Titel";
    a.zusammenfassung = zusammenfassung ? *zusammenfassung : "";

    std::string such;
    const auto dazu = [&such](const std::string& stueck) {
        if (stueck.empty()) return;
        if (!such.empty()) such.push_back(' ');
        such.append(stueck);
    };
    if (titel) dazu(*titel);
    for (const auto& n : autoren) dazu(n);
    for (const auto& n : herausgeber) dazu(n);
    for (const auto* stueck : {&zeitschrift, &zeitschrift_kurz, &verlag, &j, &zusammenfassung}) {
        if (*stueck) dazu(**stueck);
    }
    a.suchtext = std::move(such);

    a.sortier_name = sortiername(eintrag);
    if (const auto s = arten::studienart(eintrag)) {
        a.publikationstypen = {std::string(s->name)};
    } else {
        a.publikationstypen = eintrag::texte(eintrag, "_publikationstypen");
    }
    a.mesh = eintrag::texte(eintrag, "_mesh");
    a.graue_literatur = arten::graue_literatur(eintrag, a.art);
    a.trefferart = arten::trefferart_von(eintrag);
    const Json* pruefen = eintrag::member(eintrag, "_angabenPruefen");
    a.angaben_pruefen = pruefen && pruefen->is_boolean() && pruefen->get<bool>();
    return a;
}

}  // namespace rechenkern::quelle
