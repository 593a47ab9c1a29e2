#include "LesewerftKern/Blaetter/Kalender.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"

#include <QLocale>
#include <QTime>

namespace LesewerftKern {

Kalender Kalender::aktuell() {
    return {QTimeZone::systemTimeZone(), QLocale().firstDayOfWeek()};
}

QDate Kalender::datum(const QDateTime& zeitpunkt) const { return zeitpunkt.toTimeZone(zeitzone).date(); }

QDateTime Kalender::beginn(const QDate& tag) const { return tag.startOfDay(zeitzone); }

QString tag(const QDateTime& zeitpunkt, const Kalender& kalender) { return ortstag(zeitpunkt, kalender.zeitzone); }

QString geaendertAngabe(const QDateTime& zeitpunkt, const QDateTime& jetzt, const Kalender& kalender) {
    const QDateTime ort = zeitpunkt.toTimeZone(kalender.zeitzone);
    const QString uhrzeit = QStringLiteral("%1:%2")
                                .arg(ort.time().hour(), 2, 10, QLatin1Char('0'))
                                .arg(ort.time().minute(), 2, 10, QLatin1Char('0'));
    const QDate heute = kalender.datum(jetzt);
    if (ort.date() == heute) return QStringLiteral("heute, ") + uhrzeit;
    if (ort.date() == heute.addDays(-1)) return QStringLiteral("gestern, ") + uhrzeit;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    return deutsch.toString(ort.date(), ort.date().year() == heute.year() ? QStringLiteral("d. MMMM")
                                                                           : QStringLiteral("d. MMMM yyyy"));
}

}  // namespace LesewerftKern
