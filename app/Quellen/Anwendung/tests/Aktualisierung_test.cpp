// The sentence after an update and the download address.
#include "Dienste/Aktualisierung.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {
void merke(const QVariant& wert) { Vorgaben::setze(QStringLiteral("neueFassung"), wert); }
bool gemerkt() { return Vorgaben::roh(QStringLiteral("neueFassung")).has_value(); }
}  // namespace

TEST(Aktualisierung, SatzEinmalNachDemUpdate) {
    Aktualisierung::merkeGefunden(QStringLiteral("7"), QString());
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QStringLiteral("7"), QStringLiteral("0.3")),
              QStringLiteral("Lesewerft ist auf 0.3 aktualisiert."));
    EXPECT_FALSE(gemerkt());
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QStringLiteral("7"), QStringLiteral("0.3")), std::nullopt);
}

TEST(Aktualisierung, NotizenOhneAuszeichnung) {
    Aktualisierung::merkeGefunden(QStringLiteral("8"), QStringLiteral("Neu: *schneller* **Start**"));
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QStringLiteral("8"), QStringLiteral("0.4")),
              QStringLiteral("Lesewerft ist auf 0.4 aktualisiert. Neu: schneller Start"));
}

TEST(Aktualisierung, AndererBauOderKaputterEintragBleibt) {
    Aktualisierung::merkeGefunden(QStringLiteral("9"), QStringLiteral("x"));
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QStringLiteral("8"), QStringLiteral("0.4")), std::nullopt);
    EXPECT_TRUE(gemerkt());
    merke(QStringLiteral("kein Verzeichnis"));
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QStringLiteral("8"), QStringLiteral("0.4")), std::nullopt);
    EXPECT_TRUE(gemerkt());
    merke(QVariantMap{{QStringLiteral("build"), 8}});
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QStringLiteral("8"), QStringLiteral("0.4")), std::nullopt);
    EXPECT_TRUE(gemerkt());
    // Two missing build numbers count as equal.
    merke(QVariantMap{{QStringLiteral("notiz"), QStringLiteral("")}});
    EXPECT_EQ(Aktualisierung::satzNachDemUpdate(QString(), QString()), QStringLiteral("Lesewerft ist auf  aktualisiert."));
    EXPECT_FALSE(gemerkt());
}

TEST(Aktualisierung, KeinAktualisiererUndLadeadresseNebenDemFeed) {
    EXPECT_FALSE(Aktualisierung::hatRegler());
    EXPECT_EQ(Aktualisierung::ladeadresse(), std::nullopt);
    EXPECT_EQ(Aktualisierung::ladeadresse(QStringLiteral("https://lesewerft.example/updates/appcast.xml")),
              QStringLiteral("https://lesewerft.example/updates/Lesewerft.dmg"));
    EXPECT_EQ(Aktualisierung::ladeadresse(QStringLiteral("kein feed")), std::nullopt);
}
