// Creating, saving, changing and deleting projects through the workspace,
// and the deadline line.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include <QSignalSpy>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

struct Projekte : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    Projektentwurf entwurf(const QString& titel) {
        Projektentwurf e;
        e.titel = titel;
        e.typ = QStringLiteral("Bachelorarbeit");
        e.frage = QStringLiteral("Warum?");
        e.zitierstil = QStringLiteral("apa");
        e.kiRegel = QStringLiteral("keine");
        e.werkstaetten = Werkstaetten::vorbelegung(e.typ);
        return e;
    }
};

TEST_F(Projekte, NeuesProjektWirdGewaehltUndStehtVorn) {
    ap = oeffne();
    ap->neuesProjekt(entwurf(QStringLiteral("Erstes")));
    hilfen::warte(*ap);
    ap->neuesProjekt(entwurf(QStringLiteral("Zweites")));
    hilfen::warte(*ap);
    ASSERT_EQ(ap->projekte().size(), 2u);
    EXPECT_EQ(ap->projekte().front().titel, QStringLiteral("Zweites"));
    ASSERT_TRUE(ap->projekt());
    EXPECT_EQ(ap->projekt()->titel, QStringLiteral("Zweites"));
    EXPECT_EQ(ap->projekt()->hinweise, QStringLiteral("anfrage"));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("letztesProjekt"), QString()), ap->projekt()->id);
    EXPECT_EQ(ap->schreibtisch()->projektId(), ap->projekt()->id);
    EXPECT_EQ(ap->uebersicht()->titel(), QStringLiteral("Zweites"));
}

TEST_F(Projekte, HinweiseSelbstWirdNachgespeichert) {
    Vorgaben::setze(QStringLiteral("neuProjektHinweiseSelbst"), true);
    ap = oeffne();
    ap->neuesProjekt(entwurf(QStringLiteral("Selbst")));
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->projekt());
    EXPECT_EQ(ap->projekt()->hinweise, QStringLiteral("selbst"));
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM projekt WHERE hinweise = 'selbst'"), 1);
}

TEST_F(Projekte, SpeichernErsetztDasProjektAnSeinemPlatz) {
    ap = oeffne();
    ap->neuesProjekt(entwurf(QStringLiteral("Alt")));
    hilfen::warte(*ap);
    QSignalSpy spion(ap.get(), &Arbeitsplatz::projekteGeaendert);
    Projekt p = *ap->projekt();
    p.titel = QStringLiteral("Neu");
    ap->speichere(p);
    hilfen::warte(*ap);
    EXPECT_EQ(spion.count(), 1);
    EXPECT_EQ(ap->projekt()->titel, QStringLiteral("Neu"));
    EXPECT_EQ(ap->schreibtisch()->projekt()->titel, QStringLiteral("Neu"));
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM projekt WHERE titel = 'Neu'"), 1);

    // A change that leaves the record equal writes nothing.
    spion.clear();
    ap->aendereProjekt([](Projekt& x) { x.titel = QStringLiteral("Neu"); });
    hilfen::warte(*ap);
    EXPECT_EQ(spion.count(), 0);
    ap->aendereProjekt([](Projekt& x) { x.setze(Werkstatt::daten, true); });
    hilfen::warte(*ap);
    EXPECT_EQ(spion.count(), 1);
}

TEST_F(Projekte, SpeichernEinesFehlendenProjektsSetztDieFehlerzeile) {
    ap = oeffne();
    Projekt p;
    p.id = QStringLiteral("gibt-es-nicht");
    p.titel = QStringLiteral("x");
    p.erstellt = QDateTime::currentDateTimeUtc();
    ap->speichere(p);
    hilfen::warte(*ap);
    EXPECT_TRUE(ap->fehler());
    EXPECT_TRUE(ap->projekte().empty());
}

TEST_F(Projekte, LoeschenWaehltDasNeuesteUndZuletztKeins) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("a"), QStringLiteral("2030-01-01 10:00:00.000"));
        hilfen::projektRoh(b, QStringLiteral("b"), QStringLiteral("2030-02-01 10:00:00.000"));
        hilfen::projektRoh(b, QStringLiteral("c"), QStringLiteral("2030-03-01 10:00:00.000"));
    }
    Vorgaben::setze(QStringLiteral("letztesProjekt"), QStringLiteral("b"));
    ap = oeffne();
    ASSERT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QStringLiteral("b")));
    ap->loesche(QStringLiteral("a"), false);  // not selected: the selection stays
    hilfen::warte(*ap);
    EXPECT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QStringLiteral("b")));
    EXPECT_EQ(ap->projekte().size(), 2u);
    ap->loesche(QStringLiteral("b"), false);
    hilfen::warte(*ap);
    EXPECT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QStringLiteral("c")));
    ap->loesche(QStringLiteral("c"), true);
    hilfen::warte(*ap);
    EXPECT_FALSE(ap->gewaehltesProjekt());
    EXPECT_TRUE(ap->projekte().empty());
    EXPECT_EQ(ap->schreibtisch()->projektId(), QString());
}

