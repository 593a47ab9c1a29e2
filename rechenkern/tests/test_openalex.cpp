#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(OpenalexSucheSeiten, TwoHundredWorksPerPageRoundedUp) {
    struct Fall {
        std::uint64_t zahl, seiten;
    };
    const std::vector<Fall> faelle{
        {0, 0}, {1, 1}, {199, 1}, {200, 1}, {201, 2}, {400, 2}, {2000, 10},
        {std::numeric_limits<std::uint64_t>::max(), 92233720368547759ULL},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.zahl);
        EXPECT_EQ(Rechenkern::openalexSucheSeiten(f.zahl), f.seiten);
    }
}

TEST(OpenalexVorabMikro, HundredPerSourcePlusOnePackage) {
    struct Fall {
        std::uint32_t quellen;
        std::uint64_t mikro;
    };
    const std::vector<Fall> faelle{{0, 100}, {1, 200}, {3, 400}, {4294967295U, 429496729600ULL}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.quellen);
        EXPECT_EQ(Rechenkern::openalexVorabMikro(f.quellen), f.mikro);
    }
}

TEST(OpenalexSucheAbgelehnt, OnlyForStatus400And414) {
    const std::string satz =
        "OpenAlex nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen.";
    EXPECT_EQ(Rechenkern::openalexSucheAbgelehnt(400), std::optional<std::string>(satz));
    EXPECT_EQ(Rechenkern::openalexSucheAbgelehnt(414), std::optional<std::string>(satz));
    for (const std::uint16_t status : {0, 200, 401, 403, 404, 413, 429, 500, 503}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(Rechenkern::openalexSucheAbgelehnt(status), std::nullopt);
    }
}

}  // namespace
