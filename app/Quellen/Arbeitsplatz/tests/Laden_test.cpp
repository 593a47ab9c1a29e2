// Reloading: what a reload reads with and without a selected project, the
// display records computed once per CSL-JSON text, the literature situation
// and list searches.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>

#include "LesewerftKern/Grund/Meldung.hpp"
#include "LesewerftKern/Quellen/Kurzlabel.hpp"

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

const char* const kArtikel =
    R"({"id":"%1","type":"article-journal","title":"%2","author":[{"family":"Müller","given":"Anna"}],)"
    R"("issued":{"date-parts":[[2021]]},"abstract":"Etwas."})";

struct Laden : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    static void quelle(Bibliothek& b, const QString& id, const QString& titel, const char* projekt,
                       const char* sichtung = "offen") {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, ?, '2030-01-01 10:00:00.000')", id,
                        QString::fromUtf8(kArtikel).arg(id, titel));
            if (projekt)
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, ?, ?)",
                            QString::fromLatin1(projekt), id, QString::fromLatin1(sichtung));
        });
    }
};

TEST_F(Laden, MitUndOhneGewaehltesProjekt) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        quelle(b, QStringLiteral("q1"), QStringLiteral("Stürze im Heim"), "p", "eingeschlossen");
        quelle(b, QStringLiteral("q2"), QStringLiteral("Bewegung"), nullptr);
    }
    ap = oeffne();
    ASSERT_TRUE(ap);
    ASSERT_EQ(ap->eintraege().size(), 1u);
    EXPECT_EQ(ap->eintraege().front().sichtung, std::optional<Sichtung>(Sichtung::eingeschlossen));
    ASSERT_TRUE(ap->anzeigen().contains(QStringLiteral("q1")));
    EXPECT_EQ(ap->anzeigen().value(QStringLiteral("q1")).titel, "Stürze im Heim");
    EXPECT_TRUE(ap->lage().abstracts.contains(QStringLiteral("q1")));
    EXPECT_EQ(ap->lage().jahre.value(QStringLiteral("q1")), 2021);

    ap->setzeGewaehltesProjekt(std::nullopt);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->eintraege().size(), 2u);
    EXPECT_FALSE(ap->eintraege().front().sichtung);
    EXPECT_FALSE(ap->schreibtisch()->nurLesen());
    EXPECT_FALSE(ap->eingeschlosseneLiteratur());
}

TEST_F(Laden, UnlesbaresCslJsonMeldetSichEinmal) {
    {
        Bibliothek b(datei(), false);
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES ('kaputt', '{nicht json', "
                        "'2030-01-01 10:00:00.000')");
        });
    }
    ap = oeffne();
    ASSERT_TRUE(ap);
    ASSERT_TRUE(ap->fehler());
    EXPECT_FALSE(ap->anzeigen().contains(QStringLiteral("kaputt")));
    ap->schliesseFehler();
    ap->neuLaden();
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->fehler());
}

TEST_F(Laden, GleicherStandMeldetNichts) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        quelle(b, QStringLiteral("q1"), QStringLiteral("Eins"), "p");
    }
    ap = oeffne();
    QSignalSpy eintraege(ap.get(), &Arbeitsplatz::eintraegeGeaendert);
    QSignalSpy projekte(ap.get(), &Arbeitsplatz::projekteGeaendert);
    QSignalSpy lage(ap.get(), &Arbeitsplatz::lageGeaendert);
    QSignalSpy geladen(ap.get(), &Arbeitsplatz::geladen);
    ap->neuLaden();
    hilfen::warte(*ap);
    EXPECT_EQ(geladen.count(), 1);
    EXPECT_EQ(eintraege.count(), 0);
    EXPECT_EQ(projekte.count(), 0);
    EXPECT_EQ(lage.count(), 0);
}


TEST_F(Laden, NeuLadenInRascherFolgeWirdZusammengelegt) {
    ap = oeffne();
    QSignalSpy geladen(ap.get(), &Arbeitsplatz::geladen);
    int danach = 0;
    for (int i = 0; i < 10; ++i) ap->neuLaden([&danach] { ++danach; });
    hilfen::warte(*ap);
    EXPECT_EQ(danach, 10);  // every caller hears of the reload it asked for
    EXPECT_GE(geladen.count(), 1);
    EXPECT_LE(geladen.count(), 2);  // one running, the rest taken along by the next
}

