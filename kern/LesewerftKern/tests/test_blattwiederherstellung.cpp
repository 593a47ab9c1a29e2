// Undoing sheet changes: when an undo is refused, and what it puts back —
// texts, deletion marks, places and ranks, material flags, keywords, margin
// notes and sections in the trash.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "teilhilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");

class Blattwiederherstellung : public teilhilfen::Teilplaetze {
  protected:
    void fuenf(const QString& bereichId) { reihe(5, bereichId); }
    void sql(const char* anweisung) {
        b->schreibe([&](Verbindung& v) { v.skript(anweisung); });
    }
    // A record as a change that created sheet "N" at the end of the work
    // section would give it.
    Blattwechsel mitNeuemBlatt() {
        const Textblatt neu = b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::haupt, false,
                                             QStringLiteral("neu"), kJetzt);
        Blattwechsel w;
        w.nachher.push_back(neu);
        return w;
    }
};

TEST_F(Blattwiederherstellung, GeloeschtesBlattKommtAnSeinenRangZurueck) {
    fuenf(w);
    const Blattwechsel wechsel = b->loesche(BlattId(QStringLiteral("C")), kJetzt);
    EXPECT_FALSE(b->geaendertesBlatt(wechsel));
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(text("SELECT geloescht FROM textblatt WHERE id = 'C'"));
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'C'"), "2031-03-07 10:00:00.000");
    // The deletion mark was written back: the same record is refused now.
    ASSERT_TRUE(b->geaendertesBlatt(wechsel));
    EXPECT_EQ(b->geaendertesBlatt(wechsel)->id, "C");
    EXPECT_FALSE(b->stelleWiederHer(wechsel));
}

TEST_F(Blattwiederherstellung, VerweigertWennDasGeaenderteBlattSeitherGeaendertWurde) {
    fuenf(w);
    struct Fall {
        const char* name;
        std::function<Blattwechsel()> aenderung;
        const char* danach;
        const char* blockiert;
    };
    const std::vector<Fall> faelle = {
        {"aus dem Papierkorb geholt", [&] { return b->loesche(BlattId(QStringLiteral("C")), kJetzt); },
         "UPDATE textblatt SET geloescht = NULL WHERE id = 'C'", "C"},
        {"Text danach geändert", [&] { return b->haengeAn(QStringLiteral("B"), QStringLiteral("mehr"), kJetzt); },
         "UPDATE textblatt SET markdown = 'anders' WHERE id = 'B'", "B"},
        {"Blatt ganz entfernt", [&] { return b->haengeAn(QStringLiteral("D"), QStringLiteral("mehr"), kJetzt); },
         "DELETE FROM textblatt WHERE id = 'D'", "D"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Blattwechsel wechsel = f.aenderung();
        sql(f.danach);
        const auto blockiert = b->geaendertesBlatt(wechsel);
        ASSERT_TRUE(blockiert);
        EXPECT_EQ(blockiert->id, QString::fromLatin1(f.blockiert));
        const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung& v) {
            EXPECT_FALSE(Bibliothek::stelleWiederHer(v, wechsel));
        });
        EXPECT_TRUE(geschrieben.isEmpty());
    }
}

TEST_F(Blattwiederherstellung, NurVerschobenesGehtTrotzNeuerTexteZurueck) {
    fuenf(w);
    bereich(p, QStringLiteral("K"), 1);
    const Blattwechsel wechsel = b->verschiebe({"B", "D"}, QStringLiteral("K"));
    sql("UPDATE textblatt SET markdown = 'weiter geschrieben' WHERE id IN ('B', 'D')");
    EXPECT_FALSE(b->geaendertesBlatt(wechsel));
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(platz(QStringLiteral("K"), "haupt").isEmpty());
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'B'"), "weiter geschrieben");
    // A record that only moved sheets is never refused, also when it has been
    // carried out before. B and D are no longer where the move left them, so
    // only A, C and E count as put back: they go first, B and D follow.
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "C", "E", "B", "D"}));
}

TEST_F(Blattwiederherstellung, UebernommenerTextGehtZurueckOhneDenPlatzUmzustellen) {
    fuenf(w);
    const Blattwechsel wechsel =
        b->uebernimm(QStringLiteral("C"), QStringLiteral("fremd"), QStringLiteral("BEA"), 9, kJetzt);
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'C'"), "Text");
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "C", "D", "E"}));
}

