// The pictures of citation marks: marks that look alike share one look and
// one picture; opening a sheet draws none, a view draws those it shows, and
// a change of appearance or pixel ratio renames the pictures without a new
// measuring of the marks.
#include "Gestaltung/tests/Bildschirmbild.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Schreiben/Schreibfeld/Markenbilder.hpp"
#include "Schreiben/Schreibfeld/tests/Probeansicht.hpp"
#include "Schreiben/Schreibfeld/Schreibfeld.hpp"

#include <QPainter>
#include <QQuickTextDocument>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>

#include <cmath>

namespace {


Rechenkern::Beleg beleg(const std::string& kennung) {
    Rechenkern::Beleg b;
    b.teile = {Rechenkern::Belegteil{kennung, ""}};
    return b;
}

QString bildname(const QTextDocument& d, int an) {
    QTextCursor c(const_cast<QTextDocument*>(&d));
    c.setPosition(an + 1);
    return c.charFormat().toImageFormat().name();
}

// Mean grey of the drawn (not transparent) pixels.
double grau(const QImage& bild) {
    double summe = 0;
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            summe += qGray(qUnpremultiply(p));
            ++n;
        }
    }
    return n > 0 ? summe / n : -1;
}

TEST(Markenbilder, EqualLooksShareLookAndPictureOthersDoNot) {
    const QFont schrift = Gestaltung::Schreibsatz::vorgabe().inhalt;
    const std::vector<Rechenkern::Textstueck> text{{"(Teilen, 2020)", false, false}};
    const Marke a(beleg("a"), text, std::nullopt, std::nullopt, schrift);
    const Marke b(beleg("b"), text, std::nullopt, QStringLiteral("B"), schrift);
    const Marke kursiv(beleg("a"), {{"(Teilen, 2020)", true, false}}, std::nullopt, std::nullopt, schrift);
    const Marke geloescht(beleg("a"), text, Markenzeichen::geloescht, std::nullopt, schrift);
    EXPECT_EQ(a.aussehen(), b.aussehen());
    EXPECT_NE(a.aussehen(), kursiv.aussehen());
    EXPECT_NE(a.aussehen(), geloescht.aussehen());
    EXPECT_EQ(geloescht.breite(), a.breite() + 17);
    EXPECT_EQ(a.beleg().teile.front().kennung, "a");
    EXPECT_EQ(b.beleg().teile.front().kennung, "b");

    EXPECT_EQ(a.bildname(false, 2), b.bildname(false, 2));
    EXPECT_NE(a.bildname(false, 2), a.bildname(true, 2));
    EXPECT_NE(a.bildname(false, 2), a.bildname(false, 1));
    EXPECT_NE(a.bildname(false, 2), kursiv.bildname(false, 2));

    // sharp at pixel ratio 2: twice the pixels of the mark's size
    const int vorher = Markenbilder::gemeinsam().gezeichnet();
    const QImage bild = a.bild(false, 2);
    EXPECT_EQ(bild.size(), QSize(int(std::ceil(a.breite() * 2)), int(std::ceil(a.hoehe() * 2))));
    EXPECT_EQ(bild.devicePixelRatio(), 2.0);
    EXPECT_EQ(b.bild(false, 2), bild);
    EXPECT_EQ(Markenbilder::gemeinsam().gezeichnet(), vorher + 1);
    // light text is dark grey, dark text light grey
    EXPECT_LT(grau(bild), grau(a.bild(true, 2)));
}

TEST(Markenbilder, UnknownOrGoneNamesGiveNoPicture) {
    QString name;
    {
        const Marke a(beleg("a"), {{"(Vergangen, 1999)", false, false}}, std::nullopt, std::nullopt,
                      Gestaltung::Schreibsatz::vorgabe().inhalt);
        name = a.bildname(false, 2);
    }
    EXPECT_TRUE(Markenbilder::gemeinsam().bild(name).isNull());
    for (const char* falsch : {"", "image://marke/", "image://marke/1/2/3", "image://marke/x/ff000000/ff000000/200",
                               "image://marke/1/zz/ff000000/200", "image://marke/1/ff000000/ff000000/99999"}) {
        EXPECT_TRUE(Markenbilder::gemeinsam().bild(QString::fromLatin1(falsch)).isNull()) << falsch;
    }
}

