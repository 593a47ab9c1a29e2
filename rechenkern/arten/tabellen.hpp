// The fixed tables of source kinds, study types and degrees, and the readers
// that tell which of them an entry carries.
#pragma once

#include "kern_typen.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rechenkern::arten {

struct Studienartzeile {
    std::string_view kennung;
    std::string_view name;
    std::string_view trefferart;
};

std::vector<Artangabe> quellenarten();
std::vector<Abschlussangabe> quellenstudienarten();

// The study type chosen by hand ("_studienart", one of the table's keys).
std::optional<Studienartzeile> studienart(const nlohmann::json& eintrag);
// The form's source-type key of an entry.
std::string art(const nlohmann::json& eintrag);
// The German label of a source-type key; "Sonstiges" for any other text.
std::string artname_im_blatt(std::string_view kennung);
// "_graueLiteratur" when it is a truth value, else what the display type
// name `artname` implies.
bool graue_literatur(const nlohmann::json& eintrag, std::string_view artname);
// The degree key of a thesis and whether it counts as published.
std::pair<std::string, bool> abschluss(const nlohmann::json& eintrag);
// The CSL genre that a form type implies.
std::optional<std::string> genre(std::string_view kennung, std::string_view abschluss, bool veroeffentlicht);
// The CSL type written for a form type; never empty.
std::string csl_typ(std::string_view kennung);

}  // namespace rechenkern::arten
