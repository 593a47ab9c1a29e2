// Appraisal and extraction actions of the workspace: answers and verdicts
// patched in place, deleting with undo, own columns and cells, loading and
// removing forms with the sentence about an earlier version, copying the
// evidence table and an appraisal, and the purge of old deleted appraisals at
// start.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "LesewerftKern/Grund/Meldung.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

std::string formtext(const char* kennung, const char* fassung) {
    return std::string("{\"format\": 1, \"kennung\": \"") + kennung + "\", \"name\": \"Bogen " + kennung +
           "\", \"fassung\": \"" + fassung +
           "\", \"herausgeber\": \"H\", \"design\": \"intervention\", "
           "\"antworten\": [{\"kennung\": \"ja\", \"titel\": \"Ja\"}, {\"kennung\": \"nein\", \"titel\": \"Nein\"}], "
           "\"gesamturteil\": {\"titel\": \"Vertrauen\", \"antworten\": [{\"kennung\": \"hoch\", \"titel\": \"hoch\"}, "
           "{\"kennung\": \"gering\", \"titel\": \"gering\"}]}, "
           "\"abschnitte\": [{\"titel\": \"Teil\", \"fragen\": [{\"nummer\": \"1\", \"text\": \"Klar?\"}, {\"nummer\": \"2\"}]}]}\n";
}

struct BewertungAmArbeitsplatz : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    QString bewertungsId;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    // A project "p" with the included source "q" (with a chosen appraisal)
    // and the open source "r".
    void baue() {
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
            b.schreibe([](Verbindung& v) {
                for (const char* id : {"q", "r"}) {
                    v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt, studie_design) VALUES (?, ?, "
                                "'2030-01-01 10:00:00.000', 'RCT')",
                                id,
                                QStringLiteral("{\"id\":\"%1\",\"type\":\"article-journal\",\"title\":\"Stürze %1\","
                                               "\"author\":[{\"family\":\"Meier\",\"given\":\"A\"}],"
                                               "\"issued\":{\"date-parts\":[[2020]]}}")
                                    .arg(QString::fromLatin1(id)));
                    v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('p', ?, ?)", id,
                                id[0] == 'q' ? "eingeschlossen" : "offen");
                }
            });
            bewertungsId = b.waehle(Rechenkern::liesBogen(formtext("eins", "1")), QStringLiteral("q")).id;
        }
        ap = oeffne();
    }
};

