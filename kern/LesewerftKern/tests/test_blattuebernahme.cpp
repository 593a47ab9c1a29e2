// Taking over another person's text, appending text, bringing back a version,
// and the re-read of rows that fills the after side of an undo record.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::ids;
using blatthilfen::zeit;

namespace {

const QDateTime kJetzt = zeit("2031-03-09T12:00:00.000Z");
const QDateTime kAlt = zeit("2031-03-07T10:00:00.000Z");

class Blattuebernahme : public blatthilfen::Blattbibliothek {
  protected:
    QString p, w;
    void SetUp() override {
        Blattbibliothek::SetUp();
        p = projekt(QStringLiteral("P"));
        w = arbeitsbereich(p);
    }
    std::int64_t fassungenVon(const QString& id) {
        return zahl("SELECT count(*) FROM textblatt_fassung WHERE textblatt_id = ?", id);
    }
};

TEST_F(Blattuebernahme, UebernahmeGibtDieNeuenLaeufeDerAnderenPerson) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("Anfang"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1);
    b->setzeIch(QStringLiteral("Ich"));
    const Blattwechsel wechsel =
        b->uebernimm(QStringLiteral("A"), QStringLiteral("Anfang Ende"), QStringLiteral("BEA"), 42, kJetzt);
    // Both sheets of the place, so that an undo keeps their order.
    ASSERT_EQ(blatthilfen::ids(wechsel.vorher), (QStringList{"A", "B"}));
    ASSERT_EQ(blatthilfen::ids(wechsel.nachher), (QStringList{"A", "B"}));
    EXPECT_EQ(wechsel.vorher[0].markdown, "Anfang");
    EXPECT_EQ(wechsel.vorher[0].geaendert, kAlt);
    EXPECT_EQ(wechsel.nachher[0].markdown, "Anfang Ende");
    EXPECT_EQ(wechsel.nachher[0].geaendert, kJetzt);
    EXPECT_TRUE(wechsel.schlagwortwechsel.empty());
    EXPECT_TRUE(wechsel.notizen.empty());

    // The stored markdown had no state yet: it was begun as the own person's.
    const auto laeufe = b->urheber(QStringLiteral("A"), QStringLiteral("Anfang Ende"));
    ASSERT_FALSE(laeufe.empty());
    EXPECT_NE(laeufe.front().person, "BEA");
    EXPECT_EQ(laeufe.back().person, "BEA");

    const auto f = b->fassungen(QStringLiteral("A"));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].markdown, "Anfang");
    EXPECT_TRUE(f[0].vonSelbst);
    EXPECT_EQ(f[0].erstellt, kJetzt);
}

TEST_F(Blattuebernahme, GleicherTextSchreibtKeineFassungAberStandUndZeit) {
    // Precomposed on one side, letter and combining mark on the other.
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("caf\u00E9"));
    b->uebernimm(QStringLiteral("A"), QStringLiteral("cafe\u0301"), QStringLiteral("BEA"), 7, kJetzt);
    EXPECT_EQ(fassungenVon(QStringLiteral("A")), 0);
    EXPECT_EQ(zahl("SELECT stand IS NOT NULL FROM textblatt WHERE id = 'A'"), 1);
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'A'"), "2031-03-09 12:00:00.000");
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'A'"), QStringLiteral("cafe\u0301"));

    b->uebernimm(QStringLiteral("A"), QStringLiteral("cafe\u0301"), QStringLiteral("BEA"), 7, kJetzt.addSecs(60));
    EXPECT_EQ(fassungenVon(QStringLiteral("A")), 0);
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'A'"), "2031-03-09 12:01:00.000");
}

TEST_F(Blattuebernahme, VorhandenerStandWirdFortgefuehrt) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("Von Bea"));
    const QByteArray stand = ausBytes(Rechenkern::textstandNachziehen({}, "Von Bea", 42, "BEA"));
    b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET stand = ? WHERE id = 'A'", stand); });
    b->uebernimm(QStringLiteral("A"), QStringLiteral("Von Bea und Carl"), QStringLiteral("CARL"), 9, kJetzt);
    const auto laeufe = b->urheber(QStringLiteral("A"), QStringLiteral("Von Bea und Carl"));
    ASSERT_EQ(laeufe.size(), 2u);
    EXPECT_EQ(laeufe[0].person, "BEA");
    EXPECT_EQ(laeufe[1].person, "CARL");
}

