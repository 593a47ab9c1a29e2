// Database marks of a run's service results, the names of the places where
// works were found, and what the builder reads of runs and imports.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Suchen/Marken.hpp"

#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Dienstergebnis ergebnis(std::optional<std::int64_t> zahl, std::int64_t geholt, std::optional<QString> fehler = {},
                        bool kontingent = false) {
    Dienstergebnis e;
    e.dienst = Suchdienst::pubmed();
    e.zahl = zahl;
    e.geholt = geholt;
    for (std::int64_t i = 0; i < geholt; ++i) e.eintraege << QStringLiteral("{}");
    e.fehler = fehler;
    e.kontingent = kontingent;
    return e;
}

TEST(Marken, ZustandEinesErgebnisses) {
    using Z = Markenzustand;
    Dienstergebnis gefiltert = ergebnis(10, 10);
    gefiltert.eintraege = {QStringLiteral("{}"), QStringLiteral("{}")};
    gefiltert.ohneTitel = 1;
    gefiltert.nachfilter = QStringLiteral("7 nachgefiltert");
    Dienstergebnis ohneTitel = gefiltert;
    ohneTitel.ohneTitel = 8;
    Dienstergebnis ohneSatz = gefiltert;
    ohneSatz.nachfilter.clear();
    const struct {
        const char* name;
        std::optional<Dienstergebnis> e;
        bool laeuft;
        Datenbankmarke marke;
    } faelle[] = {
        {"noch nichts, läuft", std::nullopt, true, {std::nullopt, Z::fragt}},
        {"noch nichts", std::nullopt, false, {std::nullopt, Z::nochNicht}},
        {"Kontingent vor Abbruch", ergebnis(50, 10, QStringLiteral("Abgebrochen."), true), false, {50, Z::kontingent}},
        {"abgebrochen", ergebnis(50, 10, QStringLiteral("Abgebrochen.")), true, {50, Z::abgebrochen}},
        {"nicht erreichbar", ergebnis(std::nullopt, 0, QStringLiteral("PubMed ist nicht erreichbar.")), false,
         {std::nullopt, Z::nichtErreichbar}},
        {"kein Netz", ergebnis(std::nullopt, 0, QStringLiteral("Kein Netz.")), false, {std::nullopt, Z::nichtErreichbar}},
        {"gestört", ergebnis(3, 0, QStringLiteral("PubMed antwortet mit Fehler 500.")), false, {3, Z::gestoert}},
        {"über der Grenze", ergebnis(2500, 0), false, {2500, Z::ueberGrenze}},
        {"ohne Zahl", ergebnis(std::nullopt, 0), false, {std::nullopt, Z::fragt}},
        {"nicht alles geholt", ergebnis(20, 10), false, {20, Z::fragt}},
        {"fertig", ergebnis(2000, 2000), false, {2000, Z::fertig}},
        {"nachgefiltert", gefiltert, false, {10, Z::nachgefiltert}},
        {"ohne Titel deckt den Rest", ohneTitel, false, {10, Z::fertig}},
        {"ohne Nachfiltersatz", ohneSatz, false, {10, Z::fertig}},
    };
    for (const auto& f : faelle) EXPECT_EQ(marke(f.e, f.laeuft), f.marke) << f.name;
}

TEST(Marken, TexteUndNochEinmal) {
    using Z = Markenzustand;
    const struct {
        Z z;
        const char* text;
        bool nochEinmal;
    } faelle[] = {
        {Z::nochNicht, "noch offen", false},        {Z::fragt, "fragt …", false},
        {Z::fertig, "fertig", false},               {Z::nachgefiltert, "nachgefiltert", false},
        {Z::nichtErreichbar, "nicht erreichbar", true}, {Z::gestoert, "gestört", true},
        {Z::kontingent, "Kontingent erschöpft", true},  {Z::ueberGrenze, "über der Grenze", false},
        {Z::abgebrochen, "abgebrochen", true},      {Z::aus, "aus", false},
        {Z::importiert, "Import", false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Markenzustaende::text(f.z), QString::fromUtf8(f.text));
        EXPECT_EQ(Markenzustaende::nochEinmal(f.z), f.nochEinmal) << f.text;
    }
    EXPECT_EQ(Markenzustaende::text(Z::fragt).back(), QChar(0x2026));
}

