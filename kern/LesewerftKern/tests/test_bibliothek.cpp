// The library's access rules on real SQLite files: reads beside an open
// write block, nested blocks, own accesses, copies and putting files away.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "hilfen.hpp"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace LesewerftKern;

namespace {

struct Bibliotheksordner : ::testing::Test {
    QTemporaryDir ordner;
    QString pfad() const { return ordner.filePath(QStringLiteral("bibliothek.sqlite")); }
};

std::int64_t anzahlProjekte(Bibliothek& b) {
    return b.lies([](Verbindung& v) { return *v.ganzzahl("SELECT count(*) FROM projekt"); });
}

void legeProjektAn(Verbindung& v, const QString& id) {
    v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                "VALUES (?, 'T', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000')",
                id);
}

}  // namespace

TEST_F(Bibliotheksordner, OhneDateiLiegtAllesImSpeicherUndKeinOrdnerEntsteht) {
    Bibliothek b(std::nullopt, false);
    EXPECT_FALSE(b.datei());
    const QFileInfo ordner(b.ordner());
    EXPECT_EQ(ordner.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(ordner.fileName().startsWith(QStringLiteral("Lesewerft-")));
    EXPECT_EQ(ordner.fileName().size(), 10 + 36);
    EXPECT_FALSE(ordner.exists());
    EXPECT_EQ(b.abbildungen(), QDir(b.ordner()).filePath(QStringLiteral("Abbildungen")));

    b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("P")); });
    EXPECT_EQ(anzahlProjekte(b), 1);
}

TEST_F(Bibliotheksordner, EinNeuerPfadWirdAngelegtOhneSicherung) {
    {
        Bibliothek b(pfad(), false);
        EXPECT_EQ(b.ordner(), QFileInfo(ordner.path()).absoluteFilePath());
        EXPECT_EQ(b.anhaenge(), ordner.filePath(QStringLiteral("Anhaenge")));
        EXPECT_EQ(anzahlProjekte(b), 0);
    }
    EXPECT_TRUE(QFileInfo::exists(pfad()));
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("Sicherungen"))));
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath(QStringLiteral("Anhaenge"))));
}

TEST_F(Bibliotheksordner, EinLeserSiehtDenStandVorEinemOffenenZug) {
    Bibliothek b(pfad(), false);
    b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("A")); });

    std::promise<void> geschrieben, gelesen;
    auto schreiber = std::async(std::launch::async, [&] {
        b.inEinemZug([&] {
            b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("B")); });
            // Inside the block its own reads see its changes.
            EXPECT_EQ(anzahlProjekte(b), 2);
            geschrieben.set_value();
            gelesen.get_future().wait();
        });
    });
    geschrieben.get_future().wait();
    EXPECT_EQ(anzahlProjekte(b), 1);
    gelesen.set_value();
    schreiber.get();
    EXPECT_EQ(anzahlProjekte(b), 2);
}

TEST_F(Bibliotheksordner, EinFehlerImInnerenZugNimmtDenGanzenAeusserenZurueck) {
    Bibliothek b(pfad(), false);
    EXPECT_THROW(b.inEinemZug([&] {
        b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("A")); });
        b.inEinemZug([&] {
            EXPECT_EQ(b.offen(), b.offen());
            b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("B")); });
            b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("B")); });  // key taken
        });
    }),
                 Datenbankfehler);
    EXPECT_EQ(b.offen(), nullptr);
    EXPECT_EQ(anzahlProjekte(b), 0);

    // A block that returns commits, and afterwards nothing stays parked.
    const int ergebnis = b.inEinemZug([&] {
        EXPECT_NE(b.offen(), nullptr);
        b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("C")); });
        return 7;
    });
    EXPECT_EQ(ergebnis, 7);
    EXPECT_EQ(b.offen(), nullptr);
    EXPECT_EQ(anzahlProjekte(b), 1);
}

TEST_F(Bibliotheksordner, EineAndereAusnahmeImZugNimmtAuchZurueck) {
    Bibliothek b(std::nullopt, false);
    EXPECT_THROW(b.inEinemZug([&] {
        b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("A")); });
        throw OhneTitel();
    }),
                 OhneTitel);
    EXPECT_EQ(anzahlProjekte(b), 0);
}

