// The literature that result texts point to, written once: each sentence
// that names a source takes it from here.
#pragma once

namespace rechenkern::auswertung::quellen {

// After the verbal size of an effect.
inline constexpr const char* deutung = "(Cohen, 1988)";
// After the advice to use Welch's t test.
inline constexpr const char* welch_t = "(Delacre, Lakens & Leys, 2017)";
// After the advice to use Welch's analysis of variance.
inline constexpr const char* welch_anova = "(Delacre, Leys, Mora & Lakens, 2019)";
// The bounds of η², inside a parenthesis of its own.
inline constexpr const char* eta_grenzen = "Cohen, 1988";
// After the verbal size of the explained variance R².
inline constexpr const char* r2_grenzen = "(Cohen, 1988)";
// The rating of Cronbach's α, a sentence of its own.
inline constexpr const char* alpha_bewertung = "Bewertung nach George und Mallery (2003): ab ,90 exzellent, ab ,80 gut, ab ,70 akzeptabel.";

}  // namespace rechenkern::auswertung::quellen
