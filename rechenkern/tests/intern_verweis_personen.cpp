// Person lists at the head of a reference: APA and Harvard, DIN, Vancouver,
// editor markers, initials and names in capitals.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "eintrag/eintrag.hpp"
#include "verweis/personen.hpp"

namespace {

using namespace rechenkern::verweis;
using rechenkern::eintrag::schreibe;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

// The names as one compact JSON text, for comparing whole lists.
string alle(const vector<Json>& namen) {
    return schreibe(Json(namen));
}

struct Personenfall {
    string text;
    string namen;
    bool herausgeber;
};

TEST(ApaPersonen, ListsPairsInstitutionsAndEditors) {
    const vector<Personenfall> faelle{
        {"Müller, A. B., & Schmidt, C.", R"([{"family":"Müller","given":"A. B."},{"family":"Schmidt","given":"C"}])", false},
        {"Müller, Hannelore", R"([{"family":"Müller","given":"Hannelore"}])", false},
        {"Weltgesundheitsorganisation", R"([{"literal":"Weltgesundheitsorganisation"}])", false},
        {"Müller, A., Schmidt", R"([{"family":"Müller","given":"A."},{"literal":"Schmidt"}])", false},
        {"Müller A. B., Schmidt C.", R"([{"family":"Müller","given":"A. B."},{"family":"Schmidt","given":"C"}])", false},
        {"Müller A.", R"([{"family":"Müller","given":"A"}])", false},
        {"Müller A", R"([{"literal":"Müller A"}])", false},
        {"Smith, John, Jane Doe, and Bob Roe",
         R"([{"family":"Smith","given":"John"},{"family":"Doe","given":"Jane"},{"family":"Roe","given":"Bob"}])", false},
        {"Müller, A. (Hrsg.)", R"([{"family":"Müller","given":"A"}])", true},
        {"Müller, A. (Hrsg.):", R"([{"family":"Müller","given":"A"}])", true},
        {"Müller, A. (eds)", R"([{"family":"Müller","given":"A"}])", true},
        {"Müller, A. (Eds.):", R"([{"literal":"Müller, A. (Eds.):"}])", false},
        {"Müller, A., Schmidt, B., … Braun, C.",
         R"([{"family":"Müller","given":"A."},{"family":"Schmidt","given":"B."},{"family":"Braun","given":"C"}])", false},
        {"Müller, A., et al.", R"([{"family":"Müller","given":"A"}])", false},
        {"Müller, A., u. a.", R"([{"family":"Müller","given":"A"}])", false},
        {"van der Berg, A.", R"([{"family":"Berg","given":"A","non-dropping-particle":"van der"}])", false},
        {"", "[]", false},
    };
    for (const auto& f : faelle) {
        const auto [namen, herausgeber] = apa_personen(f.text);
        EXPECT_EQ(alle(namen), f.namen) << f.text;
        EXPECT_EQ(herausgeber, f.herausgeber) << f.text;
    }
}

TEST(SetzePersonen, EditorsOrAuthorsReplacedAndTheOtherListKept) {
    Teile t;
    t.autoren = {literal("Alt")};
    t.herausgeber = {literal("Hg")};
    setze_personen(t, {{literal("Neu")}, true});
    EXPECT_EQ(alle(t.herausgeber), R"([{"literal":"Neu"}])");
    EXPECT_EQ(alle(t.autoren), R"([{"literal":"Alt"}])");
    setze_personen(t, {{literal("Autorin")}, false});
    EXPECT_EQ(alle(t.autoren), R"([{"literal":"Autorin"}])");
    EXPECT_EQ(alle(t.herausgeber), R"([{"literal":"Neu"}])");
    setze_personen(t, {{}, false});
    EXPECT_TRUE(t.autoren.empty());
    EXPECT_EQ(alle(t.herausgeber), R"([{"literal":"Neu"}])");
    EXPECT_EQ(schreibe(jahreswert(2019)), R"({"date-parts":[[2019]]})");
}

TEST(DinPersonen, CapitalsSemicolonsAndRefusals) {
    const vector<std::pair<string, optional<string>>> faelle{
        {"MÜLLER, Eva; SCHMIDT, Carl", R"([{"family":"Müller","given":"Eva"},{"family":"Schmidt","given":"Carl"}])"},
        {"MÜLLER-LÜDENSCHEIDT, Eva & VON DER HEIDE, Carl",
         R"([{"family":"Müller-Lüdenscheidt","given":"Eva"},{"family":"Von der Heide","given":"Carl"}])"},
        {"MÜLLER, Eva; u. a.", R"([{"family":"Müller","given":"Eva"}])"},
        {"INSTITUT FÜR PFLEGE", R"([{"literal":"Institut für Pflege"}])"},
        {"MÜLLER, Eva 2019", nullopt},
        {"A. Müller and B. Schmidt", nullopt},
        {"", nullopt},
    };
    for (const auto& [text, erwartet] : faelle) {
        const auto personen = din_personen(text);
        EXPECT_EQ(personen ? optional<string>(alle(personen->first)) : nullopt, erwartet) << text;
    }
}

TEST(AusVersalien, OnlyWhollyCapitalNamesChange) {
    EXPECT_EQ(aus_versalien("INSTITUT FÜR PFLEGE UND GESUNDHEIT"), "Institut für Pflege und Gesundheit");
    EXPECT_EQ(aus_versalien("Institut FÜR Pflege"), "Institut FÜR Pflege");
    EXPECT_EQ(aus_versalien("MÜLLER-LÜDENSCHEIDT"), "Müller-Lüdenscheidt");
    EXPECT_EQ(aus_versalien("STRAßE"), "Straße");
}

TEST(Initialen, WhatCountsAsInitials) {
    for (const string ja : {"A. B.", "J.-P.", "Th.", "A", "É."}) EXPECT_TRUE(initialen(ja)) << ja;
    for (const string nein : {"", "AB", "A.B.", "Müller", "a."}) EXPECT_FALSE(initialen(nein)) << nein;
}

TEST(VancouverPersonen, AllOrNothing) {
    const vector<std::pair<string, optional<string>>> faelle{
        {"Müller AB, Schmidt C, et al.", R"([{"family":"Müller","given":"A. B."},{"family":"Schmidt","given":"C."}])"},
        {"Müller AB, Schmidt C et al", R"([{"family":"Müller","given":"A. B."},{"family":"Schmidt","given":"C."}])"},
        {"van der Berg AB", R"([{"family":"Berg","given":"A. B.","non-dropping-particle":"van der"}])"},
        {"Müller AB, Schmidt Ab", nullopt},
        {"Müller2 AB", nullopt},
        {"Eins Zwei Drei Vier Fünf AB", nullopt},
        {"Müller ABCDE", nullopt},
        {"World Health Organization", nullopt},
        {"Müller", nullopt},
        {"", nullopt},
    };
    for (const auto& [text, erwartet] : faelle) {
        const auto personen = vancouver_personen(text);
        EXPECT_EQ(personen ? optional<string>(alle(*personen)) : nullopt, erwartet) << text;
    }
}

}  // namespace
