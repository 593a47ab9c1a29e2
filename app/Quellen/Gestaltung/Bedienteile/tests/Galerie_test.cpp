// Renders the control gallery offscreen in light and dark into build/bilder.
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/tests/Bildschirmbild.hpp"
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QImage zeichne(const QString& datei) {
    return Bildschirmbild::zeichne(QStringLiteral("Bedienteilgalerie.qml"), datei, 0, 400);
}
}  // namespace

TEST(Bedienteilgalerie, HellUndDunkel) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    const QPalette vorher = QGuiApplication::palette();
    wahl.setzeThema(Gestaltung::Thema::automatisch);
    const QImage hell = zeichne(QStringLiteral("bedienteile-hell.png"));
    ASSERT_FALSE(hell.isNull());
    EXPECT_EQ(QColor(hell.pixel(4, 4)), wahl.grund());

    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    QCoreApplication::processEvents();
    ASSERT_TRUE(wahl.dunkel());
    const QImage nacht = zeichne(QStringLiteral("bedienteile-dunkel.png"));
    ASSERT_FALSE(nacht.isNull());
    EXPECT_EQ(QColor(nacht.pixel(4, 4)), wahl.grund());
    QGuiApplication::setPalette(vorher);
    QCoreApplication::processEvents();
}
