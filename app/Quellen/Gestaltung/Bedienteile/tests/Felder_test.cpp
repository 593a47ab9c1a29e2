// Field frame, labelled text field and card rows: sizes, the focus border,
// focus requests and reports, secure entry and the hairline of flush rows.
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/Farbwahl.hpp"

#include <cmath>

TEST(Feldrahmen, FokusWechseltNurDieRandfarbe) {
    Farbwahl& f = Farbwahl::gemeinsam();
    Ansicht a(QStringLiteral(
        "Item { Feldrahmen { objectName: \"r\"; x: 10; y: 10; width: 200\n"
        "  Text { text: \"Wert\"; font: Schrift.karteiwert } } }"));
    QQuickItem* r = a.teil("r");
    EXPECT_EQ(r->height(), 34);
    const QPoint rand = r->mapToScene(QPointF(100, 0.2)).toPoint();
    EXPECT_EQ(a.farbe(rand), f.linieKraeftig());
    EXPECT_EQ(a.farbe(rand + QPoint(0, 3)), f.karte());
    r->setProperty("fokus", true);
    QTest::qWait(20);
    EXPECT_EQ(a.farbe(rand), f.stufeLeise());
    EXPECT_EQ(r->height(), 34);
    EXPECT_EQ(r->width(), 200);
}

TEST(Feldrahmen, HoherInhaltWaechstUndAusIstNackt) {
    Ansicht a(QStringLiteral(
        "Column { Feldrahmen { objectName: \"hoch\"; Text { text: \"Eins\\nZwei\\nDrei\"; font.pixelSize: 14 } }\n"
        " Feldrahmen { objectName: \"nackt\"; an: false; Text { text: \"Eins\"; font.pixelSize: 14 } } }"));
    EXPECT_GT(a.teil("hoch")->height(), 34);
    QQuickItem* nackt = a.teil("nackt");
    EXPECT_LT(nackt->height(), 34);
    EXPECT_EQ(nackt->property("seite").toDouble(), 0);
}

TEST(Karteifeld, LeeresFeldImRahmenUndFokusmeldungen) {
    Ansicht a(QStringLiteral(
        "Column { property var meldungen: []\n"
        " Karteifeld { objectName: \"f\"; titel: \"Titel\"; width: 300\n"
        "   onFokusGeaendert: (x) => parent.meldungen = parent.meldungen.concat([x]) }\n"
        " Knopf { objectName: \"k\"; text: \"Weiter\" } }"));
    QQuickItem* f = a.teil("f");
    // At least 34 of the frame (one line of the entry and 8 above and below)
    // plus 4 above and below.
    EXPECT_GE(f->height(), 42);
    EXPECT_LE(f->height(), 44);
    EXPECT_TRUE(a.wurzel->property("meldungen").toList().isEmpty());
    a.taste(Qt::Key_Tab);
    EXPECT_TRUE(f->property("fokus").toBool());
    for (char c : std::string("Pflege")) QTest::keyClick(&a.fenster, c);
    EXPECT_EQ(f->property("text").toString(), QStringLiteral("Pflege"));
    a.taste(Qt::Key_Tab);
    EXPECT_FALSE(f->property("fokus").toBool());
    const QVariantList m = a.wurzel->property("meldungen").toList();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].toBool());
    EXPECT_FALSE(m[1].toBool());
}

TEST(Karteifeld, FokuswunschUndGeheimesFeld) {
    Ansicht a(QStringLiteral(
        "Column { Karteifeld { objectName: \"g\"; titel: \"Schlüssel\"; geheim: true; zeilenVon: 3; width: 300 }\n"
        " Karteifeld { objectName: \"w\"; titel: \"Name\"; fokusWunsch: true; width: 300 } }"));
    EXPECT_TRUE(a.wert("w", "fokus").toBool());
    QQuickItem* g = a.teil("g");
    EXPECT_FALSE(g->property("mehrzeilig").toBool());
    auto* eingabe = g->property("eingabe").value<QQuickItem*>();
    ASSERT_NE(eingabe, nullptr);
    EXPECT_EQ(eingabe->property("echoMode").toInt(), 2);  // TextInput.Password
}

