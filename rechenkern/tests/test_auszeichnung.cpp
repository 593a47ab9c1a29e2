#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Absatzart;
using Rechenkern::Bereichsart;

// The ranges of one kind as the text they cover (UTF-16 offsets, ASCII texts).
std::vector<std::string> bereiche(const std::string& text, Bereichsart art) {
    std::vector<std::string> teile;
    for (const Rechenkern::Bereich& b : Rechenkern::liesBlatt(text).bereiche) {
        if (b.art == art) teile.push_back(text.substr(b.von, b.bis - b.von));
    }
    return teile;
}

TEST(LiesBlatt, EmptyTextIsOneEmptyParagraph) {
    const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt("");
    ASSERT_EQ(baum.zeilen.size(), 1U);
    EXPECT_EQ(baum.zeilen[0], (Rechenkern::Zeile{Absatzart::absatz, 0, 0, 0}));
    EXPECT_TRUE(baum.bereiche.empty());
    EXPECT_TRUE(baum.ueberschriften.empty());
    EXPECT_EQ(baum.stufe, 0);
    EXPECT_EQ(baum.woerter, 0U);
    EXPECT_EQ(baum.anfang, "");
    EXPECT_EQ(baum.ausschnitt, "");
}

TEST(LiesBlatt, LineKindsAndLevels) {
    struct Fall {
        std::string text;
        std::vector<std::pair<Absatzart, int>> zeilen;
    };
    const std::vector<Fall> faelle{
        {"#Titel", {{Absatzart::absatz, 0}}},
        {"####### x", {{Absatzart::absatz, 0}}},
        {"#\tTitel", {{Absatzart::absatz, 0}}},
        {"# Titel", {{Absatzart::ueberschrift, 1}}},
        {"###### x", {{Absatzart::ueberschrift, 4}}},
        {"2. Punkt", {{Absatzart::absatz, 0}}},
        {"1. Punkt\n2. Punkt", {{Absatzart::nummeriert, 0}, {Absatzart::nummeriert, 0}}},
        {"1.5 Liter", {{Absatzart::absatz, 0}}},
        {"1) x", {{Absatzart::absatz, 0}}},
        {"  - x", {{Absatzart::aufzaehlung, 1}}},
        {"\t\t\t\t- x", {{Absatzart::aufzaehlung, 3}}},
        {"    Text", {{Absatzart::absatz, 0}}},
        {"- ", {{Absatzart::aufzaehlung, 0}}},
        {"-", {{Absatzart::absatz, 0}}},
        {"- # Titel", {{Absatzart::aufzaehlung, 0}}},
        {"> - x", {{Absatzart::zitat, 0}}},
        {">> x", {{Absatzart::zitat, 0}}},
        {"+ x\n* y", {{Absatzart::aufzaehlung, 0}, {Absatzart::aufzaehlung, 0}}},
        {"<!-- a\n# b -->\nc", {{Absatzart::absatz, 0}, {Absatzart::absatz, 0}, {Absatzart::absatz, 0}}},
        {"x\n", {{Absatzart::absatz, 0}, {Absatzart::absatz, 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(f.text);
        ASSERT_EQ(baum.zeilen.size(), f.zeilen.size());
        for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
            EXPECT_EQ(baum.zeilen[i].art, f.zeilen[i].first) << i;
            EXPECT_EQ(baum.zeilen[i].stufe, f.zeilen[i].second) << i;
        }
    }
}

TEST(LiesBlatt, MarkedRangesByKind) {
    struct Fall {
        std::string text;
        Bereichsart art;
        std::vector<std::string> erwartet;
    };
    const std::vector<Fall> faelle{
        {"**fett** und *kursiv*", Bereichsart::fett, {"fett"}},
        {"**fett** und *kursiv*", Bereichsart::kursiv, {"kursiv"}},
        {"**fett** und *kursiv*", Bereichsart::zeichen, {"**", "**", "*", "*"}},
        {"***x***", Bereichsart::kursiv, {"x"}},
        {"***x***", Bereichsart::fett, {"x"}},
        {"***x***", Bereichsart::zeichen, {"*", "**", "**", "*"}},
        {"*a **b***", Bereichsart::fett, {"b"}},
        {"*a **b***", Bereichsart::kursiv, {"a **b"}},
        {"_a_ und __b__", Bereichsart::kursiv, {"a"}},
        {"_a_ und __b__", Bereichsart::fett, {"b"}},
        {"`*x*`", Bereichsart::kursiv, {}},
        {"\\*x\\*", Bereichsart::zeichen, {"\\", "\\"}},
        {"\\*x\\*", Bereichsart::kursiv, {}},
        {"a \\\\ b \\a", Bereichsart::zeichen, {"\\"}},
        {"Text^[Fussnote mit [Klammer]] weiter", Bereichsart::fussnote, {"^[Fussnote mit [Klammer]]"}},
        {"\\^[x]", Bereichsart::fussnote, {}},
        {"^[offen", Bereichsart::fussnote, {}},
        {"^[a\nb]", Bereichsart::fussnote, {}},
        {"<!-- a\nb -->\nc", Bereichsart::kommentar, {"<!-- a\nb -->"}},
        {"<!-- offen", Bereichsart::kommentar, {}},
        {"# Titel", Bereichsart::zeichen, {"# "}},
        {"- # Titel", Bereichsart::zeichen, {"- "}},
        {"## Methode {#kap:methode}", Bereichsart::zeichen, {"## ", " {#kap:methode}"}},
        {"a *b <!-- x --> c* d", Bereichsart::kursiv, {"b <!-- x --> c"}},
        {"<!-- x --> *a*", Bereichsart::kursiv, {"a"}},
        {"# *T*", Bereichsart::kursiv, {"T"}},
        {"***", Bereichsart::kursiv, {}},
        {"*a\r\nb*", Bereichsart::kursiv, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(bereiche(f.text, f.art), f.erwartet);
    }
}

TEST(LiesBlatt, RangesAreSortedByStartThenEnd) {
    const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt("# **a** ^[b *c*] \xEF\xBF\xBC <!-- d -->\n- *e*");
    EXPECT_TRUE(std::is_sorted(baum.bereiche.begin(), baum.bereiche.end(), [](const auto& a, const auto& b) {
        return a.von != b.von ? a.von < b.von : a.bis < b.bis;
    }));
    // the shorter "^[" mark sorts before the footnote that starts with it
    const auto fn = std::find_if(baum.bereiche.begin(), baum.bereiche.end(),
                                 [](const auto& b) { return b.art == Bereichsart::fussnote; });
    ASSERT_NE(fn, baum.bereiche.begin());
    EXPECT_EQ(std::prev(fn)->art, Bereichsart::zeichen);
    EXPECT_EQ(std::prev(fn)->von, fn->von);
}

TEST(LiesBlatt, HeadingsWithLabels) {
    struct Fall {
        std::string text;
        std::string titel;
        std::string kennung;
    };
    const std::vector<Fall> faelle{
        {"## Methode {#kap:methode}", "Methode", "kap:methode"},
        {"## Methode {#kap:die methode}", "Methode {#kap:die methode}", ""},
        {"## Methode {#kap:methode} mehr", "Methode {#kap:methode} mehr", ""},
        {"## Methode {#kap:}", "Methode {#kap:}", ""},
        {"## Methode {#kap:a}  ", "Methode", "kap:a"},
        {"## **Fett** und *so*", "Fett und so", ""},
        {"# Wie gezeigt \xEF\xBF\xBC.", "Wie gezeigt.", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt("x\n" + f.text);
        ASSERT_EQ(baum.ueberschriften.size(), 1U);
        EXPECT_EQ(baum.ueberschriften[0].titel, f.titel);
        EXPECT_EQ(baum.ueberschriften[0].kennung, f.kennung);
        EXPECT_EQ(baum.ueberschriften[0].von, 2U);
    }
}

TEST(LiesBlatt, LevelOpeningTextExcerptAndWords) {
    struct Fall {
        std::string text;
        int stufe;
        std::string anfang;
        std::string ausschnitt;
        unsigned woerter;
    };
    const std::vector<Fall> faelle{
        {"\n## Titel\nErster Absatz.\nZweiter.", 2, "Titel", "Erster Absatz. Zweiter.", 4},
        {"Titelzeile\nText hier", 0, "Titelzeile", "Text hier", 3},
        {"\xEF\xBF\xBC\nEcht", 0, "Echt", "", 1},
        {"Wie gezeigt \xEF\xBF\xBC.", 0, "Wie gezeigt.", "", 2},
        {"<!-- a\nb -->\nc", 0, "c", "", 1},
        {"# \nText", 1, "Text", "Text", 1},
        {"a – b", 0, "a – b", "", 2},
        {"Wort\xEF\xBF\xBCWort", 0, "Wort Wort", "", 2},
        {"a\r\nb", 0, "a", "b", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(f.text);
        EXPECT_EQ(baum.stufe, f.stufe);
        EXPECT_EQ(baum.anfang, f.anfang);
        EXPECT_EQ(baum.ausschnitt, f.ausschnitt);
        EXPECT_EQ(baum.woerter, f.woerter);
    }
}

TEST(LiesBlatt, OpeningAndExcerptAreCutAtSpaces) {
    std::string lang;
    for (int i = 0; i < 20; ++i) lang += "Wort ";  // 100 characters
    const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(lang + "\n" + lang + lang + lang + lang);
    EXPECT_EQ(baum.anfang, lang.substr(0, 59));  // the 61st character is "o": back to the space
    EXPECT_EQ(baum.ausschnitt.size(), 299U);
    const Rechenkern::Blattbaum ohne = Rechenkern::liesBlatt(std::string(70, 'x'));
    EXPECT_EQ(ohne.anfang, std::string(60, 'x'));
}

TEST(LiesBlatt, PositionsAreUtf16CodeUnits) {
    // U+1F600 is four bytes and two UTF-16 units, "ä" two bytes and one unit.
    const std::string text = "\xF0\x9F\x98\x80 *ä*\n# \xF0\x9F\x98\x80\xEF\xBF\xBC";
    const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(text);
    ASSERT_EQ(baum.zeilen.size(), 2U);
    EXPECT_EQ(baum.zeilen[0].bis, 6U);
    EXPECT_EQ(baum.zeilen[1].von, 7U);
    EXPECT_EQ(baum.zeilen[1].bis, 12U);
    std::vector<Rechenkern::Bereich> erwartet{
        {Bereichsart::zeichen, 3, 4}, {Bereichsart::kursiv, 4, 5}, {Bereichsart::zeichen, 5, 6},
        {Bereichsart::zeichen, 7, 9}, {Bereichsart::marke, 11, 12},
    };
    EXPECT_EQ(baum.bereiche, erwartet);
}

TEST(LiesBlatt, ArbitraryBytesNeverFailAndRangesStayInside) {
    std::mt19937 zufall(7);
    const std::vector<std::string> bausteine{"*", "**", "_", "\\", "[", "]", "^[", "<!--", "-->", "#", "# ", "- ",
                                             "1. ", "> ", "\n", " ", "\t", "\r", std::string(1, '\0'), "a", "ä",
                                             "\xF0\x9F\x98\x80", "\xEF\xBF\xBC", "\xFF", "\xE2\x82", "`", "{#kap:x}"};
    for (int runde = 0; runde < 300; ++runde) {
        std::string text;
        const int n = static_cast<int>(zufall() % 40);
        for (int i = 0; i < n; ++i) text += bausteine[zufall() % bausteine.size()];
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(text);
        const std::uint32_t ende = baum.zeilen.back().bis;
        for (const Rechenkern::Bereich& b : baum.bereiche) {
            ASSERT_LT(b.von, b.bis);
            ASSERT_LE(b.bis, ende);
        }
    }
}

}  // namespace
