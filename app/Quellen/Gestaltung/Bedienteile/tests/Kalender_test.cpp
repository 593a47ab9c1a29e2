// Month calendar and date field: the German grid, the keys, picking, paging,
// clearing, the anchor rectangle and the date text.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"

#include <QDateTime>

namespace {
QDate alsDatum(const QVariant& v) { return v.toDateTime().date(); }
QDate ersteZelle(QQuickItem* blatt) { return alsDatum(blatt->property("tage").toList().value(0)); }
}  // namespace

TEST(Monatsblatt, DeutscheWochentageUndRaster) {
    Ansicht a(QStringLiteral(
        "Monatsblatt { objectName: \"b\"; tag: new Date(2024, 4, 3); monat: new Date(2024, 4, 1) }"));
    QQuickItem* b = a.teil("b");
    EXPECT_EQ(b->property("wochentage").toStringList(),
              (QStringList{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
    EXPECT_EQ(b->property("tage").toList().size(), 42);
    // May 2024 begins on a Wednesday: the grid starts on Monday 29 April.
    EXPECT_EQ(ersteZelle(b), QDate(2024, 4, 29));
    EXPECT_EQ(b->implicitWidth(), 252);

    struct Fall { QDate monat; QDate erste; };
    for (const Fall f : {Fall{QDate(2024, 1, 1), QDate(2024, 1, 1)},     // a Monday
                         Fall{QDate(2023, 10, 1), QDate(2023, 9, 25)},   // a Sunday
                         Fall{QDate(2027, 2, 1), QDate(2027, 2, 1)}}) {  // 28 days from a Monday
        b->setProperty("monat", QDateTime(f.monat, QTime(0, 0)));
        EXPECT_EQ(ersteZelle(b), f.erste) << f.monat.toString().toStdString();
    }
    // February 2027 fills four rows; the last two show 1 to 14 March.
    const QVariantList tage = b->property("tage").toList();
    EXPECT_EQ(alsDatum(tage[28]), QDate(2027, 3, 1));
    EXPECT_EQ(alsDatum(tage[41]), QDate(2027, 3, 14));
}

TEST(Monatsblatt, PfeiltastenUndReturn) {
    Ansicht a(QStringLiteral(
        "Monatsblatt { objectName: \"b\"; property var gewaehlt\n"
        " tag: new Date(2024, 4, 31); monat: new Date(2024, 4, 1); onWaehle: (d) => gewaehlt = d }"));
    QQuickItem* b = a.teil("b");
    EXPECT_TRUE(b->hasActiveFocus());
    a.taste(Qt::Key_Right);
    EXPECT_EQ(alsDatum(b->property("tag")), QDate(2024, 6, 1));
    EXPECT_EQ(alsDatum(b->property("monat")), QDate(2024, 6, 1));
    b->setProperty("tag", QDateTime(QDate(2024, 6, 3), QTime(0, 0)));
    a.taste(Qt::Key_Up);
    EXPECT_EQ(alsDatum(b->property("tag")), QDate(2024, 5, 27));
    EXPECT_EQ(alsDatum(b->property("monat")), QDate(2024, 5, 1));
    a.taste(Qt::Key_Down);
    a.taste(Qt::Key_Left);
    EXPECT_EQ(alsDatum(b->property("tag")), QDate(2024, 6, 2));
    a.taste(Qt::Key_Return);
    EXPECT_EQ(alsDatum(b->property("gewaehlt")), QDate(2024, 6, 2));
}

TEST(Monatsblatt, BlaetternBewegtDieMarkierungNicht) {
    Ansicht a(QStringLiteral(
        "Monatsblatt { objectName: \"b\"; tag: new Date(2024, 4, 3); monat: new Date(2024, 4, 1) }"));
    QQuickItem* b = a.teil("b");
    QMetaObject::invokeMethod(b, "blaettere", Q_ARG(QVariant, 1));
    EXPECT_EQ(alsDatum(b->property("monat")), QDate(2024, 6, 1));
    EXPECT_EQ(alsDatum(b->property("tag")), QDate(2024, 5, 3));
    a.taste(Qt::Key_Right);
    EXPECT_EQ(alsDatum(b->property("monat")), QDate(2024, 5, 1));
}

TEST(Monatsblatt, KlickAufTagDesNachbarmonats) {
    Ansicht a(QStringLiteral(
        "Monatsblatt { objectName: \"b\"; property var gewaehlt\n"
        " tag: new Date(2024, 4, 3); monat: new Date(2024, 4, 1); onWaehle: (d) => gewaehlt = d }"));
    QQuickItem* b = a.teil("b");
    // First cell of the grid (29 April): below the header and the weekday row.
    const double kopf = b->implicitHeight() - 216;
    a.klick(b->mapToScene(QPointF(18, kopf + 24 + 16)).toPoint());
    EXPECT_EQ(alsDatum(b->property("gewaehlt")), QDate(2024, 4, 29));
}

TEST(Datumsfeld, TextAnkerUndUebernehmen) {
    Ansicht a(QStringLiteral(
        "Column { width: 400\n"
        " Datumsfeld { objectName: \"leer\"; titel: \"Termin\"; ohne: \"Kein Termin\"; width: 200\n"
        "   vorschlag: new Date(2024, 4, 3, 15, 30) }\n"
        " Datumsfeld { objectName: \"vorne\"; titel: \"Datum\"; kante: \"vorne\"; width: 200 } }"));
    QQuickItem* leer = a.teil("leer");
    EXPECT_EQ(leer->property("hatDatum").toBool(), false);
    EXPECT_GE(leer->height(), 42);
    const double h = leer->height();
    a.teil("vorne")->setHeight(42);
    EXPECT_EQ(a.wert("vorne", "anker").toRectF(), QRectF(-136, 0, 336, 42));
    EXPECT_EQ(a.wert("leer", "anker").toRectF(), QRectF(0, 0, 200, h));
    a.klick("leer");
    QTest::qWait(50);
    EXPECT_TRUE(leer->property("offen").toBool());
    a.taste(Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_FALSE(leer->property("offen").toBool());
    const QDateTime gesetzt = leer->property("datum").toDateTime();
    EXPECT_EQ(gesetzt, QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
    QVariant wort;
    QMetaObject::invokeMethod(leer, "wort", Q_RETURN_ARG(QVariant, wort), Q_ARG(QVariant, gesetzt));
    EXPECT_EQ(wort.toString(), QStringLiteral("3. Mai 2024"));
}

TEST(Datumsfeld, EscapeLaesstDatumUndLoeschenLeert) {
    Ansicht a(QStringLiteral(
        "Column { Datumsfeld { objectName: \"f\"; titel: \"Datum\"; width: 200\n"
        "   datum: new Date(2024, 4, 3, 9, 0) } }"));
    QQuickItem* f = a.teil("f");
    a.klick("f");
    QTest::qWait(50);
    a.taste(Qt::Key_Right);
    a.taste(Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(f->property("offen").toBool());
    EXPECT_EQ(f->property("datum").toDateTime(), QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    QMetaObject::invokeMethod(f, "setze", Q_ARG(QVariant, QVariant()));
    EXPECT_FALSE(f->property("hatDatum").toBool());
}
