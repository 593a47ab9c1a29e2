// The triggers of the first migration, now written from the list of shared
// tables, are exactly those the hand-written migration had: an existing
// library sees nothing new, and a new one gets the same change log.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Speicher/Migrationen.hpp"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace LesewerftKern;

namespace {

using Trigger = std::tuple<QString, QString, QString>;  // name, table, SHA-256 of the SQL

// Read from the hand-written migration before it was replaced.
const std::set<Trigger> kFrueher = {
    {"aenderung_bereich_geaendert", "bereich", "f848681c1f42fc17b00ad24796ab73051fe1ffdcc59b98bbb69b3f0be735fbcf"},
    {"aenderung_bereich_neu", "bereich", "27ffa16315d730b40a6eaef010d988d3f81e99ba8b5f736796ab48082ddcec60"},
    {"aenderung_bereich_weg", "bereich", "094f133d516627f4bbe627762ca5358e8b09e7b3fc87e5b44134c4127ee2c0e2"},
    {"aenderung_blattschlagwort_geaendert", "blattschlagwort", "a19b3beef79f8a01fc3db56a23989a2009abc7b458ff51012f5d0ee15ccd6e5d"},
    {"aenderung_blattschlagwort_neu", "blattschlagwort", "80ba025e38b10927791ecabfb5698c543e863c2394eaa3848fa79baf1ba8b69b"},
    {"aenderung_blattschlagwort_weg", "blattschlagwort", "53f88c9f781923c4d74fc3666c6bb6f0175105fc09c3205e32abd73ab12af660"},
    {"aenderung_etappe_geaendert", "etappe", "b6f07728b1cefe99365bc42451292023d8fab056691f9f4153536ca9a43c7f7b"},
    {"aenderung_etappe_neu", "etappe", "e7b36f7a870fad7a1a350604805632f38f3d4ad509cb6f63e67ff5cc598c9d60"},
    {"aenderung_etappe_weg", "etappe", "9ea18118197a06d774e21b1670a1faf44b6f90917d824d6936b3f21c923bb9aa"},
    {"aenderung_notiz_antwort_geaendert", "notiz_antwort", "2bc76af18b9bb6e690800629ff2036fe395407707a5b9ba4f7bfbf51511c1bc1"},
    {"aenderung_notiz_antwort_neu", "notiz_antwort", "543a450882feaa277b1fb51643df2f7cebb30469ef4400da4ef30f56730a08e2"},
    {"aenderung_notiz_antwort_weg", "notiz_antwort", "c687416eca8e117090469a1489af9bb73ff810b417afd5c4b315cba51f33a2d9"},
    {"aenderung_person_geaendert", "person", "02d2e7c74309508524bd21c4fac0365b29623725612a126b645edebb48ceecc3"},
    {"aenderung_person_neu", "person", "e59e021c455ec6a13254c04e72aaa2ae7ab89e20b0f0a2dcecc0ccb362810345"},
    {"aenderung_person_weg", "person", "4e02e6824f7c735bb7f0aab1098cc72a105d7a87b6be231960bda9da6c8bddd6"},
    {"aenderung_projekt_geaendert", "projekt", "3873f501b2f2b1be1fa3b91ee7ae3f6ab2be513e05a45edda6dabcd217884bb9"},
    {"aenderung_projekt_neu", "projekt", "b04307e19f1968e353dfaf0418c45e94420606db6e661c849fc2199e16aba6d8"},
    {"aenderung_projekt_weg", "projekt", "c8c9ffa91b459683ed439d3dad689fa20d901027057ed36f51aed9179fc6de6f"},
    {"aenderung_quelle_geaendert", "quelle", "883fdcf5ac31c78186ee1df190be946d46f622489136028c902a495bd57c4962"},
    {"aenderung_quelle_neu", "quelle", "1a5b057969739d87404caec156e2079ea66b3793b54788bbc0864b245fbe497a"},
    {"aenderung_quelle_weg", "quelle", "fe91bf079e283c29c7c5714de02e09141375367364f252a9a9bc79f38947e7db"},
    {"aenderung_schlagwort_geaendert", "schlagwort", "0c51bb357450738d00fd0ff7437edb0efda4d606178e4c731c60cae99e4e8ff8"},
    {"aenderung_schlagwort_neu", "schlagwort", "25e7fe33360fc7ef9a7057dcecaaeb8712cc3f4a45ec3341298b42c152867746"},
    {"aenderung_schlagwort_weg", "schlagwort", "12e4a670a0a2e8c461d5eb39df0b46f78b29f3b9250a78c0fe5c62d75540f45e"},
    {"aenderung_schlagwortfarbe_geaendert", "schlagwortfarbe", "e2a7ad93ef1352a8ce21c96fea95f2eeab0cbfae5df9837d1cfddc789f4b5057"},
    {"aenderung_schlagwortfarbe_neu", "schlagwortfarbe", "7c1609388dda2fa45d66bcaa14d0335991deaeeea23ef7e1b0866aff97898eef"},
    {"aenderung_schlagwortfarbe_weg", "schlagwortfarbe", "4de6a29214f71d0b92740e15120b2097a516ce1f34a20c5f355143ea6e1fb0e3"},
    {"aenderung_textblatt_geaendert", "textblatt", "ac08086d3fa7071f16c411b0570cfe16a56fb666b740785588f2281619d751ce"},
    {"aenderung_textblatt_neu", "textblatt", "8b68d2bf3b6f48deab4a987ef32e7cb8e021fb53a8014d233aabbd8ce4e8eabb"},
    {"aenderung_textblatt_notiz_geaendert", "textblatt_notiz", "1f196f10554a47444f80c3ecdbc223db66e27c1f01ec7f6c496588df2e27c5b6"},
    {"aenderung_textblatt_notiz_neu", "textblatt_notiz", "1617f7dbc027743313cc7b82cdae43f3c54675d6ce7d720fd7079d25cc9c2bbc"},
    {"aenderung_textblatt_notiz_weg", "textblatt_notiz", "1e4b3c6ae06a228c221f5a2a3f44a106ca30d0991f22bc068b69c4df47633ceb"},
    {"aenderung_textblatt_weg", "textblatt", "96d0bdf228d292a86d69f286f77457071796d34d7986bbcc023921f478e4555c"},
    {"aenderung_textquelle_geaendert", "textquelle", "8fbbd1bfa96ce619f724cdafd32d4f02aa7fff72d453ddfd1b51bd13a8b9d6c7"},
    {"aenderung_textquelle_neu", "textquelle", "314a538e33b0d44549782c07fa2b9bd8e78bb3a0c868e0b3a55b5ae95bc1462d"},
    {"aenderung_textquelle_weg", "textquelle", "824621b397b9012ebcfed4e8a0d4595b5171c535967b7830a26dd6ea20b98d70"},
    {"aenderung_zuordnung_geaendert", "zuordnung", "6b16f388cb33551be1534ac46177a10d1a4911987619c7ab1210b7e02b7e82ba"},
    {"aenderung_zuordnung_neu", "zuordnung", "6247f8c668395bdb9f57e9101fdbe737b737bb66e4913b72047c019ed5c66eb9"},
    {"aenderung_zuordnung_weg", "zuordnung", "d3bee7fe6b0af02e2c8639fc1a55793b1f2b17bb8d94686d99c42b92b0cab8be"},
    {"projekt_arbeitsbereich", "projekt", "f5952238c6373d49b837274e3f760d1f5844a00fc1cc9807b6eb33259244b775"},
};

}  // namespace

