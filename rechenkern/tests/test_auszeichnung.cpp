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

// The text after an edit (ASCII texts: UTF-16 units are bytes), the new
// selection marked with "|" (one "|" for a caret).
std::string nach(const std::string& text, const Rechenkern::Aenderung& a) {
    std::string neu = text.substr(0, a.von) + a.ersatz + text.substr(a.bis);
    neu.insert(a.auswahlBis, "|");
    if (a.auswahlVon != a.auswahlBis) neu.insert(a.auswahlVon, "|");
    return neu;
}

// A text with the selection marked by "|" (two, or one for a caret).
struct Auswahl {
    std::string text;
    std::uint32_t von, bis;
};
Auswahl auswahl(std::string markiert) {
    const std::size_t a = markiert.find('|');
    markiert.erase(a, 1);
    std::size_t b = markiert.find('|');
    if (b == std::string::npos) {
        b = a;
    } else {
        markiert.erase(b, 1);
    }
    return {markiert, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
}

TEST(Auszeichnen, ToggleWrapAndRefuse) {
    using Rechenkern::Auszeichnung;
    struct Fall {
        std::string vorher;
        Auszeichnung art;
        std::string nachher;
    };
    const std::vector<Fall> faelle{
        {"ein |Wort| hier", Auszeichnung::fett, "ein **|Wort|** hier"},
        {"ein **|Wort|** hier", Auszeichnung::fett, "ein |Wort| hier"},
        {"ein |**Wort**| hier", Auszeichnung::fett, "ein |Wort| hier"},
        {"ein | Wort  | hier", Auszeichnung::kursiv, "ein  *|Wort|*   hier"},
        {"|a\nb|", Auszeichnung::kursiv, "*|a*\n*b|*"},
        {"ein **|Wort** hier|", Auszeichnung::fett, "ein ****|Wort** hier|**"},
        {"***|x|***", Auszeichnung::kursiv, "**|x|**"},
        {"***|x|***", Auszeichnung::fett, "*|x|*"},
        {"__|x|__", Auszeichnung::fett, "|x|"},
        {"a|b", Auszeichnung::kursiv, "a*|*b"},
        {"|## Titel", Auszeichnung::kursiv, "## *|*Titel"},
        {"a| |b", Auszeichnung::fett, "a **|**b"},
        {"|## |Titel", Auszeichnung::fett, "## **|**Titel"},
        {"- |a\n- b|", Auszeichnung::kursiv, "- *|a*\n- *b|*"},
        {"<!-- No|tiz -->", Auszeichnung::kommentar, "|Notiz|"},
        {"<!--  |Notiz| -->", Auszeichnung::kommentar, "|Notiz|"},
        {"a |b| c", Auszeichnung::kommentar, "a <!-- |b| --> c"},
        {"a|b", Auszeichnung::kommentar, "a<!-- | -->b"},
        {"|a --> b|", Auszeichnung::kommentar, "|a --> b|"},
        {"|a <!-- b| -->", Auszeichnung::kommentar, "|a <!-- b| -->"},
        {"|a\nb|", Auszeichnung::kommentar, "<!-- |a\nb| -->"},
        {"|a [b|", Auszeichnung::fussnote, "|a [b|"},
        {"|a [b]|", Auszeichnung::fussnote, "^[|a [b]|]"},
        {"|a]b[|", Auszeichnung::fussnote, "|a]b[|"},
        {"|a\\[b|", Auszeichnung::fussnote, "^[|a\\[b|]"},
        {"|a\nb|", Auszeichnung::fussnote, "|a\nb|"},
        {"x^[ a|b ]", Auszeichnung::fussnote, "x| ab |"},
        {"a|b", Auszeichnung::fussnote, "a^[|]b"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher + " " + std::to_string(static_cast<int>(f.art)));
        const Auswahl a = auswahl(f.vorher);
        EXPECT_EQ(nach(a.text, Rechenkern::auszeichnen(a.text, a.von, a.bis, f.art)), f.nachher);
        // the selection may be given backwards
        EXPECT_EQ(nach(a.text, Rechenkern::auszeichnen(a.text, a.bis, a.von, f.art)), f.nachher);
    }
}

TEST(Auszeichnen, PositionsPastTheEndAndInsideSurrogatesAreClamped) {
    const std::string text = "a\xF0\x9F\x98\x80";  // "a" and U+1F600: three UTF-16 units
    const Rechenkern::Aenderung a = Rechenkern::auszeichnen(text, 2, 99, Rechenkern::Auszeichnung::kursiv);
    // the position inside the pair falls on the emoji's start, the one past the end on the end
    EXPECT_EQ(a.von, 1U);
    EXPECT_EQ(a.bis, 3U);
    EXPECT_EQ(a.ersatz, "*\xF0\x9F\x98\x80*");
    EXPECT_EQ(a.auswahlVon, 2U);
    EXPECT_EQ(a.auswahlBis, 4U);
}

TEST(SetzeAbsatzart, MarkersAndCaret) {
    struct Fall {
        std::string vorher;
        Absatzart art;
        std::uint8_t stufe;
        std::string nachher;
    };
    const std::vector<Fall> faelle{
        {"- Pu|nkt", Absatzart::ueberschrift, 0, "# Pu|nkt"},
        {"- Pu|nkt", Absatzart::ueberschrift, 7, "#### Pu|nkt"},
        {"- Pu|nkt", Absatzart::ueberschrift, 2, "## Pu|nkt"},
        {"- 1. Sch|ritt", Absatzart::absatz, 0, "1\\. Sch|ritt"},
        {"  1. |x", Absatzart::aufzaehlung, 2, "\t\t- |x"},
        {"|  1. x", Absatzart::aufzaehlung, 9, "\t\t\t- |x"},
        {"Te|xt", Absatzart::nummeriert, 1, "\t1. Te|xt"},
        {"Te|xt", Absatzart::zitat, 0, "> Te|xt"},
        {"Te|xt", Absatzart::absatz, 0, "Te|xt"},
        {"  Te|xt", Absatzart::zitat, 0, "> Te|xt"},
        {"# - |x", Absatzart::absatz, 0, "\\- |x"},
        {"> # |x", Absatzart::absatz, 0, "\\# |x"},
        {"- > |x", Absatzart::absatz, 0, "\\> |x"},
        {"- 2. |x", Absatzart::absatz, 0, "2. |x"},
        {"1. a\n- 2. |x", Absatzart::absatz, 0, "1. a\n2\\. |x"},
        {"a\n# Ti|tel\nb", Absatzart::absatz, 0, "a\nTi|tel\nb"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        const Auswahl a = auswahl(f.vorher);
        EXPECT_EQ(nach(a.text, Rechenkern::setzeAbsatzart(a.text, a.von, f.art, f.stufe)), f.nachher);
    }
}

TEST(Zeilenwechsel, ContinuesOrEndsListsAndQuotes) {
    struct Fall {
        std::string vorher;
        std::optional<std::string> nachher;
    };
    const std::vector<Fall> faelle{
        {"- Punkt|", "- Punkt\n- |"},
        {"1. Punkt|", "1. Punkt\n2. |"},
        {"1. a\n  2.  Punkt|", "1. a\n  2.  Punkt\n  3.  |"},
        {"\t*  Pu|nkt", "\t*  Pu\n\t*  |nkt"},
        {"> Zitat|", "> Zitat\n> |"},
        {">Zitat|", ">Zitat\n> |"},
        {"- |", "|"},
        {"a\n-  |\nb", "a\n|\nb"},
        {"> |", "|"},
        {"# Titel|", std::nullopt},
        {"Absatz|", std::nullopt},
        {"|- Punkt", std::nullopt},
        {"9. a\n10. |x", std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        const Auswahl a = auswahl(f.vorher);
        const std::optional<Rechenkern::Aenderung> e = Rechenkern::zeilenwechsel(a.text, a.von);
        ASSERT_EQ(e.has_value(), f.nachher.has_value());
        if (e) {
            EXPECT_EQ(nach(a.text, *e), *f.nachher);
        }
    }
}

TEST(Einruecken, TabAndShiftTabInLists) {
    struct Fall {
        std::string vorher;
        bool tiefer;
        std::optional<std::string> nachher;
    };
    const std::vector<Fall> faelle{
        {"- |x", true, "\t- |x"},
        {"a\n1. x|", true, "a\n\t1. x|"},
        {"\t\t\t- |x", true, std::nullopt},
        {"  - |x", false, "- |x"},
        {"\t- |x", false, "- |x"},
        {"\t\t- |x", false, "\t- |x"},
        {"|  - x", false, "|- x"},
        {" |  - x", false, "| - x"},
        {"- |x", false, std::nullopt},
        {"Text|", true, std::nullopt},
        {"# T|", false, std::nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vorher);
        const Auswahl a = auswahl(f.vorher);
        const std::optional<Rechenkern::Aenderung> e = Rechenkern::einruecken(a.text, a.von, f.tiefer);
        ASSERT_EQ(e.has_value(), f.nachher.has_value());
        if (e) {
            EXPECT_EQ(nach(a.text, *e), *f.nachher);
        }
    }
}

Rechenkern::Einsetzstueck stueck(const std::string& text, bool kursiv = false, bool fett = false) {
    return {text, kursiv, fett};
}

Rechenkern::Einsetzabsatz absatz(std::vector<Rechenkern::Einsetzstueck> stuecke, Absatzart art = Absatzart::absatz,
                                 std::uint8_t stufe = 0) {
    return {art, stufe, std::move(stuecke)};
}

TEST(MarkdownAusAbsaetzen, LinesEmphasisAndEscapes) {
    struct Fall {
        std::string name;
        std::vector<Rechenkern::Einsetzabsatz> absaetze;
        std::string markdown;
    };
    const std::vector<Fall> faelle{
        {"nichts", {}, ""},
        {"leerer Absatz", {absatz({})}, ""},
        {"leere Überschrift", {absatz({}, Absatzart::ueberschrift)}, "# "},
        {"fett in der Mitte", {absatz({stueck("Ein "), stueck("fettes", false, true), stueck(" Wort")})}, "Ein **fettes** Wort"},
        {"Leerraum aus dem Fetten", {absatz({stueck("fettes ", false, true), stueck("Wort")})}, "**fettes** Wort"},
        {"fett bleibt offen", {absatz({stueck("a", false, true), stueck("b", true, true)})}, "**a*b***"},
        {"kursiv liegt unten", {absatz({stueck("a", true, true), stueck("b", false, true)})}, "***a*****b**"},
        {"Leerstück zwischen", {absatz({stueck("a", true), stueck("  "), stueck("b", true)})}, "*a  b*"},
        {"Punkt mit Tab", {absatz({stueck("\xE2\x80\xA2\tPunkt")})}, "- Punkt"},
        {"Punkt über Stücke", {absatz({stueck("\t"), stueck("o"), stueck("\tPu"), stueck("nkt", true)})}, "- Pu*nkt*"},
        {"Nummer mit Tab", {absatz({stueck("\t3.\tSchritt")})}, "1. Schritt"},
        {"Punkt ohne Tab bleibt", {absatz({stueck("\xE2\x80\xA2 Punkt")})}, "\xE2\x80\xA2 Punkt"},
        {"Maskierung", {absatz({stueck("5 * 3_x")})}, "5 \\* 3\\_x"},
        {"Rückstrich", {absatz({stueck("a\\b")})}, "a\\\\b"},
        {"Kommentar", {absatz({stueck("<!-- kein Kommentar -->")})}, "<\\!-- kein Kommentar -->"},
        {"Umbrüche", {absatz({stueck("a\tb\nc\r\nd\xE2\x80\xA8" "e")})}, "a b c  d e"},
        {"Nummer im Absatz", {absatz({stueck("1. Januar")})}, "1\\. Januar"},
        {"Nummer nach Nummer",
         {absatz({stueck("a")}, Absatzart::nummeriert), absatz({stueck("1. Januar")})},
         "1. a\n1\\. Januar"},
        {"2. ohne Liste", {absatz({stueck("x")}), absatz({stueck("2. Januar")})}, "x\n2. Januar"},
        {"2. nach Liste",
         {absatz({stueck("x")}, Absatzart::nummeriert), absatz({stueck("2. Januar")})},
         "1. x\n2\\. Januar"},
        {"Schutz", {absatz({stueck("- x")}), absatz({stueck("# x")}), absatz({stueck("> x")})}, "\\- x\n\\# x\n\\> x"},
        {"Arten",
         {absatz({stueck("T")}, Absatzart::ueberschrift, 0), absatz({stueck("T")}, Absatzart::ueberschrift, 9),
          absatz({stueck("p")}, Absatzart::aufzaehlung, 5), absatz({stueck("z")}, Absatzart::zitat, 2)},
         "# T\n#### T\n\t\t\t- p\n> z"},
        {"Nummern",
         {absatz({stueck("a")}, Absatzart::nummeriert), absatz({stueck("b")}, Absatzart::nummeriert, 1),
          absatz({stueck("c")}, Absatzart::nummeriert), absatz({stueck("d")}),
          absatz({stueck("e")}, Absatzart::nummeriert)},
         "1. a\n\t2. b\n3. c\nd\n1. e"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Rechenkern::markdownAusAbsaetzen(f.absaetze), f.markdown);
    }
}

TEST(MarkdownAusAbsaetzen, ReadsBackAsTheSameParagraphs) {
    // Whatever the pieces hold, each paragraph stays one line of its kind and
    // a plain paragraph never turns into a marker.
    std::mt19937 zufall(11);
    const std::vector<std::string> bausteine{"*", "_", "\\", "#", "- ", "1. ", "> ", "<!--", "-->", " ",
                                             "\n", "a", "ä", "2.", "+ ", "`", "\r"};
    for (int runde = 0; runde < 300; ++runde) {
        std::vector<Rechenkern::Einsetzabsatz> absaetze;
        const int n = 1 + static_cast<int>(zufall() % 4);
        for (int i = 0; i < n; ++i) {
            Rechenkern::Einsetzabsatz a{Absatzart::absatz, 0, {}};
            const int stuecke = static_cast<int>(zufall() % 4);
            for (int s = 0; s < stuecke; ++s) {
                std::string t;
                for (int k = static_cast<int>(zufall() % 5); k > 0; --k) t += bausteine[zufall() % bausteine.size()];
                a.stuecke.push_back({t, zufall() % 2 == 0, zufall() % 3 == 0});
            }
            absaetze.push_back(a);
        }
        const std::string md = Rechenkern::markdownAusAbsaetzen(absaetze);
        const Rechenkern::Blattbaum baum = Rechenkern::liesBlatt(md);
        ASSERT_EQ(baum.zeilen.size(), absaetze.size()) << md;
        for (const Rechenkern::Zeile& z : baum.zeilen) {
            EXPECT_EQ(z.art, Absatzart::absatz) << md;
        }
        for (const Rechenkern::Bereich& b : baum.bereiche) {
            EXPECT_NE(b.art, Bereichsart::kommentar) << md;
        }
    }
}

}  // namespace
