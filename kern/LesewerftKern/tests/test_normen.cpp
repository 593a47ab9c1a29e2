// The provisions of a project on a real library file: copying chosen
// provisions with their ranks, the law as an included source, changing and
// deleting, the paragraph column's reading rules.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "hilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Normtext normtext(const char* bezeichnung, QStringList absaetze = {QStringLiteral("(1) Text.")}) {
    return Normtext{QString::fromUtf8(bezeichnung), QStringLiteral("Titel"), std::move(absaetze)};
}

Gesetzestext beispielgesetz() {
    Gesetzestext g;
    g.abkuerzung = QStringLiteral("BspPflG");
    g.titel = QStringLiteral("Beispielpflegegesetz");
    g.stand = QStringLiteral("Zuletzt geändert 2024");
    g.jahr = 2017;
    g.normen = {normtext("§ 2"), normtext("§ 3"), normtext("§ 5", {QStringLiteral("(1) eins"), QStringLiteral("(2) zwei")})};
    return g;
}

const QDateTime kJetzt(QDate(2030, 12, 31), QTime(23, 30), Qt::UTC);

struct Normen : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    void SetUp() override {
        hilfen::projektRoh(b, "P");
        hilfen::projektRoh(b, "Q");
    }
    std::vector<std::pair<QString, std::int64_t>> reihe(const char* projekt) {
        std::vector<std::pair<QString, std::int64_t>> aus;
        for (const Norm& n : b.normen(QString::fromLatin1(projekt))) aus.emplace_back(n.bezeichnung, n.rang);
        return aus;
    }
};

}  // namespace

TEST_F(Normen, AuswahlInDerOrdnungDesGesetzesNachDemHoechstenRang) {
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO norm (id, projekt_id, gesetz, kennung, bezeichnung, titel, stand, absaetze, rang) "
                    "VALUES ('alt', 'P', 'X', 'x', '§ 9', '', '', '[]', 7)");
    });
    const Gesetzestext g = beispielgesetz();
    const auto neu = b.legeNormenAn("P", g, "bsppflg", {g.normen[2], g.normen[0], g.normen[1]}, kJetzt);
    ASSERT_EQ(neu.size(), 3u);
    EXPECT_EQ(reihe("P"), (std::vector<std::pair<QString, std::int64_t>>{
                              {"§ 9", 7}, {"§ 2", 8}, {"§ 3", 9}, {"§ 5", 10}}));
    const Norm& fuenf = neu[2];
    EXPECT_EQ(fuenf.zitat(), QStringLiteral("§ 5 BspPflG"));
    EXPECT_EQ(fuenf.stand, g.stand);
    ASSERT_EQ(fuenf.absaetze.size(), 2u);
    EXPECT_EQ(fuenf.absaetze[1], (Normabsatz{QStringLiteral("(2) zwei"), std::nullopt, QString(), false}));

    // The law is an included source of the project, accessed on New Year's
    // Day in Berlin.
    ASSERT_TRUE(fuenf.quelle);
    EXPECT_EQ(hilfen::text(b, "SELECT sichtung FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = ?", *fuenf.quelle),
              std::optional<QString>(QStringLiteral("eingeschlossen")));
    const auto json = hilfen::text(b, "SELECT csl_json FROM quelle WHERE id = ?", *fuenf.quelle);
    ASSERT_TRUE(json);
    const QJsonObject o = QJsonDocument::fromJson(json->toUtf8()).object();
    EXPECT_EQ(o.value("type").toString(), QStringLiteral("legislation"));
    EXPECT_EQ(o.value("URL").toString(), QStringLiteral("https://www.gesetze-im-internet.de/bsppflg/"));
    EXPECT_EQ(o.value("title-short").toString(), QStringLiteral("BspPflG"));
    EXPECT_EQ(QJsonDocument(o.value("accessed").toObject()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"date-parts":[[2031,1,1]]})"));
    EXPECT_EQ(QJsonDocument(o.value("issued").toObject()).toJson(QJsonDocument::Compact),
              QByteArray(R"({"date-parts":[[2017]]})"));
    EXPECT_EQ(hilfen::text(b, "SELECT herkunft FROM quelle WHERE id = ?", *fuenf.quelle),
              std::optional<QString>(QStringLiteral("Gesetze im Internet")));
}

