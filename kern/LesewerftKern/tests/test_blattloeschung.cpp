// Deleting sheets, moving them into a section, one keyword for all, material
// marks, and the single fields of a sheet.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");

class Blattloeschung : public blatthilfen::Blattplaetze {
  protected:
    void fuenf(const QString& bereichId) { reihe(5, bereichId); }
    void weg(const char* tabelle, const QString& id) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus(QStringLiteral("UPDATE %1 SET geloescht = '2031-03-08 10:00:00.000' WHERE id = ?")
                            .arg(QString::fromLatin1(tabelle)).toStdString(), id);
        });
    }
    void schlagwort(const QString& blattId, const QString& name) {
        b->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO blattschlagwort (blatt_id, name) VALUES (?, ?)", blattId, name);
        });
    }
};

// ------------------------------------------------------------- deleting

TEST_F(Blattloeschung, DasDritteVonFuenfGehtInDenPapierkorb) {
    fuenf(w);
    blatt(p, QStringLiteral("V"), w, "vorn", 0);
    schlagwort(QStringLiteral("C"), QStringLiteral("Methode"));
    b->setzeAnmerkung(QStringLiteral("C"), QStringLiteral("bleibt"));
    const Blattwechsel wechsel = b->loesche(BlattId(QStringLiteral("C")), kJetzt);
    EXPECT_EQ(zahl("SELECT count(*) FROM blattschlagwort WHERE blatt_id = 'C'"), 1);
    EXPECT_EQ(text("SELECT anmerkung FROM textblatt WHERE id = 'C'"), "bleibt");
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'V'"), 0);
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "D", "E"}));
    EXPECT_EQ(text("SELECT geloescht FROM textblatt WHERE id = 'C'"), "2031-03-09 12:00:00.000");
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'C'"), 2);
    EXPECT_EQ(text("SELECT bereich_id || '/' || lage FROM textblatt WHERE id = 'C'"), w + "/haupt");
    EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(ids(wechsel.nachher), (QStringList{"A", "B", "C", "D", "E"}));
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(wechsel.vorher[i].rang, static_cast<std::int64_t>(i));
    EXPECT_TRUE(wechsel.nachher[2].geloescht);
    EXPECT_EQ(wechsel.nachher[3].rang, 2);
}

TEST_F(Blattloeschung, LeereListeUndDoppelteKennung) {
    fuenf(w);
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        EXPECT_EQ(b->loesche(BlattIds(QStringList{}), kJetzt), Blattwechsel{});
    });
    EXPECT_TRUE(geschrieben.isEmpty());
    const QStringList zweimal = geschriebeneBlaetter([&](Verbindung&) { b->loesche(BlattIds{"B", "B"}, kJetzt); });
    EXPECT_EQ(zweimal.count(QStringLiteral("B")), 1);
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "C", "D", "E"}));
}

TEST_F(Blattloeschung, LoeschenScheitertOhneEtwasZuAendern) {
    fuenf(w);
    const QString q = projekt(QStringLiteral("Q"));
    blatt(q, QStringLiteral("F"), arbeitsbereich(q), "haupt", 0);
    weg("textblatt", QStringLiteral("E"));
    EXPECT_THROW(b->loesche(BlattIds{"A", "E"}, kJetzt), BlattFehlt);
    EXPECT_THROW(b->loesche(BlattIds{"A", "NIE"}, kJetzt), BlattFehlt);
    EXPECT_THROW(b->loesche(BlattIds{"A", "F"}, kJetzt), BlattFehlt);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt WHERE geloescht IS NULL"), 5);
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'B'"), 1);
}

// ------------------------------------------------------- into a section

TEST_F(Blattloeschung, InEinenBereichHinterDieDortigen) {
    bereich(p, QStringLiteral("K"), 1);
    fuenf(w);
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 0);
    blatt(p, QStringLiteral("Y"), QStringLiteral("K"), "haupt", 1);
    blatt(p, QStringLiteral("Z"), QStringLiteral("K"), "haupt", 2);
    const Blattwechsel wechsel = b->verschiebe({"D", "B"}, QStringLiteral("K"));
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"X", "Y", "Z", "B", "D"}));
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "C", "E"}));
    EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B", "C", "D", "E", "X", "Y", "Z"}));
    EXPECT_EQ(ids(wechsel.nachher), ids(wechsel.vorher));
}

