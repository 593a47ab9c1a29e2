// The welcome screen: its texts in order with their spacing, the width of
// its column, its two ways to start by pointer and keyboard, in light and
// dark.
#include "Huelle/tests/startseiten/Fenster.hpp"

using namespace Fenster;

namespace {
const QByteArray kFenster = R"qml(
ApplicationWindow {
    width: 1100; height: 760; visible: true
    color: Farbwahl.grund
    property int beispiele: 0
    property int leere: 0
    Willkommen {
        objectName: "willkommen"
        anchors.fill: parent
        onMitBeispiel: beispiele++
        onLeerBeginnen: leere++
    }
}
)qml";
const QString kEinleitung = QStringLiteral(
    "Recherchieren, lesen, schreiben und abgeben: Lesewerft begleitet deine Arbeit in der Pflegewissenschaft.");
const QString kHinweis = QStringLiteral(
    "Das Beispiel ist eine Bachelorarbeit zur Sturzprophylaxe mit echten Quellen, Zitaten, einer Leinwand und ersten "
    "Kapiteln. Ein kurzer Rundgang führt dich hindurch, danach legst du deine eigene Arbeit an. Das Beispiel kannst du "
    "jederzeit löschen.");
}  // namespace

TEST(Willkommen, TexteAbstaendeUndBilder) {
    for (const bool dunkel : {false, true}) {
        std::optional<Dunkel> nacht;
        if (dunkel) nacht.emplace();
        Wache wache;
        Geladen g(kFenster);
        ASSERT_TRUE(g.fenster);
        QQuickItem* wurzel = g.fenster->contentItem();
        QQuickItem* titel = einerMitText(wurzel, QStringLiteral("Willkommen bei Lesewerft"));
        QQuickItem* einleitung = einerMitText(wurzel, kEinleitung);
        QQuickItem* hinweis = einerMitText(wurzel, kHinweis);
        QQuickItem* spalte = g.teil(QStringLiteral("willkommen"))->property("spalte").value<QQuickItem*>();
        QQuickItem* beispiel = g.teil(QStringLiteral("willkommen"))->property("beispielKnopf").value<QQuickItem*>();
        QQuickItem* leer = g.teil(QStringLiteral("willkommen"))->property("leerKnopf").value<QQuickItem*>();
        ASSERT_TRUE(titel && einleitung && hinweis && spalte && beispiel && leer);
        EXPECT_EQ(beispiel->property("text").toString(), "Mit Beispiel kennenlernen");
        EXPECT_EQ(beispiel->property("stufe").toString(), "haupt");
        EXPECT_EQ(leer->property("text").toString(), "Leer beginnen");
        EXPECT_EQ(leer->property("stufe").toString(), "neben");
        // 520 wide, centred, the texts leading-aligned.
        EXPECT_DOUBLE_EQ(spalte->width(), 520);
        EXPECT_NEAR(rahmen(spalte).center().x(), 550, 1);
        EXPECT_NEAR(rahmen(spalte).center().y(), 380, 1);
        EXPECT_NEAR(rahmen(titel).left(), rahmen(spalte).left(), 0.5);
        // Illustration, title, 16, introduction, 48, buttons 8 apart, 16, note.
        EXPECT_NEAR(rahmen(titel).top() - rahmen(spalte).top(), 96, 1);
        EXPECT_NEAR(rahmen(einleitung).top() - rahmen(titel).bottom(), 16, 1);
        EXPECT_NEAR(rahmen(beispiel).top() - rahmen(einleitung).bottom(), 48, 1);
        EXPECT_NEAR(rahmen(leer).left() - rahmen(beispiel).right(), 8, 1);
        EXPECT_NEAR(rahmen(hinweis).top() - rahmen(beispiel).bottom(), 16, 1);
        EXPECT_GT(hinweis->property("lineCount").toInt(), 1);
        QTest::qWait(600);
        const QImage bild = g.bild(dunkel ? QStringLiteral("willkommen-dunkel.png") : QStringLiteral("willkommen-hell.png"));
        EXPECT_EQ(QColor(bild.pixel(4, 4)), Farbwahl::gemeinsam().grund());

        // A narrow window: the column narrows and the texts wrap.
        g.fenster->resize(420, 760);
        QTest::qWait(50);
        EXPECT_DOUBLE_EQ(spalte->width(), 420 - 96);
        EXPECT_GT(einleitung->property("lineCount").toInt(), 1);
        EXPECT_LE(rahmen(einleitung).right(), 420 - 48 + 0.5);
    }
}

TEST(Willkommen, ZweiWegeMitZeigerUndTasten) {
    Wache wache;
    Geladen g(kFenster);
    ASSERT_TRUE(g.fenster);
    QObject* w = g.teil(QStringLiteral("willkommen"));
    auto* beispiel = w->property("beispielKnopf").value<QQuickItem*>();
    auto* leer = w->property("leerKnopf").value<QQuickItem*>();
    g.klick(leer);
    EXPECT_EQ(g.fenster->property("leere").toInt(), 1);
    g.klick(beispiel);
    EXPECT_EQ(g.fenster->property("beispiele").toInt(), 1);
    // Keyboard: the sample first, Tab to "Leer beginnen", Return takes it.
    beispiel->forceActiveFocus();
    g.taste(Qt::Key_Return);
    EXPECT_EQ(g.fenster->property("beispiele").toInt(), 2);
    g.taste(Qt::Key_Tab);
    EXPECT_TRUE(leer->hasActiveFocus());
    g.taste(Qt::Key_Return);
    EXPECT_EQ(g.fenster->property("leere").toInt(), 2);
    g.taste(Qt::Key_Left);
    EXPECT_TRUE(beispiel->hasActiveFocus());
    g.taste(Qt::Key_Space);
    EXPECT_EQ(g.fenster->property("beispiele").toInt(), 3);
}
