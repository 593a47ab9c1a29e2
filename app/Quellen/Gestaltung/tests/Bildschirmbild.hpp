// Renders one QML view of the module offscreen, writes the picture into
// build/bilder and fails the running test on any warning of the view (a
// binding that yields nothing, an unknown type or symbol).
#pragma once

#include "Anwendung/Start.hpp"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

namespace Bildschirmbild {

inline QStringList& warnungen() {
    static QStringList liste;
    return liste;
}

inline void sammle(QtMsgType art, const QMessageLogContext&, const QString& text) {
    if (art != QtDebugMsg && art != QtInfoMsg) warnungen().append(text);
}

// `breite` 0 keeps the view's own width; `warten` lets image providers
// answer and draw-ins finish before the picture is taken.
inline QImage zeichne(const QString& qml, const QString& dateiname, int breite, int warten) {
    warnungen().clear();
    const QtMessageHandler vorher = qInstallMessageHandler(sammle);
    QQuickView ansicht;
    Start::richteEngineEin(*ansicht.engine());
    ansicht.setResizeMode(QQuickView::SizeViewToRootObject);
    ansicht.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/") + qml));
    EXPECT_EQ(ansicht.status(), QQuickView::Ready);
    for (const auto& f : ansicht.errors()) ADD_FAILURE() << f.toString().toStdString();
    if (!ansicht.rootObject()) {
        qInstallMessageHandler(vorher);
        return {};
    }
    if (breite > 0) ansicht.rootObject()->setWidth(breite);
    ansicht.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ansicht));
    QTest::qWait(warten);
    const QImage bild = ansicht.grabWindow();
    qInstallMessageHandler(vorher);
    EXPECT_TRUE(warnungen().isEmpty()) << warnungen().join(QLatin1Char('\n')).toStdString();
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    bild.save(QStringLiteral(LESEWERFT_BILDER "/") + dateiname);
    return bild;
}

}  // namespace Bildschirmbild
