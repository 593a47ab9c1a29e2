// Figure lines, table rows and caption, source and heading lines.
#include "LesewerftKern/Belege/Abbildungszeilen.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {
const std::optional<QString> kein;
QString q(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(Abbildungszeilen, FigurenzeileLesen) {
    struct Fall {
        const char* zeile;
        bool figur;
        Spanne beschriftung;
        const char* datei;
        std::optional<int> breite;
        std::optional<QString> kennung;
    };
    const Fall faelle[] = {
        {"![Abb](bild.png)", true, {2, 5}, "bild.png", {}, kein},
        {"  ![ ]( bild.png )  ", true, {4, 5}, "bild.png", {}, kein},
        {"![a](b.png) Text", false, {}, "", {}, kein},
        {"Siehe ![a](b.png)", false, {}, "", {}, kein},
        {"![a](b.png) {#abb:x}", false, {}, "", {}, kein},
        {"![a](b.png){#abb:x}", true, {2, 3}, "b.png", {}, q("abb:x")},
        {"![a]()", false, {}, "", {}, kein},
        {"![a](( b ))", false, {}, "", {}, kein},
        {"![a](b.png){width = 75 %}", true, {2, 3}, "b.png", 75, kein},
        {"![a](b.png){width=0%}", true, {2, 3}, "b.png", {}, kein},
        {"![a](b.png){width=120%}", true, {2, 3}, "b.png", {}, kein},
        {"![a](b.png){width=1000%}", true, {2, 3}, "b.png", {}, kein},
        {"![a](b.png){#tab:x}", true, {2, 3}, "b.png", {}, kein},
        {"![a](b.png){#abb:x #abb:y}", true, {2, 3}, "b.png", {}, q("abb:x")},
        // The caption may hold "]" and "(": the longest caption wins.
        {"![a](x) und ](b)](c.png){#abb:k width=40%}", true, {2, 16}, "c.png", 40, q("abb:k")},
        // Offsets count UTF-16 code units.
        {"![Ü😀](ü.png)", true, {2, 5}, "ü.png", {}, kein},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto a = abbildungszeile(q(f.zeile));
        ASSERT_EQ(a.has_value(), f.figur);
        if (!a) continue;
        EXPECT_EQ(a->beschriftung, f.beschriftung);
        EXPECT_EQ(a->datei, q(f.datei));
        EXPECT_EQ(a->breite, f.breite);
        EXPECT_EQ(a->kennung, f.kennung);
    }
}

TEST(Abbildungszeilen, AngabenBreiteUndKennungSchreiben) {
    EXPECT_EQ(angaben(kein, std::nullopt), QString());
    EXPECT_EQ(angaben(q("abb:x"), 30), q("{#abb:x width=30%}"));
    EXPECT_EQ(ohneAngaben(q("![a](b.png){x}  ")), q("![a](b.png)"));
    EXPECT_EQ(ohneAngaben(q("Text  \t")), q("Text"));

    struct Fall {
        const char* zeile;
        std::optional<int> breite;
        std::optional<QString> ergebnis;
    };
    const Fall breiten[] = {
        {"![a](b.png){#abb:x width=30% align=left}", 50, q("![a](b.png){#abb:x width=50%}")},
        {"![a](b.png){#abb:x width=30% align=left}", {}, q("![a](b.png){#abb:x}")},
        {"![a](b.png){width=30%}", {}, q("![a](b.png)")},
        {"![a](b.png)", 20, q("![a](b.png){width=20%}")},
        {"Absatz", 20, kein},
    };
    for (const Fall& f : breiten) EXPECT_EQ(mitBreite(q(f.zeile), f.breite), f.ergebnis) << f.zeile;

    struct Kennfall {
        const char* zeile;
        const char* kennung;
        std::optional<QString> ergebnis;
    };
    const Kennfall kennungen[] = {
        {"## Methode {#kap:alt}", "kap:neu", q("## Methode {#kap:neu}")},
        {"## Methode", "kap:neu", q("## Methode {#kap:neu}")},
        {"Tabelle: Werte {#tab:alt}   ", "tab:neu", q("Tabelle: Werte {#tab:neu}")},
        {"Tabelle: Werte", "tab:neu", q("Tabelle: Werte {#tab:neu}")},
        {"![a](b.png){#abb:alt width=40%}", "abb:neu", q("![a](b.png){#abb:neu width=40%}")},
        {"Ein Absatz", "abb:x", kein},
        {"####### x", "kap:x", kein},
    };
    for (const Kennfall& f : kennungen) EXPECT_EQ(mitKennung(q(f.zeile), q(f.kennung)), f.ergebnis) << f.zeile;
}

TEST(Abbildungszeilen, TabellenzellenUndTrennzeilen) {
    struct Fall {
        const char* zeile;
        std::optional<std::vector<Spanne>> zellen;
    };
    using V = std::vector<Spanne>;
    const Fall faelle[] = {
        {"| a | b |", V{{2, 3}, {6, 7}}},
        {"|a|b", V{{1, 2}, {3, 4}}},
        {"| a \\| b |", V{{2, 8}}},
        {"|   |", V{{4, 4}}},
        {"|", V{}},
        {"  | x", V{{4, 5}}},
        {"a | b", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tabellenzellen(q(f.zeile)), f.zellen) << f.zeile;

    const std::pair<const char*, bool> trenner[] = {
        {"|---|:--:|--:|", true}, {"| --- |", true},      {"| : --- |", false}, {"|:|", false},
        {"| --- | x |", false},   {"|", false},          {"|::|", false},      {"Text", false},
    };
    for (const auto& [zeile, ja] : trenner) EXPECT_EQ(istTrennzeile(q(zeile)), ja) << zeile;
}

TEST(Abbildungszeilen, BeschriftungsQuellenUndKapitelzeilen) {
    EXPECT_EQ(tabellenbeschriftung(q("TABLE : Werte")), (Spanne{7, 13}));
    EXPECT_EQ(tabellenbeschriftung(q("Tabelle 2: Werte")), std::nullopt);
    EXPECT_EQ(tabellenbeschriftung(q("Tabelle: Werte {#tab:w}")), (Spanne{8, 14}));
    EXPECT_EQ(tabellenkennung(q("Tabelle: Werte {#tab:w}")), q("tab:w"));
    EXPECT_EQ(tabellenbeschriftung(q("Tabelle: Werte {tab:w}")), (Spanne{8, 22}));
    EXPECT_EQ(tabellenkennung(q("Tabelle: Werte {tab:w}")), kein);
    EXPECT_EQ(tabellenbeschriftung(q("Tabelle:")), (Spanne{8, 8}));

    EXPECT_EQ(quellenzeile(q("Quelle: eigene Darstellung")), q("eigene Darstellung"));
    EXPECT_EQ(quellenzeile(q("ANMERKUNGEN:")), QString());
    EXPECT_EQ(quellenzeile(q("Note : \tsiehe oben ")), q("siehe oben"));
    EXPECT_EQ(quellenzeile(q("Quellenangabe: x")), kein);

    EXPECT_EQ(kapitelkennung(q("# Einleitung {#kap:einleitung}")), q("kap:einleitung"));
    EXPECT_EQ(kapitelkennung(q("# Einleitung { #kap:einleitung }")), kein);
    EXPECT_EQ(kapitelkennung(q("Einleitung {#kap:einleitung}")), kein);
    EXPECT_EQ(beschriftungsvorgabe(), q("Beschriftung"));
}
