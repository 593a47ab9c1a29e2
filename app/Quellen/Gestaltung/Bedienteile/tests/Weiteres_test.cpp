// Keyword pill, text and add menus, navigator footer and new-item button.
#include "Ansicht.hpp"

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
