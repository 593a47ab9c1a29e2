// Keyword pill, text and add menus, navigator footer and new-item button.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Farben.hpp"
#include "Gestaltung/Farbwahl.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>

TEST(Schlagwortpille, NurEntfernbareNehmenFokusUndEntfernen) {
    Ansicht a(QStringLiteral(
        "Row { property int entfernt: 0; spacing: 12\n"
        " Schlagwortpille { objectName: \"fest\"; name: \"Pflege\"; farbe: 1 }\n"
        " Schlagwortpille { objectName: \"weg\"; name: \"Dekubitus\"; farbe: 3; entfernbar: true\n"
        "   onEntferne: parent.entfernt++ }\n"
        " Schlagwortpille { objectName: \"punkt\"; name: \"\"; punkt: \"red\" } }"));
    EXPECT_EQ(a.teil("weg")->height(), 18);
    a.taste(Qt::Key_Tab);
    EXPECT_FALSE(a.teil("fest")->hasActiveFocus());
    EXPECT_TRUE(a.teil("weg")->hasActiveFocus());
    EXPECT_TRUE(a.wert("weg", "gewaehlt").toBool());
    a.taste(Qt::Key_Delete);
    a.taste(Qt::Key_Backspace);
    EXPECT_EQ(a.wurzel->property("entfernt").toInt(), 2);
    a.klick("fest");
    EXPECT_FALSE(a.teil("fest")->hasActiveFocus());
}

TEST(Schlagwortpille, NameFuerAssistenz) {
    Ansicht a(QStringLiteral(
        "Row { readonly property var namen: [pa.Accessible.name, pb.Accessible.name, pc.Accessible.name]\n"
        " Schlagwortpille { id: pa; name: \"Pflege\"; farbe: 1 }\n"
        " Schlagwortpille { id: pb; name: \"\"; farbe: 5 }\n"
        " Schlagwortpille { id: pc; name: \"Schmerz\"; punkt: \"red\" } }"));
    EXPECT_EQ(a.wurzel->property("namen").toStringList(),
              (QStringList{"Schlagwort Pflege, Moos", "Schlagwort , Petrol", "Schlagwort Schmerz"}));
}

TEST(Hinzufuegemenue, LeerBlassUndGeschlossen) {
    Ansicht a(QStringLiteral(
        "Column { property var genommen\n"
        " Hinzufuegemenue { objectName: \"leer\"; titel: \"Testartikel\"; werte: []; leer: \"Keine Treffer\" }\n"
        " Hinzufuegemenue { objectName: \"voll\"; titel: \"Testartikel\"; werte: [{wert: 7, titel: \"Sieben\"}]\n"
        "   onNimm: (w) => parent.genommen = w } }"));
    EXPECT_DOUBLE_EQ(a.wert("leer", "opacity").toDouble(), 0.4);
    a.klick("leer");
    QTest::qWait(30);
    EXPECT_FALSE(a.teil("leer")->findChild<QObject*>(QStringLiteral("menue"))->property("opened").toBool());
    EXPECT_DOUBLE_EQ(a.wert("voll", "opacity").toDouble(), 1);
    a.klick("voll");
    QTest::qWait(50);
    a.taste(Qt::Key_Down);
    a.taste(Qt::Key_Return);
    QTest::qWait(30);
    EXPECT_EQ(a.wurzel->property("genommen").toInt(), 7);
}

TEST(Wegfuss, HoeheUndNeuknopf) {
    Ansicht a(QStringLiteral(
        "Column { width: 500; property int neu: 0\n"
        " Wegfuss { objectName: \"fuss\"; width: 500\n"
        "  Neuknopf { objectName: \"an\"; titel: \"Neues Blatt\"; kuerzel: \"Strg+N\"; onTun: parent.parent.parent.neu++ }\n"
        "  Neuknopf { objectName: \"aus\"; titel: \"Neu\"; enabled: false; onTun: parent.parent.parent.neu += 10 } } }"));
    EXPECT_EQ(a.teil("fuss")->height(), 48);
    QQuickItem* an = a.teil("an");
    EXPECT_EQ(an->height(), 32);
    EXPECT_EQ(an->mapToItem(a.teil("fuss"), QPointF(0, 0)).x(), 16);
    a.klick("an");
    a.klick("aus");
    EXPECT_EQ(a.wurzel->property("neu").toInt(), 1);
    EXPECT_DOUBLE_EQ(a.wert("aus", "opacity").toDouble(), 0.45);
}

namespace {
// Every object of the scene with this name, found through object children
// and visual children alike (menu items live in the window's overlay).
QList<QQuickItem*> benannte(QQuickWindow& fenster, const QString& name) {
    QList<QQuickItem*> gefunden;
    QList<QObject*> offen{fenster.contentItem()};
    QSet<QObject*> gesehen;
    while (!offen.isEmpty()) {
        QObject* o = offen.takeFirst();
        if (gesehen.contains(o)) continue;
        gesehen.insert(o);
        if (auto* i = qobject_cast<QQuickItem*>(o)) {
            if (i->objectName() == name) gefunden.append(i);
            for (QQuickItem* k : i->childItems()) offen.append(k);
        }
        for (QObject* k : o->children()) offen.append(k);
    }
    return gefunden;
}
}  // namespace

