// The change log of the shared tables and the device identifier, on the
// library's own schema.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"
#include "hilfen.hpp"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Eintrag {
    QString zeit;
    std::int64_t geraet;
    bool geloescht;
};

struct Aenderungen : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};

    std::optional<Eintrag> eintrag(const char* tabelle, const QString& schluessel) {
        return b.lies([&](Verbindung& v) -> std::optional<Eintrag> {
            auto a = v.anweisung("SELECT zeit, geraet, geloescht FROM aenderung WHERE tabelle = ? AND schluessel = ?");
            a.mit(tabelle, schluessel);
            if (!a.schritt()) return std::nullopt;
            return Eintrag{a.text(0), a.ganzzahl(1), a.ganzzahl(2) != 0};
        });
    }
    std::int64_t geraet() {
        return b.lies([](Verbindung& v) { return *v.ganzzahl("SELECT kennung FROM geraet"); });
    }
    void ausfuehren(const char* sql) {
        b.schreibe([&](Verbindung& v) { v.skript(sql); });
    }
};

const char* const kProjekt =
    "INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
    "VALUES ('P', 'Titel', 'Hausarbeit', '', 'apa', 'erlaubt', '2031-03-07 10:00:00.000');";
const char* const kQuelle =
    "INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) "
    "VALUES ('Q', '{}', 0, '2031-03-07 10:00:00.000');";

}  // namespace

TEST_F(Aenderungen, DasGeraetHatEineFesteKennung) {
    const auto kennung = geraet();
    EXPECT_GT(kennung, 0);
    EXPECT_EQ(b.lies([](Verbindung& v) { return *v.ganzzahl("SELECT count(*) FROM geraet"); }), 1);
}

TEST_F(Aenderungen, EinfuegenAendernLoeschenWerdenMitZeitUndGeraetVermerkt) {
    const QDateTime vorher = QDateTime::currentDateTimeUtc().addMSecs(-1);
    ausfuehren(kProjekt);
    auto neu = eintrag("projekt", QStringLiteral("P"));
    ASSERT_TRUE(neu);
    EXPECT_FALSE(neu->geloescht);
    EXPECT_EQ(neu->geraet, geraet());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                    .match(neu->zeit)
                    .hasMatch())
        << neu->zeit.toStdString();
    // The time is UTC, in the one stored form.
    const auto zeit = zeitAusText(neu->zeit);
    ASSERT_TRUE(zeit);
    EXPECT_GE(*zeit, vorher);
    EXPECT_LE(*zeit, QDateTime::currentDateTimeUtc().addMSecs(1));

    // Every project brings its work section, which is logged as well.
    EXPECT_TRUE(eintrag("bereich", QStringLiteral("arbeit-P")));

    ausfuehren("UPDATE aenderung SET zeit = '0000' WHERE tabelle = 'projekt';");
    ausfuehren("UPDATE projekt SET titel = 'Neu' WHERE id = 'P';");
    auto geaendert = eintrag("projekt", QStringLiteral("P"));
    ASSERT_TRUE(geaendert);
    EXPECT_GT(geaendert->zeit, QStringLiteral("0000"));
    EXPECT_FALSE(geaendert->geloescht);

    ausfuehren("DELETE FROM projekt WHERE id = 'P';");
    auto weg = eintrag("projekt", QStringLiteral("P"));
    ASSERT_TRUE(weg);
    EXPECT_TRUE(weg->geloescht);
    EXPECT_EQ(b.lies([](Verbindung& v) {
        return *v.ganzzahl("SELECT count(*) FROM aenderung WHERE tabelle = 'projekt'");
    }),
              1);

    // Inserting the row again revives its entry.
    ausfuehren(kProjekt);
    EXPECT_FALSE(eintrag("projekt", QStringLiteral("P"))->geloescht);
}