TEST_F(Normen, VorhandeneWerdenUebersprungenOhneLuecke) {
    const Gesetzestext g = beispielgesetz();
    b.legeNormenAn("P", g, "bsppflg", {g.normen[1]}, kJetzt);
    const auto neu = b.legeNormenAn("P", g, "bsppflg", {g.normen[0], g.normen[1], g.normen[2]}, kJetzt);
    ASSERT_EQ(neu.size(), 2u);
    EXPECT_EQ(reihe("P"), (std::vector<std::pair<QString, std::int64_t>>{{"§ 3", 1}, {"§ 2", 2}, {"§ 5", 3}}));
    EXPECT_EQ(neu[0].rang, 2);
    EXPECT_EQ(neu[1].rang, 3);
    // The same choice again: nothing new, the law handed over once more.
    EXPECT_TRUE(b.legeNormenAn("P", g, "bsppflg", {g.normen[0]}, kJetzt).empty());
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM quelle"), 1);
    // Another law with the same label, and the same law in another project.
    EXPECT_EQ(b.legeNormenAn("P", g, "anderes", {g.normen[0]}, kJetzt).size(), 1u);
    EXPECT_EQ(b.legeNormenAn("Q", g, "bsppflg", {g.normen[0]}, kJetzt).size(), 1u);
    // After deleting, the highest rank still counts: gaps stay.
    const auto alle = b.normen("P");
    b.loesche(NormId(alle[1].id));  // rank 2: a gap in the middle
    b.loesche(NormId("gibt es nicht"));
    EXPECT_EQ(b.legeNormenAn("P", g, "drittes", {g.normen[2]}, kJetzt).front().rang, 5);
}

TEST_F(Normen, AendernUndGleicherRang) {
    const Gesetzestext g = beispielgesetz();
    const auto neu = b.legeNormenAn("P", g, "bsppflg", {g.normen[2]}, kJetzt);
    b.aendere(NormId(neu[0].id), [](Norm& n) {
        n.absaetze[0].entwurf = QString();
        n.absaetze[1].vorschlag = QStringLiteral("(2) drei");
        n.absaetze[1].ungeprueft = true;
    });
    const Norm n = b.normen("P").front();
    EXPECT_EQ(n.absaetze[0].entwurf, std::optional<QString>(QString()));
    EXPECT_TRUE(n.absaetze[1].ungeprueft);
    EXPECT_EQ(hilfen::text(b, "SELECT absaetze FROM norm WHERE id = ?", n.id),
              std::optional<QString>(QStringLiteral(
                  R"([{"alt":"(1) eins","entwurf":"","ungeprueft":false,"vorschlag":""},)"
                  R"({"alt":"(2) zwei","ungeprueft":true,"vorschlag":"(2) drei"}])")));
    bool gerufen = false;
    b.aendere(NormId("fehlt"), [&](Norm&) { gerufen = true; });
    EXPECT_FALSE(gerufen);
    // Equal ranks are listed by id.
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO norm (id, projekt_id, gesetz, kennung, bezeichnung, titel, stand, absaetze, rang) "
                    "VALUES ('0', 'P', 'X', 'x', '§ 0', '', '', '[]', 1)");
    });
    EXPECT_EQ(b.normen("P").front().id, QStringLiteral("0"));
}

TEST(Normabsaetze, Spaltenregeln) {
    const auto gelesen = normabsaetzeAusJson(
        R"([{"vorschlag":"","alt":"a","ungeprueft":false},{"alt":"b","entwurf":null,"vorschlag":"","ungeprueft":false},)"
        R"({"alt":"c","entwurf":"","vorschlag":"","ungeprueft":true}])");
    ASSERT_TRUE(gelesen);
    EXPECT_FALSE((*gelesen)[0].entwurf);
    EXPECT_FALSE((*gelesen)[1].entwurf);
    EXPECT_EQ((*gelesen)[2].entwurf, std::optional<QString>(QString()));
    for (const char* kaputt : {"{}", "[1]", R"([{"alt":"a","vorschlag":""}])", R"([{"alt":1,"vorschlag":"","ungeprueft":false}])",
                               "nicht json"})
        EXPECT_FALSE(normabsaetzeAusJson(QString::fromUtf8(kaputt))) << kaputt;
}

TEST_F(Normen, UnlesbareAbsaetzeSindEinDatenbankfehler) {
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("INSERT INTO norm (id, projekt_id, gesetz, kennung, bezeichnung, titel, stand, absaetze, rang) "
                    "VALUES ('k', 'P', 'X', 'x', '§ 1', '', '', '{\"kein\":\"feld\"}', 1)");
    });
    EXPECT_THROW(b.normen("P"), Datenbankfehler);
}
