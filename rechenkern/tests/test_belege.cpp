#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(Zitiersprache, EnglishOnlyForExactlyEn) {
    EXPECT_EQ(Rechenkern::zitiersprache("en"), "en-US");
    for (const std::string sprache : {"de", "", "EN", "en-GB", "en ", "english", "fr"}) {
        SCOPED_TRACE(sprache);
        EXPECT_EQ(Rechenkern::zitiersprache(sprache), "de-DE");
    }
}

}  // namespace
