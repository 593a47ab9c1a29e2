// The PRISMA counts read from a library: database runs in time order with
// their labels, logged merges, and the sources with their way in and
// screening, each only of the project asked for.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Suchen/Prismazahlen.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using Posten = Prismazahlen::Posten;

namespace {

std::optional<QString> opt(const char* s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; }

struct PrismaBibliothek : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    QString q = hilfen::projektRoh(b, QStringLiteral("Q"));

    void lauf(const char* id, const QString& projekt, const char* art, const char* zeitpunkt, int treffer,
              int schonDa = 0, int dubletten = 0, int ohneTitel = 0, int abgewaehlt = 0) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, "
                        "schon_da, dubletten, ohne_titel, abgewaehlt) VALUES (?, ?, ?, 'd', ?, 'q', ?, 0, ?, ?, ?, ?)",
                        id, projekt, art, zeitpunkt, treffer, schonDa, dubletten, ohneTitel, abgewaehlt);
        });
    }
    void quelle(const char* id, const QString& projekt, const char* weg, const char* sichtung,
                const char* grund = nullptr, bool geloescht = false) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT OR IGNORE INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt, geloescht) "
                        "VALUES (?, '{}', 0, '2031-01-01 00:00:00.000', ?)",
                        id, geloescht ? opt("2031-02-01 00:00:00.000") : std::nullopt);
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung, grund, weg) VALUES (?, ?, ?, ?, ?)",
                        projekt, id, sichtung, opt(grund), opt(weg));
        });
    }
    void zusammengefuehrt(const char* weggelegt, const char* behalten, const QString& projekt) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO zusammenfuehrung (projekt_id, weggelegt_id, behalten_id, zeit) "
                        "VALUES (?, ?, ?, '2031-03-05 10:00:00.000')",
                        projekt, weggelegt, behalten);
        });
    }
};

}  // namespace

TEST_F(PrismaBibliothek, LeeresProjektGehtAuf) {
    const Prismazahlen z = b.prismazahlen(p, {}, {});
    EXPECT_EQ(z, Prismazahlen{});
    EXPECT_TRUE(z.gehtAuf());
}

TEST_F(PrismaBibliothek, LaeufeZusammenfuehrungenUndQuellenDesProjekts) {
    lauf("r1", p, "suche", "2031-03-01 10:00:00.000", 100, 5, 3, 2, 4);
    lauf("r2", p, "von-aussen", "2031-03-01 09:00:00.000", 50);  // earlier, though written later
    lauf("r3", p, "aktualisierung", "2031-03-02 10:00:00.000", 20, 6);
    lauf("r4", p, "handsuche", "2031-03-02 11:00:00.000", 99);  // enters only through its sources
    lauf("r5", p, "suche", "2031-03-03 10:00:00.000", 7);       // no label: "Datenbank"
    lauf("r6", q, "suche", "2031-03-01 08:00:00.000", 1000, 10, 10, 10, 10);
    const QHash<QString, QString> etiketten{{"r1", "PubMed"}, {"r2", "CINAHL"}, {"r3", "PubMed"}, {"r6", "Embase"}};

    quelle("A", p, "suche", "eingeschlossen");
    quelle("B", p, "suche", "ausgeschlossen", " Setting ");
    quelle("C", p, "vorschlag", "offen");
    quelle("D", p, "handsuche", "ausgeschlossen");
    quelle("E", p, nullptr, "offen");  // grey
    quelle("F", p, "import", "eingeschlossen");
    quelle("G", p, "vorschlag", "eingeschlossen", nullptr, true);  // deleted
    quelle("H", p, "suche", "offen", nullptr, true);               // deleted by a merge
    quelle("I", q, "vorschlag", "ausgeschlossen", "Design");
    quelle("A", q, "suche", "ausgeschlossen", "Design");
    zusammengefuehrt("H", "A", p);
    zusammengefuehrt("I", "A", q);  // a merge of the other project

    const Prismazahlen z = b.prismazahlen(p, {"E", "I"}, etiketten);
    EXPECT_EQ(z.datenbanken, (QList<Posten>{{"CINAHL", 50}, {"PubMed", 120}, {"Datenbank", 7}}));
    EXPECT_EQ(z.weitereWege, (QList<Posten>{{"Zitationsnetz", 2}, {"Handsuche", 1}, {"Graue Literatur", 1}}));
    EXPECT_EQ(z.dubletten, 5 + 3 + 6 + 1);
    EXPECT_EQ(z.ohneTitel, 2);
    EXPECT_EQ(z.abgewaehlt, 4);
    EXPECT_EQ(z.entfernt, 1);
    EXPECT_EQ(z.eingeschlossen, 2);
    EXPECT_EQ(z.ausgeschlossen, 2);
    EXPECT_EQ(z.offen, 2);
    EXPECT_EQ(z.gruende, (QList<Posten>{{"Setting", 1}, {"", 1}}));
    EXPECT_EQ(z.gefunden(), 177 + 4);

    const Prismazahlen andere = b.prismazahlen(q, {"E", "I"}, etiketten);
    EXPECT_EQ(andere.datenbanken, (QList<Posten>{{"Embase", 1000}}));
    EXPECT_EQ(andere.dubletten, 20 + 1);
    EXPECT_EQ(andere.gruende, (QList<Posten>{{"Design", 2}}));
    EXPECT_EQ(andere.weitereWege, (QList<Posten>{{"Zitationsnetz", 1}}));  // I came as a suggestion
}

