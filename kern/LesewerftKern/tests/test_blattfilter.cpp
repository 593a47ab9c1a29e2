// The sheet filter's facets, their count and their texts.
#include "LesewerftKern/Blaetter/Blattfilter.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Blattangaben angaben(QStringList schlagwoerter, int belege = 0, std::optional<bool> ziel = std::nullopt,
                     bool leer = false, bool material = false) {
    return Blattangaben{std::move(schlagwoerter), belege, ziel, leer, material};
}

TEST(Blattfilter, OhneFacetteGehtAllesDurch) {
    const Blattfilter f;
    EXPECT_TRUE(passt(angaben({}), f));
    EXPECT_EQ(f.facetten(), 0);
    EXPECT_TRUE(filterteile(f).isEmpty());
}

TEST(Blattfilter, SchlagwoerterOhneGrossUndKlein) {
    Blattfilter f;
    f.schlagwoerter = {QStringLiteral("Pflege"), QStringLiteral("ethik")};
    EXPECT_TRUE(passt(angaben({"pflege"}), f));
    EXPECT_TRUE(passt(angaben({"Ärzte", "ETHIK"}), f));
    EXPECT_FALSE(passt(angaben({}), f));
    EXPECT_FALSE(passt(angaben({"Pflegeheim"}), f));
    EXPECT_EQ(filterteile(f).value(0), QStringLiteral("ethik oder Pflege"));
    EXPECT_FALSE(f.schlagwort());

    f.schlagwoerter = {QStringLiteral("  Pflege   im\tHeim ")};
    EXPECT_TRUE(passt(angaben({"pflege im heim"}), f));
    EXPECT_TRUE(passt(angaben({"PFLEGE IM HEIM"}), f));
}

TEST(Blattfilter, SchlagwortAusLeerzeichenLaesstAllesDurch) {
    Blattfilter f;
    f.schlagwoerter = {QStringLiteral("   ")};
    EXPECT_TRUE(passt(angaben({}), f));
    EXPECT_TRUE(f.woerter().isEmpty());
    EXPECT_EQ(f.facetten(), 0);
}

TEST(Blattfilter, ZielBelegeLeerMaterial) {
    struct Fall {
        const char* name;
        Blattfilter filter;
        Blattangaben angaben;
        bool passt;
    };
    const std::vector<Fall> faelle = {
        {"Ziel offen passt", {std::nullopt, std::nullopt, false, false, std::nullopt}, angaben({}, 0, false), true},
        {"ohne Ziel nie", {std::nullopt, std::nullopt, false, false, std::nullopt}, angaben({}, 0), false},
        {"Ziel erreicht gesucht", {std::nullopt, std::nullopt, true, false, std::nullopt}, angaben({}, 0, false), false},
        {"nur Querverweise zaehlen 0", {std::nullopt, true, std::nullopt, false, std::nullopt}, angaben({}, 0), false},
        {"mit Belegen", {std::nullopt, true, std::nullopt, false, std::nullopt}, angaben({}, 2), true},
        {"ohne Belege", {std::nullopt, false, std::nullopt, false, std::nullopt}, angaben({}, 2), false},
        {"leer", {std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}, angaben({}, 0, {}, true), true},
        {"nicht leer", {std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}, angaben({}), false},
        {"Arbeit", {std::nullopt, std::nullopt, std::nullopt, false, false}, angaben({}, 0, {}, false, true), false},
        {"Material", {std::nullopt, std::nullopt, std::nullopt, false, true}, angaben({}, 0, {}, false, true), true},
    };
    for (const Fall& f : faelle) EXPECT_EQ(passt(f.angaben, f.filter), f.passt) << f.name;
}

TEST(Blattfilter, SchlagwortLesenUndSetzen) {
    Blattfilter f(QStringLiteral("Pflege"), std::nullopt, std::nullopt, false, std::nullopt);
    EXPECT_EQ(f.schlagwort(), QStringLiteral("Pflege"));
    f.setzeSchlagwort(std::nullopt);
    EXPECT_TRUE(f.schlagwoerter.empty());
}

TEST(Blattfilter, AlleFuenfFacetten) {
    const Blattfilter f(QStringLiteral("Pflege"), false, true, true, false);
    EXPECT_EQ(f.facetten(), 5);
    EXPECT_EQ(filterteile(f), (QStringList{"Pflege", "Ohne Belege", "Ziel erreicht", "Leer", "Arbeit"}));
    const Blattfilter g(std::nullopt, true, false, false, true);
    EXPECT_EQ(filterteile(g), (QStringList{"Mit Belegen", "Ziel offen", "Material"}));
}

TEST(Blattfilter, ZielErreichtAusDemZielstand) {
    EXPECT_FALSE(zielErreicht(std::nullopt));
    Rechenkern::Zielstand stand;
    for (auto [zustand, erreicht] : {std::pair{Rechenkern::Zielzustand::unterwegs, false},
                                     std::pair{Rechenkern::Zielzustand::imZiel, true},
                                     std::pair{Rechenkern::Zielzustand::darueber, true}}) {
        stand.zustand = zustand;
        EXPECT_EQ(zielErreicht(stand), erreicht);
    }
}

}  // namespace
