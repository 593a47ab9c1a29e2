#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Zielart;
using Rechenkern::Zielmass;
using Rechenkern::Zielzustand;

TEST(Zaehle, WordsAndCharactersOfTheVisibleText) {
    struct Fall {
        std::string text;
        Rechenkern::Zaehlung zaehlung;
    };
    const std::vector<Fall> faelle{
        {"", {0, 0, 0}},
        {"Hallo   Welt", {2, 10, 9}},
        {"     ", {0, 0, 0}},
        {"a – b", {2, 5, 3}},
        {"eins\nzwei", {2, 8, 8}},
        {"u\xCC\x88" "ber", {1, 4, 4}},  // combining diaeresis composes
        {"\xC3\xBC" "ber", {1, 4, 4}},
        {"# Titel\n- **fett** und *so*", {4, 16, 14}},
        {"a<!-- nicht -->b", {2, 3, 2}},
        {"Text^[Note] x", {3, 11, 9}},
        {"a\xEF\xBF\xBC" "b", {2, 3, 2}},
        {"\\*x\\*", {1, 3, 3}},
        {"& -", {0, 3, 2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(Rechenkern::zaehle(f.text), f.zaehlung);
        // the sheet reader counts the same words
        EXPECT_EQ(Rechenkern::liesBlatt(f.text).woerter, f.zaehlung.woerter);
    }
}

TEST(ZaehleStuecke, PiecesJoinedWithoutSeparator) {
    EXPECT_EQ(Rechenkern::zaehleStuecke({{"(Muster", false, false}, {" et al.", true, false}, {", 2018)", false, false}}),
              (Rechenkern::Zaehlung{4, 21, 18}));
    EXPECT_EQ(Rechenkern::zaehleStuecke({{"ab", false, false}, {"cd", false, true}}), (Rechenkern::Zaehlung{1, 4, 4}));
    EXPECT_EQ(Rechenkern::zaehleStuecke({}), (Rechenkern::Zaehlung{0, 0, 0}));
}

TEST(Zielstand, StateSentencesAndTodaysShare) {
    struct Fall {
        std::uint32_t wert;
        Zielmass mass;
        Zielart art;
        std::uint32_t stand;
        std::optional<std::int32_t> tage;
        std::string termin;
        std::optional<std::uint32_t> tagesanfang;
        Zielzustand zustand;
        std::string satz;
        std::optional<std::string> tagessatz;
        std::optional<std::uint32_t> heute_soll;
    };
    const auto W = Zielmass::woerter;
    const std::vector<Fall> faelle{
        {1000, W, Zielart::etwa, 899, {}, "", {}, Zielzustand::unterwegs, "Noch etwa 101 Wörter.", {}, {}},
        {1000, W, Zielart::etwa, 900, {}, "", {}, Zielzustand::imZiel, "Im Rahmen.", {}, {}},
        {1000, W, Zielart::etwa, 1100, {}, "", {}, Zielzustand::imZiel, "Im Rahmen.", {}, {}},
        {1000, W, Zielart::etwa, 1101, {}, "", {}, Zielzustand::darueber, "101 Wörter darüber.", {}, {}},
        {500, W, Zielart::hoechstens, 500, {}, "", {}, Zielzustand::imZiel, "Erreicht.", {}, {}},
        {500, W, Zielart::hoechstens, 501, {}, "", {}, Zielzustand::darueber, "1 Wort zu viel.", {}, {}},
        {500, W, Zielart::hoechstens, 100, 3, "1.2.", 0, Zielzustand::unterwegs, "Noch 400 Wörter Platz.", {}, {}},
        {500, W, Zielart::hoechstens, 460, {}, "", {}, Zielzustand::imZiel, "Noch 40 Wörter Platz.", {}, {}},
        {10000, W, Zielart::mindestens, 4500, 10, "15.12.", 4000, Zielzustand::unterwegs,
         "Noch 5.500 Wörter bis 15.12.", "Heute 500 von 546 Wörtern", 546},
        {10000, W, Zielart::mindestens, 4500, 0, "15.12.2027", 4000, Zielzustand::unterwegs,
         "Noch 5.500 Wörter bis heute.", "Heute 500 von 6.000 Wörtern", 6000},
        {10000, W, Zielart::mindestens, 3000, 1, "15.12.2027", 4000, Zielzustand::unterwegs,
         "Noch 7.000 Wörter bis 15.12.2027.", "Heute 0 von 3.000 Wörtern", 3000},
        {10000, W, Zielart::mindestens, 4500, -3, "15.12.", 4000, Zielzustand::unterwegs,
         "Noch 5.500 Wörter. Der Termin war am 15.12.", {}, {}},
        {10000, W, Zielart::mindestens, 9000, 5, "15.12.", 10000, Zielzustand::unterwegs,
         "Noch 1.000 Wörter bis 15.12.", {}, {}},
        {10000, W, Zielart::mindestens, 9000, 5, "15.12.", {}, Zielzustand::unterwegs, "Noch 1.000 Wörter bis 15.12.", {}, {}},
        {10000, W, Zielart::mindestens, 10000, {}, "", {}, Zielzustand::imZiel, "Erreicht.", {}, {}},
        {1, Zielmass::zeichen, Zielart::mindestens, 0, {}, "", {}, Zielzustand::unterwegs, "Noch 1 Zeichen.", {}, {}},
        {2000, Zielmass::zeichenOhneLeerzeichen, Zielart::etwa, 0, 1, "1.1.", 0, Zielzustand::unterwegs,
         "Noch etwa 2.000 Zeichen ohne Leerzeichen bis 1.1.", "Heute 0 von 1.000 Zeichen ohne Leerzeichen", 1000},
        {0, W, Zielart::mindestens, 0, {}, "", {}, Zielzustand::unterwegs, "Noch 0 Wörter.", {}, {}},
        {0, W, Zielart::hoechstens, 0, {}, "", {}, Zielzustand::unterwegs, "Erreicht.", {}, {}},
        {4294967295U, W, Zielart::etwa, 4294967295U, {}, "", {}, Zielzustand::imZiel, "Im Rahmen.", {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        const Rechenkern::Zielstand z =
            Rechenkern::zielstand(f.wert, f.mass, f.art, f.stand, f.tage, f.termin, f.tagesanfang);
        EXPECT_EQ(z.zustand, f.zustand);
        EXPECT_EQ(z.satz, f.satz);
        EXPECT_EQ(z.tagessatz, f.tagessatz);
        EXPECT_EQ(z.heuteSoll, f.heute_soll);
    }
}

TEST(Zielstand, ShareAndReadAloud) {
    const Rechenkern::Zielstand z =
        Rechenkern::zielstand(10000, Zielmass::woerter, Zielart::mindestens, 4500, 10, "15.12.", std::nullopt);
    EXPECT_DOUBLE_EQ(z.anteil, 0.45);
    EXPECT_EQ(z.vorlesen, "45 Prozent von mindestens 10.000 Wörtern. Noch 5.500 Wörter bis 15.12.");
    const Rechenkern::Zielstand doppelt =
        Rechenkern::zielstand(300, Zielmass::woerter, Zielart::hoechstens, 600, std::nullopt, "", std::nullopt);
    EXPECT_DOUBLE_EQ(doppelt.anteil, 2.0);
    EXPECT_EQ(doppelt.vorlesen, "200 Prozent von höchstens 300 Wörtern. 300 Wörter zu viel.");
    const Rechenkern::Zielstand eins =
        Rechenkern::zielstand(1, Zielmass::woerter, Zielart::etwa, 0, std::nullopt, "", std::nullopt);
    EXPECT_EQ(eins.vorlesen, "0 Prozent von etwa 1 Wort. Noch etwa 1 Wort.");
    const Rechenkern::Zielstand halb =
        Rechenkern::zielstand(200, Zielmass::zeichen, Zielart::mindestens, 1, std::nullopt, "", std::nullopt);
    EXPECT_EQ(halb.vorlesen.substr(0, 2), "1 ");  // 0.5 % rounds away from zero
    const Rechenkern::Zielstand null =
        Rechenkern::zielstand(0, Zielmass::woerter, Zielart::mindestens, 3, std::nullopt, "", std::nullopt);
    EXPECT_DOUBLE_EQ(null.anteil, 3.0);
}

}  // namespace
