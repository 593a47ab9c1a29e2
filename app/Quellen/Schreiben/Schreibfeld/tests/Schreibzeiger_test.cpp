// The writing field in its view under the pointer and the keys: a press on a
// mark released within 3 pixels opens its card with the caret after it, a
// longer drag selects; Strg+click follows a cross-reference to its sheet; a
// double-click on the card's mark selects; hovering a mark lays the surface
// behind it; Umschalt+Eingabe arrives as a line feed; F8 walks the
// citations and speaks them; the selection is painted row by row behind the
// text. Pictures light and dark in build/bilder.
#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Dienste/Ansage.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Schreiben/Schreibfeld/tests/Probeansicht.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QStyleHints>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

struct Zeigeransicht {
    Schreibsteuerung steuerung;
    Probeansicht probe;
    Schreibfeld* feld = nullptr;

    explicit Zeigeransicht(const QString& markdown) {
        LesewerftKern::Markensatz q;
        q.gesetzt = {Rechenkern::Textstueck{"(Quelle, 2020)", false, false}};
        LesewerftKern::Markensatz v;
        v.gesetzt = {Rechenkern::Textstueck{"Abb. 1", false, false}};
        v.verweis = true;
        Feldzugang::Anfang a;
        a.blatt = QStringLiteral("a");
        a.markdown = markdown;
        a.markensatz = std::vector{q, v};
        feld = qobject_cast<Schreibfeld*>(steuerung.feld(a)->qobjekt());
        if (!probe.flaeche || !feld) return;
        probe.flaeche->setProperty("feld", QVariant::fromValue(feld));
        feld->haenge(probe.dokument);
        probe.ansicht.show();
        if (!QTest::qWaitForWindowExposed(&probe.ansicht)) feld = nullptr;
        steuerung.zeige(feld, true);
        QTest::qWait(30);
    }
    // The window point of a document point.
    QPoint punkt(QPointF imDokument) const { return (probe.ursprung() + imDokument).toPoint(); }
    QPoint mitteDerMarke(int stelle) const { return punkt(feld->rahmen(stelle).center()); }
    int karten() const {
        return int(std::count_if(steuerung.belegaufrufe().begin(), steuerung.belegaufrufe().end(),
                                 [](const Belegaufruf& a) { return a.was == QLatin1String("oeffneKarte"); }));
    }
    int auswahlLaenge() const {
        return probe.text->property("selectionEnd").toInt() - probe.text->property("selectionStart").toInt();
    }
};

const QString zeigertext = QStringLiteral("Ein Satz [@q1] und ein Verweis [@abb:eins] weiter.\n\nZweiter Absatz.");

