#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

constexpr std::uint64_t u64max = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint32_t u32max = std::numeric_limits<std::uint32_t>::max();

TEST(SichernFaellig, QuietSecondOrThreeSecondsSinceFirstChange) {
    struct Fall {
        std::uint64_t erste, letzte, jetzt;
        bool faellig;
    };
    const std::vector<Fall> faelle{
        {1000, 1500, 2400, false},  // 900 ms quiet, 1400 ms since the first change
        {1000, 1500, 2500, true},   // exactly one second of quiet
        {1000, 3500, 4000, true},   // busy typing, but 3000 ms since the first change
        {1001, 3500, 4000, false},  // 2999 ms since the first change
        {0, 0, 999, false},
        {0, 0, 1000, true},         // 0 is an instant like any other
        {0, 2500, 3000, true},
        {5000, 6000, 5500, false},  // present before the last change counts as no quiet
        {5000, 6000, 4000, false},  // present before both changes: nothing passed, no wrap
        {u64max, u64max, 0, false},
        {0, u64max, u64max, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.erste << ", " << f.letzte << ", " << f.jetzt);
        EXPECT_EQ(Rechenkern::sichernFaellig(f.erste, f.letzte, f.jetzt), f.faellig);
    }
}

TEST(SeitenNachVorlage, RoundsUpAndNeverDividesByZero) {
    struct Fall {
        std::uint32_t woerter, je_seite, seiten;
    };
    const std::vector<Fall> faelle{
        {0, 250, 0},
        {1, 250, 1},
        {250, 250, 1},
        {251, 250, 2},
        {500, 250, 2},
        {4000, 0, 0},
        {0, 0, 0},
        {u32max, 1, u32max},
        {u32max, 2, 2147483648U},
        {u32max, u32max, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.woerter << " / " << f.je_seite);
        EXPECT_EQ(Rechenkern::seitenNachVorlage(f.woerter, f.je_seite), f.seiten);
    }
}

Rechenkern::Blattkopf blatt(const std::string& lage, bool material, std::uint32_t woerter) {
    Rechenkern::Blattkopf kopf;
    kopf.id = "blatt-" + lage;
    kopf.bereich = "b1";
    kopf.lage = lage;
    kopf.material = material;
    kopf.woerter = woerter;
    return kopf;
}

TEST(WoerterDerArbeit, CountsOnlyMainPartWithoutMaterial) {
    const std::vector<Rechenkern::Blattkopf> blaetter{
        blatt("haupt", false, 100), blatt("haupt", true, 50),  blatt("vorn", false, 20),
        blatt("anhang", false, 30), blatt("Haupt", false, 40), blatt("ablage", false, 10),
        blatt("haupt ", false, 7),  blatt("haupt", false, 200),
    };
    EXPECT_EQ(Rechenkern::woerterDerArbeit(blaetter), 300U);
    EXPECT_EQ(Rechenkern::woerterDerArbeit({}), 0U);
}

TEST(WoerterDerArbeit, StaysAtLargestValueInsteadOfOverflowing) {
    EXPECT_EQ(Rechenkern::woerterDerArbeit({blatt("haupt", false, u32max - 1), blatt("haupt", false, 5)}), u32max);
    EXPECT_EQ(Rechenkern::woerterDerArbeit({blatt("haupt", false, u32max - 1), blatt("haupt", false, 1)}), u32max);
    EXPECT_EQ(Rechenkern::woerterDerArbeit({blatt("haupt", false, u32max - 2), blatt("haupt", false, 1)}), u32max - 1);
}

Rechenkern::Blattkopf kopf(const std::string& id, std::uint8_t stufe, std::vector<Rechenkern::Ueberschrift> ueber,
                           const std::string& anfang = "", const std::string& lage = "haupt",
                           const std::string& bereich = "b1", bool material = false) {
    return {id, bereich, lage, material, false, stufe, std::move(ueber), anfang, "Auszug " + id, 10};
}

Rechenkern::Ueberschrift h(std::uint8_t stufe, const std::string& titel, std::uint32_t von = 0) {
    return {stufe, titel, von, ""};
}

// The example of three main-part sheets of one section.
std::vector<Rechenkern::Blattkopf> beispiel() {
    return {kopf("eins", 1, {h(1, "Einleitung")}), kopf("zwei", 0, {}, "Zum Vorgehen"),
            kopf("drei", 2, {h(2, "Fragestellung"), h(3, "Teilfrage", 40)})};
}

struct Zeile {
    std::string blatt, nummer, titel;
    int einzug;
    bool erste;
    std::uint32_t woerter;
};

