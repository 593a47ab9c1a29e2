// Local day and minute texts, reading a day back, noon of a day and the
// words for the days left to a deadline.
#include "LesewerftKern/Grund/Ortszeit.hpp"
#include "hilfen.hpp"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {
const QTimeZone berlin("Europe/Berlin");
const QTimeZone utc = QTimeZone::utc();
QDateTime ort(int j, int m, int t, int h, int min, int s, const QTimeZone& zone) {
    return QDateTime(QDate(j, m, t), QTime(h, min, s), zone);
}
}  // namespace

TEST(Ortszeit, TagUndMinuteHaengenVonDerZoneAb) {
    const QDateTime spaet = ort(2031, 3, 6, 23, 30, 0, utc);
    EXPECT_EQ(ortstag(spaet, berlin), QStringLiteral("2031-03-07"));
    EXPECT_EQ(ortstag(spaet, utc), QStringLiteral("2031-03-06"));
    // Seconds are dropped, never rounded up.
    EXPECT_EQ(ortsminute(ort(2031, 3, 7, 14, 5, 59, berlin), berlin), QStringLiteral("2031-03-07T14:05"));
    EXPECT_EQ(ortsminute(spaet, berlin), QStringLiteral("2031-03-07T00:30"));
    EXPECT_EQ(ortstag(ort(987, 1, 2, 12, 0, 0, utc), utc), QStringLiteral("0987-01-02"));
}

TEST(Ortszeit, EinTagTextWirdZumBeginnDesTages) {
    const QDateTime jetzt = ort(2031, 10, 26, 15, 45, 0, berlin);
    EXPECT_EQ(tagAusOrtstag(ortstag(jetzt, berlin), berlin), ort(2031, 10, 26, 0, 0, 0, berlin));
    EXPECT_EQ(tagAusOrtstag(QStringLiteral("2031-03-07"), utc), ort(2031, 3, 7, 0, 0, 0, utc));
    for (const char* falsch : {"", "07.03.2031", "2031-3-7", " 2031-03-07", "2031-03-07 ", "2031-02-30", "2031-13-01",
                               "20a1-03-07", "2031/03/07", "2031-03-07T10:00"})
        EXPECT_EQ(tagAusOrtstag(QString::fromLatin1(falsch), berlin), std::nullopt) << falsch;
}

TEST(Ortszeit, MittagBleibtAmSelbenTag) {
    const QDateTime mittagBerlin = ort(2031, 3, 7, 12, 0, 0, berlin);
    EXPECT_EQ(mittag(ort(2031, 3, 7, 0, 30, 0, berlin), berlin), mittagBerlin);
    EXPECT_EQ(mittag(ort(2031, 3, 7, 23, 30, 0, berlin), berlin), mittagBerlin);
    // Days on which the clocks change still have their noon.
    EXPECT_EQ(mittag(ort(2031, 3, 30, 4, 0, 0, berlin), berlin), ort(2031, 3, 30, 12, 0, 0, berlin));
    EXPECT_EQ(mittag(ort(2031, 10, 26, 23, 0, 0, berlin), berlin), ort(2031, 10, 26, 12, 0, 0, berlin));
    // The same instant is another day in another zone.
    EXPECT_EQ(mittag(ort(2031, 3, 6, 23, 30, 0, utc), berlin), mittagBerlin);
}

TEST(Ortszeit, Fristtext) {
    const std::pair<long long, const char*> faelle[] = {
        {2, "noch 2 Tage"},
        {1, "noch 1 Tag"},
        {0, "heute"},
        {-1, "seit 1 Tag überfällig"},
        {-2, "seit 2 Tagen überfällig"},
        {-3, "seit 3 Tagen überfällig"},
        {1000, "noch 1000 Tage"},
        {-12345, "seit 12345 Tagen überfällig"},
    };
    for (const auto& [tage, text] : faelle) EXPECT_EQ(fristtext(tage), QString::fromUtf8(text)) << tage;
}