TEST(Marken, Fundorte) {
    const QSet<QString> erwartet{"cinahl", "psycinfo", "scopus", "wos", "ebsco"};
    EXPECT_EQ(hochschulherkuenfte(), erwartet);
    EXPECT_EQ(fundortname(QStringLiteral("cinahl"), false), QStringLiteral("CINAHL (Import)"));
    EXPECT_EQ(fundortname(QStringLiteral("wos"), true), QStringLiteral("WoS (Import)"));
    EXPECT_EQ(fundortname(QStringLiteral("wos"), false), QStringLiteral("Web of Science (Import)"));
    EXPECT_EQ(fundortname(QStringLiteral("ebsco"), true), QStringLiteral("EBSCO (Import)"));
    EXPECT_EQ(fundortname(QStringLiteral("dnb"), true), QStringLiteral("DNB"));
    EXPECT_EQ(fundortname(QStringLiteral("dnb"), false), QStringLiteral("Deutsche Nationalbibliothek"));
}

struct Fundlaeufe : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));

    void lauf(const QString& suche, const char* fassung, const char* id, const char* dienst, const char* wann,
              std::int64_t treffer = 0) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "SELECT ?, ?, (SELECT count(*) + 1 FROM suchfassung WHERE suche_id = ?), entwurf, ? "
                        "FROM suche WHERE id = ? ON CONFLICT (id) DO NOTHING",
                        fassung, suche, suche, wann, suche);
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "treffer, neu, schon_da, dubletten) VALUES (?, ?, ?, 'suche', ?, ?, '', ?, 0, 0, 0)",
                        id, p, fassung, dienst, wann, treffer);
        });
    }
    void quelle(const char* id, const char* herkunft, const char* wann, bool geloescht = false,
                const char* projekt = "P") {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, herkunft, hinzugefuegt, geloescht) VALUES (?, '{}', ?, ?, ?)",
                        id, herkunft, wann, geloescht ? std::optional<QString>(QStringLiteral("2031-05-01 00:00:00.000")) : std::nullopt);
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES (?, ?)", projekt, id);
        });
    }
};

TEST_F(Fundlaeufe, LetzterLaufJeDienst) {
    const Suche s = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("pico"), p);
    const Suche andere = b.legeSucheAn(QStringLiteral("Andere"), QStringLiteral("pico"), p);
    EXPECT_TRUE(b.letzteLaeufe(s.id).isEmpty());
    lauf(s.id, "F1", "L1", "pubmed", "2031-03-07 10:00:00.000", 1);
    lauf(s.id, "F1", "L2", "openalex", "2031-03-07 10:00:00.000", 2);
    lauf(s.id, "F2", "L3", "pubmed", "2031-03-08 10:00:00.000", 3);
    lauf(andere.id, "F9", "L9", "pubmed", "2031-03-09 10:00:00.000", 9);
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, art, dienst, zeitpunkt, gesendet, treffer, neu, schon_da, "
                    "dubletten) VALUES ('A', ?, 'von-aussen', 'pubmed', '2031-04-01 12:00:00.000', 'x', 5, 0, 0, 0)",
                    p);
    });
    const auto letzte = b.letzteLaeufe(s.id);
    ASSERT_EQ(letzte.size(), 2);
    EXPECT_EQ(letzte.value(QStringLiteral("pubmed")).id, QStringLiteral("L3"));
    EXPECT_EQ(letzte.value(QStringLiteral("pubmed")).treffer, 3);
    EXPECT_EQ(letzte.value(QStringLiteral("openalex")).id, QStringLiteral("L2"));
}

TEST_F(Fundlaeufe, ImporteAusHochschuldatenbanken) {
    EXPECT_TRUE(b.hochschulimporte(p).empty());
    hilfen::projektRoh(b, QStringLiteral("Q"));
    quelle("A", "ebsco", "2031-03-01 10:00:00.000");
    quelle("B", "wos", "2031-03-02 10:00:00.000");
    quelle("C", "cinahl", "2031-03-03 10:00:00.000");
    quelle("D", "cinahl", "2031-03-05 10:00:00.000");
    quelle("E", "cinahl", "2031-03-09 10:00:00.000", true);  // in the trash
    quelle("F", "pubmed", "2031-03-04 10:00:00.000");
    quelle("G", "scopus", "2031-03-04 10:00:00.000", false, "Q");
    const auto liste = b.hochschulimporte(p);
    const std::vector<Hochschulimport> erwartet{
        {QStringLiteral("cinahl"), 2, QDateTime(QDate(2031, 3, 5), QTime(10, 0), Qt::UTC)},
        {QStringLiteral("wos"), 1, QDateTime(QDate(2031, 3, 2), QTime(10, 0), Qt::UTC)},
        {QStringLiteral("ebsco"), 1, QDateTime(QDate(2031, 3, 1), QTime(10, 0), Qt::UTC)},
    };
    EXPECT_EQ(liste, erwartet);
}

}  // namespace
