// The facets by which the sheet list of a project is narrowed: keywords,
// citations, goal, empty sheets, material or work. Plain values, no database.
#pragma once

#include "Rechenkern.hpp"

#include <QString>
#include <QStringList>

#include <optional>
#include <set>

namespace LesewerftKern {

struct Blattfilter {
    // A sheet passes when it has one of them; empty: no keyword facet.
    std::set<QString> schlagwoerter;
    std::optional<bool> belege;
    // Sheets without a goal never pass while this facet is set.
    std::optional<bool> ziel;
    bool leer = false;
    std::optional<bool> material;

    Blattfilter() = default;
    Blattfilter(const std::optional<QString>& schlagwort, std::optional<bool> belege, std::optional<bool> ziel,
                bool leer, std::optional<bool> material);

    // The one chosen keyword when exactly one is chosen.
    std::optional<QString> schlagwort() const;
    // Replaces the chosen keywords by this one, or by none.
    void setzeSchlagwort(const std::optional<QString>& schlagwort);
    // The chosen keywords that are not empty after cleaning, as chosen, in
    // the user's locale's order.
    QStringList woerter() const;
    // The number of active facets, 0 to 5.
    int facetten() const;

    bool operator==(const Blattfilter&) const = default;
};

// The facts of one sheet that the facets test.
struct Blattangaben {
    QStringList schlagwoerter;
    int belege = 0;
    std::optional<bool> ziel;
    bool leer = false;
    bool material = false;
    bool operator==(const Blattangaben&) const = default;
};

bool passt(const Blattangaben& angaben, const Blattfilter& filter);
// The short texts of the active facets for the filter line.
QStringList filterteile(const Blattfilter& filter);
// Whether a goal is reached; none without a goal state.
std::optional<bool> zielErreicht(const std::optional<Rechenkern::Zielstand>& stand);

}  // namespace LesewerftKern