TEST_F(Bibliotheksordner, ZweiBibliothekenSehenNichtDieGeparkteVerbindungDerAnderen) {
    Bibliothek a(std::nullopt, false);
    Bibliothek b(std::nullopt, false);
    EXPECT_NE(a.zug(), b.zug());
    a.inEinemZug([&] {
        EXPECT_NE(a.offen(), nullptr);
        EXPECT_EQ(b.offen(), nullptr);
        b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("B")); });
    });
    EXPECT_EQ(anzahlProjekte(a), 0);
    EXPECT_EQ(anzahlProjekte(b), 1);
}

TEST_F(Bibliotheksordner, EinAndererThreadImZugOeffnetSeinenEigenenZugang) {
    Bibliothek b(pfad(), false);
    b.inEinemZug([&] {
        b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("A")); });
        auto anderswo = std::async(std::launch::async, [&] { return std::make_pair(b.offen(), anzahlProjekte(b)); });
        const auto [offen, anzahl] = anderswo.get();
        EXPECT_EQ(offen, nullptr);
        EXPECT_EQ(anzahl, 0);
    });
}

// A method that always opens its own access fails inside a block instead of
// waiting for the connection the block holds.
TEST_F(Bibliotheksordner, EigenerZugangImZugScheitertStattZuWarten) {
    for (const bool imSpeicher : {true, false}) {
        SCOPED_TRACE(imSpeicher ? "im Speicher" : "Datei");
        Bibliothek b(imSpeicher ? std::nullopt : std::optional<QString>(pfad()), false);
        b.inEinemZug([&] {
            EXPECT_THROW(b.schreibeEigens([](Verbindung&) {}), Datenbankfehler);
            EXPECT_THROW(b.liesEigens([](Verbindung&) {}), Datenbankfehler);
            EXPECT_THROW(b.kopiereDatenbank(ordner.filePath(QStringLiteral("kopie.sqlite"))), Datenbankfehler);
        });
        b.schreibeEigens([](Verbindung& v) { legeProjektAn(v, QStringLiteral("A")); });
        EXPECT_EQ(b.liesEigens([](Verbindung& v) { return *v.ganzzahl("SELECT count(*) FROM projekt"); }), 1);
    }
}

TEST_F(Bibliotheksordner, VieleLeserUndEinSchreiberZugleich) {
    Bibliothek b(pfad(), false);
    std::vector<std::future<void>> laeufe;
    for (int t = 0; t < 6; ++t) {
        laeufe.push_back(std::async(std::launch::async, [&, t] {
            for (int i = 0; i < 20; ++i) {
                if (t == 0) {
                    b.schreibe([&](Verbindung& v) { legeProjektAn(v, QString::number(i)); });
                } else {
                    const auto n = anzahlProjekte(b);
                    EXPECT_GE(n, 0);
                    EXPECT_LE(n, 20);
                }
            }
        }));
    }
    for (auto& l : laeufe) l.get();
    EXPECT_EQ(anzahlProjekte(b), 20);
}

TEST_F(Bibliotheksordner, KopiereDatenbank) {
    Bibliothek b(pfad(), false);
    b.schreibe([](Verbindung& v) { legeProjektAn(v, QStringLiteral("A")); });

    const QString kopie = ordner.filePath(QStringLiteral("kopie.sqlite"));
    b.kopiereDatenbank(kopie);
    Bibliothek k(kopie, false);
    EXPECT_EQ(anzahlProjekte(k), 1);

    const QString besetzt = ordner.filePath(QStringLiteral("besetzt.sqlite"));
    hilfen::schreibeDatei(besetzt, "nicht ueberschreiben");
    try {
        b.kopiereDatenbank(besetzt);
        FAIL() << "copied over an existing file";
    } catch (const Dateifehler& f) {
        EXPECT_EQ(f.code(), Dateifehler::fileWriteFileExists);
    }
    EXPECT_EQ(hilfen::liesDatei(besetzt), QByteArray("nicht ueberschreiben"));
}