TEST_F(Projekte, FristzeileUndTageBisAbgabe) {
    const QDate heute(2030, 5, 10);
    Projekt p;
    p.typ = QStringLiteral("Hausarbeit");
    EXPECT_FALSE(Arbeitsplatz::fristzeile(p, heute));
    EXPECT_FALSE(Arbeitsplatz::tageBisAbgabe(p, heute));
    struct Fall {
        int tage;
        const char* ende;
        bool war;
    };
    for (Fall f : {Fall{1, ", noch 1 Tag", false}, Fall{0, ", heute", false}, Fall{12, ", noch 12 Tage", false},
                   Fall{-1, ", seit 1 Tag überfällig", true}, Fall{-3, ", seit 3 Tagen überfällig", true}}) {
        p.abgabe = QDateTime(heute.addDays(f.tage), QTime(0, 0));
        const auto zeile = Arbeitsplatz::fristzeile(p, heute);
        ASSERT_TRUE(zeile);
        EXPECT_TRUE(zeile->endsWith(QString::fromUtf8(f.ende))) << zeile->toStdString();
        EXPECT_EQ(zeile->startsWith(QStringLiteral("Abgabe war am ")), f.war) << zeile->toStdString();
        EXPECT_EQ(Arbeitsplatz::tageBisAbgabe(p, heute), std::optional<int>(f.tage));
    }
    p.abgabe = QDateTime(QDate(2027, 3, 14), QTime(0, 0));
    EXPECT_EQ(*Arbeitsplatz::fristzeile(p, QDate(2027, 3, 1)), QStringLiteral("Abgabe am 14. März 2027, noch 13 Tage"));
    p.typ = QStringLiteral("Themenfeld");
    EXPECT_FALSE(Arbeitsplatz::fristzeile(p, heute));
    EXPECT_TRUE(Arbeitsplatz::tageBisAbgabe(p, heute));
}

TEST_F(Projekte, EinreichungKommtMitDemProjektUndAendertNurEchtes) {
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("a"), QStringLiteral("2030-01-01 10:00:00.000"));
        hilfen::projektRoh(b, QStringLiteral("b"), QStringLiteral("2030-02-01 10:00:00.000"));
        b.aendereEinreichung(QStringLiteral("a"), [](Einreichung& e) { e.leitlinie = QStringLiteral("srqr"); });
    }
    Vorgaben::setze(QStringLiteral("letztesProjekt"), QStringLiteral("a"));
    ap = oeffne();
    ASSERT_TRUE(ap->einreichung());
    EXPECT_EQ(ap->einreichung()->leitlinie, QStringLiteral("srqr"));

    QSignalSpy spion(ap.get(), &Arbeitsplatz::einreichungGeaendert);
    ap->aendereEinreichung([](Einreichung& e) { e.leitlinie = QStringLiteral("srqr"); });
    hilfen::warte(*ap);
    EXPECT_EQ(spion.count(), 0);  // equal: stored without a notice
    ap->aendereEinreichung([](Einreichung& e) { e.fundstellen[QStringLiteral("srqr:S1")] = QStringLiteral("S. 1"); });
    hilfen::warte(*ap);
    EXPECT_EQ(spion.count(), 1);
    EXPECT_EQ(ap->einreichung()->fundstellen.value(QStringLiteral("srqr:S1")), QStringLiteral("S. 1"));
    EXPECT_EQ(ap->bibliothek().einreichung(QStringLiteral("a")), *ap->einreichung());

    // Another project brings its own (empty) record.
    ap->setzeGewaehltesProjekt(QStringLiteral("b"));
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->einreichung());
    EXPECT_EQ(*ap->einreichung(), Einreichung(QStringLiteral("b")));

    // A supervised project changes nothing.
    ap->schreibtisch()->setzeNurLesen(true);
    ap->aendereEinreichung([](Einreichung& e) { e.leitlinie = QStringLiteral("coreq"); });
    hilfen::warte(*ap);
    EXPECT_EQ(hilfen::zahl(ap->bibliothek(), "SELECT count(*) FROM einreichung WHERE projekt_id = 'b'"), 0);
}

TEST_F(Projekte, AlsFachartikelWeiterfuehrenWaehltDasNeueUndSagtEs) {
    ap = oeffne();
    ap->neuesProjekt(entwurf(QStringLiteral("Arbeit")));
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->projekt());
    const QString alt = ap->projekt()->id;
    ap->alsFachartikelWeiterfuehren();
    hilfen::warte(*ap);
    ASSERT_TRUE(ap->projekt());
    EXPECT_NE(ap->projekt()->id, alt);
    EXPECT_EQ(ap->projekt()->typ, QStringLiteral("Fachartikel"));
    EXPECT_EQ(ap->projekte().size(), 2u);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, Arbeitsplatz::fachartikelHinweis);
    EXPECT_EQ(ap->hinweis()->projekt, ap->projekt()->id);
    EXPECT_EQ(ap->schreibtisch()->projektId(), ap->projekt()->id);
}

}  // namespace
