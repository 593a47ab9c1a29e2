// Unicode classes of single characters. Where two rules mean different
// things, both are here under their own names: the Lowercase property
// (`kleinbuchstabe`) is wider than the general category Ll
// (`kategorie_kleinbuchstabe`), Numeric_Type (`numerisch`) wider than the
// general category N (`kategorie_zahl`), which is wider than Nd
// (`dezimalziffer`).
#pragma once

namespace rechenkern::text {

bool leerraum(char32_t c);                  // White_Space
bool buchstabe(char32_t c);                 // Alphabetic
bool numerisch(char32_t c);                 // Numeric_Type other than None
bool buchstabe_oder_numerisch(char32_t c);  // Alphabetic or Numeric_Type
bool kleinbuchstabe(char32_t c);            // Lowercase property
bool grossbuchstabe(char32_t c);            // Uppercase property
bool kategorie_kleinbuchstabe(char32_t c);  // general category Ll
bool kategorie_zahl(char32_t c);            // general category Nd, Nl or No
bool dezimalziffer(char32_t c);             // general category Nd
bool markzeichen(char32_t c);               // general category Mn, Mc or Me

inline bool ascii_ziffer(char32_t c) { return c >= U'0' && c <= U'9'; }
inline bool ascii_buchstabe(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

}  // namespace rechenkern::text
