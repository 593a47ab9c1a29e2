// Reading the text cells of a data table: which texts are missing values,
// which are numbers (with a decimal comma or point), where a column shows
// thousands separators, one written form per value, column names and the
// order of categories. Also the verbal size of an effect and one figure of
// the finding card.
#pragma once

#include "kern_typen.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::auswertung {

using Tabelle = std::vector<std::vector<std::string>>;

// Distinct texts in order of first appearance with their counts: an open
// hash table over the texts it is given (which must outlive it), without an
// allocation per entry, for columns of a hundred thousand rows.
class Formen {
  public:
    // The index of the text's form, counting it once more.
    std::size_t zaehle(std::string_view text);
    void leere();
    const std::vector<std::string_view>& texte() const { return texte_; }
    const std::vector<std::size_t>& anzahl() const { return anzahl_; }

  private:
    std::vector<std::string_view> texte_;
    std::vector<std::size_t> anzahl_;
    std::vector<std::size_t> hashes_;
    struct Platz {
        std::uint32_t form{};   // form index + 1, 0 for an empty place
        std::uint32_t marke{};  // upper half of the form's hash
    };
    std::vector<Platz> plaetze_;
};

// The cell text without Unicode White_Space at either end.
std::string_view getrimmt_langsam(std::string_view text);
inline std::string_view getrimmt(std::string_view t) {
    // A text that begins and ends with a visible ASCII character, as nearly
    // every cell does, needs no decoding.
    if (!t.empty()) {
        const auto a = static_cast<unsigned char>(t.front()), e = static_cast<unsigned char>(t.back());
        if (a > ' ' && a < 0x80 && e > ' ' && e < 0x80) return t;
    }
    return getrimmt_langsam(t);
}

bool fehlt(std::string_view text);
std::optional<double> als_zahl(std::string_view text);
// The number of three-digit groups after the leading group of a whole number
// written with `trenner` between the groups; 0 when the text is no such number.
unsigned dreiergruppen(std::string_view text, char trenner);
bool dezimal(std::string_view text, char trenner);

struct Dezimalbeispiel {
    std::string beispiel;
    char trenner{};
};
// Makes every column of the table uniform in place; returns, per column, the
// cell whose separator was read as a decimal sign although it might have
// meant thousands.
std::map<std::uint32_t, Dezimalbeispiel> einheitlich(Tabelle& tabelle);

std::string spaltenname(const std::vector<std::string>& kopf, std::uint32_t spalte);
void ordne(std::vector<std::string>& texte);

std::string deutung(double groesse, double g1, double g2, double g3);
// The word for the band that |groesse| reaches.
std::string effektwort(double groesse, double g1, double g2, double g3);
Kennzahl kennzahl(std::string titel, std::string zeichen, std::string wert);

// Every "*" replaced by "∗" (U+2217), so that user data never carries
// Markdown emphasis into a result.
void ohne_sternchen(std::string& text);

}  // namespace rechenkern::auswertung