TEST_F(Blattuebernahme, FehlerSchreibenNichts) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc"));
    blatt(p, QStringLiteral("T"), w, "haupt", 1, QStringLiteral("weg"));
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'T'");
        v.fuehreAus("UPDATE textblatt SET stand = x'FFFFFF' WHERE id = 'A'");
    });
    const QString mitPlatzhalter = QStringLiteral("a\uFFFCb");
    EXPECT_THROW(b->uebernimm(QStringLiteral("A"), mitPlatzhalter, "BEA", 1, kJetzt), PlatzhalterImText);
    EXPECT_THROW(b->haengeAn(QStringLiteral("A"), mitPlatzhalter, kJetzt), PlatzhalterImText);
    EXPECT_THROW(b->uebernimm(QStringLiteral("T"), "x", "BEA", 1, kJetzt), BlattFehlt);
    EXPECT_THROW(b->uebernimm(QStringLiteral("NIE"), "x", "BEA", 1, kJetzt), BlattFehlt);
    EXPECT_THROW(b->haengeAn(QStringLiteral("T"), "x", kJetzt), BlattFehlt);
    EXPECT_THROW(b->haengeAn(QStringLiteral("NIE"), "x", kJetzt), BlattFehlt);
    EXPECT_THROW(b->holeZurueck(QStringLiteral("NIE"), kJetzt), BlattFehlt);
    // A state the kernel cannot read stops the take-over before anything is written.
    EXPECT_ANY_THROW(b->uebernimm(QStringLiteral("A"), "neu", "BEA", 1, kJetzt));
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'A'"), "abc");
    EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = 'A'"), "2031-03-07 10:00:00.000");
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'T'"), "weg");
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_fassung"), 0);
}

struct Anhang {
    const char* alt;
    const char* neu;
    const char* ergebnis;
};

TEST_F(Blattuebernahme, AnhaengenTabelle) {
    const Anhang faelle[] = {
        {"abc\n\n", "def", "abc\n\ndef"},
        {"abc", "def\n", "abc\n\ndef\n"},
        {"abc\n", "", "abc\n"},
        {"abc\n", "\n\n", "abc\n"},
        {"", "def", "def"},
        {"\n", "def", "def"},
        {"abc\r\n\u2028", "def", "abc\n\ndef"},
        {"", "", ""},
    };
    int n = 0;
    for (const Anhang& f : faelle) {
        const QString id = QStringLiteral("A%1").arg(n);
        blatt(p, id, w, "haupt", n++, QString::fromUtf8(f.alt));
        const Blattwechsel wechsel = b->haengeAn(id, QString::fromUtf8(f.neu), kJetzt);
        EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = ?", id), QString::fromUtf8(f.ergebnis))
            << f.alt << " + " << f.neu;
        EXPECT_EQ(text("SELECT geaendert FROM textblatt WHERE id = ?", id), "2031-03-09 12:00:00.000");
        EXPECT_EQ(zahl("SELECT stand IS NULL FROM textblatt WHERE id = ?", id), 1);
        EXPECT_EQ(static_cast<qsizetype>(wechsel.vorher.size()), n);
    }
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_fassung"), 0);
}

TEST_F(Blattuebernahme, AnhaengenNenntAlleBlaetterDesPlatzes) {
    bereich(p, QStringLiteral("K"), 1);
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("a"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QStringLiteral("b"));
    blatt(p, QStringLiteral("V"), w, "vorn", 0, QStringLiteral("v"));
    blatt(p, QStringLiteral("X"), QStringLiteral("K"), "haupt", 0, QStringLiteral("x"));
    blatt(p, QStringLiteral("T"), w, "haupt", 2, QStringLiteral("t"));
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'T'");
    });
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        const Blattwechsel wechsel = b->haengeAn(QStringLiteral("B"), QStringLiteral("c"), kJetzt);
        EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B"}));
        EXPECT_EQ(ids(wechsel.nachher), (QStringList{"A", "B"}));
        EXPECT_EQ(wechsel.vorher[0], wechsel.nachher[0]);
        EXPECT_EQ(wechsel.vorher[1].markdown, "b");
        EXPECT_EQ(wechsel.nachher[1].markdown, "b\n\nc");
    });
    EXPECT_EQ(geschrieben, (QStringList{"B"}));
}