TEST_F(Laden, SuchtrefferOhneGrossUndAkzente) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        quelle(b, QStringLiteral("q1"), QStringLiteral("Stürze im Heim"), "p");
        quelle(b, QStringLiteral("q2"), QStringLiteral("Bewegung zu Hause"), "p");
    }
    ap = oeffne();
    EXPECT_FALSE(ap->suchtreffer(QStringLiteral("   ")));
    EXPECT_EQ(ap->suchtreffer(QStringLiteral("sturze heim")), std::optional<QSet<QString>>({QStringLiteral("q1")}));
    EXPECT_EQ(ap->suchtreffer(QStringLiteral("MÜLLER")),
              std::optional<QSet<QString>>({QStringLiteral("q1"), QStringLiteral("q2")}));
    EXPECT_EQ(ap->suchtreffer(QStringLiteral("nirgends")), std::optional<QSet<QString>>(QSet<QString>{}));
}

TEST_F(Laden, FilterzeileNenntDieFacettenUndZaehlt) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        quelle(b, QStringLiteral("q1"), QStringLiteral("Stürze im Heim"), "p");
        quelle(b, QStringLiteral("q2"), QStringLiteral("Bewegung zu Hause"), "p", "eingeschlossen");
        quelle(b, QStringLiteral("q3"), QStringLiteral("Stürze zu Hause"), "p", "eingeschlossen");
        b.schreibe([](Verbindung& v) {
            v.fuehreAus("UPDATE quelle SET pdf_seit = '2030-01-02 10:00:00.000' WHERE id = 'q3'");
        });
    }
    ap = oeffne();
    ASSERT_EQ(ap->eintraege().size(), 3u);
    const auto mit = [](const std::function<void(Literaturfilter&)>& aenderung) {
        Literaturfilter f;
        aenderung(f);
        return f;
    };
    struct Fall {
        const char* name;
        Literaturfilter filter;
        std::optional<QString> zeile;
    };
    const std::vector<Fall> faelle{
        // Screening states and the search text are no facets.
        {"ohne Facette", mit([](Literaturfilter& f) {
             f.setzeSichtung(Sichtung::eingeschlossen);
             f.suchtext = QStringLiteral("stürze");
         }),
         std::nullopt},
        {"mit PDF", mit([](Literaturfilter& f) { f.setze(LesewerftKern::Merkmal::mitPdf); }), QStringLiteral("Mit PDF — 1 von 3")},
        // The total keeps the screening states and ignores the search.
        {"ohne PDF, gesichtet und gesucht", mit([](Literaturfilter& f) {
             f.setze(LesewerftKern::Merkmal::ohnePdf);
             f.setzeSichtung(Sichtung::eingeschlossen);
             f.suchtext = QStringLiteral("hause");
         }),
         QStringLiteral("Ohne PDF — 1 von 2")},
        {"Jahre und Art", mit([](Literaturfilter& f) {
             f.abJahr = 2015;
             f.bisJahr = 2021;
             f.arten = {LesewerftKern::Trefferart::leitlinie};
         }),
         QStringLiteral("Leitlinie · 2015–2021 — 0 von 3")},
        {"nur bis", mit([](Literaturfilter& f) { f.bisJahr = 2020; }), QStringLiteral("bis 2020 — 0 von 3")},
        {"gleiche Jahre", mit([](Literaturfilter& f) {
             f.abJahr = 2021;
             f.bisJahr = 2021;
         }),
         QStringLiteral("2021 — 3 von 3")},
        {"nicht belegt, sortierte Schlagwörter", mit([](Literaturfilter& f) {
             f.belegt = false;
             f.schlagwoerter = {QStringLiteral("sturz"), QStringLiteral("Angst"), QStringLiteral("Bein 10"),
                                QStringLiteral("Bein 9")};
         }),
         QStringLiteral("Nicht belegt · Angst oder Bein 9 oder Bein 10 oder sturz — 0 von 3")},
        {"Markierungen", mit([](Literaturfilter& f) { f.setze(LesewerftKern::Merkmal::mitZitaten); }),
         QStringLiteral("Mit Markierungen — 0 von 3")},
        {"graue Literatur", mit([](Literaturfilter& f) { f.setze(LesewerftKern::Merkmal::graueLiteratur); }),
         QStringLiteral("Graue Literatur — 0 von 3")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(ap->filterzeile(fall.filter), fall.zeile);
    }
    // A source that the counts name as cited passes "Belegt".
    ap->setzeBelegt({{QStringLiteral("q2"), {{QStringLiteral("b1"), 2}}}});
    EXPECT_EQ(ap->filterzeile(mit([](Literaturfilter& f) { f.belegt = true; })), QStringLiteral("Belegt — 1 von 3"));
    EXPECT_EQ(ap->filterzeileFuer(nullptr), QString());
}

