// Canvas storage on a real library: ranks, trimmed titles, content in the
// order cards were placed, and the diff save that writes only what changed
// and all of it or nothing.
#include "hilfen.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using namespace LesewerftKern::Leinwaende;

namespace {

class LeinwandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        b = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("b.sqlite")), false);
        hilfen::projektRoh(*b, QStringLiteral("p"));
        hilfen::projektRoh(*b, QStringLiteral("q"));
        // Counts every statement that changes a canvas row.
        b->schreibe([](LesewerftKern::Verbindung& v) {
            v.skript("CREATE TABLE zaehler (n INTEGER NOT NULL); INSERT INTO zaehler VALUES (0);"
                     "CREATE TRIGGER z1 AFTER INSERT ON karte BEGIN UPDATE zaehler SET n = n + 1; END;"
                     "CREATE TRIGGER z2 AFTER UPDATE ON karte BEGIN UPDATE zaehler SET n = n + 1; END;"
                     "CREATE TRIGGER z3 AFTER DELETE ON karte BEGIN UPDATE zaehler SET n = n + 1; END;"
                     "CREATE TRIGGER z4 AFTER INSERT ON verbindung BEGIN UPDATE zaehler SET n = n + 1; END;"
                     "CREATE TRIGGER z5 AFTER UPDATE ON verbindung BEGIN UPDATE zaehler SET n = n + 1; END;"
                     "CREATE TRIGGER z6 AFTER DELETE ON verbindung BEGIN UPDATE zaehler SET n = n + 1; END;");
        });
    }
    std::int64_t schritte() { return hilfen::zahl(*b, "SELECT n FROM zaehler"); }
    void nullen() {
        b->schreibe([](LesewerftKern::Verbindung& v) { v.fuehreAus("UPDATE zaehler SET n = 0"); });
    }

    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> b;
};

Karte karte(const char* id, const QString& leinwand, Kartenart art = Kartenart::gedanke, double x = 0, double y = 0) {
    return {QString::fromLatin1(id), leinwand, art, std::nullopt, QStringLiteral("Text"), x, y, 200, 100};
}

Leinwaende::Verbindung pfeil(const char* id, const QString& leinwand, const char* von, const char* nach,
                             Verbindungsart art = Verbindungsart::stuetzt) {
    return {QString::fromLatin1(id), leinwand, QString::fromLatin1(von), QString::fromLatin1(nach), art};
}

}  // namespace

TEST_F(LeinwandTest, RaengeUndTitel) {
    struct Fall {
        const char* titel;
        const char* gespeichert;
    };
    const Fall faelle[] = {{"  Ideen\n", "Ideen"}, {"   ", ""}, {"\tPlan A \r\n", "Plan A"}};
    std::int64_t rang = 0;
    for (const Fall& f : faelle) {
        const Leinwand l = b->legeLeinwandAn(QStringLiteral("p"), QString::fromUtf8(f.titel));
        EXPECT_EQ(l.titel, QString::fromUtf8(f.gespeichert));
        EXPECT_EQ(l.rang, rang++);
    }
    // Gaps in the ranks: the next is one more than the highest.
    b->schreibe([](LesewerftKern::Verbindung& v) { v.fuehreAus("UPDATE leinwand SET rang = 7 WHERE rang = 1"); });
    EXPECT_EQ(b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("x")).rang, 8);
    EXPECT_EQ(b->legeLeinwandAn(QStringLiteral("q"), QStringLiteral("erste")).rang, 0);

    const auto liste = b->leinwaende(QStringLiteral("p"));
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[0].rang, 0);
    EXPECT_EQ(liste[3].rang, 8);
    b->benenneLeinwand(liste[0].id, QStringLiteral(" \n Neu  \n"));
    EXPECT_EQ(b->leinwaende(QStringLiteral("p"))[0].titel, QStringLiteral("Neu"));
    b->benenneLeinwand(QStringLiteral("gibt-es-nicht"), QStringLiteral("x"));  // no error
    b->loescheLeinwand(QStringLiteral("gibt-es-nicht"));
    b->loescheLeinwand(liste[0].id);
    EXPECT_EQ(b->leinwaende(QStringLiteral("p")).size(), 3u);
}

TEST_F(LeinwandTest, AnlegenOhneProjektBleibtFolgenlos) {
    EXPECT_THROW(b->legeLeinwandAn(QStringLiteral("fehlt"), QStringLiteral("x")), Datenbankfehler);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM leinwand"), 0);
}

TEST_F(LeinwandTest, InhaltInEinfuegeReihenfolge) {
    const QString l = b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    EXPECT_EQ(b->inhalt(l), Leinwandinhalt{});
    EXPECT_EQ(b->inhalt(QStringLiteral("unbekannt")), Leinwandinhalt{});
    Leinwandinhalt neu;
    neu.karten = {karte("z", l), karte("a", l, Kartenart::quelle), karte("m", l, Kartenart::rahmen)};
    neu.karten[1].bezug = QStringLiteral("quelle-1");
    neu.verbindungen = {pfeil("v1", l, "a", "z"), pfeil("v2", l, "m", "z", Verbindungsart::frei)};
    b->gleiche({}, neu);
    EXPECT_EQ(b->inhalt(l), neu);  // ids not sorted: the order of placing
}

