// The stored forms of values that every table of the library shares: ids,
// times and the mapping of field names to column names.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace LesewerftKern {

// A new id as the core makes them: 36 characters, upper-case hexadecimal
// digits in groups of 8, 4, 4, 4 and 12 joined by hyphens.
QString neueKennung();

// A time as stored: "yyyy-MM-dd HH:mm:ss.SSS" in UTC, so that text order is
// time order.
QString zeitText(const QDateTime& zeit);
// A stored time read back; none when the text is not in the stored form.
std::optional<QDateTime> zeitAusText(QStringView text);

// A list of texts as one JSON array text, for "json_each(?)": a list of ids
// is bound as one parameter, never spliced into the statement.
QString jsonListe(const QStringList& texte);

// The column of a field under the snake-case rule: `kiRegel` is `ki_regel`.
QString spaltenname(QStringView feld);
// The field of a column, the rule read backwards: `ki_regel` is `kiRegel`.
QString feldname(QStringView spalte);

}  // namespace LesewerftKern
