// Editing a strategy in memory: places of terms and blocks, inserting,
// removing, switching, and blocks appended and removed.
#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using Rechenkern::Begriffsart;
using Rechenkern::Suchbegriff;
using Rechenkern::Suchstrategie;

namespace {

Suchbegriff wort(const char* text, bool aktiv = true) { return {text, Begriffsart::wort, aktiv, std::nullopt, ""}; }
Suchbegriff mesh(const char* text, const char* deutsch = "") {
    return {text, Begriffsart::mesh, true, std::string("D000001"), deutsch};
}

Suchstrategie drei() {
    Suchstrategie s;
    s.aufbau = "pico";
    s.bloecke = {{"Personen", {wort("Pflege"), mesh("Accidental Falls", "Sturzunfälle"), wort("Heim")}},
                 {"Maßnahme", {}},
                 {"Ergebnis", {wort("Sturz", false)}}};
    return s;
}

TEST(Bearbeitung, Anzeigename) {
    EXPECT_EQ(anzeigename(mesh("Accidental Falls", "Sturzunfälle")), QStringLiteral("Sturzunfälle"));
    EXPECT_EQ(anzeigename(mesh("Accidental Falls")), QStringLiteral("Accidental Falls"));
    Suchbegriff w = wort("Sturz");
    w.deutsch = "Fall";
    EXPECT_EQ(anzeigename(w), QStringLiteral("Sturz"));
}

TEST(Bearbeitung, StehtVergleichtArtUndTextOhneGrossschreibung) {
    const Suchstrategie s = drei();
    EXPECT_TRUE(steht(s, wort("pflege"), 0));
    EXPECT_TRUE(steht(s, wort("PFLEGE"), 0));
    EXPECT_FALSE(steht(s, mesh("Pflege"), 0));          // another kind
    EXPECT_FALSE(steht(s, wort("Accidental Falls"), 0));  // stands there as MeSH
    EXPECT_FALSE(steht(s, wort(" Pflege"), 0));         // no trimming
    EXPECT_FALSE(steht(s, wort("Pflege"), 1));
    EXPECT_FALSE(steht(s, wort("Pflege"), 3));
    EXPECT_FALSE(steht(s, wort("Pflege"), -1));
    EXPECT_FALSE(steht(s, wort("Pflege"), ohneBlock));
    // Accents are not folded; composed and decomposed forms are the same.
    Suchstrategie t = s;
    t.bloecke[1].begriffe.push_back(wort("Pflegebedürftigkeit"));
    EXPECT_TRUE(steht(t, wort("PFLEGEBEDÜRFTIGKEIT"), 1));
    EXPECT_TRUE(steht(t, wort("Pflegebedu\xCC\x88rftigkeit"), 1));
    EXPECT_FALSE(steht(t, wort("Pflegebedurftigkeit"), 1));
}

TEST(Bearbeitung, BegriffAnEinerStelle) {
    Suchstrategie s = drei();
    EXPECT_EQ(begriff(s, {0, 2, QStringLiteral("Heim")}), wort("Heim"));
    for (const Begriffsort& ort : {Begriffsort{0, 2, QStringLiteral("heim")}, Begriffsort{0, 3, QStringLiteral("Heim")},
                                   Begriffsort{-1, 0, QStringLiteral("Pflege")},
                                   Begriffsort{ohneBlock, 0, QStringLiteral("Pflege")},
                                   Begriffsort{0, -1, QStringLiteral("Pflege")},
                                   Begriffsort{3, 0, QStringLiteral("Pflege")}}) {
        EXPECT_EQ(begriff(s, ort), std::nullopt) << ort.block << "/" << ort.begriff;
        const Suchstrategie vorher = s;
        schalte(s, ort, false);
        EXPECT_EQ(entferne(s, ort), std::nullopt);
        EXPECT_EQ(s, vorher);
    }
    schalte(s, {2, 0, QStringLiteral("Sturz")}, true);
    EXPECT_TRUE(s.bloecke[2].begriffe[0].aktiv);
    EXPECT_EQ(entferne(s, {0, 0, QStringLiteral("Pflege")}), wort("Pflege"));
    EXPECT_EQ(s.bloecke[0].begriffe.size(), 2u);
    EXPECT_EQ(s.bloecke[0].begriffe[0].text, "Accidental Falls");
}

TEST(Bearbeitung, EinfuegenAnStellen) {
    const struct {
        std::optional<std::int64_t> stelle;
        std::size_t an;
    } faelle[] = {{-5, 0}, {0, 0}, {1, 1}, {99, 3}, {std::nullopt, 3}};
    for (const auto& f : faelle) {
        Suchstrategie s = drei();
        EXPECT_TRUE(fuegeEin(s, wort("Neu"), 0, f.stelle));
        ASSERT_EQ(s.bloecke[0].begriffe.size(), 4u);
        EXPECT_EQ(s.bloecke[0].begriffe[f.an].text, "Neu") << (f.stelle ? *f.stelle : -100);
    }
    Suchstrategie s = drei();
    const Suchstrategie vorher = s;
    EXPECT_FALSE(fuegeEin(s, wort("Neu"), 3));
    EXPECT_FALSE(fuegeEin(s, wort("Neu"), -2));
    EXPECT_FALSE(fuegeEin(s, wort("HEIM"), 0, 0));
    EXPECT_EQ(s, vorher);
    // The term goes in unchanged, switched off as it came.
    EXPECT_TRUE(fuegeEin(s, wort("Aus", false), 1));
    EXPECT_EQ(s.bloecke[1].begriffe, std::vector<Suchbegriff>{wort("Aus", false)});
}

TEST(Bearbeitung, AusgeschlosseneBegriffe) {
    Suchstrategie s = drei();
    EXPECT_TRUE(fuegeEin(s, wort("Kinder"), ohneBlock, 0));
    EXPECT_TRUE(fuegeEin(s, wort("Tiere"), ohneBlock, 0));  // the position is ignored
    EXPECT_EQ(s.eingrenzung.ohne, (std::vector<Suchbegriff>{wort("Kinder"), wort("Tiere")}));
    EXPECT_FALSE(fuegeEin(s, wort("KINDER"), ohneBlock));
    EXPECT_TRUE(steht(s, wort("kinder"), ohneBlock));
    EXPECT_TRUE(fuegeEin(s, mesh("Kinder"), ohneBlock));
}

TEST(Bearbeitung, Blockorte) {
    Suchstrategie s = drei();
    const Blockort ort(s, 1);
    EXPECT_EQ(ort, (Blockort{1, 3, QStringLiteral("pico"), QStringLiteral("Maßnahme")}));
    EXPECT_EQ(Blockort(s, 7).titel, QString());
    EXPECT_TRUE(istNoch(s, ort));
    // Terms of the block do not matter.
    fuegeEin(s, wort("Bewegung"), 1);
    schalte(s, {1, 0, QStringLiteral("Bewegung")}, false);
    EXPECT_TRUE(istNoch(s, ort));
    EXPECT_TRUE(fuegeEin(s, wort("Training"), ort, 0));
    EXPECT_EQ(s.bloecke[1].begriffe[0].text, "Training");

    const auto geaendert = [&](auto aenderung) {
        Suchstrategie t = s;
        aenderung(t);
        const Suchstrategie vorher = t;
        EXPECT_FALSE(istNoch(t, ort));
        EXPECT_FALSE(fuegeEin(t, wort("X"), ort, std::nullopt));
        EXPECT_EQ(t, vorher);
    };
    geaendert([](Suchstrategie& t) { t.bloecke[1].titel = "Intervention"; });
    geaendert([](Suchstrategie& t) { haengeBlockAn(t); });
    geaendert([](Suchstrategie& t) { t.aufbau = "frei"; });
    geaendert([](Suchstrategie& t) { t.bloecke.erase(t.bloecke.begin()); });
    EXPECT_FALSE(istNoch(s, Blockort{-1, 3, QStringLiteral("pico"), QString()}));
}

TEST(Bearbeitung, BloeckeAnhaengenUndEntfernen) {
    Suchstrategie leer;
    haengeBlockAn(leer);
    ASSERT_EQ(leer.bloecke.size(), 1u);
    EXPECT_EQ(leer.bloecke[0].titel, "Block 1");
    EXPECT_FALSE(entferneBlock(leer, 0));  // the last block stays

    Suchstrategie s;
    for (int i = 0; i < 3; ++i) haengeBlockAn(s);
    EXPECT_FALSE(entferneBlock(s, 3));
    EXPECT_FALSE(entferneBlock(s, -1));
    s.bloecke[1].begriffe.push_back(wort("aus", false));
    EXPECT_FALSE(entferneBlock(s, 1));  // switched-off terms still count
    s.bloecke[1].begriffe.clear();
    EXPECT_TRUE(entferneBlock(s, 1));
    haengeBlockAn(s);
    ASSERT_EQ(s.bloecke.size(), 3u);
    EXPECT_EQ(s.bloecke[1].titel, "Block 3");
    EXPECT_EQ(s.bloecke[2].titel, "Block 3");
}

}  // namespace
