// Day keys and the short statement of when something was changed.
#include "hilfen.hpp"

#include "LesewerftKern/Blaetter/Kalender.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

TEST(Kalender, GeaendertAngabe) {
    const Kalender berlin{QTimeZone("Europe/Berlin"), Qt::Monday};
    const QDateTime jetzt(QDate(2031, 3, 6), QTime(9, 15), berlin.zeitzone);
    struct Fall {
        QDateTime zeit;
        const char* text;
    };
    const Fall faelle[] = {
        {QDateTime(QDate(2031, 3, 6), QTime(14, 5), berlin.zeitzone), "heute, 14:05"},
        {QDateTime(QDate(2031, 3, 6), QTime(0, 0), berlin.zeitzone), "heute, 00:00"},
        {QDateTime(QDate(2031, 3, 5), QTime(23, 58), berlin.zeitzone), "gestern, 23:58"},
        {QDateTime(QDate(2031, 3, 4), QTime(23, 58), berlin.zeitzone), "4. März"},
        {QDateTime(QDate(2030, 12, 31), QTime(12, 0), berlin.zeitzone), "31. Dezember 2030"},
        // Given in UTC: the local day counts.
        {QDateTime(QDate(2031, 3, 5), QTime(23, 30), QTimeZone::utc()), "heute, 00:30"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(geaendertAngabe(f.zeit, jetzt, berlin), QString::fromUtf8(f.text));
    EXPECT_EQ(tag(QDateTime(QDate(2026, 3, 5), QTime(12, 0), berlin.zeitzone), berlin), QStringLiteral("2026-03-05"));
    EXPECT_EQ(tag(QDateTime(QDate(987, 1, 2), QTime(12, 0), berlin.zeitzone), berlin), QStringLiteral("0987-01-02"));
}