TEST(Schreibzeiger, DruckAufEinerMarkeKlickOderZug) {
    Zeigeransicht z(zeigertext);
    ASSERT_NE(z.feld, nullptr);
    const int marke = int(z.feld->letzterText().indexOf(QChar(0xFFFC)));
    const QPoint p = z.mitteDerMarke(marke);
    QWindow* w = &z.probe.ansicht;

    // 3 pixels: still a click; the card opens on release, caret after the mark
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseMove(w, p + QPoint(3, 0));
    EXPECT_EQ(z.karten(), 0);  // never on press
    QTest::mouseRelease(w, Qt::LeftButton, {}, p + QPoint(3, 0));
    QTest::qWait(20);
    EXPECT_EQ(z.karten(), 1);
    ASSERT_TRUE(z.steuerung.kartenstand());
    EXPECT_EQ(z.steuerung.kartenstand()->stelle, marke);
    EXPECT_EQ(z.probe.text->property("cursorPosition").toInt(), marke + 1);
    EXPECT_EQ(z.auswahlLaenge(), 0);

    // a double-click on the mark whose card is open selects as the text
    // does: its second press opens no card
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::qWait(10);
    const int nachErstem = z.karten();
    EXPECT_EQ(nachErstem, 2);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::qWait(20);
    EXPECT_EQ(z.karten(), nachErstem);
    EXPECT_GT(z.auswahlLaenge(), 0);
    const int vorDemZug = z.karten();

    // 4 pixels: a drag, which selects text and opens no card
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    z.steuerung.schliesseKarte(false, false);
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseMove(w, p + QPoint(4, 0));
    QTest::mouseMove(w, p + QPoint(60, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, p + QPoint(60, 0));
    QTest::qWait(20);
    EXPECT_EQ(z.karten(), vorDemZug);
    EXPECT_GT(z.auswahlLaenge(), 0);

    // Alt on a source citation places the caret like any click
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(w, Qt::LeftButton, Qt::AltModifier, p);
    QTest::qWait(20);
    EXPECT_EQ(z.karten(), vorDemZug);
}

TEST(Schreibzeiger, SchwebenTastenUndAuswahlflaeche) {
    for (const bool dunkel : {false, true}) {
        SCOPED_TRACE(dunkel ? "dunkel" : "hell");
        Farbwahl::gemeinsam().setzeThema(dunkel ? Gestaltung::Thema::daemmerung : Gestaltung::Thema::hell);
        QStringList lang;
        for (int i = 0; i < 6; ++i) lang << QStringLiteral("Wörter über Stürze im Pflegeheim, die sich über Zeilen ziehen");
        Zeigeransicht z(zeigertext + QStringLiteral("\n\n") + lang.join(QStringLiteral(" ")) + QStringLiteral("\n\n- eins"));
        ASSERT_NE(z.feld, nullptr);
        z.feld->setzeDunkel(Farbwahl::gemeinsam().dunkel());
        QWindow* w = &z.probe.ansicht;
        const int q = int(z.feld->letzterText().indexOf(QChar(0xFFFC)));
        const int v = int(z.feld->letzterText().indexOf(QChar(0xFFFC), q + 1));

        // hovering a mark lays the surface behind it and tells the citing
        QTest::mouseMove(w, z.mitteDerMarke(q) + QPoint(0, -20));
        QTest::qWait(20);
        QTest::mouseMove(w, z.mitteDerMarke(q));
        QTest::qWait(30);
        auto* grund = z.probe.flaeche->findChild<QQuickItem*>(QStringLiteral("markengrund"));
        ASSERT_NE(grund, nullptr);
        EXPECT_TRUE(grund->isVisible());
        EXPECT_EQ(z.feld->markenrahmen(), z.feld->rahmen(q));
        ASSERT_TRUE(z.steuerung.schwebe().stelle.has_value());
        EXPECT_EQ(*z.steuerung.schwebe().stelle, q);
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        z.probe.ansicht.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/schreibfeld_marke_schwebt_") +
                                          (dunkel ? "dunkel" : "hell") + ".png");
        QTest::mouseMove(w, z.punkt(QPointF(60, z.feld->rahmen(q).bottom() + 40)));
        QTest::qWait(30);
        EXPECT_FALSE(grund->isVisible());

        // F8 and Umschalt+F8 walk the citations and speak them
        z.probe.text->forceActiveFocus();
        z.feld->markiere(0, 0);
        QTest::qWait(10);
        QTest::keyClick(w, Qt::Key_F8);
        EXPECT_EQ(z.feld->auswahl(), std::make_pair(q, 1));
        EXPECT_EQ(Ansage::gemeinsam().letzte(), z.feld->marke(q)->vorlesetext());
        QTest::keyClick(w, Qt::Key_F8);
        EXPECT_EQ(z.feld->auswahl(), std::make_pair(v, 1));
        EXPECT_EQ(Ansage::gemeinsam().letzte().left(8), QStringLiteral("Verweis:"));
        QTest::keyClick(w, Qt::Key_F8, Qt::ShiftModifier);
        EXPECT_EQ(z.feld->auswahl(), std::make_pair(q, 1));
        // a space on the one selected mark opens its quick look, types nothing
        const QString vorher = z.feld->letzterText();
        QTest::qWait(10);
        QTest::keyClick(w, Qt::Key_Space);
        EXPECT_TRUE(z.steuerung.kurzblickOffen());
        EXPECT_EQ(z.feld->letzterText(), vorher);

        // Umschalt+Eingabe arrives as a line feed, one step with what it replaced
        const int ende = int(z.feld->letzterText().indexOf(QStringLiteral("Zweiter")));
        z.feld->markiere(ende, 0);
        QTest::qWait(10);
        QTest::keyClick(w, Qt::Key_Return, Qt::ShiftModifier);
        QTest::qWait(20);
        EXPECT_FALSE(z.feld->letzterText().contains(QChar(0x2028)));
        EXPECT_EQ(z.feld->letzterText().mid(ende, 8), QStringLiteral("\nZweiter"));
        z.feld->rueckgaengig();
        EXPECT_EQ(z.feld->letzterText(), vorher);
        // "@" typed asks the citing
        QTest::keyClick(w, Qt::Key_At);
        QTest::qWait(10);
        EXPECT_EQ(z.steuerung.belegaufrufe().back().was, QStringLiteral("nachAt"));
        z.feld->rueckgaengig();
        // Return at the end of a list item continues the list
        z.feld->markiere(int(z.feld->letzterText().size()), 0);
        QTest::qWait(10);
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(z.feld->letzterText().endsWith(QStringLiteral("- eins\n- ")));

        // a selection over three lines: one row each, none in the margin
        // strip or beyond the column
        const int absatz = int(z.feld->letzterText().indexOf(QStringLiteral("Wörter")));
        const QTextBlock block = z.probe.dokument->textDocument()->findBlock(absatz);
        ASSERT_GE(block.layout()->lineCount(), 4);
        const int bis = block.position() + block.layout()->lineAt(2).textStart() + 5;
        z.feld->markiere(absatz + 7, bis - absatz - 7);
        QTest::qWait(30);
        const QVariantList rahmen = z.feld->auswahlrahmen();
        ASSERT_EQ(rahmen.size(), 3);
        const double breite = z.probe.dokument->textDocument()->textWidth();
        for (const QVariant& r : rahmen) {
            EXPECT_GE(r.toRectF().left(), 48.0);
            EXPECT_LE(r.toRectF().right(), breite + 0.01);
        }
        EXPECT_DOUBLE_EQ(rahmen[1].toRectF().left(), 48.0);
        EXPECT_DOUBLE_EQ(rahmen[1].toRectF().right(), breite);
        z.probe.ansicht.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/schreibfeld_auswahl_drei_zeilen_") +
                                          (dunkel ? "dunkel" : "hell") + ".png");
        // the text area paints no selection of its own
        EXPECT_EQ(z.probe.text->property("selectionColor").value<QColor>().alpha(), 0);
    }
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
}

