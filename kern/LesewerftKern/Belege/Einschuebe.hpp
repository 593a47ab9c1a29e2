// The targets of cross-references: the figures and tables of a work, numbered
// across its sheets every time they are needed (numbers never stand in the
// Markdown), and the chapters of its outline; and the words a cross-reference
// shows ("Abbildung 3", "Section 2.1").
#pragma once

#include "Rechenkern.hpp"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

// One numbered figure or table, or one chapter target.
struct Einschubzeile {
    bool tabelle = false;               // a table (false for figures and chapters)
    int nummer = 0;                     // running number of its kind from 1; 0 for a chapter
    QString beschriftung;               // cleaned caption, or the chapter's title
    QString blatt;                      // id of the sheet that holds it
    qsizetype von = 0;                  // start of the figure line or the table's first row
    std::optional<QString> kennung;     // its label with prefix
    std::optional<qsizetype> kennzeile; // start of the line that carries (or would carry) the label
    std::optional<QString> kapitel;     // the chapter number; present only for chapters
    bool operator==(const Einschubzeile&) const = default;
};

// A sheet of the work as the numbering reads it.
struct Blatttext {
    QString id;
    QString text;
};

// All figures and tables of the sheets, in the given order; the counters run
// on across sheets.
std::vector<Einschubzeile> einschuebe(const std::vector<Blatttext>& blaetter);
// The headings of the outline as targets; with a set of sheet ids only those
// of these sheets.
std::vector<Einschubzeile> kapitelziele(const std::vector<Rechenkern::Wegeintrag>& eintraege,
                                        const std::optional<QSet<QString>>& blaetter = std::nullopt);
// Whether a key is a label ("abb:", "tab:" or "kap:").
bool istVerweis(const QString& kennung);
// The label when the citation is a cross-reference (exactly one part, a label).
std::optional<QString> verweisziel(const Rechenkern::Beleg& beleg);

struct Verweiswort {
    QString text;
    bool ziel = false;  // whether the target exists
    bool operator==(const Verweiswort&) const = default;
};
// The words a cross-reference to `kennung` shows.
Verweiswort verweiswort(const QString& kennung, const std::vector<Einschubzeile>& ziele, bool englisch);
// The name of a target: "Abbildung 2", "Kapitel „Anhang“", "Section 3".
QString zielname(const Einschubzeile& ziel, bool englisch);

// The cleaned caption: without citation placeholders and "*", spaces
// collapsed; the placeholder caption becomes empty.
QString gereinigteBeschriftung(const QString& text);

}  // namespace LesewerftKern
