// The evidence table's pieces: a citation without the brackets that enclose
// it as a whole, for the short citation of a source in a table or a list;
// and the one RTF escaping, handed to the core for what it copies out.

#include "kern_typen.hpp"
#include "tabelle/rtf.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace rechenkern {

namespace {

bool leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string rtf_maske(const std::string& text) { return tabelle::maske(text); }

std::vector<Textstueck> beleg_ohne_klammern(const std::vector<Textstueck>& beleg) {
    std::string ganz;
    for (const Textstueck& s : beleg) ganz += s.text;
    std::size_t anfang = 0;
    while (anfang < ganz.size() && leer(ganz[anfang])) ++anfang;
    std::size_t ende = ganz.size();
    while (ende > anfang && leer(ganz[ende - 1])) --ende;
    if (ende - anfang < 2) return beleg;
    const char auf = ganz[anfang];
    const char zu = auf == '(' ? ')' : auf == '[' ? ']' : '\0';
    if (zu == '\0' || ganz[ende - 1] != zu) return beleg;
    // The first bracket must close at the very end, not earlier: "(a) und (b)"
    // keeps its brackets.
    int tiefe = 0;
    for (std::size_t i = anfang; i < ende; ++i) {
        if (ganz[i] == auf) ++tiefe;
        if (ganz[i] == zu && --tiefe == 0 && i != ende - 1) return beleg;
    }
    if (tiefe != 0) return beleg;

    const std::size_t weg1 = anfang, weg2 = ende - 1;
    std::vector<Textstueck> aus;
    std::size_t stelle = 0;
    for (const Textstueck& s : beleg) {
        Textstueck neu{std::string(), s.kursiv, s.fett};
        for (char c : s.text) {
            if (stelle != weg1 && stelle != weg2) neu.text += c;
            ++stelle;
        }
        if (!neu.text.empty()) aus.push_back(std::move(neu));
    }
    return aus;
}

}  // namespace rechenkern
