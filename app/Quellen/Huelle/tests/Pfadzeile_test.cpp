// The breadcrumb row (its rule for a leading workshop name, its steps, the
// fade while typing) and the status strip of hit lists, drawn offscreen in
// light and dark into build/bilder.
#include "Huelle/Pfad.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Farbwahl.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QStandardPaths>

namespace {

template <class F>
void pfadHellUndDunkel(F zeichne) {
    const QPalette vorher = QGuiApplication::palette();
    zeichne(QStringLiteral("hell"));
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    zeichne(QStringLiteral("dunkel"));
    QGuiApplication::setPalette(vorher);
}

void pfadSpeichere(Ansicht& a, const QString& name) {
    QTest::qWait(60);
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    a.fenster.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/") + name);
}

QStringList pfadTitel(const std::vector<Pfadteil>& pfad) {
    QStringList l;
    for (const auto& t : pfad) l << t.titel;
    return l;
}

}  // namespace

TEST(Pfad, OhneWerkstatt) {
    const auto tun = [] {};
    struct Fall {
        const char* name;
        std::vector<Pfadteil> pfad;
        QStringList erwartet;
    };
    const std::vector<std::pair<QString, std::function<void()>>> menue = {{QStringLiteral("Einleitung"), tun}};
    const Fall faelle[] = {
        {"leer", {}, {}},
        {"nur Literatur", {{QStringLiteral("Literatur")}}, {}},
        {"Schreiben schlicht", {{QStringLiteral("Schreiben")}, {QStringLiteral("Methodik")}},
         {QStringLiteral("Methodik")}},
        {"Daten mit Aktion", {{QStringLiteral("Daten"), tun}, {QStringLiteral("Befragung")}},
         {QStringLiteral("Daten"), QStringLiteral("Befragung")}},
        {"Atlas mit Menü", {{QStringLiteral("Atlas"), {}, {}, {}, menue}}, {QStringLiteral("Atlas")}},
        {"Titel mit Leerzeichen", {{QStringLiteral("Literatur ")}}, {QStringLiteral("Literatur ")}},
        {"kein Werkstatttitel", {{QStringLiteral("Quellen")}, {QStringLiteral("Müller 2020")}},
         {QStringLiteral("Quellen"), QStringLiteral("Müller 2020")}},
        {"nur der erste Schritt", {{QStringLiteral("Quellen")}, {QStringLiteral("Literatur")}},
         {QStringLiteral("Quellen"), QStringLiteral("Literatur")}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(pfadTitel(Pfad::ohneWerkstatt(f.pfad)), f.erwartet) << f.name;
}

TEST(Pfadzeile, SchritteMenueUndAusblenden) {
    pfadHellUndDunkel([&](const QString& art) {
        Fensterstand stand;
        Ansicht a(QStringLiteral(
            "Rectangle { color: Farbwahl.grund; property var stand: null; property int zurueck: 0; property string gewaehlt: \"\"\n"
            " Column { width: parent.width\n"
            "  Pfadzeile { objectName: \"eins\"; width: parent.width; pfad: [{titel: \"Literatur\"}, {titel: \"Alle Quellen\"}] }\n"
            "  Pfadzeile { objectName: \"drei\"; width: parent.width; linie: true; rand: 48; stand: parent.parent.stand\n"
            "   pfad: [{titel: \"Schreiben\"}, {titel: \"Blätter\", aktion: function() { parent.parent.zurueck++ }},\n"
            "          {titel: \"Methodik\"},\n"
            "          {titel: \"2.1 Stichprobe\", aktion: function() { parent.parent.zurueck += 100 },\n"
            "           menue: [{titel: \"2 Methodik\", aktion: function() { parent.parent.gewaehlt = \"2\" }}]}]\n"
            "   Leistenzeichen { zeichen: \"sidebar.trailing\"; titel: \"Beiblatt\" } }\n"
            "  Achsenblock { width: parent.width; height: 36; breite: 400\n"
            "   Pfadzeile { objectName: \"achse\"; width: parent.width; rand: 48; pfad: [{titel: \"Plan\", aktion: function() {}}] } } } }"),
            700, 160);
        a.wurzel->setProperty("stand", QVariant::fromValue(static_cast<QObject*>(&stand)));
        QTest::qWait(20);
        // one step: no separator, drawn in the primary level
        QQuickItem* eins = a.teil("eins");
        EXPECT_EQ(eins->height(), 36);
        EXPECT_EQ(finde(eins, QStringLiteral("pfadtext0"))->property("text").toString(), "Alle Quellen");
        EXPECT_EQ(finde(eins, QStringLiteral("pfadtext0"))->property("color").value<QColor>(),
                  Farbwahl::gemeinsam().stufeHaupt());
        // three steps after the workshop name is dropped; a button with its
        // help text; the menu step shows its menu, its action never runs
        QQuickItem* drei = a.teil("drei");
        QQuickItem* knopf = finde(drei, QStringLiteral("pfadknopf0"));
        ASSERT_TRUE(knopf);
        EXPECT_TRUE(knopf->isVisible());
        EXPECT_EQ(knopf->property("tipp").toString(), QStringLiteral("Zurück zu „Blätter“"));
        EXPECT_EQ(finde(drei, QStringLiteral("pfadtext1"))->property("color").value<QColor>(),
                  Farbwahl::gemeinsam().stufeLeise());
        EXPECT_TRUE(finde(drei, QStringLiteral("pfadmenue2"))->isVisible());
        EXPECT_FALSE(finde(drei, QStringLiteral("pfadknopf2"))->isVisible());
        EXPECT_EQ(finde(drei, QStringLiteral("pfadreihe"))->x(), 48);
        EXPECT_DOUBLE_EQ(finde(drei, QStringLiteral("pfadlinie"))->opacity(), 1.0);
        EXPECT_DOUBLE_EQ(finde(eins, QStringLiteral("pfadlinie"))->opacity(), 0.0);
        // inside an axis the row ignores its own margin
        EXPECT_EQ(finde(a.teil("achse"), QStringLiteral("pfadreihe"))->x(), 150);
        pfadSpeichere(a, QStringLiteral("pfadzeile-") + art + QStringLiteral(".png"));
        a.klick(knopf->mapToScene(QPointF(4, 4)).toPoint());
        EXPECT_EQ(a.wurzel->property("zurueck").toInt(), 1);
        a.klick(finde(drei, QStringLiteral("pfadmenue2"))->mapToScene(QPointF(4, 4)).toPoint());
        QTest::qWait(50);
        EXPECT_EQ(a.wurzel->property("zurueck").toInt(), 1);
        QTest::keyClick(&a.fenster, Qt::Key_Escape);
        // typing fades the row of a window state; a row without one stays
        stand.setzeTippt(true);
        EXPECT_DOUBLE_EQ(drei->opacity(), 0.0);
        EXPECT_DOUBLE_EQ(eins->opacity(), 1.0);
        pfadSpeichere(a, QStringLiteral("pfadzeile-tippt-") + art + QStringLiteral(".png"));
    });
}

namespace {
struct Leistenplatz {
    std::unique_ptr<Arbeitsplatz> arbeitsplatz;
    Leistenplatz() {
        const QString ordner =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lesewerft");
        QDir(ordner).removeRecursively();
        auto geoeffnet = Arbeitsplatz::oeffneJetzt();
        if (auto* a = std::get_if<std::unique_ptr<Arbeitsplatz>>(&geoeffnet)) arbeitsplatz = std::move(*a);
        EXPECT_TRUE(arbeitsplatz);
        for (int i = 0; i < 300 && arbeitsplatz && !arbeitsplatz->istAufgebaut(); ++i) QTest::qWait(10);
    }
};
}  // namespace

TEST(Leiste, SatzHinweisUndKreisel) {
    pfadHellUndDunkel([&](const QString& art) {
        Leistenplatz platz;
        Ansicht a(QStringLiteral(
            "Rectangle { color: Farbwahl.grund; property var ap: null\n"
            " Column { width: parent.width; spacing: 8\n"
            "  Leiste { objectName: \"gleich\"; width: parent.width; satz: \"120 Treffer\"; ganz: \"120 Treffer\"; arbeitsplatz: parent.parent.ap\n"
            "   Knopf { text: \"Übernehmen\" } }\n"
            "  Leiste { objectName: \"frei\"; width: parent.width; satz: \"Suche läuft\"; ganz: \"Die Suche läuft in drei Datenbanken.\"; laeuft: false; arbeitsplatz: parent.parent.ap\n"
            "   Knopf { objectName: \"freiKnopf\"; text: \"Abbrechen\" } } } }"),
            640, 220);
        a.wurzel->setProperty("ap", QVariant::fromValue(static_cast<QObject*>(platz.arbeitsplatz.get())));
        QTest::qWait(20);
        // equal wording: no tooltip, the sentence is the label
        EXPECT_EQ(a.wert("gleich", "tipp").toString(), QString());
        EXPECT_EQ(a.wert("frei", "tipp").toString(), QStringLiteral("Die Suche läuft in drei Datenbanken."));
        // the spinner's place is kept; switching it on does not move the button
        QQuickItem* knopf = a.teil("freiKnopf");
        const double x = knopf->mapToScene(QPointF()).x();
        EXPECT_TRUE(finde(a.teil("frei"), QStringLiteral("kreiselplatz"))->isVisible());
        EXPECT_FALSE(finde(a.teil("gleich"), QStringLiteral("kreiselplatz"))->isVisible());
        a.teil("frei")->setProperty("laeuft", true);
        QTest::qWait(20);
        EXPECT_DOUBLE_EQ(knopf->mapToScene(QPointF()).x(), x);
        EXPECT_TRUE(finde(a.teil("frei"), QStringLiteral("kreisel"))->property("running").toBool());
        pfadSpeichere(a, QStringLiteral("leiste-") + art + QStringLiteral(".png"));
        // a notice stands in the sentence's place; the strip keeps its height
        const double hoehe = a.teil("gleich")->height();
        platz.arbeitsplatz->zeige(Arbeitsplatz::Hinweis{QStringLiteral("3 Quellen übernommen."), {}, {}, {}, {}, {}});
        QTest::qWait(20);
        QQuickItem* satz = finde(a.teil("gleich"), QStringLiteral("leistensatz"));
        EXPECT_DOUBLE_EQ(satz->opacity(), 0.0);
        EXPECT_TRUE(finde(a.teil("gleich"), QStringLiteral("leistenmitteilung"))->isVisible());
        EXPECT_DOUBLE_EQ(a.teil("gleich")->height(), hoehe);
        pfadSpeichere(a, QStringLiteral("leiste-hinweis-") + art + QStringLiteral(".png"));
    });
}
