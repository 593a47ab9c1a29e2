// Quiet mode: synthetic key, click and pointer events through the window's
// filter, as a table of event scripts; the window state's `tippt` and the
// opacity of the bar after each script.
#include "Fenster/Fensterstand.hpp"
#include "Fenster/Stillewache.hpp"

#include "Anwendung/Start.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Gestaltung/Farbwahl.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Stillfenster {
    QQuickView fenster;
    Fensterstand stand;
    QQuickItem* leiste = nullptr;
    QQuickItem* wurzel = nullptr;

    explicit Stillfenster(bool mitLeiste = true) {
        Start::richteEngineEin(*fenster.engine());
        const QByteArray qml = QByteArray(
            "import QtQuick\nimport QtQuick.Controls\nItem {\n width: 600; height: 400\n") +
            (mitLeiste ? " Rectangle { objectName: \"leiste\"; property bool leistenteil: true; width: 600; height: 52; color: \"grey\" }\n"
                       : "") +
            " TextArea { objectName: \"schreibfeld\"; property bool schreibfeld: true; y: 100; width: 300; height: 100; text: \"abc\" }\n"
            " TextField { objectName: \"anderes\"; y: 250; width: 200 }\n}\n";
        QQmlComponent k(fenster.engine());
        k.setData(qml, QUrl(QStringLiteral("qrc:/test/Stille.qml")));
        for (const auto& f : k.errors()) ADD_FAILURE() << f.toString().toStdString();
        wurzel = qobject_cast<QQuickItem*>(k.create());
        wurzel->setParent(&fenster);
        wurzel->setParentItem(fenster.contentItem());
        fenster.resize(600, 400);
        fenster.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fenster));
        for (QQuickItem* kind : wurzel->childItems())
            if (kind->objectName() == QLatin1String("leiste")) leiste = kind;
        stand.stillewache()->starte(&fenster);
        fokus("schreibfeld");
    }
    void fokus(const char* name) {
        for (QQuickItem* kind : wurzel->childItems())
            if (kind->objectName() == QLatin1String(name)) kind->forceActiveFocus();
    }
    // One step of a script: "t" a key, "s" a key with Strg, "m" a key with
    // Meta, "k" a left click, "r" a right click, "x,y" the pointer moved
    // there, "f:name" the focus moved.
    void schritt(const QString& s) {
        if (s.startsWith(QLatin1String("f:"))) {
            fokus(s.mid(2).toLatin1().constData());
        } else if (s == QLatin1String("t") || s == QLatin1String("s") || s == QLatin1String("m")) {
            const Qt::KeyboardModifiers mod = s == QLatin1String("s")   ? Qt::ControlModifier
                                              : s == QLatin1String("m") ? Qt::MetaModifier
                                                                        : Qt::NoModifier;
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_A, mod, QStringLiteral("a"));
            QCoreApplication::sendEvent(&fenster, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_A, mod, QStringLiteral("a"));
            QCoreApplication::sendEvent(&fenster, &los);
        } else if (s == QLatin1String("k") || s == QLatin1String("r")) {
            const Qt::MouseButton b = s == QLatin1String("k") ? Qt::LeftButton : Qt::RightButton;
            const QPointF ort(500, 350);
            QMouseEvent druck(QEvent::MouseButtonPress, ort, ort, fenster.mapToGlobal(ort), b, b, {});
            QCoreApplication::sendEvent(&fenster, &druck);
            QMouseEvent los(QEvent::MouseButtonRelease, ort, ort, fenster.mapToGlobal(ort), b, {}, {});
            QCoreApplication::sendEvent(&fenster, &los);
        } else {
            const QStringList xy = s.split(QLatin1Char(','));
            const QPointF ort(xy.value(0).toDouble(), xy.value(1).toDouble());
            QMouseEvent zug(QEvent::MouseMove, ort, ort, fenster.mapToGlobal(ort), Qt::NoButton, {}, {});
            QCoreApplication::sendEvent(&fenster, &zug);
        }
    }
    void spiele(const QString& skript) {
        for (const QString& s : skript.split(QLatin1Char(' '), Qt::SkipEmptyParts)) schritt(s);
    }
};

struct Ruhig {
    explicit Ruhig(bool an) { Farbwahl::gemeinsam().system().setzeRuhig(an); }
    ~Ruhig() { Farbwahl::gemeinsam().system().setzeRuhig(false); }
};

}  // namespace

