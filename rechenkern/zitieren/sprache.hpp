// The CSL locale model: terms, ordinals, date formats and the punctuation
// rules of one language, and the set of locale files read once per process.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rechenkern::csl {

struct Knoten;

struct Begriff {
    std::string einzahl;
    std::string mehrzahl;
    std::string geschlecht;  // gender of a noun term ("masculine", "feminine")
    std::string passung;     // match of an ordinal term
};

struct Sprache {
    std::string code;  // empty for a style's locale block without language
    std::map<std::string, Begriff> begriffe;  // key: name '|' form '|' gender-form
    std::map<std::string, std::shared_ptr<const Knoten>> datumsformen;  // "text", "numeric"
    std::optional<bool> zeichenInAnfuehrung;
    std::optional<bool> tagOrdinalNurErster;
    bool hatOrdinale = false;

    static std::string schluessel(const std::string& name, const std::string& form, const std::string& geschlecht) {
        return name + '|' + form + '|' + geschlecht;
    }
};

// Reads a <locale> element (a file's root or a style's block).
Sprache lies_sprache(const Knoten& locale);

// The published locale files, read once per process.
const std::map<std::string, Sprache>& sprachdateien();

// The 63 locale codes the kernel accepts.
const std::vector<std::string>& sprachcodes();

// The chain of locales a style renders with for one language: the style's
// blocks for the language, for its primary language and without language,
// then the file of the language, of its primary dialect and en-US.
struct Sprachkette {
    std::vector<const Sprache*> kette;

    // The text of a term; nullopt when no locale has it (after form fallback).
    std::optional<std::string> begriff(const std::string& name, const std::string& form = "long", bool mehrzahl = false,
                                       const std::string& geschlecht = "") const;
    std::string geschlecht_von(const std::string& name) const;
    std::string ordinal(long zahl, const std::string& geschlecht, bool lang) const;
    const Knoten* datumsform(const std::string& form) const;
    bool zeichenInAnfuehrung() const;
    bool tagOrdinalNurErster() const;
};

}  // namespace rechenkern::csl
