// The quick jump on screen: the field and its size, the hit list in field
// and button mode with "Nichts gefunden." and the question to the AI, the
// keys, the jump's key from inside text fields, and a new user's first jump
// in the main window. Pictures in light and dark go into build/bilder.
#include "Huelle/Sprung/Sprung.hpp"

#include "Anwendung/Start.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Ansage.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/tests/Bildschirmbild.hpp"
#include "Huelle/tests/Bibliothekssaat.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QStandardPaths>

namespace {

std::unique_ptr<Arbeitsplatz> oeffneMit(int projekte) {
    const QString ordner =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lesewerft");
    QDir(ordner).removeRecursively();
    if (projekte > 0) Bibliothekssaat::saee(ordner + QStringLiteral("/bibliothek.sqlite"), projekte, 8, 2);
    auto geoeffnet = Arbeitsplatz::oeffneJetzt();
    std::unique_ptr<Arbeitsplatz> a;
    if (auto* p = std::get_if<std::unique_ptr<Arbeitsplatz>>(&geoeffnet)) a = std::move(*p);
    EXPECT_TRUE(a);
    for (int i = 0; i < 300 && a && !a->istAufgebaut(); ++i) QTest::qWait(10);
    return a;
}

// Typed key by key into the window's focus item.
void tippe(QWindow* fenster, const QString& text) {
    for (const QChar c : text) QTest::keyClick(fenster, c.toLatin1());
}

// The field (or the button) at the right of a bar, the layer over all.
QString ansicht(bool knopf) {
    return QStringLiteral(
               "Rectangle { color: Farbwahl.grund; property var ap: null; property var st: null\n"
               " readonly property var modell: schicht.modell\n"
               " Rectangle { width: parent.width; height: 52; color: Farbwahl.seitenleiste }\n") +
           (knopf ? QStringLiteral(" Sprungzeichen { objectName: \"knopf\"; x: 540; y: 10; sprung: schicht.modell }\n")
                  : QStringLiteral(" Sprungfeld { objectName: \"feld\"; x: 340; y: 9; sprung: schicht.modell }\n")) +
           QStringLiteral(
               " Sprungschicht { id: schicht; objectName: \"schicht\"; anchors.fill: parent; arbeitsplatz: parent.ap; stand: parent.st }\n"
               " Shortcut { sequence: Befehle.kuerzel(\"springeZu\"); onActivated: schicht.modell.holeFokus() } }");
}

struct Sprungbild {
    std::unique_ptr<Arbeitsplatz> arbeitsplatz = oeffneMit(2);
    Fensterstand stand;
    std::unique_ptr<Ansicht> a;
    Sprung* modell = nullptr;

    explicit Sprungbild(bool knopf) {
        stand.setzeArbeitsplatz(arbeitsplatz.get());
        a = std::make_unique<Ansicht>(ansicht(knopf), 600, 520);
        a->wurzel->setProperty("ap", QVariant::fromValue(static_cast<QObject*>(arbeitsplatz.get())));
        a->wurzel->setProperty("st", QVariant::fromValue(static_cast<QObject*>(&stand)));
        modell = qobject_cast<Sprung*>(a->wurzel->property("modell").value<QObject*>());
        QTest::qWait(30);
    }
    QQuickItem* liste() { return a->teil("sprungliste"); }
    void bild(const QString& name) {
        QTest::qWait(80);
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        a->fenster.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/") + name);
    }
};

template <class F>
void sprungHellUndDunkel(F zeichne) {
    const QPalette vorher = QGuiApplication::palette();
    zeichne(QStringLiteral("hell"));
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    zeichne(QStringLiteral("dunkel"));
    QGuiApplication::setPalette(vorher);
}

}  // namespace

