// A project's re-entry point as the window receives it: the stored point
// resolved against the project's current sheets and sources.
#pragma once

#include "LesewerftKern/Projekte/Werkstatt.hpp"
#include "LesewerftKern/Quellen/Sortierung.hpp"

#include <QString>

#include <optional>
#include <set>

struct Wiederlage {
    LesewerftKern::Werkstatt werkstatt = LesewerftKern::Werkstatt::literatur;
    std::optional<QString> textblattId;
    int stelle = 0;
    double rollstand = 0;
    std::optional<QString> quelleId;
    bool beiblattOffen = true;
    // Stored name of a writing or a source tab.
    QString beiblattReiter = QStringLiteral("blatt");
    // Stored name of a list form.
    QString literaturansicht = QStringLiteral("liste");
    LesewerftKern::Sortierung sortierung = LesewerftKern::Sortierung::hinzugefuegt;
    std::set<QString> wegweiserZu;

    bool operator==(const Wiederlage&) const = default;
};
