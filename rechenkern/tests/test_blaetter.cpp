#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

constexpr std::uint64_t u64max = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t u32max = std::numeric_limits<std::uint32_t>::max();

TEST(SichernFaellig, QuietSecondOrThreeSecondsSinceFirstChange) {
    struct Fall {
        std::uint64_t erste, letzte, jetzt;
        bool faellig;
    };
    const std::vector<Fall> faelle{
        {1000, 1500, 2400, false},  // 900 ms quiet, 1400 ms since the first change
        {1000, 1500, 2500, true},   // exactly one second of quiet
        {1000, 3500, 4000, true},   // busy typing, but 3000 ms since the first change
        {1001, 3500, 4000, false},  // 2999 ms since the first change
        {0, 0, 999, false},
        {0, 0, 1000, true},         // 0 is an instant like any other
        {0, 2500, 3000, true},
        {5000, 6000, 5500, false},  // present before the last change counts as no quiet
        {5000, 6000, 4000, false},  // present before both changes: nothing passed, no wrap
        {u64max, u64max, 0, false},
        {0, u64max, u64max, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.erste << ", " << f.letzte << ", " << f.jetzt);
        EXPECT_EQ(Rechenkern::sichernFaellig(f.erste, f.letzte, f.jetzt), f.faellig);
    }
}

TEST(SeitenNachVorlage, RoundsUpAndNeverDividesByZero) {
    struct Fall {
        std::uint32_t woerter, je_seite, seiten;
    };
    const std::vector<Fall> faelle{
        {0, 250, 0},
        {1, 250, 1},
        {250, 250, 1},
        {251, 250, 2},
        {500, 250, 2},
        {4000, 0, 0},
        {0, 0, 0},
        {u32max, 1, u32max},
        {u32max, 2, 2147483648U},
        {u32max, u32max, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.woerter << " / " << f.je_seite);
        EXPECT_EQ(Rechenkern::seitenNachVorlage(f.woerter, f.je_seite), f.seiten);
    }
}

Rechenkern::Blattkopf blatt(const std::string& lage, bool material, std::uint32_t woerter) {
    Rechenkern::Blattkopf kopf;
    kopf.id = "blatt-" + lage;
    kopf.bereich = "b1";
    kopf.lage = lage;
    kopf.material = material;
    kopf.woerter = woerter;
    return kopf;
}

TEST(WoerterDerArbeit, CountsOnlyMainPartWithoutMaterial) {
    const std::vector<Rechenkern::Blattkopf> blaetter{
        blatt("haupt", false, 100), blatt("haupt", true, 50),  blatt("vorn", false, 20),
        blatt("anhang", false, 30), blatt("Haupt", false, 40), blatt("ablage", false, 10),
        blatt("haupt ", false, 7),  blatt("haupt", false, 200),
    };
    EXPECT_EQ(Rechenkern::woerterDerArbeit(blaetter), 300U);
    EXPECT_EQ(Rechenkern::woerterDerArbeit({}), 0U);
}

TEST(WoerterDerArbeit, StaysAtLargestValueInsteadOfOverflowing) {
    EXPECT_EQ(Rechenkern::woerterDerArbeit({blatt("haupt", false, u32max - 1), blatt("haupt", false, 5)}), u32max);
    EXPECT_EQ(Rechenkern::woerterDerArbeit({blatt("haupt", false, u32max - 1), blatt("haupt", false, 1)}), u32max);
    EXPECT_EQ(Rechenkern::woerterDerArbeit({blatt("haupt", false, u32max - 2), blatt("haupt", false, 1)}), u32max - 1);
}

}  // namespace
