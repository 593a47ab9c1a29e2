// Where the user stood in a project: the workshop, the sheet with caret and
// scroll position, the selected source, the side panel, the literature view,
// its sort order and the folded navigator groups; and the same point
// resolved against what still exists in the project.
#pragma once

#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Projekte/Werkstatt.hpp"
#include "LesewerftKern/Quellen/Sortierung.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <set>

namespace LesewerftKern {

// The point as the window applies it. The defaults are the window's own
// when it has no point: the literature workshop with its side panel open.
struct Wiederlage {
    Werkstatt werkstatt = Werkstatt::literatur;
    std::optional<QString> textblattId;
    std::int64_t stelle = 0;
    double rollstand = 0;
    std::optional<QString> quelleId;
    bool beiblattOffen = true;
    QString beiblattReiter = QStringLiteral("blatt");  // stored name of a writing or a source tab
    QString literaturansicht = QStringLiteral("liste");
    Sortierung sortierung = Sortierung::hinzugefuegt;
    std::set<QString> wegweiserZu;  // folded navigator groups
    bool operator==(const Wiederlage&) const = default;
};

struct Wiedereinstieg {
    QString projektId;
    QString werkstatt;
    std::optional<QString> textblattId;
    std::int64_t stelle = 0;
    double rollstand = 0;
    std::optional<QString> quelleId;
    bool beiblattOffen = false;
    QString beiblattReiter;
    QString literaturansicht;
    QString sortierung;
    QString wegweiserZu;
    QDateTime zeit;

    static constexpr const char* databaseTableName = "wiedereinstieg";
    bool operator==(const Wiedereinstieg&) const = default;

    static Wiedereinstieg ausZeile(const Anweisung& zeile);
    // Inserts the row or replaces the project's row in all columns.
    void schreibe(Verbindung& v) const;

    // The point resolved against the project's sheets (in the desk's order)
    // and its existing sources; none for a point of another project.
    std::optional<Wiederlage> aufgeloest(const Projekt& in, const QStringList& blaetter,
                                         const QSet<QString>& quellen) const;
};

// A stored caret position limited to the current text.
std::int64_t begrenzt(std::int64_t stelle, std::int64_t laenge);
// A stored scroll offset limited to the current content.
double begrenzt(double rollstand, double hoehe, double sicht);

}  // namespace LesewerftKern