TEST_F(BewertungAmArbeitsplatz, AntwortenUndUrteilWerdenGespeichertUndGeflickt) {
    baue();
    ASSERT_TRUE(ap);
    ASSERT_TRUE(ap->bewertungen().contains(QStringLiteral("q")));
    EXPECT_EQ(ap->boegen().size(), 29u);

    ap->beantworte(Rechenkern::Antwort{"2", "ja", ""}, QStringLiteral("q"));
    ap->beantworte(Rechenkern::Antwort{"1", "nein", "weil"}, QStringLiteral("q"));
    ap->beantworte(Rechenkern::Antwort{"2", "nein", "doch"}, QStringLiteral("q"));
    // A source without an appraisal is passed over.
    ap->beantworte(Rechenkern::Antwort{"1", "ja", ""}, QStringLiteral("r"));
    ap->urteile(QStringLiteral("hoch"), QStringLiteral("gut"), QStringLiteral("q"));
    hilfen::warte(*ap);
    const Bewertung& b = ap->bewertungen().value(QStringLiteral("q"));
    ASSERT_EQ(b.inhalt.antworten.size(), 2u);
    EXPECT_EQ(b.inhalt.antworten[0].nummer, "2");  // replaced in place
    EXPECT_EQ(b.inhalt.antworten[0].begruendung, "doch");
    EXPECT_EQ(b.kurz, QStringList({"Vertrauen: hoch", "2 Nein", "Bogen eins"}));
    EXPECT_FALSE(ap->fehler());

    // A nil verdict clears it and still stores the reason.
    ap->urteile(std::nullopt, QStringLiteral("unsicher"), QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_EQ(ap->bewertungen().value(QStringLiteral("q")).inhalt.gesamturteil, std::nullopt);
    // The copy equals what a reload reads.
    const Bewertung geflickt = ap->bewertungen().value(QStringLiteral("q"));
    ap->neuLaden();
    hilfen::warte(*ap);
    EXPECT_EQ(ap->bewertungen().value(QStringLiteral("q")).inhalt, geflickt.inhalt);
    EXPECT_EQ(ap->bewertungen().value(QStringLiteral("q")).kurz, geflickt.kurz);
}

// The reasons of the chosen appraisal are searched with the source, as they
// stand after each change and after a reload; a deleted appraisal's are not.
TEST_F(BewertungAmArbeitsplatz, BegruendungenWerdenMitgesucht) {
    baue();
    ASSERT_TRUE(ap);
    const auto zeile = [&] { return ap->lage().suchtexte.value(QStringLiteral("q")); };
    EXPECT_TRUE(zeile().contains(QStringLiteral("RCT")));
    ap->beantworte(Rechenkern::Antwort{"1", "nein", "Randomisierung unklar"}, QStringLiteral("q"));
    ap->urteile(QStringLiteral("gering"), QStringLiteral("kleine Stichprobe"), QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_TRUE(zeile().contains(QStringLiteral("Randomisierung unklar")));
    EXPECT_TRUE(zeile().contains(QStringLiteral("kleine Stichprobe")));
    ap->neuLaden();
    hilfen::warte(*ap);
    EXPECT_TRUE(zeile().contains(QStringLiteral("Randomisierung unklar")));
    EXPECT_FALSE(ap->lage().suchtexte.value(QStringLiteral("r")).contains(QStringLiteral("Randomisierung")));
    ap->loescheBewertung(QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_FALSE(zeile().contains(QStringLiteral("Randomisierung unklar")));
    EXPECT_TRUE(zeile().contains(QStringLiteral("RCT")));
}

TEST_F(BewertungAmArbeitsplatz, LoeschenMitWiderrufen) {
    baue();
    ASSERT_TRUE(ap);
    ap->loescheBewertung(QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->bewertungen().contains(QStringLiteral("q")));
    ASSERT_EQ(ap->geloeschteBewertungen().value(QStringLiteral("q")).size(), 1u);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Bewertung von \u201EStürze q\u201C gelöscht."));
    ASSERT_TRUE(ap->hinweis()->handlung);
    EXPECT_EQ(ap->hinweis()->handlung->titel, QStringLiteral("Widerrufen"));
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_EQ(ap->bewertungen().value(QStringLiteral("q")).id, bewertungsId);
    EXPECT_TRUE(ap->geloeschteBewertungen().value(QStringLiteral("q")).empty());

    // Nothing chosen: the notice still comes, without undo; no display data gives "Quelle".
    ap->loescheBewertung(QStringLiteral("r"));
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Bewertung von \u201EStürze r\u201C gelöscht."));
    EXPECT_FALSE(ap->hinweis()->handlung);
    ap->loescheBewertung(QStringLiteral("ohne-anzeige"));
    hilfen::warte(*ap);
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Bewertung von \u201EQuelle\u201C gelöscht."));
}

TEST_F(BewertungAmArbeitsplatz, SpaltenUndZellen) {
    baue();
    ASSERT_TRUE(ap);
    ap->legeSpalteAn(QStringLiteral("  "));
    ap->legeSpalteAn(QStringLiteral(" Dauer "));
    hilfen::warte(*ap);
    ASSERT_EQ(ap->extraktionsspalten().size(), 2u);
    EXPECT_EQ(ap->extraktionsspalten()[0].name, QStringLiteral("Neue Spalte"));
    EXPECT_EQ(ap->extraktionsspalten()[1].name, QStringLiteral("Dauer"));
    const QString spalte = ap->extraktionsspalten()[1].id;
    ap->benenneSpalte(spalte, QStringLiteral(" \n"));
    hilfen::warte(*ap);
    EXPECT_EQ(ap->extraktionsspalten()[1].name, QStringLiteral("Dauer"));
    EXPECT_FALSE(ap->fehler());
    ap->benenneSpalte(spalte, QStringLiteral(" Follow-up "));
    ap->setzeWert(QStringLiteral(" 12 Monate "), spalte, QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_EQ(ap->extraktionsspalten()[1].name, QStringLiteral("Follow-up"));
    EXPECT_EQ(ap->extraktionswerte().value(QStringLiteral("q")).value(spalte), QStringLiteral(" 12 Monate "));
    ap->setzeWert(QStringLiteral("   "), spalte, QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->extraktionswerte().value(QStringLiteral("q")).contains(spalte));
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM extraktionswert"), 0);

    // Without a selected project no column is made.
    ap->setzeGewaehltesProjekt(std::nullopt);
    hilfen::warte(*ap);
    EXPECT_TRUE(ap->extraktionsspalten().empty());
    ap->legeSpalteAn(QStringLiteral("X"));
    hilfen::warte(*ap);
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM extraktionsspalte"), 2);
}

TEST_F(BewertungAmArbeitsplatz, BogenLadenSagtWasErErsetzt) {
    baue();
    ASSERT_TRUE(ap);
    auto lade = [&](const char* fassung) {
        const QString pfad = ordner.filePath(QStringLiteral("form-%1.json").arg(QString::fromLatin1(fassung)));
        hilfen::schreibeDatei(pfad, QByteArray::fromStdString(formtext("eigen", fassung)));
        std::optional<Arbeitsplatz::Bogenergebnis> ergebnis;
        ap->ladeBogen(QUrl::fromLocalFile(pfad), [&](Arbeitsplatz::Bogenergebnis e) { ergebnis = std::move(e); });
        hilfen::warte(*ap);
        EXPECT_TRUE(ergebnis);
        return ergebnis ? std::get<Arbeitsplatz::Bogenladung>(*ergebnis).ersetzt : std::optional<QString>(QStringLiteral("?"));
    };
    EXPECT_EQ(lade("1"), std::nullopt);
    EXPECT_EQ(ap->boegen().size(), 30u);
    EXPECT_EQ(lade("1"), QStringLiteral("Ersetzt den geladenen Bogen gleicher Fassung. Begonnene Bewertungen bleiben, wie sie sind."));
    EXPECT_EQ(lade("2"), QStringLiteral("Ersetzt Fassung 1. Begonnene Bewertungen bleiben bei ihrer Fassung."));

    // A failure is the answer; the forms are read anew all the same.
    std::optional<Arbeitsplatz::Bogenergebnis> fehler;
    ap->ladeBogen(QUrl(QStringLiteral("https://example.org/a.bogen.json")),
                  [&](Arbeitsplatz::Bogenergebnis e) { fehler = std::move(e); });
    hilfen::warte(*ap);
    ASSERT_TRUE(fehler && std::holds_alternative<std::exception_ptr>(*fehler));

    std::exception_ptr entfernt = std::make_exception_ptr(1);
    ap->entferneBogen(QStringLiteral("eigen"), [&](std::exception_ptr f) { entfernt = f; });
    hilfen::warte(*ap);
    EXPECT_FALSE(entfernt);
    EXPECT_EQ(ap->boegen().size(), 29u);
    ap->entferneBogen(QStringLiteral("eigen"), [&](std::exception_ptr f) { entfernt = f; });
    hilfen::warte(*ap);
    EXPECT_TRUE(entfernt);
}

TEST_F(BewertungAmArbeitsplatz, KopierenVonTabelleUndBewertung) {
    baue();
    ASSERT_TRUE(ap);
    ap->kopiereEvidenztabelle({});
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->hinweis());

    Rechenkern::Tabellenzeile z;
    z.beleg = {Rechenkern::Textstueck{"Meier 2020", false, false}};
    ap->kopiereEvidenztabelle({z});
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Tabelle kopiert (1 Zeile)."));
    EXPECT_TRUE(ap->letzteWeitergabe().endsWith(QStringLiteral("Meier 2020\t\t\t\t\t\tnoch nicht bewertet")));
    ap->kopiereEvidenztabelle({z, z});
    hilfen::warte(*ap);
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Tabelle kopiert (2 Zeilen)."));

    ap->kopiereBewertung(QStringLiteral("q"));
    hilfen::warte(*ap);
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Bewertung kopiert."));
    const QString text = ap->letzteWeitergabe();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bogen eins (Fassung 1)\n"))) << text.toStdString();
    // The citation's enclosing brackets are gone; the profile follows.
    EXPECT_FALSE(text.section(QLatin1Char('\n'), 1, 1).startsWith(QLatin1Char('('))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nDesign: RCT\n")));
    if (auto* ablage = QGuiApplication::clipboard()) {
        const QMimeData* daten = ablage->mimeData();
        ASSERT_TRUE(daten);
        EXPECT_TRUE(daten->hasFormat(QStringLiteral("text/rtf")) || daten->hasFormat(QStringLiteral("application/rtf")));
    }
}

TEST_F(BewertungAmArbeitsplatz, AlteGeloeschteBewertungenGehenBeimStart) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES ('q', '{}', '2030-01-01 10:00:00.000')");
        });
        const Rechenkern::Bogen bogen = Rechenkern::liesBogen(formtext("eins", "1"));
        b.waehle(bogen, QStringLiteral("q"));
        b.loescheBewertung(QStringLiteral("q"), QDateTime::currentDateTimeUtc().addDays(-40));
        b.waehle(bogen, QStringLiteral("q"));
        b.loescheBewertung(QStringLiteral("q"), QDateTime::currentDateTimeUtc().addDays(-3));
    }
    Vorgaben::setze(QStringLiteral("papierkorbTage"), 0);
    ap = oeffne();
    ASSERT_TRUE(ap);
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM bewertung"), 2);  // 0 days: no purge
    ap.reset();
    Vorgaben::setze(QStringLiteral("papierkorbTage"), 30);
    ap = oeffne();
    ASSERT_TRUE(ap);
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM bewertung"), 1);
}

}  // namespace