TEST_F(Blattuebernahme, VersionZurueckholen) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("erste"));
    blatt(p, QStringLiteral("B"), w, "haupt", 1, QStringLiteral("b"));
    const Blattfassung f = b->sichereFassung(QStringLiteral("A"), kAlt.addSecs(60));
    b->sichere(BlattId(QStringLiteral("A")), QStringLiteral("zweite"), kAlt.addSecs(120));
    const auto vorZahl = fassungenVon(QStringLiteral("A"));

    const Blattwechsel wechsel = b->holeZurueck(f.id, kJetzt);
    EXPECT_EQ(ids(wechsel.vorher), (QStringList{"A", "B"}));
    EXPECT_EQ(ids(wechsel.nachher), (QStringList{"A", "B"}));
    EXPECT_EQ(wechsel.vorher[0].markdown, "zweite");
    EXPECT_EQ(wechsel.nachher[0].markdown, "erste");
    EXPECT_EQ(wechsel.nachher[0].geaendert, kJetzt);
    EXPECT_EQ(fassungenVon(QStringLiteral("A")), vorZahl + 1);
    const auto liste = b->fassungen(QStringLiteral("A"));
    EXPECT_EQ(liste.front().markdown, "zweite");
    EXPECT_TRUE(liste.front().vonSelbst);
    EXPECT_EQ(zahl("SELECT stand IS NULL FROM textblatt WHERE id = 'A'"), 1);
}

TEST_F(Blattuebernahme, GleicheVersionZurueckholenSchreibtNichts) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("gleich"));
    const Blattfassung f = b->sichereFassung(QStringLiteral("A"), kAlt.addSecs(60));
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) {
        const Blattwechsel wechsel = b->holeZurueck(f.id, kJetzt);
        EXPECT_EQ(wechsel.vorher, wechsel.nachher);
        EXPECT_EQ(wechsel.vorher.size(), 1u);
    });
    EXPECT_TRUE(geschrieben.isEmpty());
    EXPECT_EQ(fassungenVon(QStringLiteral("A")), 1);
}

TEST_F(Blattuebernahme, VersionEinesBlattsImPapierkorb) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("text"));
    const Blattfassung f = b->sichereFassung(QStringLiteral("A"), kAlt.addSecs(60));
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000', markdown = 'anders' WHERE id = 'A'");
    });
    EXPECT_THROW(b->holeZurueck(f.id, kJetzt), BlattFehlt);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'A'"), "anders");
    EXPECT_EQ(fassungenVon(QStringLiteral("A")), 1);
}

TEST_F(Blattuebernahme, ZeilenUeberspringenFehlendeUndZeigenGeloeschte) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0);
    blatt(p, QStringLiteral("C"), w, "haupt", 1);
    b->schreibe([&](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'C'");
    });
    const auto reihe = b->lies([&](Verbindung& v) { return zeilen(v, QStringList{"C", "NIE", "A"}); });
    EXPECT_EQ(ids(reihe), (QStringList{"C", "A"}));
    EXPECT_TRUE(reihe[0].geloescht);
}

TEST_F(Blattuebernahme, InEinemZugEntscheidetDerAufrufer) {
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("abc"));
    EXPECT_THROW(b->inEinemZug([&] {
        b->haengeAn(QStringLiteral("A"), QStringLiteral("def"), kJetzt);
        b->haengeAn(QStringLiteral("NIE"), QStringLiteral("x"), kJetzt);
    }), BlattFehlt);
    EXPECT_EQ(text("SELECT markdown FROM textblatt WHERE id = 'A'"), "abc");
}

}  // namespace
