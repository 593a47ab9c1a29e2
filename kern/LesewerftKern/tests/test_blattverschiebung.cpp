// Moving sheets in front of a sheet of a place or to its end, and the
// renumbering of every place that gains or loses sheets.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;

namespace {

class Blattverschiebung : public blatthilfen::Blattplaetze {
  protected:
    void abcd() { reihe(4, w); }
};

struct Fall {
    QStringList namen;
    std::optional<QString> vor;
    QStringList ergebnis;
    QStringList geschrieben;
};

TEST_F(Blattverschiebung, InnerhalbEinesPlatzes) {
    const Fall faelle[] = {
        {{"A", "C"}, QStringLiteral("B"), {"A", "C", "B", "D"}, {"C", "B"}},
        {{"C", "A"}, QStringLiteral("B"), {"A", "C", "B", "D"}, {"C", "B"}},
        {{"B"}, QStringLiteral("B"), {"A", "B", "C", "D"}, {}},
        {{"A"}, std::nullopt, {"B", "C", "D", "A"}, {"B", "C", "D", "A"}},
        {{"D"}, QStringLiteral("A"), {"D", "A", "B", "C"}, {"D", "A", "B", "C"}},
        {{"A", "B"}, QStringLiteral("A"), {"A", "B", "C", "D"}, {}},
        {{"B", "C"}, QStringLiteral("A"), {"B", "C", "A", "D"}, {"B", "C", "A"}},
    };
    for (const Fall& f : faelle) {
        b->schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM textblatt"); });
        abcd();
        std::optional<Blattwechsel> wechsel;
        const QStringList geschrieben = geschriebeneBlaetter(
            [&](Verbindung&) { wechsel = b->verschiebe(f.namen, f.vor, std::nullopt, Lage::haupt); });
        EXPECT_EQ(platz(w, "haupt"), f.ergebnis) << f.namen.join(',').toStdString();
        EXPECT_EQ(geschrieben, f.geschrieben) << f.namen.join(',').toStdString();
        EXPECT_EQ(ids(wechsel->vorher), (QStringList{"A", "B", "C", "D"}));
        EXPECT_EQ(ids(wechsel->nachher), (QStringList{"A", "B", "C", "D"}));
        EXPECT_TRUE(wechsel->schlagwortwechsel.empty());
        EXPECT_TRUE(wechsel->notizen.empty());
    }
}

TEST_F(Blattverschiebung, AnsEndeEinesAnderenPlatzes) {
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    blatt(p, QStringLiteral("C"), w, "haupt", 2);
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 0);
    blatt(p, QStringLiteral("V"), w, "vorn", 0);
    const auto geaendert = text("SELECT geaendert FROM textblatt WHERE id = 'A'");
    const Blattwechsel wechsel = b->verschiebe({"C", "A"}, std::nullopt, QStringLiteral("K"), Lage::haupt);
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"X", "A", "C"}));
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"B"}));
    EXPECT_EQ(platz(w, "vorn"), (QStringList{"V"}));
    EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B", "C", "X"}));
    EXPECT_EQ(ids(wechsel.nachher), (QStringList{"A", "B", "C", "X"}));
    EXPECT_EQ(wechsel.vorher[0].bereichId, w);
    EXPECT_EQ(wechsel.nachher[0].bereichId, QStringLiteral("K"));
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'A'"), geaendert);
}

TEST_F(Blattverschiebung, InDieAblageOhneBereichUndOhneMaterial) {
    bereich(p, QStringLiteral("S"), 1);
    blatt(p, QStringLiteral("A"), QStringLiteral("S"), "haupt", 0, QStringLiteral("t"), true);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);
    b->verschiebe({"A"}, QStringLiteral("M"), QStringLiteral("S"), Lage::ablage);
    EXPECT_EQ(platz(std::nullopt, "ablage"), (QStringList{"A", "M"}));
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'A'"), 0);
    EXPECT_EQ(zahl("SELECT bereich_id IS NULL FROM textblatt WHERE id = 'A'"), 1);
}

TEST_F(Blattverschiebung, OhneBereichInDenArbeitsbereich) {
    bereich(p, QStringLiteral("S"), 1);
    blatt(p, QStringLiteral("A"), QStringLiteral("S"), "anhang", 0);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);
    b->verschiebe({"M", "A"}, std::nullopt, std::nullopt, Lage::haupt);
    EXPECT_EQ(platz(QStringLiteral("arbeit-P"), "haupt"), (QStringList{"A", "M"}));
    EXPECT_TRUE(platz(std::nullopt, "ablage").isEmpty());
}

TEST_F(Blattverschiebung, FehlerBewegenNichts) {
    bereich(p, QStringLiteral("K"), 1);
    bereich(p, QStringLiteral("WEG"), 2);
    const QString q = projekt(QStringLiteral("Q"));
    bereich(q, QStringLiteral("FREMD"), 1);
    abcd();
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 0);
    blatt(p, QStringLiteral("T"), w, "haupt", 4);
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'T'");
        v.fuehreAus("UPDATE bereich SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'WEG'");
    });
    const auto vorher = b->blaetter(p);
    // `vor` in another place, a sheet in the trash, one without a row, and
    // target sections that are gone, of another project or unknown.
    EXPECT_THROW(b->verschiebe({"A"}, QStringLiteral("X"), std::nullopt, Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, QStringLiteral("T"), std::nullopt, Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A", "T"}, std::nullopt, QStringLiteral("K"), Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A", "NIE"}, std::nullopt, QStringLiteral("K"), Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, std::nullopt, QStringLiteral("WEG"), Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, std::nullopt, QStringLiteral("FREMD"), Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, std::nullopt, QStringLiteral("NIE"), Lage::haupt), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, QStringLiteral("A"), QStringLiteral("K"), Lage::haupt), BlattFehlt);
    EXPECT_EQ(b->blaetter(p), vorher);
}

TEST_F(Blattverschiebung, LeereListeLiestUndSchreibtNichts) {
    abcd();
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        EXPECT_EQ(b->verschiebe({}, QStringLiteral("NIE"), QStringLiteral("NIE"), Lage::haupt), Blattwechsel{});
    });
    EXPECT_TRUE(geschrieben.isEmpty());
}

TEST_F(Blattverschiebung, InnerhalbEinesPlatzesNurDieserPlatz) {
    abcd();
    blatt(p, QStringLiteral("V"), w, "vorn", 5);
    const Blattwechsel wechsel = b->verschiebe({"D"}, QStringLiteral("A"), std::nullopt, Lage::haupt);
    EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B", "C", "D"}));
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'V'"), 5);
}

TEST_F(Blattverschiebung, BlattEinesAnderenProjektsBleibtWoEsIst) {
    const QString q = projekt(QStringLiteral("Q"));
    abcd();
    blatt(q, QStringLiteral("F"), arbeitsbereich(q), "haupt", 0);
    b->verschiebe({"B", "F"}, std::nullopt, std::nullopt, Lage::haupt);
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "C", "D", "B"}));
    EXPECT_EQ(platz(arbeitsbereich(q), "haupt"), (QStringList{"F"}));
}

}  // namespace
