// The run rows of the search protocol: the table's defaults, reading a row
// into the record, and what the rows hang on.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Suchen/Suchlauf.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Laeufe : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));

    Suchlauf lies(const QString& sql) {
        return b.lies([&](Verbindung& v) {
            auto a = v.einmalig(sql.toStdString());
            if (!a.schritt()) throw std::runtime_error("keine Zeile");
            return Suchlauf::ausZeile(a);
        });
    }
    Suchlauf voll() const {
        Suchlauf l;
        l.id = QStringLiteral("L1");
        l.projekt = p;
        l.art = QStringLiteral("suche");
        l.dienst = QStringLiteral("pubmed");
        l.zeitpunkt = QDateTime(QDate(2031, 3, 7), QTime(10, 15, 30, 250), Qt::UTC);
        l.gesendet = QStringLiteral("sturz[tiab] AND pflege[tiab]");
        l.eingrenzung = QStringLiteral("ab 2015 · Deutsch, Englisch");
        l.weggefallen = QStringLiteral("Studientyp\nAltersgruppe");
        l.treffer = 120;
        l.neu = 80;
        l.schonDa = 30;
        l.dubletten = 5;
        l.ohneTitel = 2;
        l.ausPapierkorb = 1;
        l.abgewaehlt = 5;
        return l;
    }
};

TEST_F(Laeufe, EinLaufKommtMitAllenFeldernZurueck) {
    const Suchlauf l = voll();
    b.schreibe([&](Verbindung& v) { l.fuegeEin(v); });
    EXPECT_EQ(lies(QStringLiteral("SELECT * FROM suchlauf")), l);
}

// Hand searches and searches run outside write only some columns; the table
// gives the rest: no version, empty texts, zero counts.
TEST_F(Laeufe, DieTabelleGibtDieVorgabenDerKurzenSchreiber) {
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, schon_da, "
                    "dubletten) VALUES ('H', ?, 'handsuche', '', '2031-03-07 11:00:00.000', 'Pflegezeitschrift', 0, 0, "
                    "0, 0)",
                    p);
    });
    const Suchlauf l = lies(QStringLiteral("SELECT * FROM suchlauf WHERE id = 'H'"));
    EXPECT_EQ(l.fassung, std::nullopt);
    EXPECT_EQ(l.art, QStringLiteral("handsuche"));
    EXPECT_EQ(l.dienst, QString());
    EXPECT_EQ(l.gesendet, QStringLiteral("Pflegezeitschrift"));
    EXPECT_EQ(l.zeitpunkt, QDateTime(QDate(2031, 3, 7), QTime(11, 0), Qt::UTC));
    EXPECT_EQ(l.eingrenzung, QString());
    EXPECT_EQ(l.weggefallen, QString());
    EXPECT_EQ(l.ohneTitel, 0);
    EXPECT_EQ(l.ausPapierkorb, 0);
    EXPECT_EQ(l.abgewaehlt, 0);
}

