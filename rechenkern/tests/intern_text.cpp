#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <string>
#include <vector>

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf16.hpp"
#include "text/utf8.hpp"
#include "text/zahlen.hpp"

namespace {

using namespace rechenkern::text;
using std::string;
using std::vector;

// Texts with every kind of ill-formed UTF-8 a reader meets.
const vector<string> kaputte{
    "a\x80z",             // stray continuation byte
    "a\xE2\x82z",         // truncated three-byte sequence
    "a\xE2\x82",          // truncated at the end
    "\xC0\xAF",           // overlong slash
    "\xED\xA0\x80",       // surrogate
    "\xF4\x90\x80\x80",   // past U+10FFFF
    "\xF5\x80",           // impossible lead byte
    "\xF0\x9F\x98",       // truncated four-byte sequence
    "x\xFF\xFEy",
};

TEST(TextUtf8, TwoRepairsOfIllFormedText) {
    struct Fall {
        string text;
        vector<std::size_t> je_byte;   // lengths `lies` steps
        vector<std::size_t> teilfolge; // lengths `naechstes` steps
    };
    const vector<Fall> faelle{
        {"a\xE2\x82z", {1, 1, 1, 1}, {1, 2, 1}},
        {"\xF0\x9F\x98", {1, 1, 1}, {3}},
        {"\xED\xA0\x80", {1, 1, 1}, {1, 1, 1}},
        {"\xC3\xA4\xF0\x9F\x98\x80", {2, 4}, {2, 4}},
    };
    for (const auto& f : faelle) {
        vector<std::size_t> a;
        for (std::size_t i = 0; i < f.text.size(); i += a.emplace_back(lies(f.text, i).laenge)) {}
        vector<std::size_t> b;
        for (std::size_t i = 0; i < f.text.size();) {
            const std::size_t von = i;
            naechstes(f.text, i);
            b.push_back(i - von);
        }
        EXPECT_EQ(a, f.je_byte) << f.text;
        EXPECT_EQ(b, f.teilfolge) << f.text;
        EXPECT_EQ(zeichenzahl(f.text), f.teilfolge.size()) << f.text;
    }
}

TEST(TextUtf8, WalksBackTheWayTheyWalkForward) {
    const string t = "a\xC3\xA4\xF0\x9F\x98\x80\x80z";
    // forward per byte: a, ä, 😀, stray byte, z
    EXPECT_EQ(davor(t, t.size()).wert, U'z');
    EXPECT_EQ(davor(t, t.size() - 1).wert, ersatzzeichen);
    EXPECT_EQ(davor(t, t.size() - 2).wert, U'\U0001F600');
    EXPECT_EQ(davor(t, 3).laenge, 2u);
    std::size_t i = t.size() - 1;
    EXPECT_EQ(vorheriges(t, i), ersatzzeichen);
    EXPECT_EQ(vorheriges(t, i), U'\U0001F600');
    EXPECT_EQ(i, 3u);
}

TEST(TextUtf8, RepairAgreesWithIcuAndValidityWithIt) {
    for (const string& t : kaputte) {
        string icu;
        icu::UnicodeString::fromUTF8(t).toUTF8String(icu);
        EXPECT_EQ(repariert(t), icu) << t;
        EXPECT_FALSE(gueltig(t)) << t;
        EXPECT_TRUE(gueltig(repariert(t))) << t;
    }
    for (const string t : {"", "plain", "\xEF\xBF\xBD", "\xC3\xA4\xF0\x9F\x98\x80"}) {
        EXPECT_TRUE(gueltig(t)) << t;
        EXPECT_EQ(repariert(t), t);
    }
    string s;
    for (const char32_t c : {U'a', U'\u00E4', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}}) haenge_an(s, c);
    EXPECT_EQ(s, "a\xC3\xA4\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextUtf16, LengthsOffsetsAndConversions) {
    const string t = "a\xC3\xA4\xF0\x9F\x98\x80\x80";   // a ä 😀 <stray>
    EXPECT_EQ(utf16_laenge(t), 5u);
    EXPECT_EQ(utf16_laenge(std::u32string_view(U"a\U0001F600")), 3u);
    EXPECT_EQ(utf16_tafel(t), (vector<std::uint32_t>{0, 1, 1, 2, 2, 2, 2, 4, 5}));
    EXPECT_EQ(byte_stelle(t, 2), 3u);
    EXPECT_EQ(byte_stelle(t, 3), 3u);  // inside the pair
    EXPECT_EQ(byte_stelle(t, 9), t.size());
    EXPECT_EQ(zeichenanfang(t, 5), 3u);
    EXPECT_EQ(nach_utf16(t), u"a\u00E4\U0001F600\uFFFD");
    EXPECT_EQ(nach_utf8(u"a\u00E4\U0001F600"), "a\xC3\xA4\xF0\x9F\x98\x80");
    EXPECT_EQ(nach_utf8(std::u16string(1, char16_t{0xDC00})), "\xEF\xBF\xBD");
    EXPECT_EQ(nach_utf32(std::u16string{u'a', char16_t{0xD800}, u'b'}), U"a\uFFFDb");
    EXPECT_EQ(nach_utf16(std::u32string_view(U"a\U0001F600")), u"a\U0001F600");
    for (const string& k : kaputte) EXPECT_EQ(utf16_laenge(k), nach_utf16(k).size()) << k;
}

TEST(TextKlassen, RulesThatMeanDifferentThingsStayApart) {
    struct Fall {
        char32_t c;
        bool klein, kategorie_klein, numerisch, kategorie_zahl, dezimal;
    };
    const vector<Fall> faelle{
        {U'a', true, true, false, false, false},
        {U'\u00AA', true, false, false, false, false},   // ª: Lowercase, but Lo
        {U'\u2170', true, false, true, true, false},     // ⅰ small roman numeral one: Nl
        {U'7', false, false, true, true, true},
        {U'\u00BD', false, false, true, true, false},    // ½: No
        {U'\u4E09', false, false, true, false, false},   // 三: numeric, but Lo
        {U'\u0663', false, false, true, true, true},     // Arabic-Indic three
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(kleinbuchstabe(f.c), f.klein) << static_cast<std::uint32_t>(f.c);
        EXPECT_EQ(kategorie_kleinbuchstabe(f.c), f.kategorie_klein) << static_cast<std::uint32_t>(f.c);
        EXPECT_EQ(numerisch(f.c), f.numerisch) << static_cast<std::uint32_t>(f.c);
        EXPECT_EQ(kategorie_zahl(f.c), f.kategorie_zahl) << static_cast<std::uint32_t>(f.c);
        EXPECT_EQ(dezimalziffer(f.c), f.dezimal) << static_cast<std::uint32_t>(f.c);
    }
    EXPECT_TRUE(leerraum(U'\u00A0'));
    EXPECT_FALSE(leerraum(U'\u200B'));
    EXPECT_TRUE(markzeichen(U'\u0308'));
    EXPECT_TRUE(grossbuchstabe(U'\u2160'));
    EXPECT_FALSE(buchstabe(ersatzzeichen));
}

TEST(TextKlassen, AsciiAnswersAgreeWithIcu) {
    for (char32_t c = 0; c < 0x100; ++c) {
        const auto u = static_cast<UChar32>(c);
        EXPECT_EQ(leerraum(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_WHITE_SPACE))) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(buchstabe(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_ALPHABETIC))) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(kleinbuchstabe(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_LOWERCASE))) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(grossbuchstabe(c), static_cast<bool>(u_hasBinaryProperty(u, UCHAR_UPPERCASE))) << static_cast<std::uint32_t>(c);
        EXPECT_EQ(numerisch(c), u_getIntPropertyValue(u, UCHAR_NUMERIC_TYPE) != U_NT_NONE) << static_cast<std::uint32_t>(c);
    }
}

