// Loads a view of the module offscreen, as a window of its own or inside a
// window, with initial properties, and writes its picture into build/bilder.
// Any warning of the view fails the running test.
#pragma once

#include "Gestaltung/Farbwahl.hpp"
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Fenster {

inline QStringList& warnungen() {
    static QStringList liste;
    return liste;
}

inline void sammle(QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art != QtDebugMsg && art != QtInfoMsg) warnungen().append(text);
}

// Collects the warnings while it lives and fails the test on any.
struct Wache {
    QtMessageHandler vorher;
    Wache() : vorher(qInstallMessageHandler(sammle)) { warnungen().clear(); }
    ~Wache() {
        qInstallMessageHandler(vorher);
        EXPECT_TRUE(warnungen().isEmpty()) << warnungen().join(QLatin1Char('\n')).toStdString();
    }
};

// A window of the module, loaded from its file with initial properties.
struct Geladen {
    QQmlApplicationEngine engine;
    QQuickWindow* fenster = nullptr;
    bool beendet = false;

    Geladen(const QString& datei, const QVariantMap& eigenschaften, const QSize& groesse = {}) {
        Start::richteEngineEin(engine);
        QObject::connect(&engine, &QQmlEngine::quit, [this] { beendet = true; });
        engine.setInitialProperties(eigenschaften);
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/") + datei));
        zeige(datei, groesse);
    }
    // A window written in the test, with the module imported.
    Geladen(const QByteArray& qml, const QSize& groesse = {}) {
        Start::richteEngineEin(engine);
        QObject::connect(&engine, &QQmlEngine::quit, [this] { beendet = true; });
        engine.loadData("import QtQuick\nimport QtQuick.Controls\nimport Lesewerft\n" + qml,
                        QUrl(QStringLiteral("qrc:/test/Probe.qml")));
        zeige(QStringLiteral("Probe.qml"), groesse);
    }

    void zeige(const QString& datei, const QSize& groesse) {
        if (engine.rootObjects().isEmpty()) {
            ADD_FAILURE() << "not loaded: " << datei.toStdString();
            return;
        }
        fenster = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!fenster) {
            ADD_FAILURE() << "no window: " << datei.toStdString();
            return;
        }
        if (groesse.isValid()) fenster->resize(groesse);
        fenster->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster));
        QTest::qWait(200);
    }

    // The item of that name: among the window's objects, else in the item
    // tree (items made by a Repeater have no object parent).
    QQuickItem* teil(const QString& name) const {
        if (!fenster) return nullptr;
        if (auto* i = fenster->findChild<QQuickItem*>(name)) return i;
        std::function<QQuickItem*(QQuickItem*)> suche = [&](QQuickItem* i) -> QQuickItem* {
            if (i->objectName() == name) return i;
            for (QQuickItem* k : i->childItems())
                if (QQuickItem* t = suche(k)) return t;
            return nullptr;
        };
        QQuickItem* t = suche(fenster->contentItem());
        EXPECT_TRUE(t) << name.toStdString();
        return t;
    }
    QObject* objekt(const QString& name) const { return fenster ? fenster->findChild<QObject*>(name) : nullptr; }
    void taste(int taste, Qt::KeyboardModifiers mit = {}) {
        QTest::keyClick(fenster, Qt::Key(taste), mit);
        QTest::qWait(10);
    }
    // Types ASCII text into the focused item.
    void tippe(const QString& text) {
        for (const QChar c : text) QTest::keyClick(fenster, char(c.toLatin1()));
        QTest::qWait(10);
    }
    void klick(QQuickItem* item) {
        const QPointF mitte = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(fenster, Qt::LeftButton, {}, mitte.toPoint());
        QTest::qWait(10);
    }

    QImage bild(const QString& dateiname) const {
        if (!fenster) return {};
        const QImage b = fenster->grabWindow();
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        b.save(QStringLiteral(LESEWERFT_BILDER "/") + dateiname);
        return b;
    }
};

// Every item below `wurzel` (itself included) whose `text` property equals
// the text.
inline QList<QQuickItem*> mitText(QQuickItem* wurzel, const QString& text) {
    QList<QQuickItem*> treffer;
    if (!wurzel) return treffer;
    if (wurzel->property("text").toString() == text) treffer.append(wurzel);
    for (QQuickItem* kind : wurzel->childItems()) treffer.append(mitText(kind, text));
    return treffer;
}

// The buttons below `wurzel` labelled with the text.
inline int knoepfeMitText(QQuickItem* wurzel, const QString& text) {
    int n = 0;
    for (QQuickItem* i : mitText(wurzel, text))
        if (i->inherits("QQuickAbstractButton")) ++n;
    return n;
}

inline QQuickItem* einerMitText(QQuickItem* wurzel, const QString& text) {
    const auto treffer = mitText(wurzel, text);
    EXPECT_EQ(treffer.size(), 1) << text.toStdString();
    return treffer.isEmpty() ? nullptr : treffer.first();
}

inline QRectF rahmen(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Switches the windows to the dark appearance while it lives.
struct Dunkel {
    QPalette vorher = QGuiApplication::palette();
    Dunkel() {
        QPalette dunkel = vorher;
        dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        QGuiApplication::setPalette(dunkel);
        QCoreApplication::processEvents();
    }
    ~Dunkel() {
        QGuiApplication::setPalette(vorher);
        QCoreApplication::processEvents();
    }
};

}  // namespace Fenster