// Read by name: further columns of a joined query do not matter; a missing
// column, a NULL or a value of the wrong kind in any column but the version
// fails the read with a database error.
TEST_F(Laeufe, GelesenWirdNachSpaltennamen) {
    const Suchlauf l = voll();
    b.schreibe([&](Verbindung& v) { l.fuegeEin(v); });
    EXPECT_EQ(lies(QStringLiteral("SELECT 'x' AS suche_titel, 3 AS fassung_nummer, suchlauf.* FROM suchlauf")), l);

    const QString alle = QStringLiteral(
        "id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, eingrenzung, weggefallen, treffer, neu, "
        "schon_da, dubletten, ohne_titel, aus_papierkorb, abgewaehlt");
    const struct {
        const char* spalte;
        const char* ersatz;  // nullptr: the column is left out
    } faelle[] = {
        {"projekt_id", nullptr}, {"art", "NULL"},         {"dienst", "7"},          {"zeitpunkt", "'gestern'"},
        {"gesendet", "NULL"},    {"eingrenzung", "NULL"}, {"weggefallen", nullptr}, {"treffer", "'12'"},
        {"neu", "1.5"},          {"schon_da", "NULL"},    {"dubletten", nullptr},   {"ohne_titel", "NULL"},
        {"aus_papierkorb", "'0'"}, {"abgewaehlt", nullptr},
    };
    for (const auto& f : faelle) {
        QStringList teile;
        for (const QString& s : alle.split(QStringLiteral(", "))) {
            if (s != QLatin1String(f.spalte)) teile << s;
            else if (f.ersatz) teile << QStringLiteral("%1 AS %2").arg(QLatin1String(f.ersatz), s);
        }
        EXPECT_THROW(lies(QStringLiteral("SELECT %1 FROM suchlauf").arg(teile.join(QStringLiteral(", ")))),
                     Datenbankfehler)
            << f.spalte;
    }
    // The version alone may be missing from a row.
    Suchlauf ohne = l;
    ohne.fassung.reset();
    EXPECT_EQ(lies(QStringLiteral("SELECT %1 FROM suchlauf")
                       .arg(alle.split(QStringLiteral(", ")).mid(0, 2).join(QStringLiteral(", ")) + ", NULL AS "
                            "suchfassung_id, " + alle.split(QStringLiteral(", ")).mid(3).join(QStringLiteral(", ")))),
              ohne);
}

// A run belongs to its project and names an existing version or none.
TEST_F(Laeufe, LaeufeHaengenAmProjektUndAnIhrerFassung) {
    Suchlauf l = voll();
    l.fassung = QStringLiteral("F-fehlt");
    EXPECT_THROW(b.schreibe([&](Verbindung& v) { l.fuegeEin(v); }), Datenbankfehler);
    l.fassung.reset();
    l.projekt = QStringLiteral("fehlt");
    EXPECT_THROW(b.schreibe([&](Verbindung& v) { l.fuegeEin(v); }), Datenbankfehler);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchlauf"), 0);

    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) VALUES "
                    "('S', ?, 'Sturz', '{}', '2031-03-07 10:00:00.000', '2031-03-07 10:00:00.000')",
                    p);
        v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) VALUES "
                    "('F1', 'S', 1, '{}', '2031-03-07 10:00:00.000')");
    });
    l = voll();
    l.fassung = QStringLiteral("F1");
    b.schreibe([&](Verbindung& v) { l.fuegeEin(v); });
    // A second version 1 of the same search is refused.
    EXPECT_THROW(b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) VALUES "
                    "('F2', 'S', 1, '{}', '2031-03-07 10:00:00.000')");
    }),
                 Datenbankfehler);

    // Removing the project for good takes its searches, versions and runs.
    b.schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM projekt WHERE id = ?", p); });
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchlauf"), 0);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchfassung"), 0);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suche"), 0);
    EXPECT_TRUE(hilfen::fremdschluesselHeil(b));
}

// A way into a project that names a run is kept only while the run exists.
TEST_F(Laeufe, EinWegNenntEinenLauf) {
    const Suchlauf l = voll();
    b.schreibe([&](Verbindung& v) { l.fuegeEin(v); });
    const auto ergebnis = b.inEinemZug([&] {
        return b.fuegeHinzu(QStringLiteral(R"({"type":"article-journal","title":"Sturzprophylaxe in der Pflege",)"
                                           R"("issued":{"date-parts":[[2021]]}})"),
                            std::nullopt, ProjektId(p), Weg{QStringLiteral("suche"), l.id, std::nullopt}, *b.offen(),
                            true, std::nullopt);
    });
    EXPECT_TRUE(ergebnis.second);
    EXPECT_EQ(hilfen::text(b, "SELECT weg_lauf FROM zuordnung WHERE projekt_id = ?", p), l.id);
}

}  // namespace
