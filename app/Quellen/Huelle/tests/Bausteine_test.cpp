// The bar's building blocks: the tab bar, the symbol button, the panel
// handle.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Farbwahl.hpp"

namespace {
QQuickItem* reiter(Ansicht& a, const char* name) {
    QQuickItem* t = finde(a.wurzel, QString::fromLatin1(name));
    EXPECT_TRUE(t) << name;
    return t;
}
QPoint mitte(QQuickItem* t) { return t->mapToScene(QPointF(t->width() / 2, t->height() / 2)).toPoint(); }

const QString drei = QStringLiteral(
    "Item { property var gewaehlt: []\n"
    " Reiterleiste { objectName: \"leiste\"; x: 10; y: 10; hoehe: 28; wahl: \"a\"\n"
    "  reiter: [{wert: \"a\", titel: \"Übersicht\"}, {wert: \"b\", titel: \"Literatur\"}, {wert: \"c\", titel: \"Schreiben\"}]\n"
    "  aus: ({c: \"Dafür fehlt ein Projekt.\"})\n"
    "  onGewaehlt: (w) => { parent.gewaehlt = parent.gewaehlt.concat([w]); wahl = w } } }");
}

TEST(Reiterleiste, SpurUndKartenhoehe) {
    Ansicht a(drei);
    QQuickItem* leiste = a.teil("leiste");
    EXPECT_EQ(leiste->height(), 32);
    EXPECT_EQ(reiter(a, "reiter-a")->height(), 28);
}

TEST(Reiterleiste, WahlAendertKeineBreiteUndGesperrtesBleibtStumm) {
    Ansicht a(drei);
    const double breiteA = reiter(a, "reiter-a")->width(), breiteB = reiter(a, "reiter-b")->width();
    a.klick(mitte(reiter(a, "reiter-b")));
    EXPECT_EQ(a.wurzel->property("gewaehlt").toStringList(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(reiter(a, "reiter-a")->width(), breiteA);
    EXPECT_EQ(reiter(a, "reiter-b")->width(), breiteB);
    // A disabled tab is faded, takes no choice and names its reason.
    a.klick(mitte(reiter(a, "reiter-c")));
    EXPECT_EQ(a.wurzel->property("gewaehlt").toStringList(), QStringList{QStringLiteral("b")});
    EXPECT_DOUBLE_EQ(reiter(a, "reiter-c")->property("opacity").toDouble(), 0.4);
    EXPECT_EQ(reiter(a, "reiter-c")->property("tipp").toString(), QStringLiteral("Dafür fehlt ein Projekt."));
}

TEST(Reiterleiste, KompakteAbstaende) {
    Ansicht a(QStringLiteral(
        "Item { Reiterleiste { objectName: \"leiste\"; wahl: \"a\"\n"
        "  reiter: [{wert: \"a\", titel: \"Eins\"}, {wert: \"b\", titel: \"Zwei\"}]\n"
        "  zeichen: ({a: {name: \"book\", farbe: \"red\"}}) } }"));
    EXPECT_EQ(reiter(a, "reiter-a")->property("leftPadding").toDouble(), 8);
    EXPECT_EQ(reiter(a, "reiter-a")->property("rightPadding").toDouble(), 12);
    EXPECT_EQ(reiter(a, "reiter-b")->property("leftPadding").toDouble(), 12);
}

TEST(Leistenzeichen, TooltipUndZugaenglichkeit) {
    Ansicht a(QStringLiteral(
        "Item {\n"
        " Leistenzeichen { objectName: \"schlicht\"; zeichen: \"magnifyingglass\"; titel: \"Suchen\" }\n"
        " Leistenzeichen { objectName: \"taste\"; y: 40; zeichen: \"sidebar.leading\"; titel: \"Wegweiser ein- oder ausblenden\"; taste: \"Ctrl+Alt+S\"; gedrueckt: false }\n"
        " Leistenzeichen { objectName: \"hilfe\"; y: 80; zeichen: \"sidebar.trailing\"; titel: \"Beiblatt\"; taste: \"Ctrl+Alt+0\"; hilfe: \"Eigene Hilfe\"; gedrueckt: true } }"));
    EXPECT_EQ(a.wert("schlicht", "tooltip").toString(), QStringLiteral("Suchen"));
    EXPECT_EQ(a.wert("taste", "tooltip").toString(), QStringLiteral("Wegweiser ein- oder ausblenden Strg+Alt+S"));
    EXPECT_EQ(a.wert("hilfe", "tooltip").toString(), QStringLiteral("Eigene Hilfe"));
    EXPECT_EQ(a.teil("schlicht")->width(), 32);
    EXPECT_EQ(a.teil("schlicht")->height(), 32);
    EXPECT_FALSE(a.wert("taste", "an").toBool());
    EXPECT_TRUE(a.wert("hilfe", "an").toBool());
    // The on state sits on the toned hollow.
    QQuickItem* an = a.teil("hilfe");
    const QPoint ecke = an->mapToScene(QPointF(3, an->height() / 2)).toPoint();
    EXPECT_EQ(a.farbe(ecke), Farbwahl::gemeinsam().toenung());
}

TEST(Leistenzeichen, TasteLoestAus) {
    Ansicht a(QStringLiteral(
        "Item { property int klicks: 0\n"
        " Leistenzeichen { zeichen: \"sidebar.trailing\"; titel: \"Beiblatt\"; taste: \"Ctrl+Alt+0\"; onClicked: parent.klicks++ } }"));
    QTest::keyClick(&a.fenster, Qt::Key_0, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(a.wurzel->property("klicks").toInt(), 1);
}

TEST(Griffrand, RegelUndGreifstreifen) {
    Ansicht a(QStringLiteral(
        "Item {\n"
        " Griffrand { objectName: \"weg\"; x: 300; height: 200; wegweiser: true }\n"
        " Griffrand { objectName: \"bei\"; x: 500; height: 200; wegweiser: false } }"));
    QQuickItem* weg = a.teil("weg");
    QQuickItem* bei = a.teil("bei");
    EXPECT_EQ(weg->width(), 1);
    // The strip reaches 7 points into the panel it resizes.
    auto streifen = [](QQuickItem* g) { return g->findChild<QQuickItem*>(QStringLiteral("griffstreifen")); };
    EXPECT_EQ(streifen(weg)->mapToScene(QPointF(0, 0)).x(), 300 - 7);
    EXPECT_EQ(streifen(bei)->mapToScene(QPointF(0, 0)).x(), 500);
    EXPECT_EQ(streifen(bei)->width(), 8);
    EXPECT_EQ(a.farbe(QPoint(300, 100)), Farbwahl::gemeinsam().linie());
}