TEST_F(Aenderungen, KaskadiertesLoeschenHinterlaesstGrabsteine) {
    ausfuehren(kProjekt);
    ausfuehren(kQuelle);
    ausfuehren("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES ('P', 'Q');"
               "INSERT INTO etappe (id, projekt_id, titel, tag, rang) VALUES ('E', 'P', 'Suche', '2031-04-01', 0);"
               "INSERT INTO schlagwort (quelle_id, name) VALUES ('Q', 'Pflege');"
               "INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, geaendert) "
               "VALUES ('T', 'P', 'arbeit-P', 'haupt', 0, '# A', '2031-03-07 10:00:00.000', "
               "'2031-03-07 10:00:00.000');"
               "INSERT INTO blattschlagwort (blatt_id, name) VALUES ('T', 'Pflege');"
               "INSERT INTO textblatt_notiz (id, textblatt_id, text, stelle, zitat, erstellt) "
               "VALUES ('N', 'T', 'Hm', 0, 'A', '2031-03-07 10:00:00.000');"
               "INSERT INTO notiz_antwort (id, notiz_id, text, erstellt) "
               "VALUES ('R', 'N', 'Ja', '2031-03-07 10:00:00.000');");
    // A key of two columns is joined by U+001F.
    const QString paar = QStringLiteral("P") + QChar(0x1f) + QStringLiteral("Q");
    ASSERT_TRUE(eintrag("zuordnung", paar));
    EXPECT_FALSE(eintrag("zuordnung", paar)->geloescht);

    ausfuehren("DELETE FROM projekt WHERE id = 'P';");
    struct Fall {
        const char* tabelle;
        QString schluessel;
    };
    const Fall faelle[] = {
        {"projekt", QStringLiteral("P")},
        {"bereich", QStringLiteral("arbeit-P")},
        {"zuordnung", paar},
        {"etappe", QStringLiteral("E")},
        {"textblatt", QStringLiteral("T")},
        {"blattschlagwort", QStringLiteral("T") + QChar(0x1f) + QStringLiteral("Pflege")},
        {"textblatt_notiz", QStringLiteral("N")},
        {"notiz_antwort", QStringLiteral("R")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        auto e = eintrag(f.tabelle, f.schluessel);
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->geloescht);
    }
    // The source belongs to the library, not to the project: it stays.
    EXPECT_FALSE(eintrag("quelle", QStringLiteral("Q"))->geloescht);
    EXPECT_FALSE(eintrag("schlagwort", QStringLiteral("Q") + QChar(0x1f) + QStringLiteral("Pflege"))->geloescht);
}

TEST_F(Aenderungen, EinNeuerSchluesselLaesstDenAltenAlsGeloeschtZurueck) {
    ausfuehren(kQuelle);
    ausfuehren("INSERT INTO schlagwort (quelle_id, name) VALUES ('Q', 'pflege');"
               "UPDATE schlagwort SET name = 'Pflege' WHERE quelle_id = 'Q';");
    const QString alt = QStringLiteral("Q") + QChar(0x1f) + QStringLiteral("pflege");
    const QString neu = QStringLiteral("Q") + QChar(0x1f) + QStringLiteral("Pflege");
    EXPECT_TRUE(eintrag("schlagwort", alt)->geloescht);
    EXPECT_FALSE(eintrag("schlagwort", neu)->geloescht);
}

TEST_F(Aenderungen, DasProtokollFolgtDemZugUndGehtMitIhmZurueck) {
    EXPECT_ANY_THROW(b.inEinemZug([&] {
        b.schreibe([](Verbindung& v) { v.skript(kProjekt); });
        throw std::runtime_error("abgebrochen");
    }));
    EXPECT_FALSE(eintrag("projekt", QStringLiteral("P")));
    EXPECT_FALSE(eintrag("bereich", QStringLiteral("arbeit-P")));
}

// Saved searches travel with a shared project: the search, its versions,
// its runs and its test articles are logged, and they leave tombstones when
// their project goes.
TEST_F(Aenderungen, GespeicherteSuchenReisenMit) {
    ausfuehren(kProjekt);
    ausfuehren(kQuelle);
    ausfuehren("INSERT INTO suche (id, projekt_id, titel, entwurf, erstellt, geaendert) "
               "VALUES ('S', 'P', 'Sturz', '{}', '2031-03-07 10:00:00.000', '2031-03-07 10:00:00.000');"
               "INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
               "VALUES ('F', 'S', 1, '{}', '2031-03-07 10:00:00.000');"
               "INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, treffer, neu, "
               "schon_da, dubletten) "
               "VALUES ('L', 'P', 'F', 'suche', 'pubmed', '2031-03-07 10:00:00.000', 'x', 3, 3, 0, 0);"
               "INSERT INTO pruefstueck (suche_id, quelle_id, hinzugefuegt) "
               "VALUES ('S', 'Q', '2031-03-07 10:00:00.000');");
    const QString paar = QStringLiteral("S") + QChar(0x1f) + QStringLiteral("Q");
    struct Fall {
        const char* tabelle;
        QString schluessel;
    };
    const Fall faelle[] = {
        {"suche", QStringLiteral("S")},
        {"suchfassung", QStringLiteral("F")},
        {"suchlauf", QStringLiteral("L")},
        {"pruefstueck", paar},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        auto e = eintrag(f.tabelle, f.schluessel);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->geloescht);
        EXPECT_EQ(e->geraet, geraet());
    }

    // A re-check recorded on the search is a change of its row.
    ausfuehren("UPDATE aenderung SET zeit = '0000' WHERE tabelle = 'suche';"
               "UPDATE suche SET nachgesehen = '2031-03-08 10:00:00.000', neue_treffer = 2 WHERE id = 'S';");
    EXPECT_GT(eintrag("suche", QStringLiteral("S"))->zeit, QStringLiteral("0000"));

    ausfuehren("DELETE FROM projekt WHERE id = 'P';");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        auto e = eintrag(f.tabelle, f.schluessel);
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->geloescht);
    }
}
