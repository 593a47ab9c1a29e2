#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

std::vector<std::string> blocknamen(const Rechenkern::Suchstrategie& strategie) {
    std::vector<std::string> namen;
    for (const Rechenkern::Suchblock& block : strategie.bloecke) {
        namen.push_back(block.titel);
    }
    return namen;
}

TEST(Aufbauten, FiveStructuresInMenuOrder) {
    const std::vector<Rechenkern::Aufbau> erwartet{
        {"pico", "PICO", {"Personen", "Maßnahme", "Vergleich", "Ergebnis"}},
        {"pico-qualitativ", "PICo", {"Personen", "Phänomen", "Kontext"}},
        {"spider", "SPIDER", {"Stichprobe", "Phänomen", "Design", "Bewertung", "Forschungsart"}},
        {"peo", "PEO", {"Personen", "Einfluss", "Ergebnis"}},
        {"frei", "Frei", {"Block 1"}},
    };
    EXPECT_EQ(Rechenkern::aufbauten(), erwartet);
}

TEST(NeueStrategie, OneEmptyBlockPerBlockOfTheStructure) {
    for (const Rechenkern::Aufbau& aufbau : Rechenkern::aufbauten()) {
        SCOPED_TRACE(aufbau.kennung);
        const Rechenkern::Suchstrategie strategie = Rechenkern::neueStrategie(aufbau.kennung);
        EXPECT_EQ(strategie.aufbau, aufbau.kennung);
        EXPECT_EQ(blocknamen(strategie), aufbau.bloecke);
        for (const Rechenkern::Suchblock& block : strategie.bloecke) {
            EXPECT_TRUE(block.begriffe.empty());
        }
        EXPECT_EQ(strategie.eingrenzung, Rechenkern::Eingrenzung{});
    }
}

TEST(NeueStrategie, UnknownStructureIsFrei) {
    for (const std::string kennung : {"", "PICO", "pico ", " pico", "unbekannt", "Frei"}) {
        SCOPED_TRACE("«" + kennung + "»");
        const Rechenkern::Suchstrategie strategie = Rechenkern::neueStrategie(kennung);
        EXPECT_EQ(strategie.aufbau, "frei");
        EXPECT_EQ(blocknamen(strategie), std::vector<std::string>{"Block 1"});
        EXPECT_EQ(strategie.eingrenzung, Rechenkern::Eingrenzung{});
    }
}

TEST(Treffergrenze, IsTwoThousand) {
    EXPECT_EQ(Rechenkern::treffergrenze(), 2000U);
    EXPECT_EQ(Rechenkern::treffergrenze(), 2000U);
}

}  // namespace
