// The panel stack: a view per key, built once and kept while other keys are
// shown; a change of freshness drops the kept views but the one on screen.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"

#include <QPointer>

namespace {
const QString stapel = QStringLiteral(
    "Item { id: w\n"
    " property string zeige: \"a\"\n"
    " property var projekt: \"p1\"\n"
    " property bool allesNeu: false\n"
    " Component { id: teil; Rectangle { property string schluessel; property int zaehler: 0 } }\n"
    " Werkstattstapel { objectName: \"stapel\"; anchors.fill: parent; gezeigt: w.zeige; frisch: w.projekt\n"
    "  allesNeu: w.allesNeu\n"
    "  baue: (k, eltern) => teil.createObject(eltern, {schluessel: k}) } }");

QQuickItem* oben(Ansicht& a) { return qvariant_cast<QQuickItem*>(a.wert("stapel", "oben")); }
int gebaut(Ansicht& a) { return a.wert("stapel", "gebaut").toInt(); }
void setze(Ansicht& a, const char* name, const QVariant& wert) {
    a.wurzel->setProperty(name, wert);
    QTest::qWait(5);
}
}  // namespace

TEST(Werkstattstapel, BautJeSchluesselEinmalUndBehaeltDieAnsicht) {
    Ansicht a(stapel);
    QQuickItem* ersteA = oben(a);
    ASSERT_TRUE(ersteA);
    EXPECT_EQ(ersteA->property("schluessel").toString(), QStringLiteral("a"));
    EXPECT_EQ(ersteA->size(), QSizeF(600, 400));
    ersteA->setProperty("zaehler", 7);
    setze(a, "zeige", QStringLiteral("b"));
    EXPECT_EQ(oben(a)->property("schluessel").toString(), QStringLiteral("b"));
    EXPECT_FALSE(ersteA->isVisible());
    setze(a, "zeige", QStringLiteral("a"));
    // The same view comes back with its state.
    EXPECT_EQ(oben(a), ersteA);
    EXPECT_EQ(ersteA->property("zaehler").toInt(), 7);
    EXPECT_TRUE(ersteA->isVisible());
    EXPECT_EQ(gebaut(a), 2);
}

TEST(Werkstattstapel, NeuesProjektVerwirftAllesAusserDerGezeigten) {
    Ansicht a(stapel);
    QPointer<QQuickItem> ersteA = oben(a);
    setze(a, "zeige", QStringLiteral("b"));
    QQuickItem* ersteB = oben(a);
    setze(a, "projekt", QStringLiteral("p2"));
    EXPECT_EQ(oben(a), ersteB);
    // The kept view of a is gone; showing a builds it anew.
    EXPECT_TRUE(ersteA.isNull());
    setze(a, "zeige", QStringLiteral("a"));
    EXPECT_EQ(gebaut(a), 3);
    EXPECT_EQ(a.wert("stapel", "verworfen").toInt(), 1);
    // No project at all is a freshness of its own.
    setze(a, "projekt", QVariant());
    EXPECT_EQ(a.wert("stapel", "verworfen").toInt(), 2);
}

TEST(Werkstattstapel, ProjektUndSchluesselZugleich) {
    Ansicht a(stapel);
    setze(a, "zeige", QStringLiteral("b"));
    QPointer<QQuickItem> alteB = oben(a);
    setze(a, "zeige", QStringLiteral("a"));
    QQuickItem* alteA = oben(a);
    // Both change in one turn: only the view on screen (a) survives, b is
    // built anew for the new project.
    a.wurzel->setProperty("zeige", QStringLiteral("b"));
    a.wurzel->setProperty("projekt", QStringLiteral("p2"));
    QTest::qWait(5);
    EXPECT_TRUE(alteB.isNull());
    EXPECT_EQ(oben(a)->property("schluessel").toString(), QStringLiteral("b"));
    setze(a, "zeige", QStringLiteral("a"));
    EXPECT_EQ(oben(a), alteA);
}

TEST(Werkstattstapel, HauptflaecheWirdMitDemProjektGanzNeu) {
    Ansicht a(stapel);
    a.wurzel->setProperty("allesNeu", true);
    QPointer<QQuickItem> alteA = oben(a);
    setze(a, "projekt", QStringLiteral("p2"));
    EXPECT_TRUE(alteA.isNull());
    EXPECT_EQ(oben(a)->property("schluessel").toString(), QStringLiteral("a"));
    // The same project again builds nothing.
    const int vorher = gebaut(a);
    setze(a, "projekt", QStringLiteral("p2"));
    EXPECT_EQ(gebaut(a), vorher);
}

TEST(Werkstattstapel, ZeigtNochNachEinemLeerenAnfang) {
    // A window opened on an empty library has no project and so nothing to
    // show; the first project made afterwards must still get its view.
    Ansicht a(QString(stapel).replace(QStringLiteral("property string zeige: \"a\""),
                                      QStringLiteral("property string zeige: \"\"")));
    EXPECT_EQ(oben(a), nullptr);
    EXPECT_EQ(gebaut(a), 0);
    setze(a, "zeige", QStringLiteral("a"));
    ASSERT_TRUE(oben(a));
    EXPECT_EQ(oben(a)->property("schluessel").toString(), QStringLiteral("a"));
    setze(a, "projekt", QStringLiteral("p2"));
    setze(a, "zeige", QStringLiteral("b"));
    EXPECT_EQ(oben(a)->property("schluessel").toString(), QStringLiteral("b"));
}