TEST(Aenderungsprotokoll, DieErsteMigrationHatDieFrueherenTrigger) {
    QTemporaryDir ordner;
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/Schema/0001-bibliothek.sql"),
                            ordner.filePath(QStringLiteral("0001-bibliothek.sql"))));
    Bibliothek b(std::nullopt, false, ordner.path());
    const std::set<Trigger> jetzt = b.lies([](Verbindung& v) {
        std::set<Trigger> alle;
        auto a = v.anweisung("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'trigger'");
        while (a.schritt())
            alle.emplace(a.text(0), a.text(1),
                         QString::fromLatin1(
                             QCryptographicHash::hash(a.text(2).toUtf8(), QCryptographicHash::Sha256).toHex()));
        return alle;
    });
    EXPECT_EQ(jetzt, kFrueher);
}

TEST(Aenderungsprotokoll, DieMigrationenHeissenWieFrueher) {
    std::vector<QString> namen;
    for (const Migration& m : migrationenAusOrdner(QStringLiteral(":/Schema"))) namen.push_back(m.name);
    ASSERT_GE(namen.size(), 3u);
    EXPECT_EQ(namen[0], QStringLiteral("0001-bibliothek"));
    EXPECT_EQ(namen[1], QStringLiteral("0002-suchlaeufe-und-zusammenfuehrungen"));
    EXPECT_EQ(namen[2], QStringLiteral("0003-ki-protokoll"));
}
