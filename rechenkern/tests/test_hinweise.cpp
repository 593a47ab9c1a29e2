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

const std::string nbsp = "\u00A0";

TEST(ArtenSatz, KindsInFixedOrderWithNoBreakSpaces) {
    EXPECT_EQ(Rechenkern::artenSatz({0, 0, 0, 0}), "");
    EXPECT_EQ(Rechenkern::artenSatz({0, 0, 0, 1}), "1" + nbsp + "sonstige" + nbsp + "Arbeit.");
    EXPECT_EQ(Rechenkern::artenSatz({3, 1, 0, 1234}),
              "3" + nbsp + "Übersichtsarbeiten, 1" + nbsp + "Leitlinie, 1.234" + nbsp + "sonstige" + nbsp + "Arbeiten.");
    EXPECT_EQ(Rechenkern::artenSatz({1, 1000, 2, 0}),
              "1" + nbsp + "Übersichtsarbeit, 1.000" + nbsp + "Leitlinien, 2" + nbsp + "Studien.");
    EXPECT_EQ(Rechenkern::artenSatz({0, 0, 1, 0}), "1" + nbsp + "Studie.");
}

Rechenkern::Suchneu suche(std::string id, std::string titel, std::uint32_t neue,
                          std::optional<Rechenkern::Artzahlen> arten = std::nullopt) {
    return {std::move(id), std::move(titel), neue, arten};
}

TEST(NeuZeilen, OneLinePerSearchOrOneSharedLine) {
    EXPECT_TRUE(Rechenkern::neuZeilen({suche("s", "T", 0)}, 0, 0).empty());

    const std::vector<Rechenkern::Neuzeile> einzeln = Rechenkern::neuZeilen(
        {suche("a", "Sturz „neu“", 1), suche("b", "B", 0), suche("c", "C", 1234, Rechenkern::Artzahlen{0, 0, 2, 0}),
         suche("d", "D", 2, Rechenkern::Artzahlen{0, 0, 0, 0})},
        1, 2);
    const std::vector<Rechenkern::Neuzeile> erwartet{
        {"treffer", "1 neuer Treffer in deiner Suche „Sturz „neu““.", "a", ""},
        {"treffer", "1.234 neue Treffer in deiner Suche „C“:", "c", "2" + nbsp + "Studien."},
        {"treffer", "2 neue Treffer in deiner Suche „D“.", "d", ""},
        {"vorschlaege", "1 offener Vorschlag aus dem Zitationsnetz.", std::nullopt, ""},
        {"rueckzug", "2 eingeschlossene Quellen sind zurückgezogen.", std::nullopt, ""},
    };
    EXPECT_EQ(einzeln, erwartet);

    std::vector<Rechenkern::Suchneu> fuenf;
    for (int i = 0; i < 5; ++i) fuenf.push_back(suche(std::to_string(i), "T", 1000));
    EXPECT_EQ(Rechenkern::neuZeilen(fuenf, 0, 0).size(), 5U);
    const auto geteilt = Rechenkern::neuZeilen(fuenf, 1500, 0);
    ASSERT_EQ(geteilt.size(), 2U);
    EXPECT_EQ(geteilt[0], (Rechenkern::Neuzeile{"treffer", "5.000 neue Treffer in 5 deiner Suchen.", std::nullopt, ""}));
    EXPECT_EQ(geteilt[1].text, "1.500 offene Vorschläge aus dem Zitationsnetz.");

    fuenf.pop_back();
    fuenf[0].neue = 4294967295U;
    const auto vier = Rechenkern::neuZeilen(fuenf, 1, 1);
    ASSERT_EQ(vier.size(), 3U);
    EXPECT_EQ(vier[0].text, "4.294.970.295 neue Treffer in 4 deiner Suchen.");
    EXPECT_EQ(vier[2].text, "1 eingeschlossene Quelle ist zurückgezogen.");
}

