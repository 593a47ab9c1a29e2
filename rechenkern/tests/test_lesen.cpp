#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(Seitenangabe, SinglePageOrRangeWithEnDash) {
    struct Fall {
        std::string erste, letzte, ergebnis;
    };
    const std::vector<Fall> faelle{
        {"12", "", "12"},
        {"12", "12", "12"},
        {"12", "19", "12\u201319"},
        {"637", "41", "637\u201341"},
        {"e1234", "e1240", "e1234\u2013e1240"},
        {"", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erste + " / " + f.letzte);
        EXPECT_EQ(Rechenkern::seitenangabe(f.erste, f.letzte), f.ergebnis);
    }
}

}  // namespace

namespace {

TEST(GedruckteSeite, LabelRangeOrPosition) {
    using O = std::optional<std::string>;
    struct Fall {
        O label;
        std::uint32_t index;
        O seiten;
        std::uint32_t im_pdf;
        std::string seite;
    };
    const std::vector<Fall> faelle{
        {"iv", 3, std::nullopt, 10, "iv"},
        {" 4 ", 3, std::nullopt, 10, "4"},
        {"4", 3, "637-41", 5, "640"},
        {"  ", 2, "637-41", 5, "639"},
        {std::nullopt, 2, "637-41", 5, "639"},
        {std::nullopt, 2, "637-41", 6, "3"},
        {std::nullopt, 2, "637\u201341", 5, "639"},
        {std::nullopt, 1, "99-100", 2, "100"},
        {std::nullopt, 4, "1203-9", 7, "1207"},
        {std::nullopt, 0, "e123", 1, "1"},
        {std::nullopt, 0, "12", 1, "1"},
        {std::nullopt, 0, "S. 12-15", 4, "1"},
        {std::nullopt, 1, " +12 - 13 ", 2, "13"},
        {std::nullopt, 5, "10-12", 3, "6"},
        {std::nullopt, 0, "12-10", 3, "1"},
        {std::nullopt, 0, "1-99999999999999999999", 3, "1"},
        {std::nullopt, 4294967295U, std::nullopt, 0, "4294967296"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seiten.value_or("-") + " " + std::to_string(f.index));
        EXPECT_EQ(Rechenkern::gedruckteSeite(f.label, f.index, f.seiten, f.im_pdf), f.seite);
    }
}

TEST(ZitatBereinigen, HyphensLigaturesAndWhitespace) {
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"ef-\nfektiv", "effektiv"},
        {"Vor-\nund Nachteile", "Vor- und Nachteile"},
        {"Kranken-\nHaus", "Kranken-Haus"},
        {"COVID- \r\n 19", "COVID-19"},
        {"a  b\t\nc", "a b c"},
        {"Ko- operation", "Ko- operation"},
        {"Ende-\n", "Ende-"},
        {"a-\n(b)", "a- (b)"},
        {"bzw-\nbzwx", "bzwbzwx"},
        {"a-\noder", "a- oder"},
        {"\xEF\xAC\x81nden \xEF\xAC\x80 \xEF\xAC\x84", "finden ff ffl"},
        {"Ge\xC2\xADsund\xC2\xADheit", "Gesundheit"},
        {"  vorn und hinten \n", "vorn und hinten"},
        {"a\xE2\x80\x93\nb", "a\xE2\x80\x93 b"},
    };
    for (const auto& [roh, sauber] : faelle) {
        SCOPED_TRACE(roh);
        EXPECT_EQ(Rechenkern::zitatBereinigen(roh), sauber);
    }
}

TEST(ZitatVerdaechtig, ReplacementCharacterOrLongLetterRun) {
    EXPECT_TRUE(Rechenkern::zitatVerdaechtig("ein \xEF\xBF\xBD Zeichen"));
    EXPECT_FALSE(Rechenkern::zitatVerdaechtig(std::string(29, 'a')));
    EXPECT_TRUE(Rechenkern::zitatVerdaechtig(std::string(30, 'a')));
    EXPECT_FALSE(Rechenkern::zitatVerdaechtig(std::string(20, 'a') + "1" + std::string(20, 'a')));
    EXPECT_FALSE(Rechenkern::zitatVerdaechtig(std::string(20, 'a') + "-" + std::string(20, 'a')));
    std::string umlaute;
    for (int i = 0; i < 30; ++i) umlaute += "\xC3\xA4";  // 30 letters, 60 bytes
    EXPECT_TRUE(Rechenkern::zitatVerdaechtig(umlaute));
    EXPECT_FALSE(Rechenkern::zitatVerdaechtig(""));
}

}  // namespace