TEST_F(LeinwandTest, DiffSpeichernSchreibtNurWasSichAenderte) {
    const QString l = b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    Leinwandinhalt alt;
    alt.karten = {karte("a", l), karte("b", l), karte("c", l)};
    alt.verbindungen = {pfeil("ab", l, "a", "b"), pfeil("bc", l, "b", "c")};
    b->gleiche({}, alt);

    struct Fall {
        const char* was;
        std::function<Leinwandinhalt(Leinwandinhalt)> aendere;
        std::int64_t schritte;
    };
    const std::vector<Fall> faelle = {
        {"nichts", [](Leinwandinhalt i) { return i; }, 0},
        {"eine Karte verschoben",
         [](Leinwandinhalt i) {
             i.karten[1].x += 40;
             return i;
         },
         1},
        {"nur die Art eines Pfeils",
         [](Leinwandinhalt i) {
             i.verbindungen[0].art = Verbindungsart::widerspricht;
             return i;
         },
         1},
        // Card b with its two arrows: one delete for both arrows, one for the card.
        {"Karte mit Pfeilen entfernt", [](Leinwandinhalt i) { return i.ohne({QStringLiteral("b")}); }, 3},
    };
    for (const Fall& f : faelle) {
        const Leinwandinhalt vorher = b->inhalt(l);
        const Leinwandinhalt nachher = f.aendere(vorher);
        nullen();
        b->gleiche(vorher, nachher);
        EXPECT_EQ(schritte(), f.schritte) << f.was;
        EXPECT_EQ(b->inhalt(l), nachher) << f.was;
    }
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM verbindung"), 0);
}

TEST_F(LeinwandTest, DiffSpeichernGehtVonAltAusNichtVonDerTabelle) {
    const QString l = b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    // A card equal to its twin in `alt` is not written, even without a row.
    Leinwandinhalt alt;
    alt.karten = {karte("a", l)};
    b->gleiche(alt, alt);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM karte"), 0);
    Leinwandinhalt nurNeu = alt;
    nurNeu.karten[0].text = QStringLiteral("anders");
    b->gleiche(alt, nurNeu);  // differs: saved, inserted since no row has the id
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM karte"), 1);

    // A card the table holds but `alt` lacks is updated in place.
    Leinwandinhalt wieder = nurNeu;
    wieder.karten[0].text = QStringLiteral("dritte Fassung");
    b->gleiche({}, wieder);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM karte"), 1);
    EXPECT_EQ(hilfen::text(*b, "SELECT text FROM karte WHERE id = 'a'"),
              std::optional<QString>(QStringLiteral("dritte Fassung")));
}

TEST_F(LeinwandTest, FehlschlagRolltDasGanzeDiffZurueck) {
    const QString l = b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    Leinwandinhalt alt;
    alt.karten = {karte("a", l), karte("b", l)};
    alt.verbindungen = {pfeil("ab", l, "a", "b")};
    b->gleiche({}, alt);
    Leinwandinhalt neu = alt.ohne({QStringLiteral("ab")});
    neu.karten[0].x = 500;
    neu.karten.push_back(karte("c", l));
    neu.karten.back().breite = -1;  // refused by the table
    EXPECT_THROW(b->gleiche(alt, neu), Datenbankfehler);
    EXPECT_EQ(b->inhalt(l), alt);
}

TEST_F(LeinwandTest, UnbekannteArtMachtDasLesenZunichte) {
    const QString l = b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    Leinwandinhalt i;
    i.karten = {karte("a", l)};
    b->gleiche({}, i);
    b->schreibe([](LesewerftKern::Verbindung& v) { v.fuehreAus("UPDATE karte SET art = 'zettel'"); });
    EXPECT_THROW(b->inhalt(l), Datenbankfehler);
}

TEST_F(LeinwandTest, LoeschenNimmtKartenUndPfeileMitUndLandetImAenderungsprotokoll) {
    const QString l = b->legeLeinwandAn(QStringLiteral("p"), QStringLiteral("L")).id;
    Leinwandinhalt i;
    i.karten = {karte("a", l), karte("b", l)};
    i.verbindungen = {pfeil("ab", l, "a", "b")};
    b->gleiche({}, i);
    for (const char* tabelle : {"leinwand", "karte", "verbindung"})
        EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM aenderung WHERE tabelle = ? AND geloescht = 0",
                               QString::fromLatin1(tabelle)),
                  std::string(tabelle) == "leinwand" ? 1 : (std::string(tabelle) == "karte" ? 2 : 1))
            << tabelle;
    b->loescheLeinwand(l);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM karte"), 0);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM verbindung"), 0);
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM aenderung WHERE tabelle IN ('leinwand', 'karte', 'verbindung') "
                               "AND geloescht = 1"),
              4);
}
