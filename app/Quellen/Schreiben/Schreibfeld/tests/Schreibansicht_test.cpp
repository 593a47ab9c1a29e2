// The column's geometry, and the host of the writing field: each sheet keeps
// its one surface (caret, undo and view survive a switch), a switch from
// another sheet fades in, the soft edges follow sheet-only mode, the caret
// takes the setting's colour, the column is centred at every width, and the
// typewriter line holds the caret's line at its height. Pictures light and
// dark in build/bilder.
#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"
#include "Schreiben/Schreibfeld/Schreibspalte.hpp"
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickView>
#include <QTextDocument>
#include <QTextFrame>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Schreibspalte, BreitenEinzuegeUndSchreibzeile) {
    struct Fall {
        const char* name;
        double breite, mass, hoehe;
        bool maschine;
        const char* lage;
        double kopfraum;
        double spalte, seitlich, oben;
    };
    const Fall faelle[] = {
        {"schmaler als 96", 90, 600, 600, false, "mitte", 0, 0, 0, 48},
        {"genau Spalte plus 96", 696, 600, 600, false, "mitte", 0, 600, 0, 48},
        {"breit: mittig, Rand abgerundet", 1001, 600, 600, false, "mitte", 0, 600, 152, 48},
        {"Schreibmaschine mitte", 1000, 600, 600, true, "mitte", 0, 600, 152, 330},
        {"Schreibmaschine oben", 1000, 600, 600, true, "oben", 0, 600, 152, 450},
        {"Schreibmaschine unten", 1000, 600, 600, true, "unten", 0, 600, 152, 450},
        {"niedrig: mindestens 48", 1000, 600, 64, true, "oben", 0, 600, 152, 48},
        {"mitte bei 87 noch 48", 1000, 600, 87, true, "mitte", 0, 600, 152, 48},
        {"mitte bei 88 schon 49", 1000, 600, 88, true, "mitte", 0, 600, 152, 49},
        {"Kopfraum der Suchleiste", 1000, 600, 600, false, "mitte", 112, 600, 152, 160},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto l = Schreibspalte::lege(f.breite, f.mass, f.hoehe, f.maschine, QString::fromLatin1(f.lage), f.kopfraum);
        EXPECT_DOUBLE_EQ(l.spalte, f.spalte);
        EXPECT_DOUBLE_EQ(l.seitlich, f.seitlich);
        EXPECT_DOUBLE_EQ(l.oben, f.oben);
    }
    // margin names from exactly 112 pixels after the 20-pixel gap
    EXPECT_TRUE(Schreibspalte::randnamen(48 + 600 + 20 + 112, 0, 600, false));
    EXPECT_FALSE(Schreibspalte::randnamen(48 + 600 + 20 + 111.5, 0, 600, false));
    EXPECT_FALSE(Schreibspalte::randnamen(2000, 0, 600, true));
    // the typewriter line: a quarter, 0.45 and three quarters down, within the content
    EXPECT_DOUBLE_EQ(Schreibspalte::zielstand(1000, 600, 5000, QStringLiteral("oben")), 850);
    EXPECT_DOUBLE_EQ(Schreibspalte::zielstand(1000, 600, 5000, QStringLiteral("mitte")), 730);
    EXPECT_DOUBLE_EQ(Schreibspalte::zielstand(1000, 600, 5000, QStringLiteral("unten")), 550);
    EXPECT_DOUBLE_EQ(Schreibspalte::zielstand(100, 600, 5000, QStringLiteral("unten")), 0);
    EXPECT_DOUBLE_EQ(Schreibspalte::zielstand(4990, 600, 5000, QStringLiteral("oben")), 4400);
}

struct Gastgeber {
    QQuickView ansicht;
    QQuickItem* wurzel = nullptr;
    Schreibsteuerung steuerung;

    Gastgeber(int breite, int hoehe) {
        Start::richteEngineEin(*ansicht.engine());
        QQmlComponent bau(ansicht.engine());
        bau.setData("import QtQuick\nimport Lesewerft\nSchreibansicht {}", QUrl(QStringLiteral("qrc:/gastgeber.qml")));
        wurzel = qobject_cast<QQuickItem*>(bau.create());
        if (!wurzel) {
            ADD_FAILURE() << bau.errorString().toStdString();
            return;
        }
        wurzel->setSize(QSizeF(breite, hoehe));
        ansicht.setContent(QUrl(), &bau, wurzel);
        ansicht.resize(breite, hoehe);
    }
    void zeige(const QString& blatt, const QString& text) {
        wurzel->setProperty("text", text);
        wurzel->setProperty("blatt", blatt);
        QTest::qWait(40);
    }
    QObject* halter() const { return wurzel->property("halter").value<QObject*>(); }
    QQuickItem* flaeche() const { return halter()->property("flaeche").value<QQuickItem*>(); }
    Schreibfeld* feld() const { return halter()->property("feld").value<Schreibfeld*>(); }
    QQuickItem* text() const { return flaeche()->property("textbereich").value<QQuickItem*>(); }
    QQuickItem* rolle() const { return flaeche()->property("rolle").value<QQuickItem*>(); }
    // The room above the text (the document's top margin).
    double oben() const {
        auto* d = text()->property("textDocument").value<QQuickTextDocument*>();
        return d->textDocument()->rootFrame()->frameFormat().topMargin();
    }
    QQuickItem* kind(const char* name) const { return wurzel->findChild<QQuickItem*>(QLatin1String(name)); }
    void bild(const QString& name) {
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        ansicht.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/") + name);
    }
};