TEST_F(Blattloeschung, GruppeBleibtAblageWirdMaterialDerHauptgruppe) {
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("N"), w, "anhang", 0);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 1);
    b->verschiebe({"N", "M"}, QStringLiteral("K"));
    EXPECT_EQ(platz(QStringLiteral("K"), "anhang"), (QStringList{"N"}));
    EXPECT_EQ(platz(QStringLiteral("K"), "haupt"), (QStringList{"M"}));
    EXPECT_EQ(platz(std::nullopt, "ablage"), (QStringList{"L"}));
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'M'"), 1);
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'N'"), 0);
}

TEST_F(Blattloeschung, SchonImBereichSchreibtNichts) {
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 3);
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        EXPECT_EQ(b->verschiebe({"X"}, QStringLiteral("K")), Blattwechsel{});
    });
    EXPECT_TRUE(geschrieben.isEmpty());
}

TEST_F(Blattloeschung, InBereichScheitert) {
    bereich(p, QStringLiteral("K"), 1);
    bereich(p, QStringLiteral("WEG"), 2);
    weg("bereich", QStringLiteral("WEG"));
    const QString q = projekt(QStringLiteral("Q"));
    bereich(q, QStringLiteral("FREMD"), 1);
    fuenf(w);
    weg("textblatt", QStringLiteral("E"));
    const auto vorher = b->blaetter(p);
    EXPECT_THROW(b->verschiebe({"A"}, QStringLiteral("WEG")), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, QStringLiteral("FREMD")), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A"}, QStringLiteral("NIE")), BlattFehlt);
    EXPECT_THROW(b->verschiebe({"A", "E"}, QStringLiteral("K")), BlattFehlt);
    EXPECT_EQ(b->blaetter(p), vorher);
    EXPECT_EQ(b->verschiebe(QStringList{}, QStringLiteral("NIE")), Blattwechsel{});
}

// ------------------------------------------------------------- keywords

TEST_F(Blattloeschung, EinSchlagwortFuerAlle) {
    fuenf(w);
    schlagwort(QStringLiteral("A"), QStringLiteral("zeta"));
    schlagwort(QStringLiteral("A"), QStringLiteral("Alpha"));
    schlagwort(QStringLiteral("B"), QStringLiteral("Methode"));
    const Blattwechsel wechsel = b->schlagwortFuerAlle(QStringLiteral("  methode "), {"A", "B", "C"});
    EXPECT_TRUE(wechsel.vorher.empty());
    EXPECT_TRUE(wechsel.nachher.empty());
    ASSERT_EQ(wechsel.schlagwortwechsel.size(), 2u);
    EXPECT_EQ(wechsel.schlagwortwechsel[0],
              (Schlagwortwechsel{"A", {"Alpha", "zeta"}, {"Alpha", "Methode", "zeta"}}));
    EXPECT_EQ(wechsel.schlagwortwechsel[1], (Schlagwortwechsel{"C", {}, {"Methode"}}));
    EXPECT_EQ(zahl("SELECT count(*) FROM blattschlagwort WHERE name = 'Methode'"), 3);
}

TEST_F(Blattloeschung, NeuesSchlagwortOhneLeerzeichen) {
    fuenf(w);
    const Blattwechsel wechsel = b->schlagwortFuerAlle(QStringLiteral(" Neu "), {"A"});
    ASSERT_EQ(wechsel.schlagwortwechsel.size(), 1u);
    EXPECT_EQ(wechsel.schlagwortwechsel[0].nachher, (QStringList{"Neu"}));
}

TEST_F(Blattloeschung, SchlagwortScheitert) {
    fuenf(w);
    const QString q = projekt(QStringLiteral("Q"));
    blatt(q, QStringLiteral("F"), arbeitsbereich(q), "haupt", 0);
    weg("textblatt", QStringLiteral("E"));
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        EXPECT_THROW(b->schlagwortFuerAlle(QStringLiteral("   "), {"A"}), LeeresSchlagwort);
    });
    EXPECT_TRUE(geschrieben.isEmpty());
    EXPECT_THROW(b->schlagwortFuerAlle(QStringLiteral("x"), {"A", "F"}), BlattFehlt);
    EXPECT_THROW(b->schlagwortFuerAlle(QStringLiteral("x"), {"A", "E"}), BlattFehlt);
    EXPECT_EQ(zahl("SELECT count(*) FROM blattschlagwort"), 0);
}

// -------------------------------------------------------------- material

