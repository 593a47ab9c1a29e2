#include "text/klassen.hpp"

#include <unicode/uchar.h>

namespace rechenkern::text {

namespace {

UChar32 u(char32_t c) { return static_cast<UChar32>(c); }

}  // namespace

// ASCII answers without asking ICU: the readers test mostly ASCII.
bool leerraum(char32_t c) {
    if (c < 0x80) return c == U' ' || (c >= U'\t' && c <= U'\r');
    return u_hasBinaryProperty(u(c), UCHAR_WHITE_SPACE);
}

bool buchstabe(char32_t c) {
    if (c < 0x80) return ascii_buchstabe(c);
    return u_hasBinaryProperty(u(c), UCHAR_ALPHABETIC);
}

bool numerisch(char32_t c) {
    if (c < 0x80) return ascii_ziffer(c);
    return u_getIntPropertyValue(u(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool buchstabe_oder_numerisch(char32_t c) { return buchstabe(c) || numerisch(c); }

bool kleinbuchstabe(char32_t c) {
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return u_hasBinaryProperty(u(c), UCHAR_LOWERCASE);
}

bool grossbuchstabe(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return u_hasBinaryProperty(u(c), UCHAR_UPPERCASE);
}

bool kategorie_kleinbuchstabe(char32_t c) { return u_islower(u(c)); }

bool kategorie_zahl(char32_t c) {
    return (U_GET_GC_MASK(u(c)) & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

bool dezimalziffer(char32_t c) { return u_isdigit(u(c)); }

bool markzeichen(char32_t c) { return (U_GET_GC_MASK(u(c)) & U_GC_M_MASK) != 0; }

}  // namespace rechenkern::text
