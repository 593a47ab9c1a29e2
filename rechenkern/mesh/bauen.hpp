// The builder of the MeSH tables from NLM's descriptor XML and the German
// MeSH of ZB MED in the same record shape. Nothing in the application calls
// it; tools/mesh-tabellen prepares the shipped folder with it.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rechenkern::mesh {

struct Term {
    std::string termkennung;
    std::string text;
    bool bevorzugt = false;
};

struct Satz {
    std::string kennung;
    std::string name;
    std::vector<std::string> baumnummern;
    std::string definition;
    std::vector<Term> terme;
};

// A failed build or read, with its German sentence.
class Baufehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Descriptors written, lines of begriffe.tsv, descriptors with a German name,
// German entries without an English record.
using Meshzahlen = std::array<std::uint64_t, 4>;

// The built-in hand list of traps: the word and its sentence.
struct Fallenzeile {
    const char* wort;
    const char* satz;
};
const std::vector<Fallenzeile>& fallenliste();

std::vector<Satz> lies_saetze(const std::string& pfad);
std::string begriffszeile(const std::string& wort, const std::string& kennung, std::uint8_t rang, const std::string& text);
// Writes the four tables into `ziel`; all of them or, on failure, none.
Meshzahlen baue_mesh(const std::string& englisch, const std::string& deutsch, const std::string& ziel);

}  // namespace rechenkern::mesh
