// The user's local day and minute as text, and the days left to a deadline
// in words. The text forms are stored by other tables, so they never depend
// on the user's locale, calendar or clock settings.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace LesewerftKern {

// "yyyy-MM-dd": the calendar day of the instant in that zone.
QString ortstag(const QDateTime& zeitpunkt, const QTimeZone& zeitzone);
// "yyyy-MM-ddTHH:mm": the local minute; seconds are dropped, not rounded.
QString ortsminute(const QDateTime& zeitpunkt, const QTimeZone& zeitzone);
// The instant at which the named local day begins in that zone; none when
// the text is not a day in the form of `ortstag`.
std::optional<QDateTime> tagAusOrtstag(const QString& text, const QTimeZone& zeitzone);
// 12:00:00 of the instant's calendar day in that zone, so that a picked day
// names the same day in neighbouring zones.
QDateTime mittag(const QDateTime& zeitpunkt, const QTimeZone& zeitzone);
// The days left until a deadline (negative once it has passed) in words.
QString fristtext(long long tage);

}  // namespace LesewerftKern