TEST(Stillewache, Skripte) {
    struct Fall {
        const char* name;
        const char* skript;
        bool still;
    };
    const Fall faelle[] = {
        {"drei Tasten im Schreibfeld", "t t t", true},
        {"zwei Tasten, Klick, zwei Tasten", "t t k t t", false},
        {"Rechtsklick setzt nicht zurück", "t t r t", true},
        {"drei Tasten mit Strg", "s s s", false},
        {"drei Tasten mit Meta", "m m m", false},
        {"drei Tasten in einem anderen Feld", "f:anderes t t t", false},
        {"still, 4 Punkte weit bewegt", "100,300 t t t 104,300", true},
        {"still, 4 und 3 Punkte weit bewegt", "100,300 t t t 104,300 104,303", false},
        {"eine Taste zwischen zwei kleinen Bewegungen", "100,300 t t t 104,300 t 104,303", true},
        // 2 points up, but into the band at the top edge
        {"am oberen Rand", "100,54 t t t 100,51", false},
        {"knapp unter dem oberen Rand", "100,56 t t t 100,53", true},
        {"ein Klick weckt", "t t t k", false},
    };
    Ruhig ruhig(true);
    Vorgaben::entferne(QStringLiteral("leistenStill"));
    for (const Fall& f : faelle) {
        Stillfenster w;
        w.spiele(QString::fromLatin1(f.skript));
        EXPECT_EQ(w.stand.tippt(), f.still) << f.name;
        EXPECT_EQ(w.stand.stillewache()->stille().still, f.still) << f.name;
        EXPECT_DOUBLE_EQ(w.leiste->opacity(), f.still ? 0.0 : 1.0) << f.name;
    }
}

TEST(Stillewache, EinstellungAusUndVorleser) {
    Ruhig ruhig(true);
    {
        Vorgaben::setze(QStringLiteral("leistenStill"), false);
        Stillfenster w;
        w.spiele(QStringLiteral("t t t"));
        EXPECT_FALSE(w.stand.tippt());
        EXPECT_EQ(w.stand.stillewache()->stille().gezaehlt, 0);  // counting starts again
        EXPECT_DOUBLE_EQ(w.leiste->opacity(), 1.0);
        Vorgaben::entferne(QStringLiteral("leistenStill"));
    }
    {
        // A value that is not a truth value counts as on.
        Vorgaben::setze(QStringLiteral("leistenStill"), QStringLiteral("vielleicht"));
        Stillfenster w;
        w.spiele(QStringLiteral("t t t"));
        EXPECT_TRUE(w.stand.tippt());
        Vorgaben::entferne(QStringLiteral("leistenStill"));
    }
    {
        Stillfenster w;
        w.stand.stillewache()->setzeVorleserFrage([] { return true; });
        w.spiele(QStringLiteral("t t t t t t"));
        EXPECT_FALSE(w.stand.tippt());
    }
}

TEST(Stillewache, BlendetMitUndOhneBewegung) {
    {
        Ruhig ruhig(false);
        Stillfenster w;
        w.spiele(QStringLiteral("t t t"));
        EXPECT_TRUE(w.stand.tippt());
        EXPECT_EQ(w.stand.stillewache()->dauer(), 400);
        w.spiele(QStringLiteral("k"));
        EXPECT_EQ(w.stand.stillewache()->dauer(), 150);
    }
    {
        Ruhig ruhig(true);
        Stillfenster w;
        w.spiele(QStringLiteral("t t t"));
        EXPECT_EQ(w.stand.stillewache()->dauer(), 0);
        EXPECT_DOUBLE_EQ(w.leiste->opacity(), 0.0);
        w.stand.stillewache()->wecke();
        EXPECT_FALSE(w.stand.tippt());
        EXPECT_DOUBLE_EQ(w.leiste->opacity(), 1.0);
    }
}

TEST(Stillewache, OhneLeisteNurTippt) {
    Ruhig ruhig(true);
    Stillfenster w(false);
    EXPECT_TRUE(Stillewache::leistenteile(&w.fenster).isEmpty());
    w.spiele(QStringLiteral("t t t"));
    EXPECT_TRUE(w.stand.tippt());
}

TEST(Stillewache, WerkstattwechselUndHalten) {
    Ruhig ruhig(true);
    Stillfenster w;
    w.spiele(QStringLiteral("t t t"));
    ASSERT_TRUE(w.stand.tippt());
    w.stand.setzeWerkstatt(LesewerftKern::Werkstatt::abgabe);
    EXPECT_FALSE(w.stand.tippt());
    w.spiele(QStringLiteral("t t t"));
    w.stand.setzeNurBlatt(true);
    EXPECT_FALSE(w.stand.tippt());
    // Without listening, keys count no more.
    w.stand.stillewache()->halte();
    EXPECT_FALSE(w.stand.stillewache()->lauscht());
    w.spiele(QStringLiteral("t t t"));
    EXPECT_FALSE(w.stand.tippt());
}
