// The limits editor's operations on the limits record.
#include "LesewerftKern/Suchen/Eingrenzung.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using Rechenkern::Eingrenzung;

namespace {

QDateTime lokal(int j, int m, int t, int h = 12) { return QDateTime(QDate(j, m, t), QTime(h, 0)); }

TEST(Eingrenzungen, JahrOderTagSetzen) {
    const struct {
        const char* text;
        bool angenommen;
        std::optional<std::uint16_t> jahr;
        std::optional<std::string> tag;
    } faelle[] = {
        {"2015", true, 2015, std::nullopt},
        {"  2015  ", true, 2015, std::nullopt},
        {"2015\n", true, 2015, std::nullopt},
        {"0000", true, 0, std::nullopt},
        {"15.03.2020", true, std::nullopt, "2020-03-15"},
        {"1.3.2020", true, std::nullopt, "2020-03-01"},
        {"", true, std::nullopt, std::nullopt},
        {"   ", true, std::nullopt, std::nullopt},
        {"15", false, 1999, "1999-01-01"},
        {"20151", false, 1999, "1999-01-01"},
        {"31.02.2020", false, 1999, "1999-01-01"},
        {"1.3.1799", false, 1999, "1999-01-01"},
        {"1.3.2101", false, 1999, "1999-01-01"},
        {"2020-03-01", false, 1999, "1999-01-01"},
        {"２０１５", false, 1999, "1999-01-01"},
    };
    for (bool von : {true, false}) {
        for (const auto& f : faelle) {
            Eingrenzung e;
            // A state that is not reachable by the operations, so that a
            // refused text visibly changes nothing.
            (von ? e.vonJahr : e.bisJahr) = 1999;
            (von ? e.vonTag : e.bisTag) = "1999-01-01";
            e.bisJahr = von ? std::optional<std::uint16_t>(2030) : e.bisJahr;
            const Eingrenzung vorher = e;
            EXPECT_EQ(Eingrenzungen::setze(e, von, QString::fromUtf8(f.text)), f.angenommen) << f.text;
            EXPECT_EQ(von ? e.vonJahr : e.bisJahr, f.jahr) << f.text;
            EXPECT_EQ(von ? e.vonTag : e.bisTag, f.tag) << f.text;
            if (!f.angenommen) {
                EXPECT_EQ(e, vorher) << f.text;
            }
            if (von) {
                EXPECT_EQ(e.bisJahr, std::optional<std::uint16_t>(2030)) << "die andere Seite bleibt";
            }
        }
    }
}

TEST(Eingrenzungen, Anzeige) {
    Eingrenzung e;
    EXPECT_EQ(Eingrenzungen::anzeige(e, true), QString());
    e.vonTag = "2020-03-01";
    e.bisJahr = 2015;
    EXPECT_EQ(Eingrenzungen::anzeige(e, true), QStringLiteral("01.03.2020"));
    EXPECT_EQ(Eingrenzungen::anzeige(e, false), QStringLiteral("2015"));
    e.vonTag = "2020-3-1";
    EXPECT_EQ(Eingrenzungen::anzeige(e, true), QStringLiteral("2020-3-1"));
}

TEST(Eingrenzungen, SchaltenHaeltDieReihe) {
    const QStringList reihe{"a", "b", "c"};
    const auto nach = [&](const char* kennung, bool an) {
        Eingrenzung e;
        e.sprachen = {"c", "x"};
        Eingrenzungen::schalte(e, &Eingrenzung::sprachen, QString::fromLatin1(kennung), an, reihe);
        EXPECT_TRUE(e.studientypen.empty());
        return e.sprachen;
    };
    EXPECT_EQ(nach("b", true), (std::vector<std::string>{"b", "c", "x"}));
    EXPECT_EQ(nach("c", false), (std::vector<std::string>{"x"}));
    EXPECT_EQ(nach("y", true), (std::vector<std::string>{"c", "x"}));
    EXPECT_EQ(nach("x", false), (std::vector<std::string>{"c", "x"}));
    EXPECT_EQ(nach("c", true), (std::vector<std::string>{"c", "x"}));

    Eingrenzung e;
    Eingrenzungen::schalte(e, &Eingrenzung::alter, QStringLiteral("c"), true, reihe);
    Eingrenzungen::schalte(e, &Eingrenzung::alter, QStringLiteral("a"), true, reihe);
    EXPECT_EQ(e.alter, (std::vector<std::string>{"a", "c"}));
}

TEST(Eingrenzungen, LetzteJahre) {
    Eingrenzung e;
    e.vonJahr = 2000;
    e.bisJahr = 2010;
    e.bisTag = "2010-12-31";
    Eingrenzungen::letzteJahre(e, 1, lokal(2024, 2, 29));
    EXPECT_EQ(e.vonTag, std::optional<std::string>("2023-02-28"));
    EXPECT_FALSE(e.vonJahr || e.bisJahr || e.bisTag);
    EXPECT_EQ(Eingrenzungen::letzteJahre(e, lokal(2024, 2, 29)), 1);
    // A fixed day: from the next day on it is no preset any more.
    EXPECT_EQ(Eingrenzungen::letzteJahre(e, lokal(2024, 3, 1)), std::nullopt);

    Eingrenzungen::letzteJahre(e, 5, lokal(2026, 12, 17));
    EXPECT_EQ(e.vonTag, std::optional<std::string>("2021-12-17"));
    EXPECT_EQ(Eingrenzungen::letzteJahre(e, lokal(2026, 12, 17, 23)), 5);
    Eingrenzungen::letzteJahre(e, 10, lokal(2026, 12, 17));
    EXPECT_EQ(Eingrenzungen::letzteJahre(e, lokal(2026, 12, 17)), 10);
    Eingrenzungen::letzteJahre(e, 3, lokal(2026, 12, 17));
    EXPECT_EQ(Eingrenzungen::letzteJahre(e, lokal(2026, 12, 17)), std::nullopt);

    // A last year as well: no preset.
    Eingrenzungen::letzteJahre(e, 1, lokal(2026, 12, 17));
    e.bisJahr = 2026;
    EXPECT_EQ(Eingrenzungen::letzteJahre(e, lokal(2026, 12, 17)), std::nullopt);
    EXPECT_EQ(Eingrenzungen::iso(lokal(7, 1, 2)), QStringLiteral("0007-01-02"));
}

}  // namespace
