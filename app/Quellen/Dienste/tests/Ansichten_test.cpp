// The views of the services on screen, light and dark: the feedback sheet
// and row, and the font and theme pop-over with its button. Pictures go to
// build/bilder.
#include "Huelle/Feedback.hpp"
#include "Huelle/tests/startseiten/Fenster.hpp"
#include "Huelle/SchriftUndThemaWahl.hpp"
#include "Dienste/Spur.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Fenster;

namespace {

const QByteArray kFeedback = R"qml(
ApplicationWindow {
    width: 620; height: 900; visible: true
    color: Farbwahl.grund
    Feedbackblatt { id: blatt; objectName: "blatt" }
    Component.onCompleted: blatt.open()
}
)qml";

QQuickItem* kind(QObject* o, const char* alias) { return o->property(alias).value<QQuickItem*>(); }

bool sichtbarMitText(QQuickItem* wurzel, const QString& text) {
    for (QQuickItem* i : mitText(wurzel, text)) {
        bool sichtbar = true;
        for (QQuickItem* p = i; p; p = p->parentItem())
            if (!p->isVisible()) sichtbar = false;
        if (sichtbar) return true;
    }
    return false;
}

}  // namespace

TEST(Feedbackblatt, EingabeHellUndDunkel) {
    ::Spur::leere();
    Feedback::gemeinsam().neuerEntwurf(QStringLiteral("Projekt › Übersicht"));
    Wache wache;
    Geladen g(kFeedback);
    ASSERT_TRUE(g.fenster);
    QObject* blatt = g.objekt(QStringLiteral("blatt"));
    ASSERT_TRUE(blatt);
    QQuickItem* panel = kind(blatt, "rahmen");
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->width(), 480);
    for (const char* t : {"Feedback geben", "Was wünschst du dir, was klappt nicht?", "Wunsch", "Fehler", "Feedback",
                          "Was fehlt dir?", "Mail", "Nur, wenn du eine Antwort möchtest.", "Was außerdem mitgeht",
                          "Zeigen", "Abbrechen", "Senden",
                          "Es geht an das Lesewerft-Team der Stationswarte, gespeichert auf ihrem Server in Deutschland."})
        EXPECT_TRUE(sichtbarMitText(panel, QString::fromUtf8(t))) << t;
    // No error was shown before: no check box.
    EXPECT_FALSE(g.teil(QStringLiteral("fehlerteil"))->isVisible());
    // Blank text: send is disabled.
    QQuickItem* senden = kind(blatt, "sendenKnopf");
    EXPECT_FALSE(senden->isEnabled());
    g.bild(QStringLiteral("feedback-hell.png"));

    Feedbackentwurf* e = Feedback::gemeinsam().entwurf();
    e->setzeText(QStringLiteral("Ich hätte gern einen Stil für Vancouver."));
    QTest::qWait(30);
    EXPECT_TRUE(senden->isEnabled());
    e->setzeMail(QStringLiteral("anna@"));
    QTest::qWait(30);
    EXPECT_FALSE(senden->isEnabled());
    EXPECT_EQ(kind(blatt, "fusszeile")->property("text").toString(),
              QStringLiteral("Die Mail-Adresse sieht nicht vollständig aus."));
    e->setzeMail(QStringLiteral("anna@example.org"));
    // Another kind: the text row's label changes, the text stays.
    e->setzeArt(QStringLiteral("fehler"));
    QTest::qWait(30);
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("Was ist passiert?")));
    EXPECT_EQ(e->text(), QStringLiteral("Ich hätte gern einen Stil für Vancouver."));
    blatt->setProperty("zeigtMitgehendes", true);
    QTest::qWait(50);
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("Verbergen")));
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("Gerade: Projekt › Übersicht")));
    EXPECT_FALSE(sichtbarMitText(panel, QStringLiteral("Letzte Schritte:")));
    g.bild(QStringLiteral("feedback-ausgefuellt-hell.png"));
    {
        Dunkel dunkel;
        QTest::qWait(50);
        const QImage bild = g.bild(QStringLiteral("feedback-ausgefuellt-dunkel.png"));
        const QPointF ecke = panel->mapToScene(QPointF(6, 6));
        EXPECT_EQ(QColor(bild.pixel(ecke.toPoint())), Farbwahl::gemeinsam().karte());
    }
}

