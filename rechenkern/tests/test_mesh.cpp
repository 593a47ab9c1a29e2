#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

const std::string ordner = MESH_ORDNER;

std::vector<std::string> namen(const std::vector<Rechenkern::Meshtreffer>& treffer) {
    std::vector<std::string> aus;
    for (const auto& t : treffer) aus.push_back(t.kennung + " " + t.englisch + " / " + t.gefundenAls);
    return aus;
}

TEST(MeshAusgeliefert, LookUpWhileTyping) {
    EXPECT_EQ(namen(Rechenkern::meshNachschlagen(ordner, "Nursing Homes", 8)),
              (std::vector<std::string>{"D009735 Nursing Homes / Nursing Homes"}));
    const auto herz = Rechenkern::meshNachschlagen(ordner, "heart f", 3);
    EXPECT_EQ(namen(herz), (std::vector<std::string>{"D006333 Heart Failure / Heart Failure",
                                                     "D006334 Heart Function Tests / Heart Function Tests",
                                                     "D054143 Heart Failure, Systolic / Heart Failure, Systolic"}));
    // Found inside a word: the scan over the keys.
    const auto alzheimer = Rechenkern::meshNachschlagen(ordner, "zheimer", 8);
    ASSERT_FALSE(alzheimer.empty());
    EXPECT_EQ(alzheimer[0].kennung, "D000544");
    // The one German name of this build.
    const auto schlachthof = Rechenkern::meshNachschlagen(ordner, "SCHLACHTHÖFE", 8);
    ASSERT_EQ(schlachthof.size(), 1U);
    EXPECT_EQ(schlachthof[0].deutsch, "Schlachthöfe");
    EXPECT_TRUE(Rechenkern::meshNachschlagen(ordner, "", 8).empty());
}

TEST(MeshAusgeliefert, TrapsAndAmbiguousTerms) {
    EXPECT_EQ(Rechenkern::meshFalle(ordner, " pflege"),
              std::optional<std::string>("„Pflege“ führt der deutsche MeSH auch als Pflegefamilie (Foster Home Care). Für "
                                         "Pflege als Beruf und Tätigkeit nimm „Nursing“."));
    EXPECT_EQ(Rechenkern::meshFalle(ordner, "Nursing Homes"), std::nullopt);
    try {
        Rechenkern::meshFalle(ordner + "/fehlt", "pflege");
        FAIL();
    } catch (const std::exception&) {
    }
}

TEST(MeshAusgeliefert, DescriptorWithItsNeighbours) {
    const auto pflege = Rechenkern::meshBegriff(ordner, "D009729");
    ASSERT_TRUE(pflege.has_value());
    EXPECT_EQ(pflege->englisch, "Nursing");
    EXPECT_EQ(pflege->deutsch, "");
    ASSERT_EQ(pflege->oberbegriffe.size(), 1U);
    EXPECT_EQ(pflege->oberbegriffe[0].englisch, "Professional Practice");
    EXPECT_EQ(pflege->unterbegriffe.size(), 9U);
    EXPECT_EQ(pflege->falle, std::nullopt);
    const auto herz = Rechenkern::meshBegriff(ordner, "D006321");
    ASSERT_TRUE(herz.has_value());
    // Nine children under A07.541, none of their own children.
    std::vector<std::string> unter;
    for (const auto& u : herz->unterbegriffe) unter.push_back(u.kennung);
    std::sort(unter.begin(), unter.end());
    EXPECT_EQ(unter, (std::vector<std::string>{"D004699", "D005318", "D006325", "D006329", "D006346", "D006351", "D006352",
                                               "D009206", "D010496"}));
    EXPECT_TRUE(herz->oberbegriffe.empty());
    EXPECT_FALSE(Rechenkern::meshBegriff(ordner, "D999999999").has_value());
}

}  // namespace
