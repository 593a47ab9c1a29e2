// Checkbox, labelled picker, choice list and row chooser: what a click, a key
// and the pointer change, and what they leave alone.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"

#include <QAccessible>

#include <utility>
#include <vector>

TEST(Haken, ZeileKlickbarUeberDieGanzeBreite) {
    Ansicht a(QStringLiteral(
        "Column { width: 400\n"
        " Haken { objectName: \"lang\"; text: \"Volltexte\"; width: 400 }\n"
        " Haken { objectName: \"kurz\"; text: \"Volltexte\"; kurz: true }\n"
        " Haken { objectName: \"aus\"; text: \"Aus\"; enabled: false } }"));
    QQuickItem* lang = a.teil("lang");
    EXPECT_GE(lang->height(), 24);
    a.klick(lang->mapToScene(QPointF(380, lang->height() / 2)).toPoint());
    EXPECT_TRUE(lang->property("checked").toBool());
    QQuickItem* kurz = a.teil("kurz");
    EXPECT_LT(kurz->width(), 150);
    a.klick(kurz->mapToScene(QPointF(380, kurz->height() / 2)).toPoint());
    EXPECT_FALSE(kurz->property("checked").toBool());
    a.klick("aus");
    EXPECT_FALSE(a.wert("aus", "checked").toBool());
    EXPECT_DOUBLE_EQ(a.wert("aus", "opacity").toDouble(), 0.5);
}

TEST(Haken, LeertasteSchaltet) {
    Ansicht a(QStringLiteral("Column { Haken { objectName: \"h\"; text: \"Option\" } }"));
    a.taste(Qt::Key_Tab);
    a.taste(Qt::Key_Space);
    EXPECT_TRUE(a.wert("h", "checked").toBool());
    a.taste(Qt::Key_Space);
    EXPECT_FALSE(a.wert("h", "checked").toBool());
}

TEST(Auswahlfeld, TitelDerWahlUndKompakteBreite) {
    Ansicht a(QStringLiteral(
        "Column { width: 400\n"
        " Auswahlfeld { objectName: \"f\"; titel: \"Sortierung\"; width: 300; wahl: 2\n"
        "   werte: [{wert: 1, titel: \"Titel\"}, {wert: 2, titel: \"Jahr\"}, {wert: 2, titel: \"Doppelt\"}] }\n"
        " Auswahlfeld { objectName: \"k\"; titel: \"Kompakt\"; kompakt: true; wahl: 1\n"
        "   werte: [{wert: 1, titel: \"Titel\"}] }\n"
        " Auswahlfeld { objectName: \"n\"; titel: \"Nichts\"; wahl: 9; werte: [{wert: 1, titel: \"Titel\"}] } }"));
    EXPECT_EQ(a.wert("f", "gewaehlt").toString(), QStringLiteral("Jahr"));
    EXPECT_EQ(a.wert("n", "gewaehlt").toString(), QString());
    QQuickItem* k = a.teil("k");
    EXPECT_EQ(k->height(), k->property("implicitHeight").toDouble());
    EXPECT_LT(k->width(), 120);
    EXPECT_EQ(a.wert("f", "width").toDouble(), 300);
}