TEST(Feedbackblatt, FehlermeldungUndDank) {
    ::Spur::leere();
    ::Spur::merke(QStringLiteral("Ort: Projekt › Übersicht"));
    ::Spur::fehlerGezeigt(QStringLiteral("„Kapitel 1“ ließ sich nicht sichern."));
    Feedbackentwurf* e = Feedback::gemeinsam().neuerEntwurf(QStringLiteral("Projekt › Übersicht"));
    QTemporaryDir ordner;
    Vorgaben::setze(QStringLiteral("datenbank"), ordner.filePath(QStringLiteral("bibliothek.sqlite")));
    const QString vorher = QGuiApplication::desktopFileName();
    Wache wache;
    Geladen g(kFeedback);
    QObject* blatt = g.objekt(QStringLiteral("blatt"));
    ASSERT_TRUE(blatt);
    QQuickItem* panel = kind(blatt, "rahmen");
    EXPECT_TRUE(g.teil(QStringLiteral("fehlerteil"))->isVisible());
    EXPECT_TRUE(g.teil(QStringLiteral("fehlerHaken"))->property("checked").toBool());
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("„Kapitel 1“ ließ sich nicht sichern.")));
    blatt->setProperty("zeigtMitgehendes", true);
    QTest::qWait(50);
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("Letzte Schritte:")));
    g.bild(QStringLiteral("feedback-fehler-hell.png"));

    // The probe build lays the post beside the library and thanks.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
    e->setzeText(QStringLiteral("Absturz beim Sichern"));
    QTest::qWait(30);
    g.klick(kind(blatt, "sendenKnopf"));
    QTest::qWait(100);
    QGuiApplication::setDesktopFileName(vorher);
    EXPECT_EQ(e->stand(), QStringLiteral("angekommen"));
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("Danke! Es ist angekommen.")));
    EXPECT_TRUE(sichtbarMitText(panel, QStringLiteral("Fertig")));
    EXPECT_FALSE(sichtbarMitText(panel, QStringLiteral("Senden")));
    g.bild(QStringLiteral("feedback-danke-hell.png"));
    {
        Dunkel dunkel;
        QTest::qWait(50);
        g.bild(QStringLiteral("feedback-danke-dunkel.png"));
    }
    Vorgaben::entferne(QStringLiteral("datenbank"));
}

TEST(Feedbackzeile, ZeileHellUndDunkel) {
    Wache wache;
    Geladen g(QByteArray(R"qml(
ApplicationWindow {
    width: 280; height: 120; visible: true
    color: Farbwahl.seitenleiste
    Feedbackzeile { objectName: "zeile"; anchors.bottom: parent.bottom; width: parent.width }
}
)qml"));
    QQuickItem* zeile = g.teil(QStringLiteral("zeile"));
    ASSERT_TRUE(zeile);
    EXPECT_DOUBLE_EQ(zeile->height(), 36);
    EXPECT_TRUE(sichtbarMitText(zeile, QStringLiteral("Feedback geben")));
    g.bild(QStringLiteral("feedback-zeile-hell.png"));
    Dunkel dunkel;
    QTest::qWait(50);
    g.bild(QStringLiteral("feedback-zeile-dunkel.png"));
}

namespace {
struct Darstellung : ::testing::Test {
    void SetUp() override { aufraeumen(); }
    void TearDown() override { aufraeumen(); }
    static void aufraeumen() {
        for (const char* k : {"schreibschrift", "schreibgroesse", "thema", "akzent"})
            Vorgaben::entferne(QString::fromLatin1(k));
        Farbwahl::gemeinsam().uebernimm();
    }
};
const QByteArray kPopover = R"qml(
ApplicationWindow {
    width: 460; height: 560; visible: true
    color: Farbwahl.grund
    SchriftUndThema { objectName: "inhalt"; x: 20; y: 20 }
}
)qml";
}  // namespace

