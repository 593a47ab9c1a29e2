// The user's calendar as the desk records need it: the time zone that
// decides where a day begins and the weekday a week begins with; the day
// key that names a day in the writing log, the day starts and goal
// deadlines; and the short statement of when something was changed.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace LesewerftKern {

struct Kalender {
    QTimeZone zeitzone = QTimeZone::systemTimeZone();
    Qt::DayOfWeek ersterWochentag = Qt::Monday;

    // The system's zone and the first weekday of the user's locale.
    static Kalender aktuell();

    // The calendar day of a moment in this zone.
    QDate datum(const QDateTime& zeitpunkt) const;
    // The moment the day begins (its first existing minute when a clock
    // change skips midnight).
    QDateTime beginn(const QDate& tag) const;
};

// The day key "%04d-%02d-%02d" of a moment; keys sort in time order as text.
QString tag(const QDateTime& zeitpunkt, const Kalender& kalender);

// "heute, 14:05", "gestern, 23:58", "5. März" or "5. März 2025".
QString geaendertAngabe(const QDateTime& zeitpunkt, const QDateTime& jetzt, const Kalender& kalender);

}  // namespace LesewerftKern