TEST_F(Blattwiederherstellung, BeiDoppeltGenanntemBlattZaehltDasErste) {
    fuenf(w);
    Blattwechsel wechsel;
    wechsel.vorher = b->lies([&](Verbindung& v) { return zeilen(v, {"B"}); });
    sql("UPDATE textblatt SET markdown = 'neu', anmerkung = 'neu' WHERE id = 'B'");
    wechsel.nachher = b->lies([&](Verbindung& v) { return zeilen(v, {"B", "B"}); });
    wechsel.nachher[1].markdown = QStringLiteral("anders");
    wechsel.nachher[1].anmerkung = QStringLiteral("anders");
    EXPECT_FALSE(b->geaendertesBlatt(wechsel));
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(text("SELECT markdown || '/' || anmerkung FROM textblatt WHERE id = 'B'"), "Text/");
}

TEST_F(Blattwiederherstellung, WeiterVerschobenesBleibtWoEsIst) {
    fuenf(w);
    bereich(p, QStringLiteral("K"), 1);
    bereich(p, QStringLiteral("L"), 2);
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 0);
    const Blattwechsel wechsel = b->verschiebe({"B", "D"}, QStringLiteral("K"));
    b->verschiebe({"B"}, QStringLiteral("L"));
    // Added to a section after the change: it keeps its place behind the
    // restored sheets.
    blatt(p, QStringLiteral("Y"), w, "haupt", 3);
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(platz(QStringLiteral("L"), "haupt"), (QStringList{"B"}));
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"X"}));
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "C", "D", "E", "Y"}));
}

TEST_F(Blattwiederherstellung, AngelegtesBlattGehtGanz) {
    fuenf(w);
    const Blattwechsel wechsel = mitNeuemBlatt();
    sql("INSERT INTO blattschlagwort (blatt_id, name) SELECT id, 'x' FROM textblatt WHERE markdown = 'neu'");
    EXPECT_TRUE(b->geaendertesBlatt(wechsel)) << "a keyword given since blocks";
    sql("DELETE FROM blattschlagwort");
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt WHERE markdown = 'neu'"), 0);
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "C", "D", "E"}));
    // Gone for good: the same record is refused now.
    EXPECT_FALSE(b->stelleWiederHer(wechsel));
}

TEST_F(Blattwiederherstellung, AngelegtesBlattDasSeitherGeaendertWurdeBleibt) {
    const std::vector<std::pair<const char*, const char*>> faelle = {
        {"Text", "UPDATE textblatt SET markdown = 'neu!' WHERE markdown = 'neu'"},
        {"Anmerkung", "UPDATE textblatt SET anmerkung = 'Notiz' WHERE markdown = 'neu'"},
        {"Ziel", "UPDATE textblatt SET ziel = 500 WHERE markdown = 'neu'"},
        {"in den Papierkorb", "UPDATE textblatt SET geloescht = '2031-03-10 10:00:00.000' WHERE markdown = 'neu'"},
    };
    for (const auto& [name, danach] : faelle) {
        SCOPED_TRACE(name);
        const Blattwechsel wechsel = mitNeuemBlatt();
        sql(danach);
        EXPECT_FALSE(b->stelleWiederHer(wechsel));
        EXPECT_EQ(zahl("SELECT count(*) FROM textblatt WHERE id = ?", wechsel.nachher.front().id), 1);
        sql("DELETE FROM textblatt");
    }
}

TEST_F(Blattwiederherstellung, TeilungMitSeitherGeschriebenerNotizBleibt) {
    fuenf(w);
    notiz(QStringLiteral("n1"), QStringLiteral("A"), 3);
    const auto teilung = b->teile(QStringLiteral("A"), 2, kJetzt);
    ASSERT_TRUE(teilung);
    ASSERT_EQ(text("SELECT textblatt_id FROM textblatt_notiz WHERE id = 'n1'"), teilung->neu.id);
    // The note the split moved is the record's own: it goes back.
    notiz(QStringLiteral("n2"), teilung->neu.id, 0);
    EXPECT_EQ(b->geaendertesBlatt(teilung->wechsel)->id, teilung->neu.id) << "a note written since blocks";
    EXPECT_FALSE(b->stelleWiederHer(teilung->wechsel));
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_notiz"), 2);
    sql("DELETE FROM textblatt_notiz WHERE id = 'n2'");
    EXPECT_TRUE(b->stelleWiederHer(teilung->wechsel));
    EXPECT_EQ(text("SELECT textblatt_id || '@' || stelle FROM textblatt_notiz WHERE id = 'n1'"), "A@3");
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "C", "D", "E"}));
}

