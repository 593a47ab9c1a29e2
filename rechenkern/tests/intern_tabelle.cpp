// The table hand-over helpers on their own: cleaning into one line with any
// replacement, RTF escaping, and tables with no edges, no rows or odd cells.
#include "tabelle/rtf.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace rechenkern::tabelle;
using std::string;

TEST(Normiert, ErsetzungenFrei) {
    EXPECT_EQ(normiert("a\r\nb\rc\n\vd\u2028e\u2029f\tg", "|", "→"), "a|b|c||d|e|f→g");
    EXPECT_EQ(normiert("a\r\n", "", ""), "a");
    EXPECT_EQ(normiert(string("\0x\x1b\x7f\f", 5), " ", " "), "x");
    EXPECT_EQ(normiert("\u0085\u00A0ä😀", " ", " "), "\u0085\u00A0ä😀");
    // Ill-formed UTF-8 comes out as the replacement character.
    EXPECT_EQ(normiert("a\xC3", " ", " "), "a\uFFFD");
}

TEST(Maske, ReinesAscii) {
    EXPECT_EQ(maske(""), "");
    EXPECT_EQ(maske("\u007E\u0080\u00FF\u7FFF\u8000\uFFFF"), "~\\u128?\\u255?\\u32767?\\u-32768?\\u-1?");
    EXPECT_EQ(maske("\U00010000\U0010FFFF"), "\\u-10240?\\u-9216?\\u-9217?\\u-8193?");
    EXPECT_EQ(maske("a\xC3"), "a\\u-3?");
    for (char c : maske("Müller „Pflege“ 😀 看护 \\{}")) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(RtfTabelle, OhneKantenUndOhneZeilen) {
    EXPECT_EQ(rtf_tabelle({}, {}, {}), "\\trowd\\trhdr\\trgaph108\\trleft0\n\\row\n");
    EXPECT_EQ(rtf_tabelle({}, {"Ä{"}, {}), "\\trowd\\trhdr\\trgaph108\\trleft0\n\\pard\\intbl\\b \\u196?\\{\\b0\\cell\\row\n");
    // Body cells are finished RTF: written as they come, even unbalanced.
    EXPECT_EQ(rtf_tabelle({500}, {"A"}, {{"\\i x\\i0"}, {}}),
              "\\trowd\\trhdr\\trgaph108\\trleft0"
              "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx500\n"
              "\\pard\\intbl\\b A\\b0\\cell\\row\n"
              "\\trowd\\trgaph108\\trleft0"
              "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx500\n"
              "\\pard\\intbl \\i x\\i0\\cell\\row\n"
              "\\trowd\\trgaph108\\trleft0"
              "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx500\n"
              "\\row\n");
}

}  // namespace
