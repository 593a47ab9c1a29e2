// Notifications of margin notes without a session bus: the bodies, the
// probe build's list, and nothing posted or changed without a bus.
#include "Arbeitsplatz/Mitteilungen.hpp"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
LesewerftKern::Randnotiz notiz(const QString& id, const QString& text, std::optional<QString> person) {
    LesewerftKern::Randnotiz n;
    n.id = id;
    n.blatt = QStringLiteral("blatt-1");
    n.text = text;
    n.person = std::move(person);
    return n;
}
}  // namespace

TEST(Mitteilungen, KoerperUndProbeliste) {
    Mitteilungen& m = Mitteilungen::gemeinsam();
    m.setzeArbeitsplatz(nullptr);
    EXPECT_EQ(m.koerper(notiz("a", "Bitte prüfen", std::nullopt)), QStringLiteral("Jemand: Bitte prüfen"));
    EXPECT_EQ(m.koerper(notiz("b", "", QStringLiteral("p-9"))), QStringLiteral("Jemand: "));

    const QString vorher = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QStringLiteral("app.lesewerftProbe"));
    const qsizetype schon = m.probeliste().size();
    m.melde({notiz("n1", "Erste", std::nullopt), notiz("n2", "Zweite", QStringLiteral("fremd"))});
    QGuiApplication::setDesktopFileName(vorher);
    ASSERT_EQ(m.probeliste().size(), schon + 2);
    EXPECT_EQ(m.probeliste()[schon], QStringLiteral("Jemand: Erste"));
    EXPECT_EQ(m.probeliste()[schon + 1], QStringLiteral("Jemand: Zweite"));
}

TEST(Mitteilungen, OhneBusGehtNichtsVerloren) {
    Mitteilungen& m = Mitteilungen::gemeinsam();
    QSignalSpy gepostet(&m, &Mitteilungen::gepostet);
    QSignalSpy gezeigt(&m, &Mitteilungen::notizGezeigt);
    m.melde({notiz("n3", "Dritte", std::nullopt)});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(gepostet.count(), 0);
    // A click without a workspace changes nothing.
    m.geklickt(QStringLiteral("blatt-1"), QStringLiteral("n3"));
    m.geklickt(QStringLiteral("blatt-1"), QString());
    EXPECT_EQ(gezeigt.count(), 0);
}