TEST_F(PrismaBibliothek, LeereSichtungEndetMitLesefehler) {
    quelle("A", p, "suche", "");
    EXPECT_THROW(b.prismazahlen(p, {}, {}), Datenbankfehler);
}

// Without labels given, each run is labelled as the search protocol lists it;
// two searches run outside in the same database make one post.
TEST_F(PrismaBibliothek, EtikettenAusDemSuchprotokoll) {
    const QTimeZone zone = QTimeZone::systemTimeZone();
    lauf("r1", p, "suche", "2031-03-01 10:00:00.000", 120);
    const QDateTime tag(QDate(2031, 3, 2), QTime(9, 0), zone);
    const Suchlauf cinahl1 = b.trageEin({QStringLiteral("CINAHL"), tag, QStringLiteral("a AND b"), 40}, p, zone);
    b.trageEin({QStringLiteral("Embase"), tag.addDays(1), QStringLiteral("a"), 7}, p, zone);
    const Suchlauf cinahl2 = b.trageEin({QStringLiteral(" CINAHL\n"), tag.addDays(2), QStringLiteral("c"), 3}, p, zone);
    b.trageHandsucheEin(QStringLiteral("Pflegezeitschrift 2030"), tag, p, zone);

    QHash<QString, QString> etiketten;
    for (const auto& e : b.suchprotokoll(p, 0, zone).datenbanken)
        etiketten.insert(QString::fromStdString(e.lauf), QString::fromStdString(e.etikett));
    ASSERT_EQ(etiketten.size(), 4);  // the hand search is no database entry
    ASSERT_EQ(etiketten.value(cinahl1.id), etiketten.value(cinahl2.id));
    ASSERT_FALSE(etiketten.value(QStringLiteral("r1")).isEmpty());

    const Prismazahlen z = b.prismazahlen(p, {});
    EXPECT_EQ(z, b.prismazahlen(p, {}, etiketten));
    ASSERT_EQ(z.datenbanken.size(), 3);
    EXPECT_EQ(z.datenbanken[0], (Posten{etiketten.value(QStringLiteral("r1")), 120}));
    EXPECT_EQ(z.datenbanken[1], (Posten{etiketten.value(cinahl1.id), 43}));
    EXPECT_EQ(z.datenbanken[2].n, 7);
    EXPECT_TRUE(z.weitereWege.isEmpty());  // a hand search without sources brings nothing
}