TEST_F(Darstellung, VorgabenUndWahl) {
    Wache wache;
    Geladen g(kPopover);
    QQuickItem* inhalt = g.teil(QStringLiteral("inhalt"));
    ASSERT_TRUE(inhalt);
    EXPECT_DOUBLE_EQ(inhalt->width(), 420);
    for (const char* t : {"Schrift", "Größe", "Thema", "Akzent", "Wie das System", "Hell", "Papier", "Dämmerung"})
        EXPECT_TRUE(sichtbarMitText(inhalt, QString::fromUtf8(t))) << t;
    EXPECT_TRUE(g.teil(QStringLiteral("kachel SF Pro"))->property("gewaehlt").toBool());
    EXPECT_EQ(g.teil(QStringLiteral("regler"))->property("value").toInt(), 17);
    EXPECT_TRUE(g.teil(QStringLiteral("thema automatisch"))->property("gewaehlt").toBool());
    EXPECT_TRUE(g.teil(QStringLiteral("akzent koenigsblau"))->property("gewaehlt").toBool());
    g.bild(QStringLiteral("schrift-und-thema-hell.png"));

    // Out of range and unavailable values: shown limited, stored unchanged.
    Vorgaben::setze(QStringLiteral("schreibgroesse"), 30);
    Vorgaben::setze(QStringLiteral("schreibschrift"), QStringLiteral("Gibt Es Nicht Sans"));
    QTest::qWait(30);
    EXPECT_EQ(g.teil(QStringLiteral("regler"))->property("value").toInt(), 24);
    EXPECT_EQ(Vorgaben::zahl(QStringLiteral("schreibgroesse"), 0), 30);
    EXPECT_EQ(SchriftUndThemaWahl::gemeinsam().gesetzteSchrift(), QStringLiteral("SF Pro"));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("schreibschrift"), QString()), QStringLiteral("Gibt Es Nicht Sans"));

    // Choosing stores at once.
    g.klick(g.teil(QStringLiteral("akzent petrol")));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("akzent"), QString()), QStringLiteral("petrol"));
    EXPECT_EQ(Farbwahl::gemeinsam().akzentName(), QStringLiteral("petrol"));
    g.klick(g.teil(QStringLiteral("kachel New York")));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("schreibschrift"), QString()), QStringLiteral("New York"));
    QTest::qWait(30);
    EXPECT_TRUE(g.teil(QStringLiteral("kachel New York"))->property("gewaehlt").toBool());
    g.bild(QStringLiteral("schrift-und-thema-petrol-hell.png"));
    Dunkel dunkel;
    QTest::qWait(50);
    g.bild(QStringLiteral("schrift-und-thema-dunkel.png"));
    g.klick(g.teil(QStringLiteral("thema papier")));
    EXPECT_EQ(Vorgaben::text(QStringLiteral("thema"), QString()), QStringLiteral("papier"));
}

TEST_F(Darstellung, KnopfOeffnetAuchAufZuruf) {
    Wache wache;
    Geladen g(QByteArray(R"qml(
ApplicationWindow {
    width: 520; height: 620; visible: true
    color: Farbwahl.grund
    SchriftUndThemaKnopf { objectName: "knopf"; x: 440; y: 10 }
}
)qml"));
    QQuickItem* knopf = g.teil(QStringLiteral("knopf"));
    ASSERT_TRUE(knopf);
    EXPECT_FALSE(knopf->property("offen").toBool());
    SchriftUndThemaWahl::gemeinsam().zeige();
    QTest::qWait(50);
    EXPECT_TRUE(knopf->property("offen").toBool());
    SchriftUndThemaWahl::gemeinsam().zeige();
    QTest::qWait(50);
    EXPECT_TRUE(knopf->property("offen").toBool());
    g.bild(QStringLiteral("schrift-und-thema-knopf-hell.png"));
    g.klick(knopf);
    QTest::qWait(50);
    EXPECT_FALSE(knopf->property("offen").toBool());
}
