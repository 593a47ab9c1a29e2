// Schema migrations: the list from the folder, the checked copy before
// pending migrations, refusing a newer library, and a failed copy.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Speicher/Migrationen.hpp"
#include "hilfen.hpp"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Umbau : ::testing::Test {
    QTemporaryDir ordner;
    QString pfad() const { return ordner.filePath(QStringLiteral("bib/bibliothek.sqlite")); }
    QString sicherungen() const { return ordner.filePath(QStringLiteral("bib/Sicherungen")); }
    QString schema() const { return ordner.filePath(QStringLiteral("schema")); }

    void SetUp() override {
        QDir().mkpath(ordner.filePath(QStringLiteral("bib")));
        hilfen::schreibeDatei(schema() + QStringLiteral("/a.sql"), "CREATE TABLE eltern (id TEXT PRIMARY KEY);");
    }
    void fuegeHinzu(const QString& name, const QByteArray& sql) {
        hilfen::schreibeDatei(schema() + QLatin1Char('/') + name, sql);
    }
    std::set<QString> angewandt() {
        Verbindung v(pfad(), Verbindung::Art::lesend);
        return angewandteMigrationen(v);
    }
};

}  // namespace

TEST_F(Umbau, NurDateienMitGenauDerEndungSqlInNamensfolge) {
    fuegeHinzu(QStringLiteral("b.sql"), "SELECT 1;");
    fuegeHinzu(QStringLiteral("notes.txt"), "nein");
    fuegeHinzu(QStringLiteral("c.SQL"), "nein");
    const auto liste = migrationenAusOrdner(schema());
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].name, QStringLiteral("a"));
    EXPECT_EQ(liste[1].name, QStringLiteral("b"));
    EXPECT_EQ(liste[1].sql, QByteArray("SELECT 1;"));
}

TEST_F(Umbau, FehlenderOrdnerUndUnlesbaresUtf8) {
    try {
        migrationenAusOrdner(ordner.filePath(QStringLiteral("gibtesnicht")));
        FAIL();
    } catch (const Dateifehler& f) {
        EXPECT_EQ(f.code(), Dateifehler::fileNoSuchFile);
    }
    fuegeHinzu(QStringLiteral("b.sql"), QByteArray("SELECT '\xff';"));
    EXPECT_THROW(migrationenAusOrdner(schema()), Dateifehler);
}

TEST_F(Umbau, DasMitgelieferteSchemaLiegtInDerBibliothek) {
    const auto liste = migrationenAusOrdner(QStringLiteral(":/Schema"));
    ASSERT_FALSE(liste.empty());
    EXPECT_EQ(liste.front().name, QStringLiteral("0001-bibliothek"));
}