TEST(Nachsehkopf, VersionDayAndServices) {
    EXPECT_EQ(Rechenkern::nachsehkopf(2, "2026-11-20T07:40", {}), "Fassung 2 vom 20.11.2026");
    EXPECT_EQ(Rechenkern::nachsehkopf(2, "20.11.2026", {"pubmed", "openalex"}), "Fassung 2, in PubMed und OpenAlex");
    EXPECT_EQ(Rechenkern::nachsehkopf(12000, "2026-11-20", {"europepmc"}), "Fassung 12000 vom 20.11.2026, in europepmc");
}

TEST(SucheNachsehenHilfe, ServicesJoinedWithUnd) {
    EXPECT_EQ(Rechenkern::sucheNachsehenHilfe(3, {"pubmed", "openalex", "Eigene"}),
              "Lässt Fassung 3 noch einmal in PubMed und OpenAlex und Eigene laufen und zeigt, was seitdem neu ist.");
    EXPECT_EQ(Rechenkern::sucheNachsehenHilfe(1000, {}),
              "Lässt Fassung 1000 noch einmal laufen und zeigt, was seitdem neu ist.");
    EXPECT_EQ(Rechenkern::sucheNachsehenHilfe(1, {"PubMed", ""}),
              "Lässt Fassung 1 noch einmal in PubMed und  laufen und zeigt, was seitdem neu ist.");
}

TEST(NachgesehenSatz, DayWordAndTime) {
    struct Fall {
        std::optional<std::string> zuletzt;
        std::string heute;
        std::string satz;
    };
    const std::vector<Fall> faelle{
        {"2026-11-20T07:40", "2026-11-20", "Nachgesehen: heute, 07:40"},
        {"2026-11-20T07:40", "2026-11-21", "Nachgesehen: 20.11.2026, 07:40"},
        {"2026-11-20T7:40", "2026-11-20", "Nachgesehen: heute"},
        {"2026-11-20", "2026-11-20T09:00", "Nachgesehen: heute"},
        {"2026-11-20", "heute", "Nachgesehen: 20.11.2026"},
        {"2026-11-20T07:40:13", "x", "Nachgesehen: 20.11.2026, 07:40"},
        {std::nullopt, "2026-11-20", "Noch nicht nachgesehen."},
        {"20.11.2026", "2026-11-20", "Noch nicht nachgesehen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zuletzt.value_or("(keins)") + " / " + f.heute);
        EXPECT_EQ(Rechenkern::nachgesehenSatz(f.zuletzt, f.heute), f.satz);
    }
}

TEST(Suchstand, StatusLineOfASavedSearch) {
    struct Fall {
        std::uint32_t fassungen;
        std::optional<std::string> uebernommen, nachgesehen;
        std::uint32_t neue;
        std::string text;
    };
    const std::vector<Fall> faelle{
        {3, std::nullopt, std::nullopt, 5, "Noch nicht übernommen"},
        {3, "19.11.2026", "2026-11-20", 0, "Noch nicht übernommen"},
        {3, "2026-11-19", std::nullopt, 0, "Fassung 3 vom 19.11.2026"},
        {3, "2026-11-19T10:00", "2026-11-20T08:00", 0, "Fassung 3 vom 19.11.2026 · nachgesehen am 20.11.2026"},
        {3, "2026-11-19T10:00", "2026-11-19T18:00", 0, "Fassung 3 vom 19.11.2026"},
        {3, "2026-11-19", "2026-11-18", 0, "Fassung 3 vom 19.11.2026"},
        {3, "2026-11-19", "gestern", 0, "Fassung 3 vom 19.11.2026"},
        {3, "2026-11-19", "2026-11-20", 1, "1 neuer Treffer · Fassung 3 vom 19.11.2026"},
        {1000, "2026-11-19", "2026-11-20", 1234, "1.234 neue Treffer · Fassung 1000 vom 19.11.2026"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(Rechenkern::suchstand(f.fassungen, f.uebernommen, f.nachgesehen, f.neue), f.text);
    }
}

}  // namespace
