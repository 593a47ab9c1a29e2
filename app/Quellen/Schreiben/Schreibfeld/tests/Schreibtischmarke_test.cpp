// The desk places a mark in a sheet shown in its view: the range is
// selected and, centred, its start comes to stand at a third of the view;
// a range already comfortably in view does not move it; near the end the
// view scrolls only as far as the sheet goes. Pictures light and dark.
#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Schreiben/Schreibfeld/tests/Probeansicht.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

struct Markenfall {
    const char* name;
    int absatz;  // the paragraph whose start is marked
    bool erstZurMitte;
};

void wartePlatz(Schreibtisch& t) {
    QElapsedTimer u;
    u.start();
    while (u.elapsed() < 10000 && t.beschaeftigt()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void zeigeMarke(bool dunkel, const QString& bildname) {
    Farbwahl::gemeinsam().setzeThema(dunkel ? Gestaltung::Thema::daemmerung : Gestaltung::Thema::hell);
    QTemporaryDir ordner;
    Bibliothek bib(ordner.filePath(QStringLiteral("b.sqlite")), false);
    Projektentwurf e;
    e.titel = QStringLiteral("Marke");
    e.typ = QStringLiteral("Hausarbeit");
    e.zitierstil = QStringLiteral("apa");
    e.kiRegel = QStringLiteral("erlaubt");
    const Projekt p = bib.legeProjektAn(e);
    QStringList absaetze;
    for (int i = 0; i < 150; ++i)
        absaetze << QStringLiteral("Absatz %1 über Sturzprophylaxe im Pflegeheim und was die Studien sagen.").arg(i);
    const QString text = absaetze.join(QStringLiteral("\n\n"));
    const Textblatt b =
        bib.legeBlattAn(p.id, std::nullopt, std::nullopt, Lage::haupt, false, text, QDateTime::currentDateTime());
    Schreibtisch tisch(bib, Schreibtisch::Rueckrufe{});
    tisch.wechsle(p, std::nullopt);
    wartePlatz(tisch);
    Feldzugang* zugang = tisch.steuerung()->vorhandenes(b.id);
    ASSERT_NE(zugang, nullptr);
    auto* feld = qobject_cast<Schreibfeld*>(zugang->qobjekt());
    ASSERT_NE(feld, nullptr);

    Probeansicht probe;
    ASSERT_TRUE(probe.dokument);
    feld->haenge(probe.dokument);
    feld->setzeDunkel(Farbwahl::gemeinsam().dunkel());
    QObject::connect(feld, &Schreibfeld::auswaehlen, probe.text, [&probe](int von, int bis) {
        QMetaObject::invokeMethod(probe.text, "select", Q_ARG(int, von), Q_ARG(int, bis));
    });
    auto* rolle = probe.flaeche->property("rolle").value<QQuickItem*>();
    ASSERT_NE(rolle, nullptr);
    probe.ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe.ansicht));
    QTest::qWait(50);

    auto lageIm = [&](int stelle) {
        QRectF r;
        QMetaObject::invokeMethod(probe.text, "positionToRectangle", Q_RETURN_ARG(QRectF, r), Q_ARG(int, stelle));
        auto* inhalt = rolle->property("contentItem").value<QQuickItem*>();
        return probe.text->mapRectToItem(inhalt, r);
    };
    const Markenfall faelle[] = {
        {"weit unten, zur Mitte", 100, false},
        {"schon bequem sichtbar", 101, true},
        {"am Ende des Blatts", 149, false},
    };
    for (const Markenfall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int stelle = int(text.indexOf(QStringLiteral("Absatz %1 ").arg(f.absatz)));
        const double vorher = rolle->property("contentY").toDouble();
        const QString wort = QStringLiteral("Absatz %1").arg(f.absatz);
        tisch.setzeMarke(b.id, stelle, int(wort.size()), true);
        QTest::qWait(60);
        const double y = rolle->property("contentY").toDouble();
        const double hoehe = rolle->height();
        const double hoechstens = rolle->property("contentHeight").toDouble() - hoehe;
        EXPECT_EQ(probe.text->property("selectedText").toString().toStdString(), wort.toStdString());
        if (f.erstZurMitte) {
            // the paragraph after the last mark is comfortably in view
            EXPECT_DOUBLE_EQ(y, vorher);
        } else if (f.absatz == 149) {
            EXPECT_NEAR(y, hoechstens, 1.0);
        } else {
            EXPECT_NEAR(lageIm(stelle).center().y() - y, std::max(hoehe / 3, 72.0), 1.5);
        }
        if (f.absatz == 100) {
            QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
            probe.ansicht.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/") + bildname);
        }
    }
}

TEST(Schreibtischmarke, MitteAufEinemDrittelHellUndDunkel) {
    zeigeMarke(false, QStringLiteral("schreibtisch_marke_hell.png"));
    zeigeMarke(true, QStringLiteral("schreibtisch_marke_dunkel.png"));
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
}

}  // namespace
