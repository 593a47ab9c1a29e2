// Swipes from synthetic wheel events, the panel grip and the re-entry guard.
#include "Dienste/Ansage.hpp"
#include "Anwendung/Start.hpp"
#include "Fenster/tests/Fensterumfeld_fixture.hpp"
#include "Fenster/Fensterwachen.hpp"
#include "Fenster/Wischen.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using P = Wischerkennung::Phase;

TEST(Wischerkennung, SchwelleUndVerhaeltnis) {
    struct Fall {
        double dx, dy;
        std::optional<Wischrichtung> erwartet;
    };
    const std::vector<Fall> faelle = {
        {80, 32, std::nullopt},  // 80 is not more than 2.5 × 32
        {80, 31, Wischrichtung::rechts},
        {-80, 0, Wischrichtung::links},
        {79, 0, std::nullopt},
    };
    for (const Fall& fall : faelle) {
        Wischerkennung e;
        e.nimm(P::beginn, 0, fall.dy, false);
        EXPECT_EQ(e.nimm(P::weiter, fall.dx, 0, false), fall.erwartet) << fall.dx << " " << fall.dy;
    }
    // One direction per gesture; a new gesture starts with its beginning.
    Wischerkennung e;
    e.nimm(P::beginn, 50, 0, false);
    EXPECT_EQ(e.nimm(P::weiter, 50, 0, false), std::optional(Wischrichtung::rechts));
    EXPECT_FALSE(e.nimm(P::weiter, 200, 0, false));
    EXPECT_FALSE(e.nimm(P::weiter, -400, 0, false));
    e.nimm(P::ende, 0, 0, false);
    EXPECT_FALSE(e.nimm(P::weiter, 100, 0, false));
    e.nimm(P::beginn, 0, 0, false);
    EXPECT_EQ(e.nimm(P::weiter, -90, 0, false), std::optional(Wischrichtung::links));
    // Starting sideways over a view that still scrolls gives the gesture away.
    e.nimm(P::beginn, 0, 5, false);
    EXPECT_FALSE(e.nimm(P::weiter, 10, 0, true));
    EXPECT_FALSE(e.nimm(P::weiter, 200, 0, false));
}

TEST(Wischen, UebergaengeAnsagenUndSperre) {
    Fenstereinstellungen weg;
    struct Fall {
        bool w, b;
        Wischrichtung r;
        bool nachW, nachB;
        const char* ansage;  // nullptr: nothing changes
    };
    const std::vector<Fall> faelle = {
        {false, false, Wischrichtung::rechts, false, true, "Beiblatt eingeblendet."},
        {false, true, Wischrichtung::rechts, true, true, "Wegweiser eingeblendet."},
        {true, false, Wischrichtung::rechts, true, true, "Beiblatt eingeblendet."},
        {true, true, Wischrichtung::rechts, true, true, nullptr},
        {false, false, Wischrichtung::links, false, false, nullptr},
        {false, true, Wischrichtung::links, false, false, "Beiblatt ausgeblendet."},
        {true, false, Wischrichtung::links, false, false, "Wegweiser ausgeblendet."},
        {true, true, Wischrichtung::links, false, true, "Wegweiser ausgeblendet."},
    };
    for (const Fall& fall : faelle) {
        Fensterstand stand;
        stand.setzeWegweiserOffen(fall.w);
        stand.setzeBeiblattOffen(fall.b);
        double jetzt = 100;
        Wischen wischen;
        wischen.setzeUhr([&] { return jetzt; });
        wischen.setzeStand(&stand);
        Ansage::gemeinsam().sage(QStringLiteral("-"));
        wischen.wische(fall.r);
        EXPECT_EQ(stand.wegweiserOffen(), fall.nachW);
        EXPECT_EQ(stand.beiblattOffen(), fall.nachB);
        EXPECT_EQ(Ansage::gemeinsam().letzte(), fall.ansage ? QString::fromUtf8(fall.ansage) : QStringLiteral("-"));
        // A change that did nothing leaves the lock untouched.
        if (!fall.ansage) {
            stand.setzeWegweiserOffen(false);
            stand.setzeBeiblattOffen(false);
            wischen.wische(Wischrichtung::rechts);
            EXPECT_TRUE(stand.beiblattOffen());
        }
    }
    Fensterstand stand;
    stand.setzeWegweiserOffen(false);
    stand.setzeBeiblattOffen(false);
    double jetzt = 10;
    Wischen wischen;
    wischen.setzeUhr([&] { return jetzt; });
    wischen.setzeStand(&stand);
    wischen.wische(Wischrichtung::rechts);
    jetzt = 10.5;
    wischen.wische(Wischrichtung::rechts);  // within 0.6 s: dropped
    EXPECT_FALSE(stand.wegweiserOffen());
    jetzt = 10.6;
    wischen.wische(Wischrichtung::rechts);
    EXPECT_TRUE(stand.wegweiserOffen());
    // Writing-only mode and the empty window swipe nothing.
    jetzt = 20;
    stand.setzeNurBlatt(true);
    wischen.wische(Wischrichtung::links);
    EXPECT_TRUE(stand.wegweiserOffen());
    stand.setzeNurBlatt(false);
    wischen.setzeAus(true);
    wischen.wische(Wischrichtung::links);
    EXPECT_TRUE(stand.wegweiserOffen());
}