// A document not shown by Qt Quick: opening draws nothing, painting draws
// one picture for marks that look alike, and the marks show.
TEST(Markenbilder, PlainDocumentDrawsOnPaintingOncePerLook) {
    QString text;
    std::vector<Markenwerte> saetze;
    for (int i = 0; i < 40; ++i) {
        text += QStringLiteral("Zeile %1 mit Beleg [@q%1].\n").arg(i);
        saetze.push_back(werte("(Gleich, 2001)"));
    }
    QTextDocument d;
    d.setTextWidth(600);
    Schreibfeld feld;
    const int vorher = Markenbilder::gemeinsam().gezeichnet();
    feld.lade(&d, QStringLiteral("b1"), text, saetze);
    EXPECT_EQ(Markenbilder::gemeinsam().gezeichnet(), vorher);
    const int stelle = int(feld.letzterText().indexOf(objekt));
    EXPECT_EQ(bildname(d, stelle), feld.marke(stelle)->bildname(false, 2));

    QImage flaeche(700, int(d.size().height()), QImage::Format_ARGB32_Premultiplied);
    flaeche.fill(Qt::white);
    {
        QPainter maler(&flaeche);
        d.drawContents(&maler);
    }
    EXPECT_EQ(Markenbilder::gemeinsam().gezeichnet(), vorher + 1);
    const QRectF r = feld.rahmen(stelle);
    int gefaerbt = 0;
    for (int y = int(r.top()); y < int(r.bottom()); ++y) {
        for (int x = int(r.left()); x < int(r.right()); ++x) gefaerbt += flaeche.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(gefaerbt, 20);
}

// The real text area over a long sheet whose marks all look different.
TEST(Markenbilder, ViewDrawsOnlyTheMarksItShowsAndRenamesThemForDark) {
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::hell);
    QString text;
    std::vector<Markenwerte> saetze;
    for (int i = 0; i < 300; ++i) {
        text += QStringLiteral("Absatz %1 mit Beleg [@q%1] am Ende.\n").arg(i);
        saetze.push_back(werte("(Ansicht " + std::to_string(i) + ", 2002)"));
    }
    Bildschirmbild::warnungen().clear();
    const QtMessageHandler vorher = qInstallMessageHandler(Bildschirmbild::sammle);
    Probeansicht a;
    ASSERT_TRUE(a.feld);
    const int anfang = Markenbilder::gemeinsam().gezeichnet();
    a.feld->lade(a.dokument->textDocument(), QStringLiteral("b1"), text, saetze);
    EXPECT_EQ(Markenbilder::gemeinsam().gezeichnet(), anfang);
    a.ansicht.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a.ansicht));
    const QImage hell = a.ansicht.grabWindow();
    const int gezeigt = Markenbilder::gemeinsam().gezeichnet() - anfang;
    EXPECT_GT(gezeigt, 5);
    EXPECT_LT(gezeigt, 60);

    // the view opens where the text area put its caret: the last mark is in view
    const int stelle = int(a.feld->letzterText().lastIndexOf(objekt));
    const auto marke = a.feld->marke(stelle);
    ASSERT_TRUE(marke);
    const auto aussehen = marke->aussehen();
    EXPECT_EQ(bildname(*a.dokument->textDocument(), stelle).toStdString(), marke->bildname(false, a.feld->pixelverhaeltnis()).toStdString());
    const QRectF r = a.feld->rahmen(stelle).translated(a.ursprung());
    const auto gefaerbt = [&](const QImage& bild) {
        const QColor papier = bild.pixelColor(5, 5);
        int n = 0;
        for (int y = int(r.top()); y < int(r.bottom()); ++y) {
            for (int x = int(r.left()); x < int(r.right()); ++x) n += bild.pixelColor(x, y) != papier;
        }
        return n;
    };
    EXPECT_GT(gefaerbt(hell), 20);

    // scrolled to the top, the first marks are drawn and shown
    auto* rolle = a.ansicht.rootObject()->property("flaeche").value<QQuickItem*>()->property("rolle").value<QQuickItem*>();
    ASSERT_TRUE(rolle);
    const QVariant unten = rolle->property("contentY");
    rolle->setProperty("contentY", 0);
    const int erste = int(a.feld->letzterText().indexOf(objekt));
    const QImage oben = a.ansicht.grabWindow();
    const QRectF r0 = a.feld->rahmen(erste).translated(a.ursprung());
    int n0 = 0;
    for (int y = int(r0.top()); y < int(r0.bottom()); ++y) {
        for (int x = int(r0.left()); x < int(r0.right()); ++x) n0 += oben.pixelColor(x, y) != oben.pixelColor(5, 5);
    }
    EXPECT_GT(n0, 20);
    EXPECT_GT(Markenbilder::gemeinsam().gezeichnet() - anfang, gezeigt);
    EXPECT_LT(Markenbilder::gemeinsam().gezeichnet() - anfang, 2 * 60);
    rolle->setProperty("contentY", unten);

    // the field follows the app's appearance through its binding
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::daemmerung);
    EXPECT_TRUE(a.feld->dunkel());
    const QImage dunkel = a.ansicht.grabWindow();
    EXPECT_EQ(a.feld->marke(stelle), marke);
    EXPECT_EQ(a.feld->marke(stelle)->aussehen(), aussehen);
    EXPECT_EQ(bildname(*a.dokument->textDocument(), stelle).toStdString(),
              marke->bildname(true, a.feld->pixelverhaeltnis()).toStdString());
    EXPECT_LT(Markenbilder::gemeinsam().gezeichnet() - anfang, 3 * 60);
    EXPECT_GT(gefaerbt(dunkel), 20);
    Farbwahl::gemeinsam().setzeThema(Gestaltung::Thema::automatisch);
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(Bildschirmbild::warnungen().isEmpty()) << Bildschirmbild::warnungen().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