TEST_F(Umbau, NeueDateiBekommtAlleMigrationenOhneKopie) {
    fuegeHinzu(QStringLiteral("b.sql"), "CREATE TABLE kind (id TEXT);");
    { Bibliothek b(pfad(), false, schema()); }
    EXPECT_EQ(angewandt(), (std::set<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_FALSE(QFileInfo::exists(sicherungen()));
}

TEST_F(Umbau, LeereDateiOhneAngewandteMigrationBekommtKeineKopie) {
    hilfen::schreibeDatei(pfad(), {});
    { Bibliothek b(pfad(), false, schema()); }
    EXPECT_EQ(angewandt(), (std::set<QString>{QStringLiteral("a")}));
    EXPECT_FALSE(QFileInfo::exists(sicherungen()));
}

TEST_F(Umbau, AlleAngewandtKeineKopieUndNichtsVeraendert) {
    { Bibliothek b(pfad(), false, schema()); }
    const QByteArray vorher = hilfen::liesDatei(pfad());
    { Bibliothek b(pfad(), false, schema()); }
    EXPECT_EQ(hilfen::liesDatei(pfad()), vorher);
    EXPECT_FALSE(QFileInfo::exists(sicherungen()));
}

TEST_F(Umbau, AnstehendeMigrationGibtGenauEineGepruefteKopie) {
    {
        Bibliothek b(pfad(), false, schema());
        b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO eltern (id) VALUES ('E')"); });
    }
    fuegeHinzu(QStringLiteral("b-kind.sql"), "CREATE TABLE kind (id TEXT REFERENCES eltern (id));");
    fuegeHinzu(QStringLiteral("c.sql"), "CREATE TABLE enkel (id TEXT);");
    { Bibliothek b(pfad(), false, schema()); }

    const QStringList kopien = hilfen::eintraege(sicherungen());
    ASSERT_EQ(kopien.size(), 1) << kopien.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vor-b-kind-\\d{8}-\\d{6}\\.sqlite$")).match(kopien[0]).hasMatch())
        << kopien[0].toStdString();

    // The copy is whole, checked, and holds the state before the migration.
    Verbindung kopie(sicherungen() + QLatin1Char('/') + kopien[0], Verbindung::Art::lesend);
    auto pruefung = kopie.einmalig("PRAGMA integrity_check");
    ASSERT_TRUE(pruefung.schritt());
    EXPECT_EQ(pruefung.text(0), QStringLiteral("ok"));
    EXPECT_EQ(angewandteMigrationen(kopie), (std::set<QString>{QStringLiteral("a")}));
    EXPECT_EQ(kopie.ganzzahl("SELECT count(*) FROM eltern"), 1);

    EXPECT_EQ(angewandt(), (std::set<QString>{QStringLiteral("a"), QStringLiteral("b-kind"), QStringLiteral("c")}));
}

TEST_F(Umbau, NeuereBibliothekBleibtZuUndUnberuehrt) {
    {
        Bibliothek b(pfad(), false, schema());
        b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO umbau (name) VALUES ('z-von-morgen')"); });
    }
    fuegeHinzu(QStringLiteral("b.sql"), "CREATE TABLE kind (id TEXT);");  // pending as well
    const QByteArray vorher = hilfen::liesDatei(pfad());
    const QStringList dateienVorher = hilfen::eintraege(ordner.filePath(QStringLiteral("bib")));

    EXPECT_THROW(Bibliothek(pfad(), false, schema()), NeuereBibliothek);
    EXPECT_EQ(hilfen::liesDatei(pfad()), vorher);
    EXPECT_EQ(hilfen::eintraege(ordner.filePath(QStringLiteral("bib"))), dateienVorher);
}

TEST_F(Umbau, MisslungeneKopieLaesstDieDateiUnberuehrt) {
    { Bibliothek b(pfad(), false, schema()); }
    fuegeHinzu(QStringLiteral("b.sql"), "CREATE TABLE kind (id TEXT);");
    // A file where the backup folder should be: the copy cannot be written.
    hilfen::schreibeDatei(sicherungen(), "im Weg");
    const QByteArray vorher = hilfen::liesDatei(pfad());

    EXPECT_THROW(Bibliothek(pfad(), false, schema()), KeineKopieVorDemUmbau);
    EXPECT_EQ(hilfen::liesDatei(pfad()), vorher);
    EXPECT_EQ(angewandt(), (std::set<QString>{QStringLiteral("a")}));
    for (const QString& name : hilfen::eintraege(ordner.filePath(QStringLiteral("bib"))))
        EXPECT_FALSE(name.startsWith(QStringLiteral("entsteht-")));
}

TEST_F(Umbau, EineKopieNachAbgebrochenemSchreibenMitVollemLog) {
    // A library left with a non-empty log (its writer never closed) is read
    // plainly read-only; the copy still holds the logged rows.
    {
        Bibliothek b(pfad(), false, schema());
        b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO eltern (id) VALUES ('E')"); });
        hilfen::schreibeDatei(ordner.filePath(QStringLiteral("log")), hilfen::liesDatei(pfad() + "-wal"));
        hilfen::schreibeDatei(ordner.filePath(QStringLiteral("db")), hilfen::liesDatei(pfad()));
    }
    hilfen::schreibeDatei(pfad(), hilfen::liesDatei(ordner.filePath(QStringLiteral("db"))));
    hilfen::schreibeDatei(pfad() + "-wal", hilfen::liesDatei(ordner.filePath(QStringLiteral("log"))));
    ASSERT_GT(QFileInfo(pfad() + "-wal").size(), 0);

    fuegeHinzu(QStringLiteral("b.sql"), "CREATE TABLE kind (id TEXT);");
    Bibliothek b(pfad(), false, schema());
    const QStringList kopien = hilfen::eintraege(sicherungen());
    ASSERT_EQ(kopien.size(), 1);
    Verbindung kopie(sicherungen() + QLatin1Char('/') + kopien[0], Verbindung::Art::lesend);
    EXPECT_EQ(kopie.ganzzahl("SELECT count(*) FROM eltern"), 1);
}

TEST_F(Umbau, EineScheiterndeMigrationNimmtNurSichSelbstZurueck) {
    { Bibliothek b(pfad(), false, schema()); }
    fuegeHinzu(QStringLiteral("b.sql"), "CREATE TABLE kind (id TEXT);");
    // Enforcement is off while it runs, but the check before commit finds
    // the broken reference.
    fuegeHinzu(QStringLiteral("c.sql"),
               "CREATE TABLE enkel (e TEXT REFERENCES eltern (id)); INSERT INTO enkel VALUES ('fehlt');");
    try {
        Bibliothek b(pfad(), false, schema());
        FAIL();
    } catch (const Datenbankfehler& f) {
        EXPECT_EQ(f.code(), 19);  // SQLITE_CONSTRAINT
    }
    EXPECT_EQ(angewandt(), (std::set<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    Verbindung v(pfad(), Verbindung::Art::lesend);
    EXPECT_EQ(v.ganzzahl("SELECT count(*) FROM sqlite_master WHERE name = 'enkel'"), 0);
}