namespace {
QWheelEvent rad(QPoint pixel, Qt::ScrollPhase phase, bool umgekehrt = false) {
    return QWheelEvent(QPointF(50, 50), QPointF(50, 50), pixel, pixel * 2, Qt::NoButton, Qt::NoModifier, phase,
                       umgekehrt);
}
}  // namespace

TEST(Wischen, RadereignisseMitPhasen) {
    Fenstereinstellungen weg;
    Fensterstand stand;
    stand.setzeWegweiserOffen(false);
    stand.setzeBeiblattOffen(false);
    QWindow fenster, anderes;
    Wischen wischen;
    double jetzt = 0;
    wischen.setzeUhr([&] { return jetzt; });
    wischen.setzeStand(&stand);
    wischen.setzeFenster(&fenster);

    auto sende = [](QWindow& w, QWheelEvent e) { QCoreApplication::sendEvent(&w, &e); };
    // Another window's gesture is not taken.
    sende(anderes, rad({0, 0}, Qt::ScrollBegin));
    sende(anderes, rad({-100, 0}, Qt::ScrollUpdate));
    EXPECT_FALSE(stand.beiblattOffen());
    // Fingers to the right (natural scrolling: inverted deltas) → rechts.
    sende(fenster, rad({0, 0}, Qt::ScrollBegin, true));
    sende(fenster, rad({50, 0}, Qt::ScrollUpdate, true));
    sende(fenster, rad({50, 0}, Qt::ScrollUpdate, true));
    EXPECT_TRUE(stand.beiblattOffen());
    sende(fenster, rad({0, 0}, Qt::ScrollEnd, true));
    // Momentum after the fingers are lifted never counts.
    jetzt = 5;
    sende(fenster, rad({0, 0}, Qt::ScrollBegin, true));
    sende(fenster, rad({0, 0}, Qt::ScrollEnd, true));
    sende(fenster, rad({300, 0}, Qt::ScrollMomentum, true));
    EXPECT_FALSE(stand.wegweiserOffen());
}

TEST(Wischen, OhnePhasenEndetEineLueckeDieGeste) {
    Fenstereinstellungen weg;
    Fensterstand stand;
    stand.setzeWegweiserOffen(true);
    stand.setzeBeiblattOffen(true);
    QWindow fenster;
    Wischen wischen;
    double jetzt = 0;
    wischen.setzeUhr([&] { return jetzt; });
    wischen.setzeStand(&stand);
    wischen.setzeFenster(&fenster);
    auto sende = [&](QWheelEvent e) { QCoreApplication::sendEvent(&fenster, &e); };

    for (int i = 0; i < 5; ++i) sende(rad({20, 0}, Qt::NoScrollPhase));  // dx −100: links
    EXPECT_FALSE(stand.wegweiserOffen());
    EXPECT_TRUE(stand.beiblattOffen());
    jetzt = 5;
    sende(rad({20, 0}, Qt::NoScrollPhase));  // the same gesture goes on: nothing
    EXPECT_TRUE(stand.beiblattOffen());
    // A mouse wheel (no pixel deltas) is no swipe.
    QTest::qWait(Wischen::ruheLuecke + 100);
    for (int i = 0; i < 5; ++i) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&fenster, &e);
    }
    EXPECT_TRUE(stand.beiblattOffen());
    // After the quiet gap a new gesture begins.
    for (int i = 0; i < 5; ++i) sende(rad({20, 0}, Qt::NoScrollPhase));
    EXPECT_FALSE(stand.beiblattOffen());
}

