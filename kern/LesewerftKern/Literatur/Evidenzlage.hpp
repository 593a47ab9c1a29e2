// The evidence picture: a project's sources counted by kind and by year of
// publication (the last fifteen years and one column for all older ones),
// each count split into included and still open sources.
#pragma once

#include "LesewerftKern/Literatur/Literaturfilter.hpp"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

struct Evidenzsaeule {
    int eingeschlossen = 0;
    int offen = 0;
    int summe() const { return eingeschlossen + offen; }
    bool operator==(const Evidenzsaeule&) const = default;
};

struct Evidenzlage {
    static constexpr int spalten = 16;

    int jahr = 0;
    std::map<Trefferart, std::vector<Evidenzsaeule>> tafeln;
    int quellen = 0;
    int eingeschlossen = 0;
    int offen = 0;
    int ausgeschlossen = 0;
    int ohneJahr = 0;

    // The largest column, at least 1: the scale of the bars.
    int hoechste() const;
    int zahl(Trefferart art) const;
    QString spaltenname(int spalte) const;
    std::pair<std::optional<int>, std::optional<int>> grenzen(int spalte) const;
    // The filter that lists exactly the sources of one bar, within `basis`.
    Literaturfilter filter(const Literaturfilter& basis, Trefferart art, int spalte) const;
    QString ablesezeile(Trefferart art, int spalte, bool mitSichtung) const;

    bool operator==(const Evidenzlage&) const = default;
};

Evidenzlage evidenzlage(const std::vector<Eintragung>& eintraege, const Literaturlage& lage, int jahr);

}  // namespace LesewerftKern