TEST(Sprungfeld, FeldListeUndTasten) {
    Vorgaben::entferne(QStringLiteral("kiStellung"));
    sprungHellUndDunkel([](const QString& art) {
        Sprungbild s(false);
        ASSERT_TRUE(s.modell);
        QQuickItem* feld = s.a->teil("feld");
        EXPECT_EQ(feld->width(), 228);
        EXPECT_EQ(feld->height(), 34);
        EXPECT_EQ(finde(feld, QStringLiteral("sprungtaste"))->childItems().value(0)->property("text").toString(),
                  QStringLiteral("Strg+K"));
        EXPECT_EQ(feld->property("tipp").toString(), QStringLiteral("Springe zu oder frag Strg+K"));
        s.bild(QStringLiteral("sprungfeld-") + art + QStringLiteral(".png"));
        // The jump's key from anywhere: the list hangs 6 below the field,
        // its right edge on the field's, with the workshops and commands.
        QTest::keyClick(&s.a->fenster, Qt::Key_K, Qt::ControlModifier);
        QTest::qWait(30);
        ASSERT_TRUE(s.modell->offen());
        EXPECT_TRUE(s.liste()->isVisible());
        const QRectF f = feld->mapRectToScene(QRectF(0, 0, feld->width(), feld->height()));
        EXPECT_DOUBLE_EQ(s.liste()->x() + 440, f.right());
        EXPECT_DOUBLE_EQ(s.liste()->y(), f.bottom() + 6);
        EXPECT_EQ(s.liste()->width(), 440);
        EXPECT_EQ(s.modell->treffer().front().titel, QStringLiteral("Übersicht"));
        s.bild(QStringLiteral("sprungliste-") + art + QStringLiteral(".png"));
        // Typing narrows after the pause; arrows move, Return jumps.
        tippe(&s.a->fenster, QStringLiteral("stud"));
        QTest::qWait(Sprung::pause + 60);
        EXPECT_EQ(s.modell->text(), QStringLiteral("stud"));
        ASSERT_GE(s.modell->treffer().size(), 3u);
        QTest::keyClick(&s.a->fenster, Qt::Key_Down);
        QTest::keyClick(&s.a->fenster, Qt::Key_Down);
        EXPECT_EQ(s.modell->gewaehlt(), 2);
        EXPECT_EQ(finde(feld, QStringLiteral("sprungeingabe"))->property("cursorPosition").toInt(), 4);
        s.bild(QStringLiteral("sprungliste-treffer-") + art + QStringLiteral(".png"));
        const QString dritter = s.modell->treffer()[2].titel;
        QTest::keyClick(&s.a->fenster, Qt::Key_Return);
        QTest::qWait(20);
        EXPECT_FALSE(s.modell->offen());
        EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Quelle ") + dritter + QStringLiteral(" geöffnet."));
        EXPECT_EQ(s.stand.werkstattWert(), QStringLiteral("literatur"));
        // Nothing found, the AI not allowed
        QTest::keyClick(&s.a->fenster, Qt::Key_K, Qt::ControlModifier);
        tippe(&s.a->fenster, QStringLiteral("zzzq"));
        QTest::qWait(Sprung::pause + 60);
        EXPECT_TRUE(s.modell->treffer().empty());
        EXPECT_TRUE(finde(s.liste(), QStringLiteral("nichtsGefunden"))->isVisible());
        s.bild(QStringLiteral("sprungliste-nichts-") + art + QStringLiteral(".png"));
        // Escape closes and empties
        QTest::keyClick(&s.a->fenster, Qt::Key_Escape);
        EXPECT_FALSE(s.modell->offen());
        EXPECT_TRUE(s.modell->text().isEmpty());
        EXPECT_FALSE(finde(feld, QStringLiteral("sprungeingabe"))->hasActiveFocus());
    });
}

TEST(Sprungfeld, KIZeileUndKlickAufEineZeile) {
    Vorgaben::setze(QStringLiteral("kiStellung"), QStringLiteral("eigenerZugang"));
    sprungHellUndDunkel([](const QString& art) {
        Sprungbild s(false);
        s.modell->holeFokus();
        tippe(&s.a->fenster, QStringLiteral("Was hilft gegen Sturz"));
        QTest::qWait(Sprung::pause + 60);
        ASSERT_EQ(s.modell->treffer().size(), 1u);
        EXPECT_EQ(s.modell->treffer()[0].titel, QStringLiteral("KI fragen: „Was hilft gegen Sturz“"));
        EXPECT_FALSE(finde(s.liste(), QStringLiteral("nichtsGefunden"))->isVisible());
        s.bild(QStringLiteral("sprungliste-ki-") + art + QStringLiteral(".png"));
        // a click on a row jumps, though it lies outside the field
        QQuickItem* zeile = finde(s.liste(), QStringLiteral("treffer0"));
        const QPoint ort = zeile->mapToScene(QPointF(zeile->width() / 2, 16)).toPoint();
        QTest::mouseMove(&s.a->fenster, ort);
        QTest::qWait(20);
        QTest::mouseClick(&s.a->fenster, Qt::LeftButton, {}, ort);
        QTest::qWait(20);
        EXPECT_FALSE(s.modell->offen());
        EXPECT_EQ(Ansage::gemeinsam().letzte(),
                  QStringLiteral("Die Frage steht im Reiter KI. Gefragt wird erst, wenn du dort auf Fragen klickst."));
        // a click elsewhere closes an open jump
        s.modell->holeFokus();
        QTest::mouseClick(&s.a->fenster, Qt::LeftButton, {}, QPoint(40, 400));
        QTest::qWait(20);
        EXPECT_FALSE(s.modell->offen());
    });
    Vorgaben::entferne(QStringLiteral("kiStellung"));
}

TEST(Sprungzeichen, KnopfmodusMitEingabezeile) {
    Vorgaben::entferne(QStringLiteral("kiStellung"));
    sprungHellUndDunkel([](const QString& art) {
        Sprungbild s(true);
        EXPECT_TRUE(s.modell->kompakt());
        EXPECT_EQ(s.a->wert("knopf", "tooltip").toString(), QStringLiteral("Springe zu oder frag Strg+K"));
        s.a->klick("knopf");
        QTest::qWait(40);
        ASSERT_TRUE(s.modell->offen());
        EXPECT_TRUE(s.a->wert("knopf", "an").toBool());
        QQuickItem* zeile = finde(s.liste(), QStringLiteral("listeneingabeText"));
        ASSERT_TRUE(zeile);
        EXPECT_TRUE(zeile->hasActiveFocus());
        QQuickItem* knopf = s.a->teil("knopf");
        const QRectF k = knopf->mapRectToScene(QRectF(0, 0, knopf->width(), knopf->height()));
        EXPECT_DOUBLE_EQ(s.liste()->x() + 440, k.right());
        EXPECT_DOUBLE_EQ(s.liste()->y(), k.bottom() + 6);
        tippe(&s.a->fenster, QStringLiteral("xyzzy"));
        QTest::qWait(Sprung::pause + 60);
        EXPECT_TRUE(finde(s.liste(), QStringLiteral("nichtsGefunden"))->isVisible());
        s.bild(QStringLiteral("sprungzeichen-liste-") + art + QStringLiteral(".png"));
    });
}

