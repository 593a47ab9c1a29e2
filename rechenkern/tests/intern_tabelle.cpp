// The table hand-over helpers on their own: cleaning into one line with any
// replacement, RTF escaping, and tables with no edges, no rows or odd cells.
#include "tabelle/rtf.hpp"

#include "text/utf16.hpp"
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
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

// RTF's "\uN" takes a signed 16-bit number: from U+8000 on the code unit is
// negative, and a character above U+FFFF is its two surrogate units, each
// with its own stand-in.
TEST(Maske, UnicodeAlsVorzeichenbehafteteUtf16Einheiten) {
    const struct {
        string text;
        string rtf;
    } faelle[] = {
        {"\u0080", "\\u128?"},
        {"\u7FFF", "\\u32767?"},
        {"\u8000", "\\u-32768?"},
        {"\uD7FF", "\\u-10241?"},
        {"\uE000", "\\u-8192?"},
        {"\uFFFF", "\\u-1?"},
        {"\U00010000", "\\u-10240?\\u-9216?"},
        {"\U0001F600", "\\u-10179?\\u-8704?"},
        {"\U0010FFFF", "\\u-9217?\\u-8193?"},
        {"a\U0001F600b", "a\\u-10179?\\u-8704?b"},
    };
    for (const auto& f : faelle) EXPECT_EQ(maske(f.text), f.rtf) << f.rtf;
}

// Reads back what `maske` writes: its four escapes and plain ASCII; none
// when anything else turns up.
std::optional<string> zurueck(const string& rtf) {
    std::u16string einheiten;
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (static_cast<unsigned char>(c) >= 0x80 || c == '{' || c == '}') return std::nullopt;
        if (c != '\\') {
            einheiten += static_cast<char16_t>(c);
            ++i;
        } else if (rtf.compare(i, 6, "\\line ") == 0) {
            einheiten += u'\n';
            i += 6;
        } else if (rtf.compare(i, 5, "\\tab ") == 0) {
            einheiten += u'\t';
            i += 5;
        } else if (i + 1 < rtf.size() && string("\\{}").find(rtf[i + 1]) != string::npos) {
            einheiten += static_cast<char16_t>(rtf[i + 1]);
            i += 2;
        } else if (rtf.compare(i, 2, "\\u") == 0) {
            const std::size_t frage = rtf.find('?', i);
            if (frage == string::npos) return std::nullopt;
            const int wert = std::stoi(rtf.substr(i + 2, frage - i - 2));
            if (wert < -32768 || wert > 32767) return std::nullopt;
            einheiten += static_cast<char16_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(wert)));
            i = frage + 1;
        } else {
            return std::nullopt;
        }
    }
    return rechenkern::text::nach_utf8(einheiten);
}

// Random texts of characters that matter to RTF: escaping and reading back
// loses nothing but what cleaning drops, and the escaped form is ASCII.
TEST(Maske, ZurueckgelesenWieBereinigt) {
    const std::vector<char32_t> zeichen{U'a', U' ', U'\\', U'{', U'}', U'?', U'0', U'-', U'\r', U'\n', U'\t', U'\v',
                                        U'\f', U'\x01', U'\x7f', U'\x80', U'\u00e4', U'\u2028', U'\u2029', U'\u201e',
                                        U'\u8000', U'\uffff', U'\U0001F600', U'\U0010FFFF'};
    std::mt19937 zufall(33);
    for (int runde = 0; runde < 2000; ++runde) {
        string text;
        const int laenge = static_cast<int>(zufall() % 12);
        for (int i = 0; i < laenge; ++i) rechenkern::text::haenge_an(text, zeichen[zufall() % zeichen.size()]);
        const string rtf = maske(text);
        const std::optional<string> gelesen = zurueck(rtf);
        ASSERT_TRUE(gelesen) << rtf;
        EXPECT_EQ(*gelesen, normiert(text, "\n", "\t")) << rtf;
    }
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
