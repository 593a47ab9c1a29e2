#include "verweis/faltung.hpp"
#include "verweis/teile.hpp"

#include "quelle/anzeige.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern::verweis {

namespace {

using eintrag::Json;

std::string ohne_zeichen_der_klasse_mark(std::string_view text) {
    // nfd repairs ill-formed input, so the walk meets only whole characters.
    const std::string zerlegt = text::nfd(text);
    std::string aus;
    for (std::size_t i = 0; i < zerlegt.size();) {
        const char32_t c = text::naechstes(zerlegt, i);
        if (!text::markzeichen(c)) text::haenge_an(aus, c);
    }
    return aus;
}

bool buchstabe_oder_zahl(char32_t c) {
    return text::buchstabe(c) || text::kategorie_zahl(c);
}

std::string umrandet(std::string_view text) {
    return " " + std::string(text) + " ";
}

}  // namespace

std::string falte(std::string_view text) {
    std::string t = text::ersetzt(text::klein(text), "ß", "ss");
    t = ohne_zeichen_der_klasse_mark(t);
    t = text::ersetzt(text::ersetzt(text::ersetzt(t, "ae", "a"), "oe", "o"), "ue", "u");
    std::string getrennt;
    std::size_t i = 0;
    while (i < t.size()) {
        const char32_t c = text::naechstes(t, i);
        text::haenge_an(getrennt, buchstabe_oder_zahl(c) ? c : U' ');
    }
    return text::zusammengezogen(getrennt);
}

std::string erster_text(const Json& objekt, std::string_view name) {
    const Json* wert = eintrag::member(objekt, name);
    if (!wert) return {};
    if (wert->is_array()) wert = wert->empty() ? nullptr : &wert->front();
    if (!wert || !wert->is_string()) return {};
    return std::string(text::getrimmt(wert->get_ref<const std::string&>()));
}

std::optional<std::string> erster_name(const Json& objekt) {
    const Json* person = nullptr;
    for (const char* rolle : {"author", "editor"}) {
        const Json* liste = eintrag::member(objekt, rolle);
        if (liste && liste->is_array() && !liste->empty()) {
            person = &liste->front();
            break;
        }
    }
    if (!person || !person->is_object()) return std::nullopt;
    for (const char* feld : {"family", "literal", "name"}) {
        const Json* name = eintrag::member(*person, feld);
        if (!name) continue;
        if (!name->is_string()) return std::nullopt;
        std::string gefaltet = falte(name->get_ref<const std::string&>());
        if (gefaltet.empty()) return std::nullopt;
        return gefaltet;
    }
    return std::nullopt;
}

bool werk_im_text(std::string_view eintrag_csl_json, std::string_view text) {
    const auto lesung = eintrag::lies_json(eintrag_csl_json);
    if (!lesung.wert || !lesung.wert->is_object()) return false;
    const Json& eintrag = *lesung.wert;
    const std::string titel = falte(erster_text(eintrag, "title"));
    const auto person = erster_name(eintrag);
    if (!person) return false;
    if (text::zeichenzahl(titel) < 20) return false;
    const std::string x = umrandet(falte(text));
    if (!enthaelt(x, umrandet(*person))) return false;
    if (enthaelt(x, umrandet(titel))) return true;

    // A reference manager's file name: author, year and the title cut short.
    const auto jahr = quelle::jahr(eintrag);
    if (!jahr) return false;
    std::string anfang;
    std::size_t laenge = 0;
    for (const auto wort : text::woerter(titel)) {
        const std::size_t n = text::zeichenzahl(wort);
        if (laenge + n >= 40) break;
        if (!anfang.empty()) {
            anfang.push_back(' ');
            ++laenge;
        }
        anfang.append(wort);
        laenge += n;
    }
    if (laenge < 20) return false;
    return enthaelt(x, umrandet(*jahr)) && enthaelt(x, umrandet(anfang));
}

}  // namespace rechenkern::verweis