TEST_F(Blattwiederherstellung, SchlagwoerterNurWoSeitherNichtsDazukam) {
    fuenf(w);
    sql("INSERT INTO blattschlagwort (blatt_id, name) VALUES ('A', 'Alt')");
    const Blattwechsel wechsel = b->schlagwortFuerAlle(QStringLiteral("Methode"), {"A", "B", "C"});
    sql("INSERT INTO blattschlagwort (blatt_id, name) VALUES ('C', 'Weiteres')");
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(schlagwoerter(QStringLiteral("A")), (QStringList{"Alt"}));
    EXPECT_TRUE(schlagwoerter(QStringLiteral("B")).isEmpty());
    EXPECT_EQ(schlagwoerter(QStringLiteral("C")), (QStringList{"Methode", "Weiteres"}));
}

TEST_F(Blattwiederherstellung, LeererWechselSchreibtNichts) {
    fuenf(w);
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung& v) {
        EXPECT_TRUE(Bibliothek::stelleWiederHer(v, Blattwechsel{}));
    });
    EXPECT_TRUE(geschrieben.isEmpty());
}

TEST_F(Blattwiederherstellung, ZurueckInDieAblageMitAltemMaterialzeichen) {
    fuenf(w);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("N"), std::nullopt, "ablage", 1);
    bereich(p, QStringLiteral("K"), 1);
    const Blattwechsel wechsel = b->verschiebe({"M"}, QStringLiteral("K"));
    ASSERT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'M'"), 1);
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(platz(std::nullopt, "ablage"), (QStringList{"M", "N"}));
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'M'"), 0);

    b->setzeMaterial({"B"}, true);
    const Blattwechsel zurueck = b->setzeMaterial({"B"}, false);
    EXPECT_TRUE(b->stelleWiederHer(zurueck));
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'B'"), 1);
}

TEST_F(Blattwiederherstellung, BereichKommtAusDemPapierkorbWennErWiederBlaetterHat) {
    bereich(p, QStringLiteral("K"), 1);
    bereich(p, QStringLiteral("L"), 2);
    blatt(p, QStringLiteral("A"), QStringLiteral("K"), "haupt", 0);
    const Blattwechsel wechsel = b->verschiebe({"A"}, QStringLiteral("L"));
    sql("UPDATE bereich SET geloescht = '2031-03-10 10:00:00.000' WHERE id IN ('K', 'L')");
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"A"}));
    EXPECT_FALSE(text("SELECT geloescht FROM bereich WHERE id = 'K'"));
    EXPECT_TRUE(text("SELECT geloescht FROM bereich WHERE id = 'L'")) << "empty sections stay in the trash";
}

TEST_F(Blattwiederherstellung, RandnotizenOhnePruefungZurueck) {
    fuenf(w);
    notiz(QStringLiteral("n1"), QStringLiteral("A"), 3);
    notiz(QStringLiteral("n2"), QStringLiteral("A"), 4);
    Blattwechsel wechsel;
    for (const char* id : {"n1", "n2"}) {
        Randnotiz alt;
        alt.id = QString::fromLatin1(id);
        alt.blatt = QStringLiteral("B");
        alt.stelle = 7;
        wechsel.notizen.push_back(alt);
    }
    sql("DELETE FROM textblatt_notiz WHERE id = 'n2'");
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(text("SELECT textblatt_id || '@' || stelle FROM textblatt_notiz WHERE id = 'n1'"), "B@7");
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_notiz WHERE id = 'n2'"), 0);
}

TEST_F(Blattwiederherstellung, AnmerkungWirdZurueckgeschrieben) {
    fuenf(w);
    Blattwechsel wechsel;
    wechsel.vorher = b->lies([&](Verbindung& v) { return zeilen(v, {"B"}); });
    b->setzeAnmerkung(QStringLiteral("B"), QStringLiteral("neu"));
    wechsel.nachher = b->lies([&](Verbindung& v) { return zeilen(v, {"B"}); });
    EXPECT_TRUE(b->stelleWiederHer(wechsel));
    EXPECT_EQ(text("SELECT anmerkung FROM textblatt WHERE id = 'B'"), "");
    EXPECT_FALSE(b->stelleWiederHer(wechsel)) << "the note changed again: refused";
}

}  // namespace
