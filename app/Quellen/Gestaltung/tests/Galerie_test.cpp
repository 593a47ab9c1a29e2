// Renders the design system's gallery offscreen in several themes and
// appearances, writes the pictures into build/bilder and checks sampled
// colours.
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/tests/Bildschirmbild.hpp"
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Gestaltung;

namespace {
QImage zeichneGalerie(const QString& dateiname) {
    return Bildschirmbild::zeichne(QStringLiteral("Galerie.qml"), dateiname, 1280, 900);
}

QColor punkt(const QImage& bild, int x, int y) { return QColor(bild.pixel(x, y)); }
}  // namespace

TEST(Galerie, HellUndDunkelAufDemBildschirm) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    const QPalette vorher = QGuiApplication::palette();
    wahl.setzeThema(Thema::automatisch);
    wahl.setzeAkzent(Akzent::koenigsblau);

    const QImage hell = zeichneGalerie(QStringLiteral("galerie-hell.png"));
    ASSERT_FALSE(hell.isNull());
    EXPECT_GT(hell.height(), 1500);
    EXPECT_EQ(punkt(hell, 4, 4), QColor(0xF4, 0xF4, 0xF2));

    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wahl.dunkel());
    const QImage nacht = zeichneGalerie(QStringLiteral("galerie-dunkel.png"));
    ASSERT_FALSE(nacht.isNull());
    EXPECT_EQ(punkt(nacht, 4, 4), QColor(0x2B, 0x2A, 0x28));
    QGuiApplication::setPalette(vorher);
    QCoreApplication::processEvents();

    wahl.setzeThema(Thema::papier);
    wahl.setzeAkzent(Akzent::bordeaux);
    const QImage papier = zeichneGalerie(QStringLiteral("galerie-papier-bordeaux.png"));
    EXPECT_EQ(punkt(papier, 4, 4), QColor(0xF3, 0xEF, 0xE6));
    wahl.setzeThema(Thema::daemmerung);
    wahl.setzeAkzent(Akzent::petrol);
    const QImage daemmerung = zeichneGalerie(QStringLiteral("galerie-daemmerung-petrol.png"));
    EXPECT_EQ(punkt(daemmerung, 4, 4), QColor(0x2B, 0x2A, 0x28));
    wahl.setzeThema(Thema::automatisch);
    wahl.setzeAkzent(Akzent::koenigsblau);
}