TEST(Sprungtaste, AusTextfeldernOhneLoeschen) {
    // On X11 a text item would take this key to delete to the line end; in
    // the window of the jump it opens the jump and the text stays.
    auto arbeitsplatz = oeffneMit(1);
    Fensterstand stand;
    stand.setzeArbeitsplatz(arbeitsplatz.get());
    Ansicht a(QStringLiteral(
                  "Item { property var ap: null; property var st: null; readonly property var modell: schicht.modell\n"
                  " Karteifeld { objectName: \"karteifeld\"; y: 60; width: 300; titel: \"Titel\" }\n"
                  " Schreibflaeche { objectName: \"schreibflaeche\"; y: 120; width: 500; height: 200 }\n"
                  " Sprungschicht { id: schicht; anchors.fill: parent; arbeitsplatz: parent.ap; stand: parent.st }\n"
                  " Shortcut { sequence: Befehle.kuerzel(\"springeZu\"); onActivated: schicht.modell.holeFokus() } }"),
              600, 400);
    a.wurzel->setProperty("ap", QVariant::fromValue(static_cast<QObject*>(arbeitsplatz.get())));
    a.wurzel->setProperty("st", QVariant::fromValue(static_cast<QObject*>(&stand)));
    auto* modell = qobject_cast<Sprung*>(a.wurzel->property("modell").value<QObject*>());
    ASSERT_TRUE(modell);
    QQuickItem* karteifeld = a.teil("karteifeld");
    QQuickItem* schreibtext = a.teil("schreibflaeche")->property("textbereich").value<QQuickItem*>();
    ASSERT_TRUE(schreibtext);
    for (const auto& [name, feld, text] :
         {std::tuple<const char*, QQuickItem*, const char*>{"Karteifeld", karteifeld->property("eingabe").value<QQuickItem*>(), "text"},
          std::tuple<const char*, QQuickItem*, const char*>{"Schreibfeld", schreibtext, "text"}}) {
        ASSERT_TRUE(feld) << name;
        feld->setProperty(text, QStringLiteral("abcdef"));
        feld->forceActiveFocus();
        feld->setProperty("cursorPosition", 3);
        QTest::qWait(10);
        QTest::keyClick(&a.fenster, Qt::Key_K, Qt::ControlModifier);
        QTest::qWait(20);
        EXPECT_TRUE(modell->offen()) << name;
        EXPECT_EQ(feld->property(text).toString(), QStringLiteral("abcdef")) << name;
        modell->schliesse();
    }
}

TEST(Sprung, NeuerNutzerSpringtZurLiteratur) {
    // A new project, the jump's key, "lit", Return: the literature workshop.
    auto arbeitsplatz = oeffneMit(1);
    QQmlEngine engine;
    Start::richteEngineEin(engine);
    QQmlComponent k(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Hauptfenster.qml")));
    for (const auto& f : k.errors()) ADD_FAILURE() << f.toString().toStdString();
    std::unique_ptr<QQuickWindow> fenster(qobject_cast<QQuickWindow*>(k.createWithInitialProperties(
        {{QStringLiteral("arbeitsplatz"), QVariant::fromValue(static_cast<QObject*>(arbeitsplatz.get()))}})));
    ASSERT_TRUE(fenster);
    fenster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
    QTest::qWait(200);
    auto* stand = qobject_cast<Fensterstand*>(fenster->property("stand").value<QObject*>());
    auto* sprung = qobject_cast<Sprung*>(fenster->property("sprung").value<QObject*>());
    ASSERT_TRUE(stand && sprung);
    stand->setzeWerkstatt(LesewerftKern::Werkstatt::uebersicht);
    sprung->holeFokus();
    QTest::qWait(30);
    tippe(fenster.get(), QStringLiteral("lit"));
    QTest::qWait(Sprung::pause + 60);
    ASSERT_FALSE(sprung->treffer().empty());
    EXPECT_EQ(sprung->treffer().front().titel, QStringLiteral("Literatur"));
    QTest::keyClick(fenster.get(), Qt::Key_Return);
    QTest::qWait(30);
    EXPECT_EQ(stand->werkstattWert(), QStringLiteral("literatur"));
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Literatur geöffnet."));
    // in writing-only mode the window publishes no jump
    stand->setzeNurBlatt(true);
    EXPECT_TRUE(fenster->property("sprung").value<QObject*>() == nullptr);
}
