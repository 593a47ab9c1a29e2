// What the sheets need of the AI log: noting in a log row that the user took
// something over from its answer.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QString>

namespace LesewerftKern {

// A take-over to note in the AI log: the line and the id of the log row of
// the answer it came from.
struct KIVermerk {
    QString zeile;
    QString protokoll;
    bool operator==(const KIVermerk&) const = default;
};

// The note as one line: cut at line breaks, each piece trimmed of blanks,
// empty pieces dropped, the rest joined with single blanks.
QString vermerkzeile(const QString& text);
// Appends the note as one line to the take-overs of the log row `protokoll`,
// on a connection the caller holds. False when the note is blank (nothing is
// written) or no row has that id.
bool vermerkeUebernahme(const QString& text, const QString& protokoll, Verbindung& v);

}  // namespace LesewerftKern
