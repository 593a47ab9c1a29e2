#include "verweis/faltung.hpp"

#include "hilfen/text.hpp"
#include "quelle/anzeige.hpp"
#include "quelle/text.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace rechenkern::verweis {

namespace {

using quelle::Json;

std::string ohne_zeichen_der_klasse_mark(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const auto eingabe = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    const icu::UnicodeString zerlegt = U_SUCCESS(status) ? nfd->normalize(eingabe, status) : eingabe;
    if (U_FAILURE(status)) throw std::runtime_error("Unicode-Zerlegung fehlgeschlagen");
    std::string aus;
    for (std::int32_t i = 0; i < zerlegt.length();) {
        const UChar32 c = zerlegt.char32At(i);
        i += U16_LENGTH(c);
        if ((U_GET_GC_MASK(c) & U_GC_M_MASK) != 0) continue;
        quelle::haenge_an(aus, static_cast<char32_t>(c));
    }
    return aus;
}

bool buchstabe_oder_zahl(char32_t c) {
    if (quelle::ist_alphabetisch(c)) return true;
    const auto maske = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (maske & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

std::string umrandet(std::string_view text) {
    return " " + std::string(text) + " ";
}

bool enthaelt(std::string_view text, std::string_view teil) {
    return text.find(teil) != std::string_view::npos;
}

}  // namespace

std::string falte(std::string_view text) {
    std::string t = ersetzt(quelle::klein(text), "ß", "ss");
    t = ohne_zeichen_der_klasse_mark(t);
    t = ersetzt(ersetzt(ersetzt(t, "ae", "a"), "oe", "o"), "ue", "u");
    std::string getrennt;
    std::size_t i = 0;
    while (i < t.size()) {
        const char32_t c = quelle::naechstes(t, i);
        quelle::haenge_an(getrennt, buchstabe_oder_zahl(c) ? c : U' ');
    }
    return quelle::zusammengezogen(getrennt);
}

std::string erster_text(const Json& objekt, std::string_view name) {
    const Json* wert = quelle::member(objekt, name);
    if (!wert) return {};
    if (wert->is_array()) wert = wert->empty() ? nullptr : &wert->front();
    if (!wert || !wert->is_string()) return {};
    return std::string(quelle::trimme(wert->get_ref<const std::string&>()));
}

std::optional<std::string> erster_name(const Json& objekt) {
    const Json* person = nullptr;
    for (const char* rolle : {"author", "editor"}) {
        const Json* liste = quelle::member(objekt, rolle);
        if (liste && liste->is_array() && !liste->empty()) {
            person = &liste->front();
            break;
        }
    }
    if (!person || !person->is_object()) return std::nullopt;
    for (const char* feld : {"family", "literal", "name"}) {
        const Json* name = quelle::member(*person, feld);
        if (!name) continue;
        if (!name->is_string()) return std::nullopt;
        std::string gefaltet = falte(name->get_ref<const std::string&>());
        if (gefaltet.empty()) return std::nullopt;
        return gefaltet;
    }
    return std::nullopt;
}

bool werk_im_text(std::string_view eintrag_csl_json, std::string_view text) {
    const auto lesung = quelle::lies_json(eintrag_csl_json);
    if (!lesung.wert || !lesung.wert->is_object()) return false;
    const Json& eintrag = *lesung.wert;
    const std::string titel = falte(erster_text(eintrag, "title"));
    const auto person = erster_name(eintrag);
    if (!person) return false;
    if (quelle::zeichenzahl(titel) < 20) return false;
    const std::string x = umrandet(falte(text));
    if (!enthaelt(x, umrandet(*person))) return false;
    if (enthaelt(x, umrandet(titel))) return true;

    // A reference manager's file name: author, year and the title cut short.
    const auto jahr = quelle::jahr(eintrag);
    if (!jahr) return false;
    std::string anfang;
    std::size_t laenge = 0;
    for (const auto wort : quelle::woerter_zwischen_leerraum(titel)) {
        const std::size_t n = quelle::zeichenzahl(wort);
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