QString langerText(int absaetze) {
    QStringList t;
    for (int i = 0; i < absaetze; ++i)
        t << QStringLiteral("Absatz %1 über Sturzprophylaxe im Pflegeheim und was die Studien dazu sagen, in ganzen Sätzen.").arg(i);
    return t.join(QStringLiteral("\n\n"));
}

TEST(Schreibansicht, JedesBlattBehaeltSeineFlaecheUndBlendetEin) {
    Gastgeber g(760, 620);
    ASSERT_TRUE(g.wurzel);
    g.wurzel->setProperty("steuerung", QVariant::fromValue<QObject*>(&g.steuerung));
    g.zeige(QStringLiteral("a"), QStringLiteral("Alpha Text."));
    g.ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.ansicht));
    QTest::qWait(40);
    ASSERT_TRUE(g.flaeche());
    QPointer<QQuickItem> flaecheA = g.flaeche();
    Schreibfeld* a = g.feld();
    ASSERT_TRUE(a);
    EXPECT_EQ(g.steuerung.gezeigt(), a);
    EXPECT_TRUE(g.steuerung.imFenster());
    EXPECT_TRUE(g.text()->hasActiveFocus());
    a->markiere(5, 0);
    QTest::qWait(10);
    QTest::keyClick(&g.ansicht, Qt::Key_X);
    EXPECT_EQ(a->letzterText(), QStringLiteral("Alphax Text."));

    // the soft edges: 16 at the top, none at the bottom
    EXPECT_DOUBLE_EQ(g.kind("randOben")->height(), 16);
    EXPECT_FALSE(g.kind("randUnten")->isVisible());

    g.zeige(QStringLiteral("b"), QStringLiteral("Beta."));
    auto* buehne = g.flaeche()->parentItem();
    ASSERT_TRUE(buehne);
    EXPECT_LT(buehne->opacity(), 1.0);  // fading in
    EXPECT_NE(g.flaeche(), flaecheA.data());
    EXPECT_EQ(flaecheA->parentItem(), nullptr);  // kept, unparented
    EXPECT_EQ(g.steuerung.gezeigt()->blatt(), QStringLiteral("b"));
    QTest::qWait(250);
    EXPECT_DOUBLE_EQ(buehne->opacity(), 1.0);

    // back to a: the same surface, its caret and its undo step
    g.zeige(QStringLiteral("a"), QStringLiteral("anderer Text"));
    EXPECT_EQ(g.flaeche(), flaecheA.data());
    EXPECT_EQ(g.feld(), a);
    EXPECT_EQ(a->letzterText(), QStringLiteral("Alphax Text."));
    EXPECT_EQ(g.text()->property("cursorPosition").toInt(), 6);
    EXPECT_TRUE(a->kannRueckgaengig());
    QTest::qWait(250);

    // sheet-only mode: 48 above and below; the caret in the text's colour
    g.wurzel->setProperty("nurBlatt", QVariantMap{{"an", true}, {"fokus", false}, {"schreibmaschine", false}});
    g.wurzel->setProperty("marke", QStringLiteral("text"));
    QTest::qWait(20);
    EXPECT_DOUBLE_EQ(g.kind("randOben")->height(), 48);
    EXPECT_DOUBLE_EQ(g.kind("randUnten")->height(), 48);
    EXPECT_TRUE(a->nurBlatt());
    EXPECT_FALSE(a->randnamen());
    EXPECT_EQ(g.flaeche()->property("schreibmarkenfarbe").value<QColor>(), Farbwahl::gemeinsam().schrift());

    // forgetting the sheet drops the field and its surface
    g.steuerung.vergiss(QStringLiteral("a"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(flaecheA.isNull());
}

TEST(Schreibansicht, EinGemerkterStandKommtBeimErstenZeigen) {
    Gastgeber g(760, 560);
    ASSERT_TRUE(g.wurzel);
    const QString text = langerText(60);
    Feldzugang::Anfang a;
    a.blatt = QStringLiteral("a");
    a.markdown = text;
    Feldzugang* f = g.steuerung.feld(a);
    const int stelle = int(text.indexOf(QStringLiteral("Absatz 30 ")));
    f->setzeWiederlage(Feldzugang::Feldlage{stelle, 1500});
    g.wurzel->setProperty("steuerung", QVariant::fromValue<QObject*>(&g.steuerung));
    g.zeige(QStringLiteral("a"), text);
    g.ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.ansicht));
    QTest::qWait(60);
    EXPECT_FALSE(f->wiederlage().has_value());
    EXPECT_EQ(g.text()->property("cursorPosition").toInt(), stelle);
    EXPECT_NEAR(g.rolle()->property("contentY").toDouble(), 1500, 1.0);
    // beyond the text: the caret at its end, the view at its last screen
    f->setzeWiederlage(Feldzugang::Feldlage{qint64(text.size()) + 50, 1e7});
    QMetaObject::invokeMethod(g.flaeche(), "stelleWieder");
    QTest::qWait(20);
    EXPECT_EQ(g.text()->property("cursorPosition").toInt(), int(text.size()));
    const double hoechstens = g.rolle()->property("contentHeight").toDouble() - g.rolle()->height();
    EXPECT_NEAR(g.rolle()->property("contentY").toDouble(), hoechstens, 1.0);
}

