// A run's hits grouped into works across services, with their places and
// the sum and found-in lines of the hit list.
#include "LesewerftKern/Suchen/Werke.hpp"

#include "LesewerftKern/Suchen/Marken.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Trefferkennung pm(std::int64_t i) { return {Suchdienst::pubmed(), i}; }
Trefferkennung oa(std::int64_t i) { return {Suchdienst::openalex(), i}; }
Trefferbefund neu(std::optional<QString> herkunft = std::nullopt) { return {Trefferstand::neu(), false, herkunft}; }
Trefferbefund dublette(const Trefferkennung& von) { return {Trefferstand::dublette(von), false, std::nullopt}; }

TEST(Werke, AlleVerschieden) {
    const Werkfunde w = werkfunde({pm(0), pm(1), oa(0)}, {{pm(0), neu()}, {pm(1), neu()}, {oa(0), neu()}});
    EXPECT_EQ(w.werke, (QList<Trefferkennung>{pm(0), pm(1), oa(0)}));
    EXPECT_EQ(w.summensatz(), QStringLiteral("3 Treffer"));
    EXPECT_EQ(w.nurEine(), 3);
    EXPECT_EQ(w.zahl(QStringLiteral("pubmed")), 2);
    EXPECT_EQ(w.orte(), QStringList({"pubmed", "openalex"}));
}

TEST(Werke, DublettenFuegenIhrenDienstEinmalHinzu) {
    const Trefferbefunde befunde{{pm(0), neu()},          {oa(0), dublette(pm(0))}, {oa(1), dublette(pm(0))},
                                 {oa(2), dublette(oa(3))}, {oa(3), neu()},          {oa(4), dublette(pm(9))}};
    // oa(2) names a later hit, oa(4) one that is not among the rows: both
    // become works of their own; oa(5) has no finding at all.
    const Werkfunde w = werkfunde({pm(0), oa(0), oa(1), oa(2), oa(3), oa(4), oa(5)}, befunde);
    EXPECT_EQ(w.werke, (QList<Trefferkennung>{pm(0), oa(2), oa(3), oa(4), oa(5)}));
    EXPECT_EQ(w.fundorte.value(pm(0)), QStringList({"pubmed", "openalex"}));
    EXPECT_EQ(w.treffer, 7);
    EXPECT_EQ(w.summensatz(), QStringLiteral("7 Treffer, 5 ohne Dubletten"));
    EXPECT_EQ(w.nurEine(), 4);
    EXPECT_EQ(w.zahl(QStringLiteral("openalex")), 5);
    EXPECT_EQ(w.sichtbar({}, true), (QList<Trefferkennung>{oa(2), oa(3), oa(4), oa(5)}));
    EXPECT_EQ(w.sichtbar({QStringLiteral("openalex")}, false), QList<Trefferkennung>{pm(0)});
    EXPECT_EQ(w.sichtbar({QStringLiteral("openalex"), QStringLiteral("pubmed")}, false), QList<Trefferkennung>{});
}

TEST(Werke, HochschulherkunftWirdEinFundort) {
    const Werkfunde w =
        werkfunde({pm(0), pm(1), pm(2)}, {{pm(0), neu(QStringLiteral("ebsco"))}, {pm(1), neu(QStringLiteral("pubmed"))},
                                          {pm(2), neu(QStringLiteral("cinahl"))}});
    EXPECT_EQ(w.fundorte.value(pm(0)), QStringList({"pubmed", "ebsco"}));
    EXPECT_EQ(w.fundorte.value(pm(1)), QStringList({"pubmed"}));
    EXPECT_EQ(w.orte(), QStringList({"pubmed", "ebsco", "cinahl"}));
    EXPECT_EQ(w.herkunft(pm(0)).ganz, QStringLiteral("Gefunden in ") + fundortname(QStringLiteral("pubmed"), false) +
                                          QStringLiteral(" und EBSCO (Import)"));
    EXPECT_EQ(w.herkunft(pm(0)).kurz,
              fundortname(QStringLiteral("pubmed"), true) + QStringLiteral(" · EBSCO (Import)"));
}

TEST(Werke, FundzeileMitDreiOrtenUndOhneOrt) {
    const Trefferkennung epmc{*Suchdienst::aus(QStringLiteral("europepmc")), 0};
    const Werkfunde w = werkfunde({pm(0), oa(0), epmc},
                                  {{pm(0), neu(QStringLiteral("cinahl"))}, {oa(0), dublette(pm(0))}, {epmc, dublette(pm(0))}});
    EXPECT_EQ(w.fundorte.value(pm(0)).size(), 4);
    EXPECT_EQ(w.herkunft(pm(0)).kurz, QStringLiteral("in 4 Datenbanken"));
    EXPECT_EQ(w.herkunft(oa(0)), (Fehlersatz{QString(), QStringLiteral("Gefunden in ")}));
    EXPECT_EQ(werkfunde({}, {}).summensatz(), QStringLiteral("0 Treffer"));
}

TEST(Werke, TausenderTrennung) {
    QList<Trefferkennung> zeilen;
    Trefferbefunde befunde;
    for (int i = 0; i < 1234; ++i) {
        zeilen << oa(i);
        befunde.insert(oa(i), i < 1100 ? neu() : dublette(oa(0)));
    }
    EXPECT_EQ(werkfunde(zeilen, befunde).summensatz(), QStringLiteral("1.234 Treffer, 1.100 ohne Dubletten"));
}

}  // namespace
