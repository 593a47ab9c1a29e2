// The data of one cited work as the CSL processor sees it: texts, numbers,
// names and dates, read from a CSL-JSON item.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rechenkern::csl {

struct Name {
    std::string family;
    std::string given;
    std::string dropping;     // dropping-particle
    std::string nondropping;  // non-dropping-particle
    std::string suffix;
    std::string literal;
    bool kommaVorSuffix = false;
    bool festeFolge = false;  // static-ordering

    bool istLiteral() const { return family.empty() && !literal.empty(); }
};

struct Datumsteil {
    int jahr = 0;
    int monat = 0;  // 1..12, 13..16 seasons 1..4 when given as a month
    int tag = 0;
    int jahreszeit = 0;  // 1..4
    bool hatJahr = false;
};

struct Datum {
    std::vector<Datumsteil> teile;  // one date, or two for a range
    std::string literal;
    bool unsicher = false;  // circa
    bool offen = false;     // a range whose end is open ("2001-")
};

struct Posten {
    std::string id;
    std::string typ;
    std::map<std::string, std::string> texte;
    std::map<std::string, std::vector<Name>> namen;
    std::map<std::string, Datum> daten;

    const std::string* text(const std::string& name) const;
    const std::vector<Name>* namenliste(const std::string& name) const;
    const Datum* datum(const std::string& name) const;
};

// Reads one CSL-JSON object. Values the model cannot hold are left out.
Posten lies_posten(const nlohmann::json& objekt);

// Splits a date given as text ("2001", "2001-05-03", "2001/2002", "May 2001").
std::optional<Datum> lies_datumstext(const std::string& text);

bool ist_namenvariable(const std::string& name);
bool ist_datumsvariable(const std::string& name);
bool ist_zahlvariable(const std::string& name);

// CSL's numeric test: digits, optionally with a prefix or suffix letter, and
// numbers joined by "-", "&", "," or "and".
bool ist_numerisch(const std::string& text);

}  // namespace rechenkern::csl
