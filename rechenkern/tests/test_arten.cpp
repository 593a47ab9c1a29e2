#include <gtest/gtest.h>

#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(Hochschulabschluesse, ThreeDegreesInOrder) {
    const std::vector<Rechenkern::Abschlussangabe> erwartet{
        {"bachelor", "Bachelorarbeit"},
        {"master", "Masterarbeit"},
        {"doktor", "Doktorarbeit"},
    };
    EXPECT_EQ(Rechenkern::hochschulabschluesse(), erwartet);
}

}  // namespace