void warteTisch(Schreibtisch& t) {
    QElapsedTimer u;
    u.start();
    while (u.elapsed() < 10000 && t.beschaeftigt()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(Schreibzeiger, StrgKlickAufEinenVerweisZeigtDasBlattDesZiels) {
    QTemporaryDir ordner;
    LesewerftKern::Bibliothek bib(ordner.filePath(QStringLiteral("b.sqlite")), false);
    LesewerftKern::Projektentwurf e;
    e.titel = QStringLiteral("Verweis");
    e.typ = QStringLiteral("Hausarbeit");
    e.zitierstil = QStringLiteral("apa");
    e.kiRegel = QStringLiteral("erlaubt");
    const LesewerftKern::Projekt p = bib.legeProjektAn(e);
    const auto jetzt = QDateTime::currentDateTime();
    const LesewerftKern::Textblatt a = bib.legeBlattAn(p.id, std::nullopt, std::nullopt, LesewerftKern::Lage::haupt,
                                                       false, QStringLiteral("Siehe [@abb:eins] hier."), jetzt);
    const LesewerftKern::Textblatt b =
        bib.legeBlattAn(p.id, std::nullopt, std::nullopt, LesewerftKern::Lage::haupt, false,
                        QStringLiteral("Vorher.\n\n![Ein Bild](bild.png){#abb:eins}\nQuelle: eigene"), jetzt);
    Schreibtisch tisch(bib, Schreibtisch::Rueckrufe{});
    tisch.wechsle(p, std::nullopt);
    warteTisch(tisch);
    tisch.oeffne(a.id);
    warteTisch(tisch);
    auto* feld = qobject_cast<Schreibfeld*>(tisch.feld(a)->qobjekt());
    ASSERT_NE(feld, nullptr);
    Probeansicht probe;
    ASSERT_TRUE(probe.flaeche);
    probe.flaeche->setProperty("feld", QVariant::fromValue(feld));
    feld->haenge(probe.dokument);
    probe.ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe.ansicht));
    QTest::qWait(30);
    const int marke = int(feld->letzterText().indexOf(QChar(0xFFFC)));
    ASSERT_GE(marke, 0);
    const QPoint p0 = (probe.ursprung() + feld->rahmen(marke).center()).toPoint();
    // a plain click on a cross-reference is an ordinary click
    QTest::mouseClick(&probe.ansicht, Qt::LeftButton, {}, p0);
    QTest::qWait(20);
    EXPECT_EQ(tisch.gewaehlt(), a.id);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(&probe.ansicht, Qt::LeftButton, Qt::ControlModifier, p0);
    QTest::qWait(20);
    EXPECT_EQ(tisch.gewaehlt(), b.id);
}

}  // namespace