std::vector<Zeile> zeilen(const std::vector<Rechenkern::Blattkopf>& blaetter) {
    std::vector<Zeile> z;
    for (const Rechenkern::Wegeintrag& w : Rechenkern::gliederung(blaetter)) {
        EXPECT_FALSE(w.leise);
        z.push_back({w.blatt, w.nummer, w.titel, w.einzug, w.erste, w.woerter});
    }
    return z;
}

bool operator==(const Zeile& a, const Zeile& b) {
    return a.blatt == b.blatt && a.nummer == b.nummer && a.titel == b.titel && a.einzug == b.einzug &&
           a.erste == b.erste && a.woerter == b.woerter;
}

std::ostream& operator<<(std::ostream& o, const Zeile& z) {
    return o << z.blatt << "|" << z.nummer << "|" << z.titel << "|" << z.einzug << "|" << z.erste << "|" << z.woerter;
}

TEST(Gliederung, Examples) {
    struct Fall {
        std::string name;
        std::vector<Rechenkern::Blattkopf> blaetter;
        std::vector<Zeile> erwartet;
    };
    const std::vector<Fall> faelle{
        {"leer", {}, {}},
        {"drei Blätter",
         beispiel(),
         {{"eins", "1", "Einleitung", 0, true, 10},
          {"zwei", "", "Zum Vorgehen", 1, true, 10},
          {"drei", "1.1", "Fragestellung", 1, true, 10},
          {"drei", "1.1.1", "Teilfrage", 2, false, 0}}},
        {"Stufe 2 vor Stufe 1",
         {kopf("a", 2, {h(2, "Vorweg")}), kopf("b", 1, {h(1, "Kapitel"), h(2, "Teil")})},
         {{"a", "", "Vorweg", 1, true, 10}, {"b", "1", "Kapitel", 0, true, 10}, {"b", "1.1", "Teil", 1, false, 0}}},
        {"zwei Abschnitte",
         {kopf("a", 1, {h(1, "A")}), kopf("b", 1, {h(1, "B")}, "", "haupt", "b2")},
         {{"a", "1", "A", 0, true, 10}, {"b", "1", "B", 0, true, 10}}},
        {"Material und Ablage hängen nur an",
         {kopf("a", 1, {h(1, "A")}), kopf("m", 2, {h(2, "M")}, "", "haupt", "b1", true),
          kopf("x", 0, {}, "ohne"), kopf("ab", 1, {h(1, "Abgelegt")}, "", "ablage")},
         {{"a", "1", "A", 0, true, 10}, {"m", "", "M", 1, true, 10}, {"x", "", "ohne", 1, true, 10},
          {"ab", "", "Abgelegt", 0, true, 10}}},
        {"Blatt ohne Anfangsüberschrift",
         {kopf("a", 0, {h(1, "Eins", 5), h(2, "Zwei", 9)}, "Vorwort")},
         {{"a", "", "Vorwort", 0, true, 10}, {"a", "1", "Eins", 0, false, 0}, {"a", "1.1", "Zwei", 1, false, 0}}},
        {"leerer Titel", {kopf("a", 1, {h(1, "  ")}), kopf("b", 0, {}, "")},
         {{"a", "1", "Ohne Titel", 0, true, 10}, {"b", "", "Ohne Titel", 1, true, 10}}},
        {"Stufen ausserhalb", {kopf("a", 1, {h(0, "Null"), h(9, "Neun")})},
         {{"a", "1", "Null", 0, true, 10}, {"a", "", "Neun", 3, false, 0}}},
        {"vorn ohne Nummern", {kopf("a", 1, {h(1, "Vorwort")}, "", "vorn")}, {{"a", "", "Vorwort", 0, true, 10}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(zeilen(f.blaetter), f.erwartet);
    }
}

TEST(Gliederung, FirstLineCarriesExcerptLabelAndPosition) {
    std::vector<Rechenkern::Blattkopf> b = beispiel();
    b[2].ueberschriften[1].kennung = "kap:teil";
    const std::vector<Rechenkern::Wegeintrag> w = Rechenkern::gliederung(b);
    ASSERT_EQ(w.size(), 4U);
    EXPECT_EQ(w[2].ausschnitt, "Auszug drei");
    EXPECT_EQ(w[3].ausschnitt, "");
    EXPECT_EQ(w[3].von, 40U);
    EXPECT_EQ(w[3].kennung, "kap:teil");
    EXPECT_TRUE(w[3].ueberschrift);
    EXPECT_FALSE(w[1].ueberschrift);
    EXPECT_EQ(w[1].von, 0U);
}

TEST(Verschiebeziel, GroupsAndMoves) {
    using Rechenkern::Richtung;
    const std::vector<Rechenkern::Blattkopf> b = beispiel();
    EXPECT_EQ(Rechenkern::gruppe(b, 0), 3U);
    EXPECT_EQ(Rechenkern::gruppe(b, 1), 1U);
    EXPECT_EQ(Rechenkern::gruppe(b, 2), 1U);
    EXPECT_EQ(Rechenkern::gruppe(b, 3), 0U);
    EXPECT_EQ(Rechenkern::gruppe({}, 0), 0U);
    EXPECT_EQ(Rechenkern::verschiebeziel({}, 0, Richtung::oben), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(b, 2, Richtung::oben), (Rechenkern::Verschiebung{1, "eins"}));
    EXPECT_EQ(Rechenkern::verschiebeziel(b, 0, Richtung::unten), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(b, 0, Richtung::oben), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(b, 9, Richtung::unten), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(b, 1, Richtung::unten), (Rechenkern::Verschiebung{1, std::nullopt}));
    EXPECT_EQ(Rechenkern::verschiebeziel(b, 1, Richtung::oben), (Rechenkern::Verschiebung{1, "eins"}));

    // a chapter moves down past a whole chapter, a sheet without heading past one sheet
    const std::vector<Rechenkern::Blattkopf> c{
        kopf("k1", 1, {h(1, "K1")}), kopf("k2", 1, {h(1, "K2")}), kopf("u1", 2, {h(2, "U1")}),
        kopf("u2", 2, {h(2, "U2")}), kopf("k3", 1, {h(1, "K3")}), kopf("los", 0, {}, "frei"),
        kopf("anh", 1, {h(1, "Anhang")}, "", "anhang")};
    EXPECT_EQ(Rechenkern::verschiebeziel(c, 0, Richtung::unten), (Rechenkern::Verschiebung{1, "k3"}));
    EXPECT_EQ(Rechenkern::gruppe(c, 4), 2U);
    EXPECT_EQ(Rechenkern::verschiebeziel(c, 4, Richtung::unten), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(c, 5, Richtung::unten), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(c, 6, Richtung::oben), std::nullopt);
    EXPECT_EQ(Rechenkern::verschiebeziel(c, 1, Richtung::oben), (Rechenkern::Verschiebung{3, "k1"}));
    EXPECT_EQ(Rechenkern::verschiebeziel(c, 3, Richtung::oben), (Rechenkern::Verschiebung{1, "u1"}));
    const std::vector<Rechenkern::Blattkopf> d{kopf("x", 0, {}, "a"), kopf("y", 0, {}, "b"), kopf("k", 1, {h(1, "K")}),
                                               kopf("z", 0, {}, "c")};
    EXPECT_EQ(Rechenkern::verschiebeziel(d, 0, Richtung::unten), (Rechenkern::Verschiebung{1, "k"}));
    EXPECT_EQ(Rechenkern::verschiebeziel(d, 2, Richtung::oben), (Rechenkern::Verschiebung{2, "x"}));
    EXPECT_EQ(Rechenkern::verschiebeziel(d, 1, Richtung::oben), (Rechenkern::Verschiebung{1, "x"}));
}

TEST(LiesZiel, StrictReading) {
    using Z = Rechenkern::Zieleingabe;
    struct Fall {
        std::string text;
        Z ziel;
    };
    const std::vector<Fall> faelle{
        {"", Z{Z::leer{}}},
        {"   ", Z{Z::leer{}}},
        {"2500", Z{Z::zahl{2500}}},
        {" 2.500 ", Z{Z::zahl{2500}}},
        {"12 500", Z{Z::zahl{12500}}},
        {"12\xC2\xA0" "500", Z{Z::zahl{12500}}},
        {"1.000", Z{Z::zahl{1000}}},
        {"1.000.000", Z{Z::zahl{1000000}}},
        {"1000000", Z{Z::zahl{1000000}}},
        {"1", Z{Z::zahl{1}}},
        {"1000001", Z{Z::ungueltig{}}},
        {"12345678", Z{Z::ungueltig{}}},
        {"0", Z{Z::ungueltig{}}},
        {"0500", Z{Z::ungueltig{}}},
        {"01.000", Z{Z::ungueltig{}}},
        {"+500", Z{Z::ungueltig{}}},
        {"1.5", Z{Z::ungueltig{}}},
        {"1,000", Z{Z::ungueltig{}}},
        {"1000.000", Z{Z::ungueltig{}}},
        {"1..000", Z{Z::ungueltig{}}},
        {"1.000.", Z{Z::ungueltig{}}},
        {"1.000.000.000.000", Z{Z::ungueltig{}}},
        {"zwei", Z{Z::ungueltig{}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(Rechenkern::liesZiel(f.text), f.ziel);
    }
}

}  // namespace
