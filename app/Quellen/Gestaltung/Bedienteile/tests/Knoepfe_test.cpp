// Buttons: sizes by level and control size, the disabled look, keyboard use,
// and the grounds of the three levels.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Farbwahl.hpp"

TEST(Knopf, HoeheSeitenUndRundungJeGroesse) {
    struct Fall { const char* stufe; const char* groesse; double hoehe, seite, rundung; };
    for (const Fall f : {Fall{"haupt", "mini", 30, 12, 8}, Fall{"neben", "small", 30, 12, 8},
                         Fall{"haupt", "regular", 36, 16, 9}, Fall{"neben", "large", 40, 24, 10},
                         Fall{"haupt", "extraLarge", 40, 24, 10}, Fall{"text", "large", 24, 0, 6},
                         Fall{"text", "small", 24, 0, 6}}) {
        Ansicht a(QStringLiteral("Item { Knopf { objectName: \"k\"; stufe: \"%1\"; groesse: \"%2\"; text: \"Sichern\" } }")
                      .arg(QLatin1String(f.stufe), QLatin1String(f.groesse)));
        QQuickItem* k = a.teil("k");
        SCOPED_TRACE(std::string(f.stufe) + " " + f.groesse);
        EXPECT_EQ(k->height(), f.hoehe);
        EXPECT_EQ(k->property("leftPadding").toDouble(), f.seite);
        EXPECT_EQ(k->property("rundung").toDouble(), f.rundung);
        EXPECT_NEAR(k->width(), k->property("inhaltsbreite").toDouble() + 2 * f.seite, 0.5);
    }
}

TEST(Knopf, AusgeschaltetBlassOhneSchattenUndOhneKlick) {
    Ansicht a(QStringLiteral(
        "Item { property int klicks: 0\n"
        " Knopf { objectName: \"k\"; x: 20; y: 20; text: \"Sichern\"; enabled: false; onClicked: parent.klicks++ } }"));
    EXPECT_DOUBLE_EQ(a.wert("k", "opacity").toDouble(), 0.4);
    QTest::mouseMove(&a.fenster, a.mitte("k"));
    a.klick("k");
    EXPECT_EQ(a.wurzel->property("klicks").toInt(), 0);
    EXPECT_FALSE(a.wert("k", "darueber").toBool());
}

TEST(Knopf, MitDerTastaturErreichbarUndAusloesbar) {
    Ansicht a(QStringLiteral(
        "Item { property int klicks: 0\n"
        " Knopf { objectName: \"k\"; x: 20; y: 20; text: \"Sichern\"; onClicked: parent.klicks++ } }"));
    a.taste(Qt::Key_Tab);
    EXPECT_TRUE(a.teil("k")->hasActiveFocus());
    EXPECT_TRUE(a.wert("k", "visualFocus").toBool());
    a.taste(Qt::Key_Space);
    a.taste(Qt::Key_Return);
    EXPECT_EQ(a.wurzel->property("klicks").toInt(), 2);
}

TEST(Knopf, GrundJeStufe) {
    Farbwahl& f = Farbwahl::gemeinsam();
    Ansicht a(QStringLiteral(
        "Rectangle { color: \"#ff00ff\"\n"
        " Knopf { objectName: \"h\"; x: 20; y: 20; stufe: \"haupt\"; text: \"Sichern und weiter\" }\n"
        " Knopf { objectName: \"n\"; x: 20; y: 80; stufe: \"neben\"; text: \"Abbrechen und zurück\" }\n"
        " Knopf { objectName: \"t\"; x: 20; y: 140; stufe: \"text\"; text: \"Mehr zeigen\" } }"));
    // Sample beside the label, inside the ground.
    const auto rand = [&](const char* n) {
        QQuickItem* k = a.teil(n);
        return k->mapToScene(QPointF(3, k->height() / 2)).toPoint();
    };
    EXPECT_EQ(a.farbe(rand("h")), f.akzent());
    EXPECT_EQ(a.farbe(rand("n") + QPoint(2, 0)), f.karte());
    EXPECT_EQ(a.farbe(rand("t") - QPoint(6, 0)), QColor(0xff, 0x00, 0xff));
}
