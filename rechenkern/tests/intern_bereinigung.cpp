// Cleaning of recognised text, the context end, joining at the caret and the
// language rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diktat/bereinigung.hpp"

namespace {

using namespace rechenkern::diktat;

struct Textfall {
    std::string ein;
    std::string aus;
};

TEST(Bereinige, SpokenCommandsNoisesAndInventions) {
    const std::vector<Textfall> faelle{
        // commands become line feeds; comma and blanks before them go, the
        // punctuation and blanks after them too
        {"Das ist der erste Teil, neuer Absatz. Und weiter", "Das ist der erste Teil\n\nUnd weiter"},
        {"Das ist der erste Teil, NEUER ABSATZ. Und weiter", "Das ist der erste Teil\n\nUnd weiter"},
        {"Das ist der erste Teil, Neuer absatz. Und weiter", "Das ist der erste Teil\n\nUnd weiter"},
        {"Eins; neue Zeile: zwei", "Eins\nzwei"},
        {"One, new paragraph! Two", "One\n\nTwo"},
        {"One new line, two", "One\ntwo"},
        {"neuer Absatz Anfang", "\n\nAnfang"},
        {"Ende neue Zeile.", "Ende\n"},
        {"a neue Zeile neue Zeile b", "a\n\nb"},
        // no command inside or at the edge of a word, or with another blank
        {"Erneuer Absatz bitte", "Erneuer Absatz bitte"},
        {"Die neue Zeilenlänge", "Die neue Zeilenlänge"},
        {"2neue Zeile", "2neue Zeile"},
        {"éneue Zeile", "éneue Zeile"},
        {"neue Zeile²", "neue Zeile²"},
        {"neue\u00A0Zeile", "neue\u00A0Zeile"},
        // noises in brackets vanish; spaces and tabs at the ends go, inner
        // spaces stay
        {"[Musik] Hallo", "Hallo"},
        {"Hallo [lacht] du", "Hallo  du"},
        {"\t Hallo \t", "Hallo"},
        {"[Stille]", ""},
        // inventions on silence drop the whole piece, in any capitalisation
        {"Danke FÜRS ZUSCHAUEN!", ""},
        {"Vielen Dank fürs Zuschauen", ""},
        {"Untertitel im Auftrag des ZDF", ""},
        {"Untertitel der Amara.org-Community", ""},
        {"www.amara.org", ""},
        {"Thanks for Watching", ""},
        {"Copyright WDR 2021", ""},
        {"", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein);
        EXPECT_EQ(bereinige(f.ein), f.aus);
    }
}

TEST(OhneGeraeusche, BracketsDoNotNestAndAnOpenOneDropsTheRest) {
    const std::vector<Textfall> faelle{
        {"[Musik] Hallo", " Hallo"},
        {"a]b", "a]b"},
        {"a[b[c]d]e", "ad]e"},
        {"a[b", "a"},
        {"ä[ö]ü", "äü"},
        {"", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein);
        EXPECT_EQ(ohne_geraeusche(f.ein), f.aus);
    }
}

TEST(Ende, KeepsTheLast300CharactersFromAWordBoundary) {
    const std::string x297(297, 'x');
    std::string ae300;
    for (int i = 0; i < 300; ++i) ae300 += "ä";
    const std::vector<Textfall> faelle{
        {std::string(300, 'a'), std::string(300, 'a')},
        {"", ""},
        // the first word of the last 300 characters is cut
        {"A" + std::string("bc ") + x297, x297},
        {"A" + std::string("bc \n ") + std::string(295, 'x'), std::string(295, 'x')},
        // a blank just before them: the last 300 stay whole
        {" " + std::string(300, 'b'), std::string(300, 'b')},
        // no blank at all: the last 300 stay whole, counted in characters
        {std::string(301, 'c'), std::string(300, 'c')},
        {"ä" + ae300, ae300},
        // only blanks after the cut word
        {"A" + std::string("b") + std::string(299, ' '), ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein.substr(0, 8));
        EXPECT_EQ(ende(f.ein), f.aus);
    }
}

TEST(Anschliessen, SpaceOnlyWhereTheTextBeforeNeedsOne) {
    struct Fall {
        std::string davor, neu, aus;
    };
    const std::vector<Fall> faelle{
        {"Satz", "weiter", " weiter"},
        {"Satz1", "2", " 2"},
        {"Satz ", "weiter", "weiter"},
        {"Satz\n", "weiter", "weiter"},
        {"Er sagte „", "Hallo", "Hallo"},
        {"»", "Hallo", "Hallo"},
        {"(", "a", "a"},
        {"[", "a", "a"},
        {"\"", "a", "a"},
        {"'", "a", "a"},
        {"Satz", ".", "."},
        {"Satz", ", und", ", und"},
        {"Satz", "\n\nNeu", "\n\nNeu"},
        {"Satz", "“", "“"},
        {"Satz", "«", "«"},
        {"Satz", ")", ")"},
        {"Satz", "'s", "'s"},
        {"", "Hallo", "Hallo"},
        {"Satz", "", ""},
        {"", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.davor + "|" + f.neu);
        EXPECT_EQ(anschliessen(f.davor, f.neu), f.aus);
    }
}

TEST(SpracheAus, TwoLetterPrefixOrGerman) {
    const std::vector<Textfall> faelle{
        {"de-DE", "de"}, {"en-US", "en"}, {"EN_gb", "en"}, {"FR", "fr"}, {"it", "it"},
        {"English", "de"}, {"deu", "de"}, {"", "de"}, {"-DE", "de"}, {"e", "de"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ein);
        EXPECT_EQ(sprache_aus(f.ein), f.aus);
    }
}

TEST(Kleinteile, ObjectCharactersAndBlanks) {
    EXPECT_EQ(ohne_objektzeichen("a\uFFFCb\uFFFC\uFFFC"), "ab");
    EXPECT_EQ(einfach_getrennt("  zwei   Worte \u2003\t hier  "), "zwei Worte hier");
    EXPECT_EQ(einfach_getrennt(" \n "), "");
}

}  // namespace
