// The flow layout: where children go, how wide lines are, and its size.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Bedienteile/Fliesszeilen.hpp"

namespace {
QString kinder(std::initializer_list<std::pair<int, int>> groessen) {
    QString qml;
    for (auto [w, h] : groessen)
        qml += QStringLiteral("Rectangle { implicitWidth: %1; implicitHeight: %2 }\n").arg(w).arg(h);
    return qml;
}
}  // namespace

TEST(Fliesszeilen, BeispielMitDreiKindern) {
    Ansicht a(QStringLiteral("Item { Fliesszeilen { objectName: \"f\"; abstand: 8; width: 120\n%1 } }")
                  .arg(kinder({{50, 20}, {60, 20}, {40, 20}})));
    auto* f = qobject_cast<Fliesszeilen*>(a.teil("f"));
    ASSERT_NE(f, nullptr);
    const QList<QRectF> orte = f->orte(120);
    ASSERT_EQ(orte.size(), 3);
    EXPECT_EQ(orte[0], QRectF(0, 0, 50, 20));
    EXPECT_EQ(orte[1], QRectF(58, 0, 60, 20));
    EXPECT_EQ(orte[2], QRectF(0, 24, 40, 20));
    EXPECT_EQ(f->groesseFuer(120), QSizeF(118, 44));
    EXPECT_EQ(f->height(), 44);
    const QList<QQuickItem*> k = f->childItems();
    EXPECT_EQ(k[1]->position(), QPointF(58, 0));
    EXPECT_EQ(k[2]->position(), QPointF(0, 24));
}

TEST(Fliesszeilen, Grenzfaelle) {
    Ansicht leer(QStringLiteral("Item { Fliesszeilen { objectName: \"f\" } }"));
    EXPECT_EQ(qobject_cast<Fliesszeilen*>(leer.teil("f"))->groesseFuer(100), QSizeF(0, 0));

    Ansicht a(QStringLiteral("Item { Fliesszeilen { objectName: \"f\"; abstand: 8\n%1 } }")
                  .arg(kinder({{50, 20}, {200, 30}, {40, 10}})));
    auto* f = qobject_cast<Fliesszeilen*>(a.teil("f"));
    // Open width: one line, the sum with gaps, the tallest height.
    EXPECT_EQ(f->groesseFuer(-1), QSizeF(50 + 8 + 200 + 8 + 40, 30));
    EXPECT_EQ(f->implicitWidth(), 306);
    // A child wider than the line stands alone, narrowed; the next starts a new line.
    const QList<QRectF> schmal = f->orte(100);
    EXPECT_EQ(schmal[0], QRectF(0, 0, 50, 20));
    EXPECT_EQ(schmal[1], QRectF(0, 24, 100, 30));
    EXPECT_EQ(schmal[2], QRectF(0, 58, 40, 10));
    // Width 0: every child on a line of its own with a gap, all on one without.
    const QList<QRectF> null = f->orte(0);
    EXPECT_EQ(null[1], QRectF(0, 24, 0, 30));
    EXPECT_EQ(null[2], QRectF(0, 58, 0, 10));
    f->setzeAbstand(0);
    for (const QRectF& r : f->orte(0)) {
        EXPECT_EQ(r.x(), 0);
        EXPECT_EQ(r.y(), 0);
        EXPECT_EQ(r.width(), 0);
    }
}

TEST(Fliesszeilen, ObenBuendigUndFolgtDerBreite) {
    Ansicht a(QStringLiteral("Item { Fliesszeilen { objectName: \"f\"; abstand: 4; width: 300\n%1 } }")
                  .arg(kinder({{100, 10}, {100, 40}, {100, 20}})));
    auto* f = qobject_cast<Fliesszeilen*>(a.teil("f"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->childItems()[2]->y() > 0; }, 1000));
    EXPECT_EQ(f->childItems()[0]->y(), 0);
    EXPECT_EQ(f->childItems()[1]->y(), 0);
    EXPECT_EQ(f->childItems()[2]->position(), QPointF(0, 44));
    EXPECT_EQ(f->height(), 64);
    f->setWidth(400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->childItems()[2]->x() > 0; }, 1000));
    EXPECT_EQ(f->childItems()[2]->position(), QPointF(208, 0));
    EXPECT_EQ(f->height(), 40);
}
