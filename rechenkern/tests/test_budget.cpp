#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

constexpr std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t i64min = std::numeric_limits<std::int64_t>::min();

TEST(NaechsterTag, NextUtcMidnightStrictlyAfter) {
    struct Fall {
        std::int64_t jetzt, tag;
    };
    const std::vector<Fall> faelle{
        {0, 86400},
        {1, 86400},
        {86399, 86400},
        {86400, 172800},
        {-1, 0},
        {-86400, 0},
        {-86401, -86400},
        {1700000000, 1700006400},
        {i64max, i64max},                       // saturates
        {i64max - 1000, i64max},                // the day start after it lies beyond the range
        {9223372036854719999LL, 9223372036854720000LL},  // the last day start within the range
        {i64min, -9223372036854720000LL},       // the lowest day start after the smallest instant
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.jetzt);
        EXPECT_EQ(Rechenkern::naechsterTag(f.jetzt), f.tag);
    }
}

TEST(BudgetHeute, TodayIsTheUtcDayOfNow) {
    struct Fall {
        std::int64_t jetzt;
        std::string tag;
    };
    const std::vector<Fall> faelle{
        {0, "1970-01-01"},
        {-1, "1969-12-31"},
        {1700000000, "2023-11-14"},
        {1709164800, "2024-02-29"},
        {1709251199, "2024-02-29"},
        {951782400, "2000-02-29"},
        {-62135596800LL, "0001-01-01"},
        {253402300799LL, "9999-12-31"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.jetzt);
        EXPECT_EQ(Rechenkern::budgetHeute(Rechenkern::Budget{}, f.jetzt, false).tag, f.tag);
    }
}

TEST(BudgetHeute, KeepsTodaysSpendingAndRenewsTheLimit) {
    const Rechenkern::Budget gespeichert{"2023-11-14", 4200, 5};
    // same UTC day, late in the evening: the amount stays, the limit follows the key
    EXPECT_EQ(Rechenkern::budgetHeute(gespeichert, 1700006399, false),
              (Rechenkern::Budget{"2023-11-14", 4200, 100000}));
    EXPECT_EQ(Rechenkern::budgetHeute(gespeichert, 1700006399, true),
              (Rechenkern::Budget{"2023-11-14", 4200, 1000000}));
    // one second later a new UTC day begins
    EXPECT_EQ(Rechenkern::budgetHeute(gespeichert, 1700006400, true), (Rechenkern::Budget{"2023-11-15", 0, 1000000}));
    // an earlier stored day, or a stored day in another form, is not today
    EXPECT_EQ(Rechenkern::budgetHeute(Rechenkern::Budget{"2023-11-13", 99, 100000}, 1700000000, false),
              (Rechenkern::Budget{"2023-11-14", 0, 100000}));
    EXPECT_EQ(Rechenkern::budgetHeute(Rechenkern::Budget{"14.11.2023", 99, 100000}, 1700000000, false),
              (Rechenkern::Budget{"2023-11-14", 0, 100000}));
}

TEST(ZuVieleAnfragenSatz, FixedSentence) {
    EXPECT_EQ(Rechenkern::zuVieleAnfragenSatz(),
              "OpenAlex bekommt gerade zu viele Anfragen aus deinem Netz. Versuch es in einer Minute noch einmal.");
}


TEST(BudgetSatz, CentUndNeuAb) {
    struct Fall {
        std::uint64_t verbraucht, grenze;
        bool schluessel;
        std::int32_t versatz;
        std::string satz;
    };
    const std::vector<Fall> faelle{
        {30000, 100000, false, 3600,
         "Heute 3 Cent von 10 Cent verbraucht, geteilt mit allen an diesem Netz. Neu ab 01:00 Uhr."},
        {1001, 1000000, true, 7200, "Heute 0,2 Cent von 100 Cent verbraucht, mit deinem Schlüssel. Neu ab 02:00 Uhr."},
        {0, 100000, false, -18000, "Heute 0 Cent von 10 Cent verbraucht, geteilt mit allen an diesem Netz. Neu ab 19:00 Uhr."},
        {15000, 100999, false, 0, "Heute 1,5 Cent von 10 Cent verbraucht, geteilt mit allen an diesem Netz. Neu ab 00:00 Uhr."},
        {123000, 1001, false, 19800, "Heute 12,3 Cent von 0,1 Cent verbraucht, geteilt mit allen an diesem Netz. Neu ab 05:30 Uhr."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(Rechenkern::budgetSatz({"2026-12-17", f.verbraucht, f.grenze}, 1700000000, f.versatz, f.schluessel), f.satz);
    }
    // The reset time saturates instead of wrapping at the end of the range.
    EXPECT_EQ(Rechenkern::budgetSatz({"", 0, 0}, i64max, 2147483647, true),
              "Heute 0 Cent von 0 Cent verbraucht, mit deinem Schlüssel. Neu ab 15:30 Uhr.");
}

TEST(ReichtNicht, SatzUndKurzform) {
    EXPECT_EQ(Rechenkern::reichtNichtSatz({"2026-12-17", 120000, 100000}, 1000, 0, 3600, false),
              "Das OpenAlex-Budget von heute reicht dafür nicht: gebraucht 0,1 Cent, übrig 0 Cent. Neu ab 01:00 Uhr. "
              "Mit einem eigenen Schlüssel hast du 100 Cent am Tag für dich (Einstellungen › Netz).");
    EXPECT_EQ(Rechenkern::reichtNichtSatz({"2026-12-17", 999001, 1000000}, 4100, 0, 0, true),
              "Das OpenAlex-Budget von heute reicht dafür nicht: gebraucht 0,5 Cent, übrig 0 Cent. Neu ab 00:00 Uhr.");
    EXPECT_EQ(Rechenkern::reichtNichtSatz({"2026-12-17", 5000, 100000}, 200000, 0, 0, true),
              "Das OpenAlex-Budget von heute reicht dafür nicht: gebraucht 20 Cent, übrig 9,5 Cent. Neu ab 00:00 Uhr.");
    EXPECT_EQ(Rechenkern::reichtNichtKurz(0, 7200),
              "Das OpenAlex-Budget von heute reicht dafür nicht. Neu ab 02:00 Uhr. Mehr unter Einstellungen › Netz.");
}

}  // namespace