TEST_F(Blattloeschung, MaterialSetzenUndZuruecknehmen) {
    fuenf(w);
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 1);
    blatt(p, QStringLiteral("K"), std::nullopt, "ablage", 2);

    const QStringList markiert = geschriebeneBlaetter([&](Verbindung&) {
        const Blattwechsel wechsel = b->setzeMaterial({"B", "M"}, true);
        EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B", "C", "D", "E", "M", "L", "K"}));
    });
    EXPECT_EQ(markiert, (QStringList{"B"}));
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'M'"), 0);

    const Blattwechsel zurueck = b->setzeMaterial({"L", "B"}, false);
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'B'"), 0);
    EXPECT_EQ(platz(w, "haupt"), (QStringList{"A", "B", "C", "D", "E", "L"}));
    EXPECT_EQ(platz(std::nullopt, "ablage"), (QStringList{"M", "K"}));
    EXPECT_EQ(ids(zurueck.vorher), (QStringList{"A", "B", "C", "D", "E", "M", "L", "K"}));
}

TEST_F(Blattloeschung, MaterialScheitert) {
    fuenf(w);
    const QString q = projekt(QStringLiteral("Q"));
    blatt(q, QStringLiteral("F"), arbeitsbereich(q), "haupt", 0);
    weg("textblatt", QStringLiteral("E"));
    EXPECT_THROW(b->setzeMaterial({"A", "E"}, true), BlattFehlt);
    EXPECT_THROW(b->setzeMaterial({"A", "NIE"}, true), BlattFehlt);
    EXPECT_THROW(b->setzeMaterial({"A", "F"}, true), BlattFehlt);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt WHERE material = 1"), 0);
    EXPECT_EQ(b->setzeMaterial({}, true), Blattwechsel{});
}

// --------------------------------------------------------- single fields

TEST_F(Blattloeschung, ZielAnmerkungZustaendig) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("M"), w, "haupt", 1, QStringLiteral("m"), true);
    blatt(p, QStringLiteral("L"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("T"), w, "haupt", 2);
    weg("textblatt", QStringLiteral("T"));

    b->setzeZiel(QStringLiteral("A"), 500);
    b->setzeZiel(QStringLiteral("M"), 500);
    b->setzeZiel(QStringLiteral("L"), 500);
    b->setzeZiel(QStringLiteral("T"), 700);
    EXPECT_EQ(zahl("SELECT ziel FROM textblatt WHERE id = 'A'"), 500);
    EXPECT_EQ(zahl("SELECT ziel IS NULL FROM textblatt WHERE id = 'M'"), 1);
    EXPECT_EQ(zahl("SELECT ziel IS NULL FROM textblatt WHERE id = 'L'"), 1);
    EXPECT_EQ(zahl("SELECT ziel FROM textblatt WHERE id = 'T'"), 700);
    b->setzeZiel(QStringLiteral("A"), std::nullopt);
    EXPECT_EQ(zahl("SELECT ziel IS NULL FROM textblatt WHERE id = 'A'"), 1);
    EXPECT_THROW(b->setzeZiel(QStringLiteral("NIE"), 1), BlattFehlt);

    b->setzeAnmerkung(QStringLiteral("T"), QStringLiteral("Notiz"));
    EXPECT_EQ(text("SELECT anmerkung FROM textblatt WHERE id = 'T'"), "Notiz");
    EXPECT_THROW(b->setzeAnmerkung(QStringLiteral("NIE"), QStringLiteral("x")), BlattFehlt);

    b->setzeZustaendig(QStringLiteral("A"), QStringLiteral("BEA"));
    EXPECT_EQ(text("SELECT zustaendig FROM textblatt WHERE id = 'A'"), "BEA");
    b->setzeZustaendig(QStringLiteral("A"), std::nullopt);
    EXPECT_FALSE(text("SELECT zustaendig FROM textblatt WHERE id = 'A'"));
    EXPECT_THROW(b->setzeZustaendig(QStringLiteral("NIE"), QStringLiteral("BEA")), BlattFehlt);
}

TEST_F(Blattloeschung, HatBlaetter) {
    EXPECT_FALSE(b->hatBlaetter(p, false));
    EXPECT_FALSE(b->hatBlaetter(p, true));
    blatt(p, QStringLiteral("T"), w, "haupt", 0);
    EXPECT_TRUE(b->hatBlaetter(p, false));
    weg("textblatt", QStringLiteral("T"));
    EXPECT_FALSE(b->hatBlaetter(p, false));
    EXPECT_TRUE(b->hatBlaetter(p, true));
    EXPECT_FALSE(b->hatBlaetter(QStringLiteral("NIE"), true));
}

}  // namespace