TEST_F(Laden, KurznameIstErsterAutorUndJahr) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        quelle(b, QStringLiteral("q1"), QStringLiteral("Stürze im Heim"), "p");
    }
    ap = oeffne();
    ASSERT_TRUE(ap->anzeigen().contains(QStringLiteral("q1")));
    const QString autoren = QString::fromStdString(ap->anzeigen().value(QStringLiteral("q1")).autoren);
    const QString erster = autoren.section(QStringLiteral(", "), 0, 0);
    EXPECT_EQ(ap->kurzname(QStringLiteral("q1")), erster + QStringLiteral(" 2021"));
    EXPECT_TRUE(ap->kurzname(QStringLiteral("q1"))->startsWith(QStringLiteral("Müller")));
    EXPECT_EQ(ap->kurzname(QStringLiteral("unbekannt")), std::nullopt);
    // The short label itself: the part before the first ", ", or all of it.
    Rechenkern::Anzeige a;
    a.autoren = "Meier, Schulz und Kern";
    a.jahr = "2019";
    EXPECT_EQ(LesewerftKern::kurz(a), "Meier 2019");
    a.autoren = "Pflegerat";
    EXPECT_EQ(LesewerftKern::kurz(a), "Pflegerat 2019");
}

TEST_F(Laden, BelegteZaehlenNurUeberNull) {
    ap = oeffne();
    ap->setzeBelegt({{QStringLiteral("a"), {{QStringLiteral("b1"), 2}, {QStringLiteral("b2"), 1}}},
                     {QStringLiteral("z"), {{QStringLiteral("b1"), 0}}}});
    EXPECT_EQ(ap->lage().belegt, (QHash<QString, int>{{QStringLiteral("a"), 3}}));
}

}  // namespace

namespace {

TEST_F(Laden, LiteraturverzeichnisDerEingeschlossenenUndKopieren) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        quelle(b, QStringLiteral("q1"), QStringLiteral("Stürze im Heim"), "p", "eingeschlossen");
        quelle(b, QStringLiteral("q2"), QStringLiteral("Nicht dabei"), "p", "offen");
    }
    ap = oeffne();
    ASSERT_TRUE(ap->eingeschlosseneLiteratur());
    const auto& ergebnis = *ap->eingeschlosseneLiteratur();
    ASSERT_TRUE(std::holds_alternative<Arbeitsplatz::Literatur>(ergebnis)) << meldung(std::get<std::exception_ptr>(ergebnis)).toStdString();
    const auto& lit = std::get<Arbeitsplatz::Literatur>(ergebnis);
    ASSERT_EQ(lit.verzeichnis.size(), 1u);
    EXPECT_EQ(lit.verzeichnis.front().id, "q1");
    QString kurz;
    for (const auto& s : lit.kurzbelege.value(QStringLiteral("q1"))) kurz += QString::fromStdString(s.text);
    EXPECT_TRUE(kurz.startsWith(QStringLiteral("Müller"))) << kurz.toStdString();
    EXPECT_FALSE(kurz.contains(QLatin1Char('('))) << kurz.toStdString();

    ap->kopiereVerzeichnis();
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Verzeichnis kopiert (1 Eintrag)."));
    EXPECT_TRUE(ap->letzteWeitergabe().contains(QStringLiteral("Stürze im Heim")));
    // The clipboard carries the plain text, RTF and HTML together.
    const QMimeData* ablage = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(ablage);
    EXPECT_EQ(ablage->text(), ap->letzteWeitergabe());
    EXPECT_TRUE(ablage->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_TRUE(ablage->hasHtml());

    // A highlight with its citation: the quotation, trimmed, in German
    // quotation marks, then the citation with its page.
    Markierung m;
    m.quelleId = QStringLiteral("q1");
    m.seitenzahl = QStringLiteral("12");
    m.text = QStringLiteral("  Stürze sind häufig.\n");
    ap->kopiereMitBeleg(m);
    EXPECT_TRUE(ap->letzteWeitergabe().startsWith(QStringLiteral("„Stürze sind häufig.“ "))) << ap->letzteWeitergabe().toStdString();
    EXPECT_TRUE(ap->letzteWeitergabe().contains(QStringLiteral("Müller"))) << ap->letzteWeitergabe().toStdString();
    EXPECT_TRUE(ap->letzteWeitergabe().contains(QStringLiteral("12"))) << ap->letzteWeitergabe().toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text(), ap->letzteWeitergabe());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    // A highlight of a source not in the list copies nothing.
    const QString vorher = ap->letzteWeitergabe();
    m.quelleId = QStringLiteral("fremd");
    ap->kopiereMitBeleg(m);
    EXPECT_EQ(ap->letzteWeitergabe(), vorher);

    // Another project's bibliography is never shown: none without a project.
    ap->setzeGewaehltesProjekt(std::nullopt);
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->eingeschlosseneLiteratur());
}

}  // namespace
