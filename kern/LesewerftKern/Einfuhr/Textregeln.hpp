// The text rules every manuscript reader shares: joining broken lines,
// splitting a heading into number and title, naming special parts of a
// thesis, and telling whether a line looks like a heading.
#pragma once

#include "LesewerftKern/Einfuhr/Aufteilung.hpp"

#include <QString>
#include <QStringList>

#include <optional>

namespace LesewerftKern {

// Words that, first on a line, show that a hyphen at the end of the line
// before is a suspended hyphen ("Pflege- und ...").
bool istBindewort(const QString& wortKlein);

QString zeilenZusammen(const QStringList& zeilen);

struct NummerUndTitel {
    std::optional<QString> nummer;
    QString titel;
    bool operator==(const NummerUndTitel&) const = default;
};
NummerUndTitel nummerUndTitel(const QString& zeile);

// The kind of a special heading; none for an ordinary one.
std::optional<Teilart> sonderart(const QString& zeile);
// The heading's key: lower case, without number, leading Roman numeral and
// trailing points and colons.
QString schluessel(const QString& zeile);
// Names a known chapter or special part.
bool istKapitelname(const QString& zeile);
// Short and shaped like a heading.
bool kurzWieUeberschrift(const QString& zeile);

}  // namespace LesewerftKern
