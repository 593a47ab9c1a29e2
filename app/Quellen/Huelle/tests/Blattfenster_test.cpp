// The window binding's full-screen bookkeeping of writing-only mode and the
// window width it hands on.
#include "Huelle/Blattfenster.hpp"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using Huelle::Blattvollbild;
using Tun = Blattvollbild::Tun;

TEST(Blattvollbild, RegelDesSchreibmodus) {
    Blattvollbild v;
    // On in a normal window: the application takes full screen itself.
    EXPECT_EQ(v.modus(true, false), Tun::umschalten);
    EXPECT_TRUE(v.selbst);
    EXPECT_TRUE(v.wechselt);
    // While the switch runs, every change waits.
    EXPECT_EQ(v.modus(false, false), Tun::nichts);
    EXPECT_FALSE(v.wechselEndet(true, true));
    // Off again: the application leaves the full screen it took.
    EXPECT_EQ(v.modus(false, true), Tun::umschalten);
    EXPECT_FALSE(v.selbst);
    EXPECT_FALSE(v.wechselEndet(false, false));

    // The user's own full screen is never toggled.
    Blattvollbild eigen;
    EXPECT_EQ(eigen.modus(true, true), Tun::nichts);
    EXPECT_EQ(eigen.modus(false, true), Tun::nichts);

    // The user leaves the full screen the application took: the mode ends.
    Blattvollbild verlassen;
    verlassen.modus(true, false);
    EXPECT_FALSE(verlassen.wechselEndet(true, true));
    verlassen.wechselBeginnt();
    EXPECT_TRUE(verlassen.wechselEndet(false, true));
    EXPECT_FALSE(verlassen.selbst);
}

namespace {
// A window state in miniature as far as the binding reads it.
class Stand : public QObject {
    Q_OBJECT
    Q_PROPERTY(double fensterbreite MEMBER fensterbreite)
    Q_PROPERTY(bool nurBlatt MEMBER nurBlatt)
public:
    double fensterbreite = 0;
    bool nurBlatt = false;
    int wege = 0, beiblaetter = 0;
    Q_INVOKABLE void zieheWegweiser(const QVariant&) { ++wege; }
    Q_INVOKABLE void zieheBeiblatt(const QVariant&) { ++beiblaetter; }
};
}  // namespace

TEST(Blattfenster, ReichtDieFensterbreiteWeiter) {
    QQuickWindow fenster;
    fenster.resize(1400, 800);
    Stand stand;
    Blattfenster bindung;
    bindung.setzeStand(&stand);
    EXPECT_EQ(stand.fensterbreite, 0);
    bindung.setze(&fenster);
    EXPECT_EQ(stand.fensterbreite, 1400);
    EXPECT_EQ(stand.beiblaetter, 1);
    EXPECT_EQ(stand.wege, 1);
    fenster.resize(1200, 800);
    EXPECT_EQ(stand.fensterbreite, 1200);
    EXPECT_EQ(stand.wege, 2);
    bindung.setze(nullptr);
    EXPECT_EQ(stand.fensterbreite, 0);
    fenster.resize(1500, 800);
    EXPECT_EQ(stand.fensterbreite, 0);
}

TEST(Blattfenster, VollbildFuerDenSchreibmodus) {
    QQuickWindow fenster;
    fenster.setGeometry(100, 100, 1320, 820);
    fenster.show();
    Stand stand;
    Blattfenster bindung;
    bindung.setzeStand(&stand);
    bindung.setze(&fenster);
    stand.nurBlatt = true;
    bindung.modus(true, false);
    QTest::qWait(20);
    EXPECT_TRUE(fenster.windowStates() & Qt::WindowFullScreen);
    EXPECT_TRUE(bindung.vollbildSelbst());
    stand.nurBlatt = false;
    bindung.modus(false, false);
    QTest::qWait(20);
    EXPECT_FALSE(fenster.windowStates() & Qt::WindowFullScreen);
    EXPECT_FALSE(bindung.vollbildSelbst());
}

TEST(Blattfenster, HaeltDenRahmenNachEinemWechselOhneVollbild) {
    QQuickWindow fenster;
    fenster.setGeometry(100, 100, 1320, 820);
    fenster.show();
    Stand stand;
    Blattfenster bindung;
    bindung.setzeStand(&stand);
    bindung.setze(&fenster);
    // Off while not in full screen: nothing to toggle, the frame is held.
    bindung.modus(false, false);
    EXPECT_TRUE(bindung.haeltRahmen());
    fenster.resize(1000, 700);
    QTest::qWait(5);
    EXPECT_EQ(fenster.size(), QSize(1320, 820));
    QTest::qWait(Blattfenster::halteMs + 50);
    EXPECT_FALSE(bindung.haeltRahmen());
    fenster.resize(1000, 700);
    QTest::qWait(5);
    EXPECT_EQ(fenster.size(), QSize(1000, 700));
    // A quiet start holds nothing.
    bindung.modus(false, true);
    EXPECT_FALSE(bindung.haeltRahmen());
}

#include "Blattfenster_test.moc"