TEST(Karteifeld, MehrzeiligWaechstBisZurGrenze) {
    Ansicht a(QStringLiteral(
        "Column { Karteifeld { objectName: \"d\"; titel: \"Notiz\"; zeilenVon: 3; width: 300 }\n"
        " Karteifeld { objectName: \"b\"; titel: \"Kurz\"; zeilenVon: 1; zeilenBis: 2; width: 300;\n"
        "   text: \"a\\nb\\nc\\nd\\ne\" }\n"
        " Karteifeld { objectName: \"e\"; titel: \"Eins\"; zeilenVon: 1; zeilenBis: 2; width: 300 } }"));
    const double drei = a.teil("d")->height();
    const double eins = a.teil("e")->height();
    const double zwei = a.teil("b")->height();
    EXPECT_GT(drei, eins);
    EXPECT_GT(zwei, eins);
    EXPECT_LT(zwei, drei);
}

TEST(Karteizeile, HaarlinieNurUnterBuendigenFeldern) {
    Ansicht a(QStringLiteral(
        "Column { width: 500\n"
        " Kartei { width: 500; etikett: 140\n"
        "  Karteizeile { objectName: \"b\"; titel: \"Bündig\"; Karteifeld { titel: \"Bündig\"; buendig: true } }\n"
        "  Karteizeile { objectName: \"k\"; titel: \"Kasten\"; Karteifeld { titel: \"Kasten\" } } }\n"
        " Karteizeile { objectName: \"o\"; titel: \"Ohne Kartei\"; Text { text: \"x\" } } }"));
    EXPECT_EQ(a.wert("b", "buendigeFelder").toInt(), 1);
    EXPECT_EQ(a.wert("k", "buendigeFelder").toInt(), 0);
    EXPECT_EQ(a.wert("b", "breite").toDouble(), 140);
    EXPECT_EQ(a.wert("o", "breite").toDouble(), 120);
    Farbwahl& f = Farbwahl::gemeinsam();
    QQuickItem* b = a.teil("b");
    const QPoint linie = b->mapToScene(QPointF(140 + 16 + 20, b->height() - 0.8)).toPoint();
    EXPECT_EQ(a.farbe(linie), f.linie());
    const QPoint unterEtikett = b->mapToScene(QPointF(20, b->height() - 0.8)).toPoint();
    EXPECT_NE(a.farbe(unterEtikett), f.linie());
}

namespace {
// The first column, left to right, where something is drawn inside the
// field's entry: ink that differs clearly from the entry's background.
int ersteTinte(Ansicht& a, QQuickItem* eingabe) {
    const QImage bild = a.fenster.grabWindow();
    const QRectF r(eingabe->mapToScene(QPointF(0, 0)), QSizeF(eingabe->width(), eingabe->height()));
    const QColor grund = bild.pixelColor(int(r.left()) + 1, int(r.top()) + 1);
    for (int x = int(r.left()) + 1; x < int(r.right()); ++x) {
        for (int y = int(r.top()) + 1; y < int(r.bottom()); ++y) {
            const QColor c = bild.pixelColor(x, y);
            if (std::abs(c.lightness() - grund.lightness()) > 60) return x;
        }
    }
    return -1;
}
}  // namespace

TEST(Karteifeld, HinweisBeginntWoDerGetippteTextBeginnt) {
    Ansicht a(QStringLiteral(
        "Column { spacing: 8\n"
        " Karteifeld { objectName: \"einzeilig\"; titel: \"Titel\"; hinweis: \"Was willst du herausfinden?\"; width: 300 }\n"
        " Karteifeld { objectName: \"mehrzeilig\"; titel: \"Frage\"; hinweis: \"Was willst du herausfinden?\";\n"
        "   zeilenVon: 1; zeilenBis: 4; width: 300 } }"));
    int hinweise[2] = {0, 0};
    int texte[2] = {0, 0};
    int i = 0;
    for (const char* name : {"einzeilig", "mehrzeilig"}) {
        SCOPED_TRACE(name);
        QQuickItem* feld = a.teil(name);
        auto* eingabe = feld->property("eingabe").value<QQuickItem*>();
        ASSERT_TRUE(eingabe);
        hinweise[i] = ersteTinte(a, eingabe);
        // The same words typed start where the hint started.
        feld->setProperty("text", QStringLiteral("Was willst du herausfinden?"));
        QTest::qWait(30);
        texte[i] = ersteTinte(a, eingabe);
        EXPECT_GT(hinweise[i], 0);
        EXPECT_NEAR(hinweise[i], texte[i], 1);
        ++i;
    }
    // A field of one line and one of several put their text at one place.
    EXPECT_NEAR(texte[0], texte[1], 1);
    EXPECT_NEAR(hinweise[0], hinweise[1], 1);
    a.fenster.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/karteifeld-hinweis.png"));
}
