// The application object in this process, against the temporary library of
// the test run: it opens the workspace off the interface thread, shows the
// main window with the menu bar (the welcome screen on an empty library) and
// opens the overview window once.
#include "Anwendung/AppDelegate.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Anwendung/Befehle.hpp"
#include "Anwendung/LesewerftApp.hpp"
#include "Anwendung/tests/Startlagen.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QDir>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {
QStringList menuetitel(QObject* leiste) {
    QStringList titel;
    QQmlListReference menues(leiste, "menus");
    for (qsizetype i = 0; i < menues.count(); ++i) titel.append(menues.at(i)->property("title").toString());
    return titel;
}

// Whether a visible item under the window's root shows the text.
bool zeigtText(QQuickItem* wurzel, const QString& text) {
    if (!wurzel || !wurzel->isVisible()) return false;
    if (wurzel->property("text").toString() == text) return true;
    for (QQuickItem* kind : wurzel->childItems())
        if (zeigtText(kind, text)) return true;
    return false;
}
}  // namespace

TEST(Anwendung, OeffnetDieBibliothekUndZeigtDasHauptfensterMitMenues) {
    LesewerftApp app(false, {});
    QSignalSpy da(&app, &LesewerftApp::fensterDa);
    app.starte();
    ASSERT_TRUE(da.wait(20000));
    ASSERT_TRUE(app.delegat().arbeitsplatz());
    QQuickWindow* haupt = app.hauptfenster();
    ASSERT_TRUE(haupt);
    EXPECT_EQ(haupt->title(), QStringLiteral("Lesewerft"));
    EXPECT_EQ(haupt->size(), QSize(1320, 820));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(haupt));
    QObject* leiste = haupt->property("menuBar").value<QObject*>();
    ASSERT_TRUE(leiste);
    EXPECT_EQ(menuetitel(leiste), Befehle::menues());
    EXPECT_EQ(leiste->property("haupt").value<QObject*>(), haupt);
    EXPECT_EQ(leiste->property("arbeitsplatz").value<QObject*>(), app.delegat().arbeitsplatz());
    QTest::qWait(800);
    // An empty library: the welcome screen.
    EXPECT_TRUE(zeigtText(haupt->contentItem(), QStringLiteral("Leer beginnen")));
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    haupt->grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/anwendung-willkommen.png"));

    // The overview window: one window, brought forward when asked again.
    app.zeigeUeberblick();
    QQuickWindow* ueberblick = app.ueberblickfenster();
    ASSERT_TRUE(ueberblick);
    EXPECT_EQ(ueberblick->title(), QStringLiteral("Was kann Lesewerft?"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ueberblick));
    QTest::qWait(500);
    ueberblick->grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/anwendung-ueberblick.png"));
    app.zeigeUeberblick();
    EXPECT_EQ(app.ueberblickfenster(), ueberblick);
    EXPECT_TRUE(ueberblick->isVisible());

    // Quitting asks the writing desk, which has nothing unsaved.
    EXPECT_TRUE(app.delegat().darfBeenden(false));
}

TEST(Anwendung, ZeigtFuerJedeGescheiterteOeffnungDenGrund) {
    struct Aufraeumen {
        ~Aufraeumen() { Vorgaben::entferne(QStringLiteral("datenbank")); }
    } weg;
    for (const Startlagen::Lage& lage : Startlagen::alle()) {
        SCOPED_TRACE(lage.name);
        QTemporaryDir ordner;
        lage.richte(ordner.path());
        Vorgaben::setze(QStringLiteral("datenbank"), ordner.filePath(QStringLiteral("bibliothek.sqlite")));
        LesewerftApp app(false, {});
        QSignalSpy da(&app, &LesewerftApp::fensterDa);
        app.starte();
        ASSERT_TRUE(da.wait(20000));
        EXPECT_FALSE(app.delegat().arbeitsplatz());
        EXPECT_FALSE(app.hauptfenster());
        QQuickWindow* fenster = app.startfehlerfenster();
        ASSERT_TRUE(fenster);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
        QTest::qWait(400);
        EXPECT_TRUE(zeigtText(fenster->contentItem(), QString::fromUtf8(lage.titel)));
        // The menus stand beside the failure too, with nothing to act on.
        QObject* leiste = fenster->property("menuBar").value<QObject*>();
        ASSERT_TRUE(leiste);
        EXPECT_EQ(menuetitel(leiste), Befehle::menues());
        EXPECT_FALSE(leiste->property("fenster").toBool());
        fenster->grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/anwendung-fehler-") + QLatin1String(lage.name) +
                                   QStringLiteral(".png"));
        // A failed start ends at once when asked.
        EXPECT_TRUE(app.delegat().darfBeenden(false));
    }
}

TEST(Anwendung, OhneDatenordnerKeinOrt) {
    QTemporaryDir ordner;
    const QByteArray vorher = qgetenv("XDG_DATA_HOME");
    const QString datei = ordner.filePath(QStringLiteral("eine-datei"));
    Startlagen::schreibe(datei, "kein Ordner");
    qputenv("XDG_DATA_HOME", QFile::encodeName(datei));
    LesewerftApp app(false, {});
    QSignalSpy da(&app, &LesewerftApp::fensterDa);
    app.starte();
    const bool kam = da.wait(20000);
    qputenv("XDG_DATA_HOME", vorher);
    ASSERT_TRUE(kam);
    ASSERT_TRUE(app.startfehlerfenster());
    ASSERT_TRUE(app.delegat().startfehler());
    EXPECT_EQ(app.delegat().startfehler()->art(), QStringLiteral("Ordner"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.startfehlerfenster()));
    QTest::qWait(400);
    EXPECT_TRUE(zeigtText(app.startfehlerfenster()->contentItem(), QStringLiteral("Die Bibliothek ließ sich nicht öffnen")));
    app.startfehlerfenster()->grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/anwendung-fehler-ordner.png"));
}
