// Renders the control gallery offscreen in light and dark into build/bilder.
#include "Farbwahl.hpp"
#include "Start.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QStringList warnungen;
void sammle(QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art != QtDebugMsg && art != QtInfoMsg) warnungen.append(text);
}

QImage zeichne(const QString& datei) {
    warnungen.clear();
    const QtMessageHandler vorher = qInstallMessageHandler(sammle);
    QQuickView ansicht;
    Start::richteEngineEin(*ansicht.engine());
    ansicht.setResizeMode(QQuickView::SizeViewToRootObject);
    ansicht.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Bedienteilgalerie.qml")));
    EXPECT_EQ(ansicht.status(), QQuickView::Ready);
    for (const auto& f : ansicht.errors()) ADD_FAILURE() << f.toString().toStdString();
    if (!ansicht.rootObject()) return {};
    ansicht.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    QTest::qWait(400);
    const QImage bild = ansicht.grabWindow();
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(warnungen.isEmpty()) << warnungen.join(QLatin1Char('\n')).toStdString();
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    bild.save(QStringLiteral(LESEWERFT_BILDER "/") + datei);
    return bild;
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
