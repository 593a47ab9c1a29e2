#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(Seitenangabe, SinglePageOrRangeWithEnDash) {
    struct Fall {
        std::string erste, letzte, ergebnis;
    };
    const std::vector<Fall> faelle{
        {"12", "", "12"},
        {"12", "12", "12"},
        {"12", "19", "12\u201319"},
        {"637", "41", "637\u201341"},
        {"e1234", "e1240", "e1234\u2013e1240"},
        {"", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erste + " / " + f.letzte);
        EXPECT_EQ(Rechenkern::seitenangabe(f.erste, f.letzte), f.ergebnis);
    }
}

}  // namespace
