// Reading table cells: missing values, numbers with comma or point, digit
// groups, the column-wide clean-up, names, category order and effect words.
#include "auswertung/zellen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace rechenkern::auswertung;

TEST(Fehlt, Tabelle) {
    for (const char* t : {"", "   ", "\t\u00A0", ".", "-", "–", "NA", "na", " n/a ", "N/A", "NaN", "#NV", "#N/A", "k.A.", "K.A.", "k. A.",
                          "\u212A.A."})
        EXPECT_TRUE(fehlt(t)) << t;
    for (const char* t : {"?", "—", "−", "0", "keine Angabe", "NULL", "k.a", "n / a"}) EXPECT_FALSE(fehlt(t)) << t;
}

TEST(AlsZahl, Tabelle) {
    struct Fall {
        const char* text;
        std::optional<double> zahl;
    };
    const Fall faelle[] = {
        {"42", 42},        {" 3,5 ", 3.5},     {"1.234", 1.234},   {"1,234", 1.234},  {"1.234,5", 1234.5}, {"1,234.5", 1234.5},
        {"1.234.567", {}}, {"1,234,567", {}},  {"−2,5", -2.5},     {"+.5", 0.5},      {"5.", 5},           {"1,5e3", 1500},
        {"12 %", {}},      {"1 234", {}},      {"1'234", {}},      {"inf", {}},       {"NaN", {}},         {"0x10", {}},
        {".", {}},         {"e5", {}},         {"1e", {}},         {"--5", {}},       {"1.2.3", {}},       {"5-", {}},
        {"", {}},          {"1e400", {}},      {"-1e400", {}},     {"1e-400", 0.0},   {"4e-320", 4e-320},  {"0.1", 0.1},
        {"\u00A07\u2003", 7}, {"1E+2", 100},   {"-0", -0.0},       {"NA", {}},        {"3\u2217", {}},
    };
    for (const Fall& f : faelle) {
        const auto z = als_zahl(f.text);
        ASSERT_EQ(z.has_value(), f.zahl.has_value()) << f.text;
        if (z) {
            EXPECT_EQ(*z, *f.zahl) << f.text;
        }
    }
    EXPECT_TRUE(std::signbit(*als_zahl("-1e-400")));
}

TEST(Dreiergruppen, Tabelle) {
    struct Fall {
        const char* text;
        char trenner;
        unsigned gruppen;
    };
    for (const Fall& f : {Fall{"1.234", '.', 1}, {"12.345.678", '.', 2}, {"-1.234", '.', 1}, {"−1.234", '.', 1}, {"+-−1.234", '.', 1},
                          {"0.234", '.', 0}, {"1234", '.', 0}, {"1.2345", '.', 0}, {".234", '.', 0}, {"1.234.", '.', 0},
                          {"1.234,5", '.', 0}, {"1,234", ',', 1}, {"1.234", ',', 0}, {"1234.567", '.', 0}})
        EXPECT_EQ(dreiergruppen(f.text, f.trenner), f.gruppen) << f.text << f.trenner;
}

TEST(Dezimal, Tabelle) {
    for (const char* t : {"1,5", "0,234", "1234,5", "12,3456", "1.234,5"}) EXPECT_TRUE(dezimal(t, ',')) << t;
    for (const char* t : {"1,234", "-1,234", "1,5.0", "1.5", "12", "1,2,3"}) EXPECT_FALSE(dezimal(t, ',')) << t;
    for (const char* t : {"1.5", "1,234.5"}) EXPECT_TRUE(dezimal(t, '.')) << t;
    EXPECT_FALSE(dezimal("1.234", '.'));
}

// One column (index 0) of values, optionally with a second column holding
// evidence for the table.
Tabelle spalte(std::initializer_list<const char*> werte, const char* anderswo = nullptr) {
    Tabelle t{{"A", "B"}};
    for (const char* w : werte) t.push_back({w, ""});
    if (anderswo) t.push_back({"", anderswo});
    return t;
}

std::vector<std::string> erste(const Tabelle& t) {
    std::vector<std::string> v;
    for (std::size_t i = 1; i < t.size(); ++i)
        if (!t[i][0].empty()) v.push_back(t[i][0]);
    return v;
}

