// Frame energies, the learned noise level and where the buffer is cut.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "diktat/pausen.hpp"

namespace {

using namespace rechenkern::diktat;

// Speech and silence as flags: "S" speech frames, "-" silent frames.
struct Abschnitt {
    bool sprache;
    std::size_t rahmen;
};

std::vector<bool> flags(const std::vector<Abschnitt>& teile) {
    std::vector<bool> f;
    for (const auto& t : teile) f.insert(f.end(), t.rahmen, t.sprache);
    return f;
}

constexpr bool S = true;
constexpr bool L = false;

TEST(Schnittrahmen, PausesAndTheirPlaces) {
    struct Fall {
        std::string was;
        std::vector<Abschnitt> teile;
        std::size_t schnitt;
    };
    const std::vector<Fall> faelle{
        {"pause at the end: 12 frames into it", {{S, 50}, {L, 30}}, 62},
        {"pause of 24 frames inside speech: no cut", {{S, 10}, {L, 24}, {S, 10}}, 0},
        {"pause of 25 frames inside speech: its middle", {{S, 10}, {L, 25}, {S, 10}}, 22},
        {"a later pause replaces an earlier one", {{S, 10}, {L, 30}, {S, 10}, {L, 26}, {S, 5}}, 63},
        {"a pause at the end wins over an inner one", {{S, 10}, {L, 30}, {S, 10}, {L, 30}}, 62},
        {"too little speech before the pause", {{S, 7}, {L, 30}, {S, 20}}, 0},
        {"too little speech before the end pause", {{S, 7}, {L, 25}}, 0},
        {"speech counted over several pieces", {{S, 4}, {L, 3}, {S, 4}, {L, 25}}, 23},
        {"speech only", {{S, 200}}, 0},
        {"20 s of speech exactly: not yet forced", {{S, 1000}}, 0},
        {"silence only", {{L, 100}}, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const auto sprache = flags(f.teile);
        EXPECT_EQ(schnittrahmen(sprache, std::vector<float>(sprache.size(), 0.1F)), f.schnitt);
    }
}

TEST(Schnittrahmen, ForcedCutAtTheQuietestFrameOfTheSecondHalf) {
    const std::vector<bool> sprache(1050, true);
    std::vector<float> energien(1050, 0.1F);
    energien[524] = 0.01F;   // before the second half
    energien[1000] = 0.01F;  // within the last second
    energien[700] = 0.05F;
    energien[800] = 0.05F;  // equally quiet, later
    EXPECT_EQ(schnittrahmen(sprache, energien), 700U);
    energien[600] = std::numeric_limits<float>::quiet_NaN();
    energien[525] = 0.07F;
    EXPECT_EQ(schnittrahmen(sprache, energien), 700U);
}

TEST(Rauschen, FollowsAQuieterRoomAtOnceAndALouderOneSlowly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall {
        std::string was;
        float vorher;
        std::vector<float> energien;
        float nachher;
    };
    const std::vector<Fall> faelle{
        {"louder room: 5 % more", 0.003F, std::vector<float>(20, 0.1F), 0.003F * 1.05F},
        {"quieter room: its level", 0.003F, std::vector<float>(20, 0.001F), 0.001F},
        {"silent room: the lowest level", 0.003F, std::vector<float>(20, 0.0F), 0.0005F},
        {"no frames: unchanged", 0.002F, {}, 0.002F},
        // the value at index f / 7 of the sorted energies
        {"seventh part", 0.01F, {0.9F, 0.002F, 0.9F, 0.003F, 0.001F, 0.9F, 0.9F, 0.9F, 0.9F, 0.9F, 0.9F, 0.9F, 0.9F, 0.9F},
         0.003F},
        {"fewer than 7 frames: the minimum", 0.01F, {0.9F, 0.004F, 0.9F}, 0.004F},
        {"damaged frames sort last", 0.01F, {nan, 0.004F, nan}, 0.004F},
        {"damaged audio only: as a louder room", 0.003F, {nan, nan}, 0.003F * 1.05F},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        EXPECT_FLOAT_EQ(gelerntes_rauschen(f.vorher, f.energien), f.nachher);
    }
}

TEST(Sprachrahmen, StrictlyAboveTheThreshold) {
    const std::vector<float> energien{0.006F, 0.0061F, 0.007F, 0.0071F,
                                      std::numeric_limits<float>::quiet_NaN()};
    EXPECT_EQ(sprachrahmen(energien, 0.001F), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_EQ(sprachrahmen(energien, 0.002F), (std::vector<bool>{false, false, false, true, false}));
}

TEST(Rahmenenergien, RootMeanSquareOfWholeFrames) {
    std::vector<float> proben(2 * rahmenlaenge + 319, 0.5F);
    for (std::size_t i = rahmenlaenge; i < 2 * rahmenlaenge; ++i) proben[i] = (i % 2) ? 0.3F : -0.3F;
    const auto e = rahmenenergien(proben);
    ASSERT_EQ(e.size(), 2U);
    EXPECT_FLOAT_EQ(e[0], 0.5F);
    EXPECT_FLOAT_EQ(e[1], 0.3F);
    EXPECT_TRUE(rahmenenergien(std::vector<float>(319, 1.0F)).empty());
}

}  // namespace