TEST(Wischen, TabelleDieNochRolltBehaeltDieGeste) {
    QQmlEngine engine;
    QQmlComponent bauplan(&engine);
    bauplan.setData("import QtQuick\nFlickable { width: 200; height: 100; contentWidth: 600; contentHeight: 100 }",
                    QUrl());
    QQuickWindow fenster;
    fenster.resize(200, 100);
    std::unique_ptr<QObject> objekt(bauplan.create());
    auto* flaeche = qobject_cast<QQuickItem*>(objekt.get());
    ASSERT_TRUE(flaeche) << bauplan.errorString().toStdString();
    flaeche->setParentItem(fenster.contentItem());
    EXPECT_TRUE(Wischen::rolltWaagrecht(&fenster, {50, 50}, -10));  // room to the right
    EXPECT_FALSE(Wischen::rolltWaagrecht(&fenster, {50, 50}, 10));  // at the left edge
    flaeche->setProperty("contentX", 400);
    EXPECT_FALSE(Wischen::rolltWaagrecht(&fenster, {50, 50}, -10));
    EXPECT_TRUE(Wischen::rolltWaagrecht(&fenster, {50, 50}, 10));
    EXPECT_FALSE(Wischen::rolltWaagrecht(&fenster, {150, 150}, 10));  // outside: nothing scrolls

    Fensterstand stand;
    stand.setzeWegweiserOffen(false);
    stand.setzeBeiblattOffen(false);
    Wischen wischen;
    wischen.setzeStand(&stand);
    wischen.setzeFenster(&fenster);
    auto sende = [&](QWheelEvent e) { QCoreApplication::sendEvent(&fenster, &e); };
    sende(rad({0, 0}, Qt::ScrollBegin));
    for (int i = 0; i < 5; ++i) sende(rad({30, 0}, Qt::ScrollUpdate));  // the table scrolls left
    EXPECT_FALSE(stand.beiblattOffen());
    EXPECT_FALSE(stand.wegweiserOffen());
}

TEST(Leistengriff, ZiehenVomAnfangAus) {
    Fenstereinstellungen weg;
    Fensterstand stand;
    stand.setzeFensterbreite(1600);
    Leistengriff links, rechts;
    links.setzeStand(&stand);
    rechts.setzeStand(&stand);
    rechts.setzeWegweiser(false);
    stand.zieheWegweiser(350.0);
    stand.zieheBeiblatt(350.0);
    links.ziehe(20);
    links.ziehe(50);
    EXPECT_EQ(stand.wegweiserbreite(), 400);
    links.ende();
    rechts.ziehe(50);
    EXPECT_EQ(stand.beiblattbreite(), 300);
    // Past the minimum the panel stays; dragging back widens it only once the
    // pointer passes the point where the minimum was reached.
    rechts.ziehe(120);
    EXPECT_EQ(stand.beiblattbreite(), 300);
    rechts.ziehe(60);
    EXPECT_EQ(stand.beiblattbreite(), 300);
    rechts.ziehe(30);
    EXPECT_EQ(stand.beiblattbreite(), 320);
}