TEST(Schlagwortpille, FarbmenueZeigtPunkteInDerErscheinung) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    const QPalette vorher = QGuiApplication::palette();
    wahl.setzeThema(Gestaltung::Thema::automatisch);
    ASSERT_FALSE(wahl.dunkel());
    Ansicht a(QStringLiteral(
        "Row { property int gefaerbt: -1\n"
        " Schlagwortpille { objectName: \"p\"; name: \"Dekubitus\"; farbe: 1; entfernbar: true; faerbbar: true\n"
        "   onFaerbe: (f) => parent.gefaerbt = f } }"),
        600, 400);
    a.taste(Qt::Key_Tab);
    a.taste(Qt::Key_Menu);
    QTest::qWait(50);
    a.taste(Qt::Key_Down);   // the first entry: the submenu "Farbe"
    a.taste(Qt::Key_Right);  // opens it
    QTest::qWait(80);
    const QStringList namen{"Grau", "Moos", "Ocker", "Rost", "Pflaume", "Petrol"};
    QList<QQuickItem*> punkte;
    for (int i = 0; i < namen.size(); ++i) {
        const QList<QQuickItem*> eintrag = benannte(a.fenster, "farbe " + namen[i]);
        ASSERT_EQ(eintrag.size(), 1) << namen[i].toStdString();
        EXPECT_EQ(eintrag[0]->property("text").toString(), namen[i]);
        EXPECT_EQ(eintrag[0]->property("checked").toBool(), i == 1);
        QQuickItem* punkt = eintrag[0]->findChild<QQuickItem*>(QStringLiteral("farbpunkt"));
        if (!punkt) {
            const QList<QQuickItem*> k = benannte(a.fenster, QStringLiteral("farbpunkt"));
            for (QQuickItem* p : k)
                for (QQuickItem* e = p; e; e = e->parentItem())
                    if (e == eintrag[0]) punkt = p;
        }
        ASSERT_TRUE(punkt) << namen[i].toStdString();
        EXPECT_EQ(punkt->width(), 10);
        EXPECT_EQ(punkt->property("color").value<QColor>(), Gestaltung::Schlagwortanzeige::farbe(i).farbe(false));
        punkte.append(punkt);
    }
    // The dot is drawn where it stands, in its colour.
    const QImage bild = a.fenster.grabWindow();
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    bild.save(QStringLiteral(LESEWERFT_BILDER "/schlagwortpille-farbmenue.png"));
    for (int i = 0; i < punkte.size(); ++i) {
        const QPoint mitte = punkte[i]->mapToScene(QPointF(5, 5)).toPoint();
        EXPECT_EQ(QColor(bild.pixel(mitte)), Gestaltung::Schlagwortanzeige::farbe(i).farbe(false)) << i;
    }

    // A dark appearance recolours the menu's dots and the pill's own dot.
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wahl.dunkel());
    for (int i = 0; i < punkte.size(); ++i)
        EXPECT_EQ(punkte[i]->property("color").value<QColor>(), Gestaltung::Schlagwortanzeige::farbe(i).farbe(true));
    QQuickItem* eigenerPunkt = a.teil("p")->findChild<QQuickItem*>(QStringLiteral("punkt"));
    ASSERT_TRUE(eigenerPunkt);
    EXPECT_EQ(eigenerPunkt->property("color").value<QColor>(), Gestaltung::Schlagwortanzeige::farbe(1).farbe(true));
    QGuiApplication::setPalette(vorher);
    QCoreApplication::processEvents();
    EXPECT_EQ(eigenerPunkt->property("color").value<QColor>(), Gestaltung::Schlagwortanzeige::farbe(1).farbe(false));

    // Switching the current colour off does nothing; another one on
    // recolours through the caller.
    QQuickItem* moos = benannte(a.fenster, QStringLiteral("farbe Moos")).at(0);
    a.klick(moos->mapToScene(QPointF(moos->width() / 2, moos->height() / 2)).toPoint());
    QTest::qWait(30);
    EXPECT_EQ(a.wurzel->property("gefaerbt").toInt(), -1);
    a.teil("p")->forceActiveFocus(Qt::TabFocusReason);
    a.taste(Qt::Key_Menu);
    QTest::qWait(50);
    a.taste(Qt::Key_Down);
    a.taste(Qt::Key_Right);
    QTest::qWait(80);
    QQuickItem* ocker = benannte(a.fenster, QStringLiteral("farbe Ocker")).at(0);
    a.klick(ocker->mapToScene(QPointF(ocker->width() / 2, ocker->height() / 2)).toPoint());
    QTest::qWait(30);
    EXPECT_EQ(a.wurzel->property("gefaerbt").toInt(), 2);
}
