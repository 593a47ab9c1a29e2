// What every citation call prepares first (the sources, the style, the
// language with its locales) and how the processor's output becomes runs.
#pragma once

#include "kern_typen.hpp"
#include "zitieren/lauf.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rechenkern::zitieren {

struct Grundlage {
    std::vector<csl::Posten> posten;
    std::unique_ptr<csl::Stil> stil;  // kept in place: the locale chain points into it
    std::string sprache;
    csl::Sprachkette kette;
};

// Reads sources, style and language in this order; throws ZitierFehler.
Grundlage vorbereiten(const std::string& quellen_csl_json, const std::string& stil_csl, const std::string& sprache);

std::vector<csl::Posten> lies_quellen(const std::string& quellen_csl_json);

// Runs of one rendered citation or entry, merged.
std::vector<Textstueck> stuecke(const csl::Ausgabe& a, const csl::Sprachkette& kette);
std::vector<Textstueck> zusammenfuehren(const std::vector<Textstueck>& laeufe);
std::vector<Eintrag> eintraege(const csl::Ergebnis& e, const csl::Sprachkette& kette);

}  // namespace rechenkern::zitieren
