// The processor's output: a tree of formatted text, its punctuation
// smoothing, text case, and its conversion to HTML or to plain runs.
#pragma once

#include "zitieren/sprache.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace rechenkern::csl {

struct Format {
    std::int8_t stil = -1;         // font-style: 0 normal, 1 italic, 2 oblique
    std::int8_t variante = -1;     // font-variant: 0 normal, 1 small-caps
    std::int8_t gewicht = -1;      // font-weight: 0 normal, 1 bold, 2 light
    std::int8_t unterstrich = -1;  // text-decoration: 0 none, 1 underline
    std::int8_t lage = -1;         // vertical-align: 0 baseline, 1 sup, 2 sub
    bool gesetzt() const { return stil >= 0 || variante >= 0 || gewicht >= 0 || unterstrich >= 0 || lage >= 0; }
};

struct Ausgabe {
    std::string text;  // the text of a leaf
    Format format;
    bool anfuehrung = false;  // set in quotation marks
    bool einfach = false;     // written in single quotation marks in the data
    bool nocase = false;      // kept as written under text case
    bool begriff = false;     // a locale term, as cs:text renders it
    bool auszeichnung = false;  // formatting from the field's own markup
    bool woertlich = false;   // the writer's own punctuation: stays where it was typed
    std::string anzeige;      // display: block, left-margin, right-inline, indent
    std::vector<Ausgabe> kinder;

    bool rahmen() const { return format.gesetzt() || anfuehrung || !anzeige.empty(); }
};

Ausgabe blatt(std::string text);
Ausgabe gruppe(std::vector<Ausgabe> kinder);
bool ist_leer(const Ausgabe& a);
// Joins the non-empty parts with the delimiter.
Ausgabe verbinde(std::vector<Ausgabe> teile, const std::string& trenner);
// Affixes stand outside the element's formatting.
Ausgabe mit_affixen(Ausgabe inhalt, const std::string& prefix, const std::string& suffix);
// A field value with its inline markup (<i>, <b>, <sc>, <sup>, <sub>,
// <span class="nocase">) and straight quotation marks.
Ausgabe reichtext(const std::string& feld);
// `sprache`: the text's language code, for the case rules of its language
// (empty or not a language code: the rules common to all).
void setze_textfall(Ausgabe& a, const std::string& fall, const std::string& sprache = "");
void entferne_punkte(Ausgabe& a);
// The plain characters, without quotation marks or markup.
std::string klartext(const Ausgabe& a);

struct Lauf {
    std::string text;
    bool kursiv = false;
    bool fett = false;
};

std::string als_html(const Ausgabe& a, const Sprachkette& sprache);
std::vector<Lauf> als_laeufe(const Ausgabe& a, const Sprachkette& sprache);

// Case mapping of UTF-8 text.
std::string gross(const std::string& s, const std::string& sprache = "");
std::string klein(const std::string& s, const std::string& sprache = "");
std::string erster_gross(const std::string& s);

}  // namespace rechenkern::csl