TEST_F(Bibliotheksordner, RaeumeWeg) {
    const QString fehlt = ordner.filePath(QStringLiteral("fehlt.pdf"));
    Bibliothek ohne(std::nullopt, false);
    ohne.raeumeWeg(fehlt);  // nothing there: nothing happens

    const QString datei = ordner.filePath(QStringLiteral("Anhaenge/a.pdf"));
    const QString mappe = ordner.filePath(QStringLiteral("Anhaenge/A"));
    hilfen::schreibeDatei(datei, "pdf");
    hilfen::schreibeDatei(mappe + QStringLiteral("/b.txt"), "b");
    ohne.raeumeWeg(datei);
    ohne.raeumeWeg(mappe);
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_FALSE(QFileInfo::exists(mappe));

    // With the system's trash on, the item lands in the trash of the data
    // folder (pointed into the temporary folder for this test).
    const QString daten = ordner.filePath(QStringLiteral("daten"));
    QDir().mkpath(daten);
    qputenv("XDG_DATA_HOME", daten.toUtf8());
    Bibliothek mit(std::nullopt, true);
    hilfen::schreibeDatei(datei, "pdf");
    mit.raeumeWeg(datei);
    qunsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(hilfen::liesDatei(daten + QStringLiteral("/Trash/files/a.pdf")), QByteArray("pdf"));
}

TEST_F(Bibliotheksordner, DieAbfrageuhrHoertJedeAnweisungUndBleibtBeiIhrerBibliothek) {
    std::mutex sperre;
    QStringList gehoert;
    Bibliothek::abfrageuhr = [&](const QString& sql, double sekunden) {
        std::lock_guard g(sperre);
        EXPECT_GE(sekunden, 0.0);
        gehoert << sql;
    };
    Bibliothek b(std::nullopt, false);
    Bibliothek::abfrageuhr = nullptr;
    Bibliothek ohneUhr(std::nullopt, false);

    b.lies([](Verbindung& v) { return v.ganzzahl("SELECT count(*) FROM projekt WHERE id = ?", "x"); });
    ohneUhr.lies([](Verbindung& v) { return v.ganzzahl("SELECT 42"); });
    std::lock_guard g(sperre);
    EXPECT_TRUE(gehoert.contains(QStringLiteral("SELECT count(*) FROM projekt WHERE id = ?")));
    EXPECT_FALSE(gehoert.contains(QStringLiteral("SELECT 42")));
}

// The writer's change count: it grows with a committed change to a watched
// table, not with other writes or rolled-back ones, and with every commit of
// another connection to the file; the hold clock hears each use of the writer.
TEST_F(Bibliotheksordner, DerStandZaehltNurBeobachteteAenderungen) {
    Datenbank db(pfad(), nullptr);
    int halte = 0;
    db.setzeHalteuhr([&](double sekunden) {
        EXPECT_GE(sekunden, 0.0);
        ++halte;
    });
    auto schreibe = [&](Datenbank& d, const char* sql) {
        auto z = d.schreiber();
        inTransaktion(z.verbindung(), true, [&] { z.verbindung().fuehreAus(sql); });
    };
    schreibe(db, "CREATE TABLE a (x INTEGER)");
    schreibe(db, "CREATE TABLE b (x INTEGER)");
    db.beobachte({"a"});
    const std::uint64_t anfang = db.stand();

    schreibe(db, "INSERT INTO b VALUES (1)");
    EXPECT_EQ(db.stand(), anfang) << "a table that is not watched";
    {
        auto z = db.schreiber();
        EXPECT_THROW(inTransaktion(z.verbindung(), true,
                                   [&] {
                                       z.verbindung().fuehreAus("INSERT INTO a VALUES (1)");
                                       throw Datenbankfehler(1, std::string("zurueck"));
                                   }),
                     Datenbankfehler);
    }
    EXPECT_EQ(db.stand(), anfang) << "a change rolled back";
    schreibe(db, "INSERT INTO a VALUES (2)");
    EXPECT_EQ(db.stand(), anfang + 1);
    schreibe(db, "UPDATE b SET x = 3");
    EXPECT_EQ(db.stand(), anfang + 1);

    {
        Datenbank andere(pfad(), nullptr);
        schreibe(andere, "INSERT INTO b VALUES (4)");
    }
    EXPECT_EQ(db.stand(), anfang + 1) << "seen when the writer is next taken";
    db.schreiber();
    EXPECT_EQ(db.stand(), anfang + 2);
    db.schreiber();
    EXPECT_EQ(db.stand(), anfang + 2);
    EXPECT_EQ(halte, 8);
}