TEST(Einheitlich, Tausender) {
    struct Fall {
        Tabelle tabelle;
        std::vector<std::string> danach;
        std::optional<std::pair<std::string, char>> eintrag;
    };
    using V = std::vector<std::string>;
    const Fall faelle[] = {
        // Decimal comma elsewhere and no decimal point: the point groups thousands.
        {spalte({"72,5", "80", "1.200"}), V{"72,5", "80", "1200"}, std::nullopt},
        // A decimal point in the column: nothing is rewritten, no entry.
        {spalte({"72.5", "80", "1.200"}), V{"72.5", "80", "1.200"}, std::nullopt},
        // No decimal anywhere: read as a decimal, with an entry.
        {spalte({"80", "1.200"}), V{"80", "1.200"}, std::pair<std::string, char>{"1.200", '.'}},
        // Two groups decide.
        {spalte({"1.234", "2.345.678"}), V{"1234", "2345678"}, std::nullopt},
        {spalte({"1.234", "2.345.678", "3.5"}), V{"1.234", "2.345.678", "3.5"}, std::nullopt},
        // The comma alone: an entry; with a decimal comma elsewhere no entry.
        {spalte({"1,234"}), V{"1,234"}, std::pair<std::string, char>{"1,234", ','}},
        {spalte({"1,234"}, "0,5"), V{"1,234"}, std::nullopt},
        // A decimal point elsewhere: the comma groups thousands.
        {spalte({"1,234"}, "0.5"), V{"1234"}, std::nullopt},
        // A mixed cell proves the point a thousands separator.
        {spalte({"1.234", "5.678,5"}), V{"1234", "5.678,5"}, std::nullopt},
        // −1234 and -1234 are then one value with one form.
        {spalte({"-1.234", "−1.234", "2.345.678"}), V{"-1234", "-1234", "2345678"}, std::nullopt},
    };
    for (const Fall& f : faelle) {
        Tabelle t = f.tabelle;
        const auto karte = einheitlich(t);
        EXPECT_EQ(erste(t), f.danach) << f.tabelle[1][0];
        if (f.eintrag) {
            ASSERT_EQ(karte.count(0), 1U) << f.tabelle[1][0];
            EXPECT_EQ(karte.at(0).beispiel, f.eintrag->first);
            EXPECT_EQ(karte.at(0).trenner, f.eintrag->second);
        } else {
            EXPECT_EQ(karte.count(0), 0U) << f.tabelle[1][0];
        }
    }
    // After the rewrite signed groups read as whole numbers.
    Tabelle t = spalte({"-1.234", "2.345.678"});
    einheitlich(t);
    EXPECT_EQ(*als_zahl(t[1][0]), -1234);
}

TEST(Einheitlich, EineSchreibweiseJeWert) {
    using V = std::vector<std::string>;
    struct Fall {
        Tabelle tabelle;
        V danach;
    };
    const Fall faelle[] = {
        {spalte({"ja", "Ja", "ja", "JA"}), V{"ja", "ja", "ja", "ja"}},
        {spalte({"1", "1.0", "1", "1,0"}), V{"1", "1", "1", "1"}},
        {spalte({"1", "1.0", "x"}), V{"1", "1.0", "x"}},
        // Equal counts: the first form wins; −0 and 0 are one value.
        {spalte({"Nein", "nein"}), V{"Nein", "Nein"}},
        {spalte({"-0", "0"}), V{"-0", "-0"}},
    };
    for (const Fall& f : faelle) {
        Tabelle t = f.tabelle;
        einheitlich(t);
        EXPECT_EQ(erste(t), f.danach) << f.tabelle[1][0];
    }
    // Single forms keep their blanks; short rows and an all-missing column stay.
    Tabelle t{{"A", "B"}, {" 5 ", "NA"}, {"6"}, {"7", ""}};
    const Tabelle vorher = t;
    EXPECT_TRUE(einheitlich(t).empty());
    EXPECT_EQ(t, vorher);
    Tabelle nur_kopf{{"A"}}, leer;
    EXPECT_TRUE(einheitlich(nur_kopf).empty());
    EXPECT_TRUE(einheitlich(leer).empty());
}

TEST(Einheitlich, LangeZeilenZaehlenAlsBeleg) {
    // A decimal comma beyond the header's length still counts as evidence.
    Tabelle t{{"A"}, {"1.200", "", "0,5"}, {"80"}};
    EXPECT_TRUE(einheitlich(t).empty());
    EXPECT_EQ(t[1][0], "1200");
    EXPECT_EQ(t[1][2], "0,5");
}

TEST(Spaltenname, Rueckfall) {
    const std::vector<std::string> kopf{" Alter ", "", "  "};
    EXPECT_EQ(spaltenname(kopf, 0), "Alter");
    EXPECT_EQ(spaltenname(kopf, 1), "Spalte 2");
    EXPECT_EQ(spaltenname(kopf, 2), "Spalte 3");
    EXPECT_EQ(spaltenname(kopf, 4294967295U), "Spalte 4294967296");
}

TEST(Ordne, ZahlenOderText) {
    using V = std::vector<std::string>;
    for (auto [ein, aus] : {std::pair{V{"2", "10", "1,5"}, V{"1,5", "2", "10"}}, std::pair{V{"b", "A", "10", "2"}, V{"10", "2", "A", "b"}},
                            std::pair{V{"Ja", "ja"}, V{"Ja", "ja"}}, std::pair{V{"ja", "Ja"}, V{"ja", "Ja"}},
                            std::pair{V{"10", "9", "−1"}, V{"−1", "9", "10"}}, std::pair{V{"10", "9", "x"}, V{"10", "9", "x"}},
                            std::pair{V{"0", "-0"}, V{"-0", "0"}}, std::pair{V{"ab", "a"}, V{"a", "ab"}}, std::pair{V{"Äb", "äa"}, V{"äa", "Äb"}}}) {
        V v = ein;
        ordne(v);
        EXPECT_EQ(v, aus);
    }
}

TEST(Deutung, Baender) {
    struct Fall {
        double groesse;
        const char* wort;
    };
    for (Fall f : {Fall{0.1, "vernachlässigbar"}, {0.2, "klein"}, {-0.5, "mittelgroß"}, {0.79, "mittelgroß"}, {0.8, "groß"}, {NAN, "groß"}})
        EXPECT_EQ(deutung(f.groesse, 0.2, 0.5, 0.8), std::string("Der Effekt ist ") + f.wort + " (Cohen, 1988).") << f.groesse;
}

}  // namespace