TEST(Schreibansicht, SpalteBeiDreiBreitenUndSchreibmaschinenzeile) {
    for (const bool dunkel : {false, true}) {
        Farbwahl::gemeinsam().setzeThema(dunkel ? Gestaltung::Thema::daemmerung : Gestaltung::Thema::hell);
        const QString ton = dunkel ? QStringLiteral("dunkel") : QStringLiteral("hell");
        for (const int breite : {520, 900, 1300}) {
            SCOPED_TRACE(breite);
            Gastgeber g(breite, 560);
            ASSERT_TRUE(g.wurzel);
            g.wurzel->setProperty("steuerung", QVariant::fromValue<QObject*>(&g.steuerung));
            g.zeige(QStringLiteral("a"), QStringLiteral("# Spalte\n\n") + langerText(12));
            g.ansicht.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.ansicht));
            QTest::qWait(60);
            Schreibfeld* f = g.feld();
            ASSERT_TRUE(f);
            f->setzeDunkel(Farbwahl::gemeinsam().dunkel());
            const auto l = Schreibspalte::lege(breite, f->stile().satz().spalte, 560, false, QStringLiteral("mitte"), 0);
            EXPECT_DOUBLE_EQ(g.text()->property("leftPadding").toDouble(), l.seitlich);
            EXPECT_DOUBLE_EQ(g.oben(), 48);
            // the document is the 48-pixel strip plus the column
            const double innen = breite - g.text()->property("leftPadding").toDouble() -
                                 g.text()->property("rightPadding").toDouble();
            EXPECT_NEAR(innen, l.spalte + 48, 0.01);
            EXPECT_EQ(f->randnamen(), Schreibspalte::randnamen(breite, l.seitlich, l.spalte, false));
            QTest::qWait(30);
            g.bild(QStringLiteral("schreibansicht_breite_%1_%2.png").arg(breite).arg(ton));
        }

        // the typewriter line: after a keystroke the caret's line sits a
        // quarter, 0.45 or three quarters down the view
        const struct {
            const char* lage;
            double anteil;
        } lagen[] = {{"oben", 0.25}, {"mitte", 0.45}, {"unten", 0.75}};
        for (const auto& l : lagen) {
            SCOPED_TRACE(l.lage);
            Gastgeber g(900, 560);
            ASSERT_TRUE(g.wurzel);
            g.wurzel->setProperty("steuerung", QVariant::fromValue<QObject*>(&g.steuerung));
            g.wurzel->setProperty("lage", QString::fromLatin1(l.lage));
            g.wurzel->setProperty("nurBlatt", QVariantMap{{"an", false}, {"fokus", false}, {"schreibmaschine", true}});
            g.zeige(QStringLiteral("a"), langerText(40));
            g.ansicht.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.ansicht));
            QTest::qWait(60);
            Schreibfeld* f = g.feld();
            ASSERT_TRUE(f);
            f->setzeDunkel(Farbwahl::gemeinsam().dunkel());
            EXPECT_TRUE(f->schreibmaschine());
            const double oben = std::max(std::ceil((QLatin1String(l.lage) == QLatin1String("mitte") ? 0.55 : 0.75) *
                                                   g.rolle()->height()),
                                         48.0);
            EXPECT_DOUBLE_EQ(g.oben(), oben);
            const int stelle = int(f->letzterText().indexOf(QStringLiteral("Absatz 20 ")));
            f->markiere(stelle, 0);
            QTest::qWait(20);
            QTest::keyClick(&g.ansicht, Qt::Key_A);
            QTest::qWait(40);
            const QRectF r = g.text()->property("cursorRectangle").toRectF();
            const double mitte = g.text()->y() + r.center().y() - g.rolle()->property("contentY").toDouble();
            EXPECT_NEAR(mitte, l.anteil * g.rolle()->height(), 1.0);
            g.bild(QStringLiteral("schreibansicht_schreibmaschine_%1_%2.png").arg(QLatin1String(l.lage), ton));
        }
    }
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
}

}  // namespace