TEST(Wiedereinstiegswache, MerktBeiJederAenderungEinmal) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    Wiedereinstiegswache wache;
    wache.setzeStand(&stand);
    QCoreApplication::processEvents();
    EXPECT_EQ(umfeld.gemerkt, 0);  // being shown stores nothing

    stand.setzeWerkstatt(LesewerftKern::Werkstatt::text);
    stand.setzeBeiblattOffen(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(umfeld.gemerkt, 1);
    stand.setzeGelesen(QStringLiteral("q1"));  // the source alone: nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(umfeld.gemerkt, 1);
    umfeld.blatt = QStringLiteral("b1");
    stand.umfeldGeaendert();
    QCoreApplication::processEvents();
    EXPECT_EQ(umfeld.gemerkt, 2);
    stand.setzeSortierung(LesewerftKern::Sortierung::titel);
    QCoreApplication::processEvents();
    EXPECT_EQ(umfeld.gemerkt, 3);
    EXPECT_EQ(umfeld.genauGemerkt, 0);
}

TEST(Fensterstand, AusQmlBedienbar) {
    Fenstereinstellungen weg;
    QQmlEngine engine;
    Start::richteEngineEin(engine);
    QQmlComponent bauplan(&engine);
    bauplan.setData("import QtQml\nimport Lesewerft\n"
                    "Fensterstand {\n"
                    "  id: wurzel\n"
                    "  werkstatt: 'text'\n"
                    "  property Wischen wischen: Wischen { aus: true }\n"
                    "  property Leistengriff griff: Leistengriff { wegweiser: false }\n"
                    "  property Wiedereinstiegswache wache: Wiedereinstiegswache {}\n"
                    "  Component.onCompleted: { zeigeBlatt('kennungen', '10.1000/x'); wischen.stand = wurzel }\n"
                    "}",
                    QUrl());
    std::unique_ptr<QObject> objekt(bauplan.create());
    ASSERT_TRUE(objekt) << bauplan.errorString().toStdString();
    auto* stand = qobject_cast<Fensterstand*>(objekt.get());
    ASSERT_TRUE(stand);
    EXPECT_EQ(stand->werkstatt(), LesewerftKern::Werkstatt::text);
    EXPECT_EQ(stand->blattFall(), QStringLiteral("kennungen"));
    EXPECT_EQ(stand->blattText().toString(), QStringLiteral("10.1000/x"));
    EXPECT_EQ(qvariant_cast<Wischen*>(objekt->property("wischen"))->stand(), stand);
    EXPECT_EQ(objekt->property("literaturansicht").toString(), QStringLiteral("liste"));
    objekt->setProperty("literaturansicht", QStringLiteral("Bild"));  // unknown names change nothing
    EXPECT_EQ(stand->literaturansicht(), Literaturansicht::liste);
}

TEST(Schreibflaechenmelder, NurMitBlattImSchreiben) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    QObject steuerung;
    umfeld.steuerung = &steuerung;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    umfeld.blattliste = {QStringLiteral("b1")};
    umfeld.blatt = QStringLiteral("b1");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    Schreibflaechenmelder melder;
    melder.setzeStand(&stand);
    EXPECT_EQ(melder.schreibsteuerung(), nullptr);  // literature shown
    stand.setzeWerkstatt(LesewerftKern::Werkstatt::text);
    EXPECT_EQ(melder.schreibsteuerung(), &steuerung);
    struct Fall {
        const char* was;
        std::function<void()> aendere;
    };
    const std::vector<Fall> faelle = {
        {"Verzeichnis statt Blatt", [&] { umfeld.verzeichnis = true; }},
        {"kein Blatt im Tisch", [&] { umfeld.blattliste.clear(); }},
        {"kein Projekt", [&] { umfeld.gewaehlt.reset(); }},
    };
    for (const Fall& fall : faelle) {
        fall.aendere();
        stand.umfeldGeaendert();
        EXPECT_EQ(melder.schreibsteuerung(), nullptr) << fall.was;
        umfeld.verzeichnis = false;
        umfeld.blattliste = {QStringLiteral("b1")};
        umfeld.gewaehlt = QStringLiteral("p1");
        stand.umfeldGeaendert();
        EXPECT_EQ(melder.schreibsteuerung(), &steuerung) << fall.was;
    }
}