TEST(Auswahlfeld, MenueWaehltUndZusatzLaesstWahl) {
    Ansicht a(QStringLiteral(
        "Column { property int zusaetze: 0\n"
        " Auswahlfeld { id: feld; objectName: \"f\"; titel: \"Sprache\"; width: 300; wahl: \"de\"\n"
        "   werte: [{wert: \"de\", titel: \"Deutsch\"}, {wert: \"en\", titel: \"Englisch\"}]\n"
        "   zusatz: [{titel: \"Weitere …\", tun: function() { parent.zusaetze++ }}] } }"));
    a.klick("f");
    QTest::qWait(50);
    // The menu follows the field: Down moves to the next item, Return takes it.
    a.taste(Qt::Key_Down);
    a.taste(Qt::Key_Down);
    a.taste(Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(a.wert("f", "wahl").toString(), QStringLiteral("en"));
}

TEST(Wahlliste, KlickWaehltGesperrteZeileNicht) {
    Ansicht a(QStringLiteral(
        "Wahlliste { objectName: \"l\"; width: 300; titel: \"Umfang\"; wahl: \"a\"\n"
        " werte: [\"a\", \"b\", \"c\"]; aus: function(w) { return w === \"c\" }\n"
        " zeile: Text { text: wert; height: 20 } }"));
    QQuickItem* l = a.teil("l");
    EXPECT_GE(l->height(), 3 * 28);
    a.klick(l->mapToScene(QPointF(100, 28 + 14)).toPoint());
    EXPECT_EQ(l->property("wahl").toString(), QStringLiteral("b"));
    a.klick(l->mapToScene(QPointF(100, 28 + 14)).toPoint());
    EXPECT_EQ(l->property("wahl").toString(), QStringLiteral("b"));
    a.klick(l->mapToScene(QPointF(100, 56 + 14)).toPoint());
    EXPECT_EQ(l->property("wahl").toString(), QStringLiteral("b"));
}

TEST(Wahlliste, SpaetesVerlassenLaesstDieNaechsteZeileMarkiert) {
    Ansicht a(QStringLiteral(
        "Wahlliste { objectName: \"l\"; width: 300; titel: \"Umfang\"; wahl: \"a\"\n"
        " werte: [\"a\", \"b\"]; zeile: Text { text: wert } }"));
    QQuickItem* l = a.teil("l");
    QTest::mouseMove(&a.fenster, l->mapToScene(QPointF(100, 14)).toPoint());
    QTest::qWait(10);
    EXPECT_EQ(l->property("darueber").toString(), QStringLiteral("a"));
    QTest::mouseMove(&a.fenster, l->mapToScene(QPointF(100, 42)).toPoint());
    QTest::qWait(10);
    EXPECT_EQ(l->property("darueber").toString(), QStringLiteral("b"));
}

TEST(Zeilenwahl, ZweiterKlickLeertNurOhnePflicht) {
    Ansicht a(QStringLiteral(
        "Column { width: 500\n"
        " Zeilenwahl { objectName: \"frei\"; width: 500; titel: \"Urteil\"\n"
        "   werte: [{wert: \"gut\", titel: \"Gut\"}, {wert: \"schwach\", titel: \"Schwach\"}] }\n"
        " Zeilenwahl { objectName: \"pflicht\"; width: 500; titel: \"Länge\"; pflicht: true; wahl: \"kurz\"\n"
        "   werte: [{wert: \"kurz\", titel: \"Kurz\"}, {wert: \"lang\", titel: \"Lang\"}] } }"));
    QQuickItem* frei = a.teil("frei");
    const QPoint erstes = frei->mapToScene(QPointF(10, 12)).toPoint();
    EXPECT_TRUE(frei->property("wahl").isNull() || !frei->property("wahl").isValid());
    a.klick(erstes);
    EXPECT_EQ(frei->property("wahl").toString(), QStringLiteral("gut"));
    a.klick(erstes);
    EXPECT_FALSE(frei->property("wahl").isValid());
    QQuickItem* pflicht = a.teil("pflicht");
    a.klick(pflicht->mapToScene(QPointF(10, 12)).toPoint());
    EXPECT_EQ(pflicht->property("wahl").toString(), QStringLiteral("kurz"));
}

TEST(Zeilenwahl, UmbruchUndBreiteAufDieZeile) {
    Ansicht a(QStringLiteral(
        "Item { Zeilenwahl { objectName: \"w\"; width: 120; titel: \"Urteil\"\n"
        " werte: [{wert: 1, titel: \"Eins\"}, {wert: 2, titel: \"Zwei\"},\n"
        "         {wert: 3, titel: \"Ein sehr langer Titel, der nicht in eine Zeile passt\"}] } }"));
    QQuickItem* w = a.teil("w");
    double breitestes = 0, tiefstes = 0;
    const auto miss = [&] {
        breitestes = tiefstes = 0;
        for (QQuickItem* k : w->childItems()) {
            if (k->inherits("QQuickRepeater")) continue;
            breitestes = std::max(breitestes, k->x() + k->width());
            tiefstes = std::max(tiefstes, k->y());
        }
        return tiefstes > 0;
    };
    EXPECT_TRUE(QTest::qWaitFor(miss, 1000));
    EXPECT_LE(breitestes, 120);
    EXPECT_GT(tiefstes, 0);
}

namespace {
// The options of a radio group as assistive technologies read them: name and
// checked state of every child that is not hidden, in order.
std::vector<std::pair<QString, bool>> optionen(QQuickItem* gruppe) {
    std::vector<std::pair<QString, bool>> liste;
    QAccessibleInterface* schnitt = QAccessible::queryAccessibleInterface(gruppe);
    if (!schnitt) {
        ADD_FAILURE() << "no accessible interface";
        return liste;
    }
    for (int i = 0; i < schnitt->childCount(); ++i) {
        QAccessibleInterface* kind = schnitt->child(i);
        if (!kind || kind->state().invisible) continue;
        EXPECT_EQ(kind->role(), QAccessible::RadioButton) << kind->text(QAccessible::Name).toStdString();
        liste.emplace_back(kind->text(QAccessible::Name), kind->state().checked);
    }
    return liste;
}
using Optionen = std::vector<std::pair<QString, bool>>;
}  // namespace

TEST(Zeilenwahl, KeineAntwortIstDieLetzteOptionDerGruppe) {
    Ansicht a(QStringLiteral(
        "Column { width: 500\n"
        " Zeilenwahl { objectName: \"frei\"; titel: \"Urteil\"; wahl: \"gut\"\n"
        "   werte: [{wert: \"gut\", titel: \"Gut\"}, {wert: \"schwach\", titel: \"Schwach\"}] }\n"
        " Zeilenwahl { objectName: \"ohne\"; titel: \"Urteil\"; ohneAntwort: false\n"
        "   werte: [{wert: \"gut\", titel: \"Gut\"}, {wert: \"schwach\", titel: \"Schwach\"}] }\n"
        " Zeilenwahl { objectName: \"pflicht\"; titel: \"Länge\"; pflicht: true; wahl: \"kurz\"\n"
        "   werte: [{wert: \"kurz\", titel: \"Kurz\"}, {wert: \"lang\", titel: \"Lang\"}] } }"));
    QQuickItem* frei = a.teil("frei");
    QAccessibleInterface* gruppe = QAccessible::queryAccessibleInterface(frei);
    ASSERT_TRUE(gruppe);
    EXPECT_EQ(gruppe->text(QAccessible::Name), QStringLiteral("Urteil"));
    EXPECT_EQ(optionen(frei), (Optionen{{"Gut", true}, {"Schwach", false}, {"Keine Antwort", false}}));
    // Without an answer the group has no option selected unless it offers
    // "Keine Antwort"; a choice that cannot be cleared never offers it.
    EXPECT_EQ(optionen(a.teil("ohne")), (Optionen{{"Gut", false}, {"Schwach", false}}));
    EXPECT_EQ(optionen(a.teil("pflicht")), (Optionen{{"Kurz", true}, {"Lang", false}}));
    // The option is never drawn: it takes no room beside the alternatives.
    EXPECT_DOUBLE_EQ(frei->implicitWidth(), a.teil("ohne")->implicitWidth());
    EXPECT_DOUBLE_EQ(frei->implicitHeight(), a.teil("ohne")->implicitHeight());
    frei->setProperty("wahl", QVariant());
    EXPECT_EQ(optionen(frei), (Optionen{{"Gut", false}, {"Schwach", false}, {"Keine Antwort", true}}));
}

TEST(Zeilenwahl, KeineAntwortPerTastaturUndAssistenz) {
    Ansicht a(QStringLiteral(
        "Column { width: 500; property int meldungen: 0\n"
        " Zeilenwahl { objectName: \"w\"; titel: \"Urteil\"; wahl: \"gut\"; onWaehlt: parent.meldungen++\n"
        "   werte: [{wert: \"gut\", titel: \"Gut\"}, {wert: \"schwach\", titel: \"Schwach\"}] }\n"
        " Zeilenwahl { objectName: \"ohne\"; titel: \"Länge\"; ohneAntwort: false; wahl: \"kurz\"\n"
        "   werte: [{wert: \"kurz\", titel: \"Kurz\"}, {wert: \"lang\", titel: \"Lang\"}] } }"));
    QQuickItem* w = a.teil("w");
    QQuickItem* keine = w->findChild<QQuickItem*>(QStringLiteral("keineAntwort"));
    ASSERT_TRUE(keine);
    a.taste(Qt::Key_Tab);
    a.taste(Qt::Key_Right);
    a.taste(Qt::Key_Right);
    ASSERT_TRUE(keine->hasActiveFocus());
    // The ring goes round the whole chooser while the option has focus.
    QQuickItem* ring = keine->childItems().value(0);
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_DOUBLE_EQ(ring->width(), w->width() + 6);
    a.taste(Qt::Key_Right);
    EXPECT_TRUE(keine->hasActiveFocus());
    a.taste(Qt::Key_Space);
    EXPECT_FALSE(w->property("wahl").isValid());
    EXPECT_EQ(a.wurzel->property("meldungen").toInt(), 1);
    // Taking it again changes nothing and tells nobody.
    a.taste(Qt::Key_Space);
    EXPECT_EQ(a.wurzel->property("meldungen").toInt(), 1);
    a.taste(Qt::Key_Left);
    EXPECT_FALSE(keine->hasActiveFocus());
    a.taste(Qt::Key_Space);
    EXPECT_EQ(w->property("wahl").toString(), QStringLiteral("schwach"));

    // An assistive technology presses the option through its action.
    QAccessibleInterface* option = QAccessible::queryAccessibleInterface(keine);
    ASSERT_TRUE(option && option->actionInterface());
    option->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(5);
    EXPECT_FALSE(w->property("wahl").isValid());
    EXPECT_TRUE(option->state().checked);

    // Without the option the arrow stops at the last alternative.
    QQuickItem* ohne = a.teil("ohne");
    ohne->childItems().first()->forceActiveFocus(Qt::TabFocusReason);
    a.taste(Qt::Key_Right);
    a.taste(Qt::Key_Right);
    a.taste(Qt::Key_Space);
    EXPECT_EQ(ohne->property("wahl").toString(), QStringLiteral("lang"));
    EXPECT_TRUE(ohne->childItems().at(1)->hasActiveFocus());
}