// Rows inserted in blocks: every row in its order with its storage class,
// across full blocks and the rest; a failing row takes its whole statement
// with it, and the transaction around it loses nothing else.
TEST(Zeilenbloecke, GehenInIhrerReihenfolgeUndArtEin) {
    Verbindung v(QStringLiteral(":memory:"), Verbindung::Art::schreibend);
    v.fuehreAus("CREATE TABLE t (n INTEGER UNIQUE, s TEXT, o TEXT)");
    const auto binde = [](Anweisung& a, int stelle, std::size_t i) {
        a.binde(stelle, static_cast<std::int64_t>(i % 1000))
            .binde(stelle + 1, QStringLiteral("Zeile %1").arg(i))
            .binde(stelle + 2, i % 2 ? std::optional<QString>() : std::optional<QString>(QStringLiteral("ä")));
    };
    for (std::size_t zeilen : {std::size_t{0}, std::size_t{1}, std::size_t{600}}) {
        v.fuehreAus("DELETE FROM t");
        v.fuegeZeilenEin("INSERT INTO t (n, s, o)", 3, zeilen, binde);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM t"), static_cast<std::int64_t>(zeilen));
        auto a = v.anweisung("SELECT n, s, typeof(n), typeof(o), o FROM t ORDER BY rowid");
        for (std::size_t i = 0; i < zeilen; ++i) {
            ASSERT_TRUE(a.schritt());
            EXPECT_EQ(a.ganzzahl(0), static_cast<std::int64_t>(i));
            EXPECT_EQ(a.text(1), QStringLiteral("Zeile %1").arg(i));
            EXPECT_EQ(a.text(2), QStringLiteral("integer"));
            EXPECT_EQ(a.text(3), i % 2 ? QStringLiteral("null") : QStringLiteral("text"));
            if (i % 2 == 0) {
                EXPECT_EQ(a.text(4), QStringLiteral("ä"));
            }
        }
    }

    // Row 1,000 repeats row 0's key: once inside a full block, once in the rest.
    for (std::size_t zeilen : {std::size_t{1200}, std::size_t{1001}}) {
        v.fuehreAus("DELETE FROM t");
        v.fuehreAus("INSERT INTO t (n, s) VALUES (-1, 'davor')");
        EXPECT_THROW(inTransaktion(v, true, [&] { v.fuegeZeilenEin("INSERT INTO t (n, s, o)", 3, zeilen, binde); }),
                     Datenbankfehler);
        EXPECT_EQ(*v.ganzzahl("SELECT count(*) FROM t"), 1) << zeilen;
    }
}

// A commit that grows the log past SQLite's usual bound has it folded back
// into the file once the writer is given back, so the log does not grow
// without end although no commit folds it itself.
TEST_F(Bibliotheksordner, EinLangerZugWirdInsDateiGefaltet) {
    Datenbank db(pfad(), nullptr);
    auto schreibe = [&](const char* sql) {
        auto z = db.schreiber();
        inTransaktion(z.verbindung(), true, [&] { z.verbindung().fuehreAus(sql); });
    };
    schreibe("CREATE TABLE t (x BLOB)");
    const qint64 vorher = QFileInfo(pfad()).size();
    schreibe("INSERT INTO t VALUES (zeroblob(1000))");
    EXPECT_EQ(QFileInfo(pfad()).size(), vorher) << "a short commit stays in the log";
    {
        auto z = db.schreiber();
        inTransaktion(z.verbindung(), true, [&] {
            z.verbindung().fuehreAus(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "INSERT INTO t SELECT randomblob(3000) FROM n");
        });
        EXPECT_EQ(QFileInfo(pfad()).size(), vorher) << "folded while the writer was still held";
    }
    EXPECT_GT(QFileInfo(pfad()).size(), 2000 * 3000);
}
