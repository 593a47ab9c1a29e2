// A small offscreen view over a piece of QML for the control tests.
#pragma once

#include "Anwendung/Start.hpp"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The item of that object name under the root, searched through the item
// tree: delegates of a Repeater have no object parent.
inline QQuickItem* finde(QQuickItem* wurzel, const QString& name) {
    if (!wurzel) return nullptr;
    if (wurzel->objectName() == name) return wurzel;
    for (QQuickItem* kind : wurzel->childItems())
        if (QQuickItem* t = finde(kind, name)) return t;
    return nullptr;
}

struct Ansicht {
    QQuickView fenster;

    explicit Ansicht(const QString& qml, int breite = 600, int hoehe = 400) {
        Start::richteEngineEin(*fenster.engine());
        const QByteArray text = "import QtQuick\nimport QtQuick.Controls\nimport Lesewerft\n" + qml.toUtf8();
        fenster.setResizeMode(QQuickView::SizeRootObjectToView);
        fenster.resize(breite, hoehe);
        auto* komponente = new QQmlComponent(fenster.engine(), &fenster);
        komponente->setData(text, QUrl(QStringLiteral("qrc:/test/Probe.qml")));
        for (const auto& f : komponente->errors()) ADD_FAILURE() << f.toString().toStdString();
        QObject* objekt = komponente->create();
        wurzel = qobject_cast<QQuickItem*>(objekt);
        if (!wurzel) {
            ADD_FAILURE() << "no root item";
            return;
        }
        wurzel->setParentItem(fenster.contentItem());
        wurzel->setSize(QSizeF(breite, hoehe));
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        QTest::qWait(20);
    }
    ~Ansicht() { delete wurzel; }

    QQuickItem* wurzel = nullptr;

    QQuickItem* teil(const char* name) const {
        auto* t = wurzel->findChild<QQuickItem*>(QString::fromLatin1(name));
        if (!t && wurzel->objectName() == QLatin1String(name)) t = wurzel;
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    QVariant wert(const char* name, const char* eigenschaft) const { return teil(name)->property(eigenschaft); }
    QPoint mitte(const char* name) const {
        QQuickItem* t = teil(name);
        return t->mapToScene(QPointF(t->width() / 2, t->height() / 2)).toPoint();
    }
    void klick(const char* name) { QTest::mouseClick(&fenster, Qt::LeftButton, {}, mitte(name)); }
    void klick(QPoint ort) { QTest::mouseClick(&fenster, Qt::LeftButton, {}, ort); }
    void taste(Qt::Key k) {
        QTest::keyClick(&fenster, k);
        QTest::qWait(5);
    }
    QColor farbe(QPoint ort) { return fenster.grabWindow().pixelColor(ort); }
};
