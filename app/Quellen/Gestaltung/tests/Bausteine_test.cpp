// The small blocks every workshop shares: the axis and its insets, the
// navigator's rows and sections, the sheet's error line, the card header
// and the automatic-hints label; each drawn offscreen in light and dark into
// build/bilder.
#include "Gestaltung/Achse.hpp"
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Schrift.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

#include <cmath>
#include <limits>

namespace {

// Light, then dark: the palette decides while no portal answers.
template <class F>
void bausteinHellUndDunkel(F zeichne) {
    const QPalette vorher = QGuiApplication::palette();
    zeichne(QStringLiteral("hell"));
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    EXPECT_TRUE(Farbwahl::gemeinsam().dunkel());
    zeichne(QStringLiteral("dunkel"));
    QGuiApplication::setPalette(vorher);
}

void bausteinSpeichere(Ansicht& a, const QString& name) {
    QTest::qWait(60);
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    a.fenster.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/") + name);
}

}  // namespace

TEST(Achse, Seite) {
    struct Fall {
        double flaeche;
        std::optional<double> breite;
        double rand;
        double erwartet;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Fall faelle[] = {
        {1000, 720, 32, 140}, {750, 720, 32, 32}, {1001, 720, 32, 140}, {nan, 720, 32, 32},
        {1000, std::nullopt, 32, 32}, {400, std::nullopt, 48, 48}, {1000, 720, 200, 200}, {784, 720, 32, 32},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Achse::seite(f.flaeche, f.breite, f.rand), f.erwartet)
            << f.flaeche << " " << f.breite.value_or(-1) << " " << f.rand;
}

TEST(Achse, InhaltUndListeFindenIhrenBlock) {
    Ansicht a(QStringLiteral(
        "Item {\n"
        " Achsenblock { objectName: \"block\"; width: 1000; height: 200; breite: 720; rand: 32\n"
        "  Column { width: parent.width\n"
        "   Achseninhalt { objectName: \"innenInhalt\"; width: parent.width; height: 100 }\n"
        "   Achsenliste { objectName: \"innenListe\"; width: parent.width; height: 100 } } }\n"
        " Achseninhalt { objectName: \"aussenInhalt\"; y: 220; width: 300; height: 80 }\n"
        " Achsenliste { objectName: \"aussenListe\"; y: 320; width: 300; height: 80 } }"),
        1000, 420);
    EXPECT_EQ(a.wert("block", "achsenrand").toDouble(), 140);
    const std::pair<const char*, double> faelle[] = {
        {"innenInhalt", 140}, {"innenListe", 116}, {"aussenInhalt", 32}, {"aussenListe", 8}};
    for (const auto& [name, rand] : faelle) EXPECT_EQ(a.wert(name, "seitenrand").toDouble(), rand) << name;
    // The block follows its width.
    a.teil("block")->setWidth(750);
    EXPECT_EQ(a.wert("innenInhalt", "seitenrand").toDouble(), 32);
}

TEST(Wegzeile, FaelleUndBilder) {
    const QString zeilen = QStringLiteral(
        "Rectangle { color: Farbwahl.seitenleiste\n Column { x: 8; y: 8; width: 284; spacing: 2\n"
        "  Wegzeile { objectName: \"null\"; width: parent.width; titel: \"Zu sichten\"; zahl: 0; symbol: \"doc.text\" }\n"
        "  Wegzeile { objectName: \"beides\"; width: parent.width; titel: \"Alle Quellen\"; zahl: 12; angabe: \"viele\"; symbol: \"book\"; gewaehlt: true; bereich: Bereiche.literatur; aktion: function() {} }\n"
        "  Wegzeile { objectName: \"angabe\"; width: parent.width; titel: \"Papierkorb\"; angabe: \"leer\"; symbol: \"flag\"; aktion: function() {} }\n"
        "  Wegzeile { objectName: \"grau\"; width: parent.width; titel: \"Zitate\"; grau: true; zahl: 3; aktion: function() { parent.parent.klicks++ } }\n"
        "  Wegzeile { objectName: \"darunter\"; width: parent.width; titel: \"Studie zur Sturzprophylaxe\"; zahl: 7; angabe: \"Müller 2021 · Pflege\"; angabeDarunter: true }\n"
        "  Wegzeile { objectName: \"darunterLeer\"; width: parent.width; titel: \"Ohne Angabe\"; angabeDarunter: true }\n"
        "  Wegzeile { objectName: \"knapp\"; width: parent.width; titel: \"Schmal\"; angabeDarunter: true; angabe: \"eine sehr lange Angabe, die nie in eine Zeile dieser Breite passt\"; knapp: \"kurz\" }\n"
        "  Wegabschnitt { objectName: \"fest\"; width: parent.width; titel: \"Sammeln\"\n"
        "   Wegzeile { width: parent.width; titel: \"Suchen\"; symbol: \"magnifyingglass\" } }\n"
        "  Wegabschnitt { objectName: \"klapp\"; width: parent.width; titel: \"Schlagwörter\"; zu: parent.parent.zu\n"
        "   onUmgeschaltet: (z) => parent.parent.zu = z\n"
        "   Wegzeile { width: parent.width; titel: \"Sturz\"; zahl: 4 } } } \n"
        " property int klicks: 0\n property bool zu: false }");
    bausteinHellUndDunkel([&](const QString& art) {
        Ansicht a(zeilen, 300, 560);
        // a count of 0 shows 0; with a count and a detail only the count
        EXPECT_EQ(finde(a.teil("null"), QStringLiteral("wegzeileEnde"))->property("text").toString(), "0");
        EXPECT_EQ(finde(a.teil("beides"), QStringLiteral("wegzeileEnde"))->property("text").toString(), "12");
        EXPECT_EQ(finde(a.teil("angabe"), QStringLiteral("wegzeileEnde"))->property("text").toString(), "leer");
        // at least 34 high; a detail below keeps 8 of padding above and below
        EXPECT_GE(a.teil("null")->height(), 34);
        EXPECT_EQ(a.wert("darunterLeer", "topPadding").toDouble(), 8);
        EXPECT_FALSE(finde(a.teil("darunter"), QStringLiteral("wegzeileEnde"))->isVisible());
        EXPECT_EQ(finde(a.teil("knapp"), QStringLiteral("wegzeileUnten"))->property("text").toString(), "kurz");
        // the selected row's symbol in the area colour, an unselected one quiet
        EXPECT_EQ(a.wert("beides", "zeichenfarbe").value<QColor>(),
                  Bereiche::create(nullptr, nullptr)->zeichen(int(Gestaltung::Bereichsfarbe::literatur)));
        EXPECT_EQ(a.wert("null", "zeichenfarbe").value<QColor>(), Farbwahl::gemeinsam().stufeLeise());
        // a grey row with an action is no button
        EXPECT_FALSE(a.wert("grau", "enabled").toBool());
        a.klick("grau");
        EXPECT_EQ(a.wurzel->property("klicks").toInt(), 0);
        // sections: a fixed one has no button, a collapsible one folds
        EXPECT_FALSE(finde(a.teil("fest"), QStringLiteral("wegabschnittKnopf"))->isVisible());
        QQuickItem* pfeil = finde(a.teil("klapp"), QStringLiteral("wegabschnittPfeil"));
        EXPECT_EQ(pfeil->property("opacity").toDouble(), 0.0);
        bausteinSpeichere(a, QStringLiteral("wegweiser-") + art + QStringLiteral(".png"));
        a.klick(finde(a.teil("klapp"), QStringLiteral("wegabschnittKnopf"))
                    ->mapToScene(QPointF(10, 5)).toPoint());
        EXPECT_TRUE(a.wurzel->property("zu").toBool());
        EXPECT_FALSE(finde(a.teil("klapp"), QStringLiteral("wegabschnittZeilen"))->isVisible());
        EXPECT_EQ(pfeil->property("zeichen").toString(), "chevron.right");
        EXPECT_EQ(pfeil->property("opacity").toDouble(), 1.0);
    });
}

TEST(Blattfehler, FehlerHinweisUndLeer) {
    bausteinHellUndDunkel([&](const QString& art) {
        Ansicht a(QStringLiteral(
            "Rectangle { color: Farbwahl.karte\n Column { x: 16; y: 16; width: 400; spacing: 12\n"
            "  Blattfehler { objectName: \"fehler\"; width: parent.width; fehler: \"Der Titel fehlt.\"; sonst: \"Alles bereit.\" }\n"
            "  Blattfehler { objectName: \"hinweis\"; width: parent.width; sonst: \"Der Stil gilt für alle Blätter.\" }\n"
            "  Blattfehler { objectName: \"leer\"; width: parent.width } } }"),
            440, 200);
        EXPECT_EQ(finde(a.teil("fehler"), QStringLiteral("blattfehlerText"))->property("text").toString(),
                  "Der Titel fehlt.");
        EXPECT_TRUE(finde(a.teil("fehler"), QStringLiteral("blattfehlerZeichen"))->isVisible());
        EXPECT_FALSE(finde(a.teil("hinweis"), QStringLiteral("blattfehlerZeichen"))->isVisible());
        // always two lines high; the empty one offers nothing
        EXPECT_EQ(a.teil("leer")->height(), a.teil("hinweis")->height());
        EXPECT_GT(a.teil("leer")->height(), 20);
        bausteinSpeichere(a, QStringLiteral("blattfehler-") + art + QStringLiteral(".png"));
    });
}

TEST(Kartenkopf, KachelTitelUndRechts) {
    bausteinHellUndDunkel([&](const QString& art) {
        Ansicht a(QStringLiteral(
            "Rectangle { color: Farbwahl.grund\n Column { x: 16; y: 16; width: 360; spacing: 16\n"
            "  Kartenkopf { objectName: \"kopf\"; width: parent.width; bereich: Bereiche.literatur; zeichen: \"book\"; titel: \"Stand der Recherche\"\n"
            "   Text { text: \"12\"; font: Schrift.zahlKlein; color: Farbwahl.stufeLeise } }\n"
            "  Kartenkopf { objectName: \"lang\"; width: parent.width; zeichen: \"flag\"; titel: \"Ein sehr langer Titel einer Karte, der nicht in die Zeile passt\"\n"
            "   Text { text: \"Ende\" } }\n"
            "  Kartenkopf { objectName: \"leer\"; width: parent.width; zeichen: \"pencil\"; bereich: Bereiche.schreiben; titel: \"Schreiben\" }\n"
            "  VonSelbst { objectName: \"vonSelbst\" } } }"),
            400, 240);
        QQuickItem* kachel = finde(a.teil("lang"), QStringLiteral("kartenkopfKachel"));
        QQuickItem* titel = finde(a.teil("lang"), QStringLiteral("kartenkopfTitel"));
        QQuickItem* rechts = finde(a.teil("lang"), QStringLiteral("kartenkopfRechts"));
        EXPECT_EQ(kachel->x(), 0);
        EXPECT_GE(rechts->x() - (titel->x() + titel->width()), 8);
        EXPECT_EQ(finde(a.teil("leer"), QStringLiteral("kartenkopfTitel"))->x(), 40);
        EXPECT_EQ(a.wert("vonSelbst", "text").toString(), "Von selbst");
        EXPECT_EQ(a.wert("vonSelbst", "tipp").toString(), "Ein Themenfeld sieht von selbst nach.");
        bausteinSpeichere(a, QStringLiteral("kartenkopf-") + art + QStringLiteral(".png"));
    });
}

TEST(Schrift, ZahlenrollenMitGleichBreitenZiffern) {
    // Counts that change must not make a line jump: every digit as wide as
    // every other in the roles that set numbers.
    // (Inter's own tabular "4" is 2 units of 2048 narrower in some weights:
    // well under a pixel for four digits; proportional digits differ by
    // several pixels.)
    for (const char* rolle : {"zahlGross", "kartensatz", "zahlKlein", "jahreszahl"}) {
        const QFont schrift = Schrift::rolle(rolle);
        const QFontMetricsF m(schrift);
        const double eins = m.horizontalAdvance(QStringLiteral("1111"));
        for (const char* z : {"0000", "4444", "7777", "8888"})
            EXPECT_NEAR(m.horizontalAdvance(QString::fromLatin1(z)), eins, 0.25) << rolle << " " << z;
        QFont proportional = schrift;
        proportional.setFamily(Gestaltung::schnittstellenfamilie());
        const QFontMetricsF p(proportional);
        EXPECT_GT(std::abs(p.horizontalAdvance(QStringLiteral("0000")) - p.horizontalAdvance(QStringLiteral("1111"))), 2)
            << rolle;
    }
    struct Fall {
        const char* rolle;
        int groesse;
        QFont::Weight gewicht;
        bool kursiv;
    };
    const Fall faelle[] = {{"frageGross", 30, QFont::Medium, false},
                           {"zahlGross", 40, QFont::Medium, false},
                           {"kartensatz", 22, QFont::Medium, false},
                           {"zahlKlein", 18, QFont::Medium, false},
                           {"zuletzt", 17, QFont::Normal, true}};
    for (const Fall& f : faelle) {
        const QFont s = Schrift::rolle(f.rolle);
        EXPECT_EQ(s.pixelSize(), f.groesse) << f.rolle;
        EXPECT_EQ(s.weight(), f.gewicht) << f.rolle;
        EXPECT_EQ(s.italic(), f.kursiv) << f.rolle;
    }
}
