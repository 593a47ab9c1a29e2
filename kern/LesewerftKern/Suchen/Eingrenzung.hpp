// What the limits editor does to a strategy's limits: a typed year or day
// into one end of the time span, the display of each end, switching one
// option while keeping the catalogue's order, and the preset of the last n
// years. Each end of the span holds either a year or a day, never both.
#pragma once

#include "Rechenkern.hpp"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LesewerftKern::Eingrenzungen {

// Exactly four digits, blanks and line breaks around them allowed.
std::optional<std::uint16_t> jahr(const QString& text);
// Sets the first end (`von`) or the last from typed text: a year, a day
// ("1.3.2020"), or nothing to clear it. False, with nothing changed, for any
// other text.
bool setze(Rechenkern::Eingrenzung& e, bool von, const QString& text);
// The end as shown: a day as "01.03.2020", else the year, else empty.
QString anzeige(const Rechenkern::Eingrenzung& e, bool von);

// One of the four option lists of the limits.
using Wahlliste = std::vector<std::string> Rechenkern::Eingrenzung::*;
// Switches one option on or off; the known options stay in the order of
// `reihe` (the catalogue's), unknown ones follow as they were.
void schalte(Rechenkern::Eingrenzung& e, Wahlliste liste, const QString& kennung, bool an, const QStringList& reihe);

// The day of a time in the user's calendar and time zone, "yyyy-MM-dd".
QString iso(const QDateTime& zeit);
// The time span of the last `jahre` years up to today.
void letzteJahre(Rechenkern::Eingrenzung& e, int jahre, const QDateTime& heute);
// The n (1, 5 or 10) of the preset that the time span equals today.
std::optional<int> letzteJahre(const Rechenkern::Eingrenzung& e, const QDateTime& heute);

}  // namespace LesewerftKern::Eingrenzungen