TEST(TextNormal, FormsAndCases) {
    EXPECT_EQ(nfc("a\u0308"), "\u00E4");
    EXPECT_EQ(nfd("\u00E4"), "a\u0308");
    EXPECT_EQ(klein("STRASSE \u00C4"), "strasse \u00E4");
    EXPECT_EQ(gross("stra\u00DFe"), "STRASSE");
    EXPECT_EQ(gefaltet("Stra\u00DFe"), "strasse");
    EXPECT_EQ(ascii_klein("\u00C4BC"), "\u00C4bc");
    EXPECT_EQ(nfc("a\x80"), "a\xEF\xBF\xBD");
}

TEST(TextTeile, TrimSplitJoin) {
    EXPECT_EQ(getrimmt("\u00A0 a b\u2003\n"), "a b");
    EXPECT_EQ(vorne_getrimmt("  a "), "a ");
    EXPECT_EQ(hinten_getrimmt("  a \x80 "), "  a \x80");
    EXPECT_TRUE(leer(" \t\u3000"));
    EXPECT_EQ(woerter(" a\u00A0 b\n\xE2\x82 c"), (vector<std::string_view>{"a", "b", "\xE2\x82", "c"}));
    EXPECT_EQ(zusammengezogen("  a \n b  "), "a b");
    EXPECT_EQ(seitenstuecke(" 12 \u2013 15"), (vector<std::string_view>{"12", "15"}));
    EXPECT_EQ(ersetzt("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(gruppiert(1234567), "1.234.567");
    EXPECT_EQ(gruppiert(999), "999");
    EXPECT_EQ(plus_begrenzt(0xFFFFFFF0U, 100), 0xFFFFFFFFU);
}

// The one join of the kernel: a range of the pieces, empty pieces kept
// with their separators, a range past the end cut at the end.
TEST(TextTeile, Verbunden) {
    const vector<std::string> w{"a", "", "b", "c"};
    const struct {
        std::size_t von, bis;
        std::string erwartet;
    } faelle[] = {
        {0, static_cast<std::size_t>(-1), "a, , b, c"},
        {1, 3, ", b"},
        {2, 99, "b, c"},
        {3, 3, ""},
        {4, 2, ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(verbunden(w, ", ", f.von, f.bis), f.erwartet) << f.von << " " << f.bis;
        const vector<std::string_view> sichten(w.begin(), w.end());
        EXPECT_EQ(verbunden(sichten, ", ", f.von, f.bis), f.erwartet) << f.von << " " << f.bis;
    }
    EXPECT_EQ(verbunden(vector<std::string>{}, "|"), "");
    EXPECT_EQ(verbunden(vector<std::string>{"x"}, "|"), "x");
}

}  // namespace
