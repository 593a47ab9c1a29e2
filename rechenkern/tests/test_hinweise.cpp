#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

const std::string selbst_satz =
    "Einmal am Tag, beim Öffnen des Projekts. Dabei gehen deine Suchbegriffe an die Datenbanken deiner Suchen "
    "und die DOIs eingeschlossener Quellen an OpenAlex.";
const std::string auf_wunsch_satz = "Neue Treffer und Vorschläge gibt es, wenn du „Nachsehen“ drückst.";

TEST(HinweiseSatz, OnlyExactSelbstSelectsAutomaticFetching) {
    EXPECT_EQ(Rechenkern::hinweiseSatz("selbst"), selbst_satz);
    for (const std::string stellung : {"", "Selbst", "selbst ", "SELBST", "manuell"}) {
        SCOPED_TRACE("«" + stellung + "»");
        EXPECT_EQ(Rechenkern::hinweiseSatz(stellung), auf_wunsch_satz);
    }
}

TEST(SucheNachsehenVonSelbstHilfe, FixedText) {
    EXPECT_EQ(Rechenkern::sucheNachsehenVonSelbstHilfe(), "Lesewerft sieht gerade von selbst nach.");
}

TEST(NachsehenFaellig, DueUnlessLastCheckWasOnTheSameDay) {
    struct Fall {
        std::optional<std::string> zuletzt;
        std::string heute;
        bool faellig;
    };
    const std::vector<Fall> faelle{
        {std::nullopt, "2026-11-20", true},
        {"2026-11-20T23:59", "2026-11-20", false},
        {"2026-11-20", "2026-11-20T07:40", false},
        {"2026-11-20T00:00", "2026-11-20T23:59", false},
        {"2026-11-20T23:59", "2026-11-21", true},
        {"2026-11-21", "2026-11-20", true},  // a later day counts as another day too
        {"2026-11-20", "20.11.2026", true},  // today without the day shape
        {"20.11.2026", "2026-11-20", true},
        {"", "2026-11-20", true},
        {"2026-11-2", "2026-11-2", true},    // too short for a day
        {"2026/11/20", "2026/11/20", true},
        {"2026-13-45", "2026-13-45", false}, // only the shape is read, not the calendar
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zuletzt.value_or("(keins)") + " / " + f.heute);
        EXPECT_EQ(Rechenkern::nachsehenFaellig(f.zuletzt, f.heute), f.faellig);
    }
}

TEST(NichtsNeuSatz, GermanDateOrEmpty) {
    struct Fall {
        std::optional<std::string> seit;
        std::string satz;
    };
    const std::vector<Fall> faelle{
        {"2026-11-20", "Seit dem 20.11.2026 ist nichts dazugekommen."},
        {"2026-03-01T08:15", "Seit dem 01.03.2026 ist nichts dazugekommen."},
        {std::nullopt, ""},
        {"", ""},
        {"1.3.2026", ""},
        {"2026-3-01", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seit.value_or("(keins)"));
        EXPECT_EQ(Rechenkern::nichtsNeuSatz(f.seit), f.satz);
    }
}

}  // namespace
