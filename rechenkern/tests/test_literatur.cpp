#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Rechenkern.hpp"

namespace {

constexpr std::uint32_t u32max = std::numeric_limits<std::uint32_t>::max();

TEST(StandDerRecherche, FiveCountsFromTheArguments) {
    const Rechenkern::Recherchestand stand = Rechenkern::standDerRecherche(5, 3, 2, 1, 1);
    EXPECT_EQ(stand.gefunden, 10U);
    EXPECT_EQ(stand.dublettenEntfernt, 5U);
    EXPECT_EQ(stand.ohneDubletten, 5U);
    EXPECT_EQ(stand.gesichtet, 2U);
    EXPECT_EQ(stand.eingeschlossen, 1U);

    const Rechenkern::Recherchestand null = Rechenkern::standDerRecherche(0, 0, 0, 0, 0);
    EXPECT_EQ(null, (Rechenkern::Recherchestand{0, 0, 0, 0, 0}));
}

TEST(StandDerRecherche, EverySumSaturates) {
    // duplicates saturate, and so the found count that adds them
    EXPECT_EQ(Rechenkern::standDerRecherche(7, u32max, 1, 0, 0), (Rechenkern::Recherchestand{u32max, u32max, 7, 0, 0}));
    // the found count saturates on its own
    EXPECT_EQ(Rechenkern::standDerRecherche(u32max, 1, 0, 0, 0), (Rechenkern::Recherchestand{u32max, 1, u32max, 0, 0}));
    // the screened count saturates
    EXPECT_EQ(Rechenkern::standDerRecherche(0, 0, 0, u32max, 2), (Rechenkern::Recherchestand{0, 0, 0, u32max, u32max}));
    // exactly at the limit is no saturation yet
    EXPECT_EQ(Rechenkern::standDerRecherche(u32max - 3, 2, 1, u32max - 1, 1),
              (Rechenkern::Recherchestand{u32max, 3, u32max - 3, u32max, u32max - 1}));
}

}  // namespace
