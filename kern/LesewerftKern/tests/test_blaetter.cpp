// The sheet list order, the rank writer, the joining of texts and the
// pending text of a typed field.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "blatthilfen.hpp"

#include <QDir>

using namespace LesewerftKern;
using blatthilfen::ids;

namespace {

class Listenordnung : public blatthilfen::Blattbibliothek {};

TEST_F(Listenordnung, SektionenGruppenRaengeUndAbgelegtesZuletzt) {
    const QString p = projekt(QStringLiteral("P"));
    const QString w = arbeitsbereich(p);
    bereich(p, QStringLiteral("A"), 0);
    bereich(p, QStringLiteral("B"), 1);
    blatt(p, QStringLiteral("S6"), std::nullopt, "ablage", 0);
    blatt(p, QStringLiteral("S5"), std::nullopt, "haupt", 0);
    blatt(p, QStringLiteral("S3"), QStringLiteral("B"), "haupt", 0);
    blatt(p, QStringLiteral("S4"), QStringLiteral("B"), "vorn", 5);
    blatt(p, QStringLiteral("S2"), QStringLiteral("A"), "haupt", 0);
    blatt(p, QStringLiteral("S1"), w, "anhang", 0);
    EXPECT_EQ(ids(b->blaetter(p)), (QStringList{"S1", "S2", "S4", "S3", "S5", "S6"}));
}

TEST_F(Listenordnung, GleicherRangNachZeilennummerUndPapierkorbFehlt) {
    const QString p = projekt(QStringLiteral("P"));
    blatt(p, QStringLiteral("Z"), arbeitsbereich(p), "haupt", 1);
    blatt(p, QStringLiteral("Y"), arbeitsbereich(p), "haupt", 1);
    blatt(p, QStringLiteral("X"), arbeitsbereich(p), "haupt", 0);
    b->schreibe([](Verbindung& v) {
        v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000' WHERE id = 'X'");
    });
    EXPECT_EQ(ids(b->blaetter(p)), (QStringList{"Z", "Y"}));
    EXPECT_TRUE(b->blaetter(projekt(QStringLiteral("LEER"))).empty());
}

TEST_F(Listenordnung, BlattEinesVerschwundenenBereichsWieOhneBereich) {
    const QString p = projekt(QStringLiteral("P"));
    bereich(p, QStringLiteral("A"), 0);
    blatt(p, QStringLiteral("OHNE"), std::nullopt, "haupt", 0);
    blatt(p, QStringLiteral("IN-A"), QStringLiteral("A"), "haupt", 0);
    // A row whose section is gone can only come from outside the library's
    // own writes, with the references unchecked.
    {
        Verbindung roh(*b->datei(), Verbindung::Art::schreibend);
        roh.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, geaendert) "
                      "VALUES ('WAISE', 'P', 'GIBT-ES-NICHT', 'haupt', 0, '', '2031-03-07 10:00:00.000', "
                      "'2031-03-07 10:00:00.000')");
    }
    EXPECT_EQ(ids(b->blaetter(p)), (QStringList{"IN-A", "OHNE", "WAISE"}));
}

TEST_F(Listenordnung, ZeileMitFremderLageIstNichtLesbar) {
    const QString p = projekt(QStringLiteral("P"));
    blatt(p, QStringLiteral("S"), arbeitsbereich(p), "seitlich", 0);
    EXPECT_THROW(b->blaetter(p), Datenbankfehler);
}

TEST_F(Listenordnung, LebendigKenntKeinBlattImPapierkorb) {
    const QString p = projekt(QStringLiteral("P"));
    blatt(p, QStringLiteral("S"), arbeitsbereich(p), "haupt", 0);
    EXPECT_EQ(b->lies([](Verbindung& v) { return lebendig(v, QStringLiteral("S")); }).id, QStringLiteral("S"));
    b->schreibe([](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-08 10:00:00.000'"); });
    EXPECT_THROW(b->lies([](Verbindung& v) { return lebendig(v, QStringLiteral("S")); }), BlattFehlt);
    EXPECT_THROW(b->lies([](Verbindung& v) { return lebendig(v, QStringLiteral("NIE")); }), BlattFehlt);
}

TEST_F(Listenordnung, RangschreiberSchreibtNurWasNichtPasst) {
    const QString p = projekt(QStringLiteral("P"));
    const QString w = arbeitsbereich(p);
    blatt(p, QStringLiteral("X"), w, "haupt", 0);
    blatt(p, QStringLiteral("Y"), w, "haupt", 2);
    const QStringList geschrieben =
        geschriebeneBlaetter([&](Verbindung& v) { schreibeRaenge(v, lebende(v, p), w, Lage::haupt); });
    EXPECT_EQ(geschrieben, QStringList{"Y"});
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'Y'"), 1);
}

TEST_F(Listenordnung, RangschreiberLoeschtMaterialNurInDerAblage) {
    const QString p = projekt(QStringLiteral("P"));
    const QString w = arbeitsbereich(p);
    blatt(p, QStringLiteral("M1"), w, "haupt", 0, QStringLiteral("a"), true);
    blatt(p, QStringLiteral("M2"), w, "haupt", 1, QStringLiteral("b"), true);
    b->schreibe([&](Verbindung& v) {
        const auto alle = lebende(v, p);
        schreibeRaenge(v, {alle[0]}, std::nullopt, Lage::ablage);
        schreibeRaenge(v, {alle[1]}, w, Lage::anhang);
    });
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'M1'"), 0);
    EXPECT_EQ(text("SELECT lage FROM textblatt WHERE id = 'M1'"), QStringLiteral("ablage"));
    EXPECT_FALSE(text("SELECT bereich_id FROM textblatt WHERE id = 'M1'"));
    EXPECT_EQ(zahl("SELECT material FROM textblatt WHERE id = 'M2'"), 1);
    EXPECT_EQ(zahl("SELECT rang FROM textblatt WHERE id = 'M2'"), 0);
}

Textblatt mitBereich(const char* id, std::optional<QString> bereichId) {
    Textblatt t;
    t.id = QString::fromLatin1(id);
    t.bereichId = std::move(bereichId);
    return t;
}

TEST(Listenreihe, OhneBereichZuerstDannJederBereichZusammen) {
    const std::vector<Textblatt> blaetter = {mitBereich("S1", QStringLiteral("A")), mitBereich("S2", std::nullopt),
                                             mitBereich("S3", QStringLiteral("B")), mitBereich("S4", QStringLiteral("A"))};
    EXPECT_EQ(ids(listenreihe(blaetter)), (QStringList{"S2", "S1", "S4", "S3"}));
    EXPECT_EQ(abschnitte({}), (std::vector<std::optional<QString>>{std::nullopt}));
    EXPECT_EQ(abschnitte({QStringLiteral("A")}), (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("A")}));
}

TEST(Texte, ZusammenfuehrenUndZeilenendenAmSchluss) {
    struct Fall {
        QStringList texte;
        QString ergebnis;
    };
    const std::vector<Fall> faelle = {
        {{"a\n", "\n\n", "b\n"}, "a\n\nb\n"},
        {{"a", "b"}, "a\n\nb"},
        {{}, ""},
        {{"\n\n"}, ""},
        {{"a\r\n\n", "", "b"}, "a\n\nb"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zusammengefuehrt(f.texte), f.ergebnis) << f.texte.join('|').toStdString();

    EXPECT_EQ(ohneZeilenendeAmSchluss(QStringLiteral("a\r\n\u2029")), QStringLiteral("a"));
    EXPECT_EQ(ohneZeilenendeAmSchluss(QStringLiteral("\n\u000B\u000C\r\u0085\u2028")), QString());
    EXPECT_EQ(ohneZeilenendeAmSchluss(QStringLiteral("a \n")), QStringLiteral("a "));
    EXPECT_EQ(ohneZeilenendeAmSchluss(QStringLiteral("a\nb")), QStringLiteral("a\nb"));
}

TEST(Feldentwurf, AnderesBlattZuerstSichernWartenStartetNeu) {
    const auto erster = Feldentwurf::neu(std::nullopt, QStringLiteral("A"), QStringLiteral("x"), 100);
    EXPECT_EQ(erster.entwurf, (Feldentwurf{"A", "x", 100, 100, false}));
    EXPECT_FALSE(erster.zuerst);

    const auto weiter = Feldentwurf::neu(erster.entwurf, QStringLiteral("A"), QStringLiteral("xy"), 400);
    EXPECT_EQ(weiter.entwurf, (Feldentwurf{"A", "xy", 100, 400, false}));
    EXPECT_FALSE(weiter.zuerst);

    const auto anderes = Feldentwurf::neu(weiter.entwurf, QStringLiteral("B"), QStringLiteral("z"), 500);
    EXPECT_EQ(anderes.entwurf, (Feldentwurf{"B", "z", 500, 500, false}));
    EXPECT_EQ(anderes.zuerst, weiter.entwurf);

    Feldentwurf wartend = weiter.entwurf;
    wartend.wartet = true;
    EXPECT_FALSE(wartend.faellig(1'000'000));
    EXPECT_EQ(Feldentwurf::neu(wartend, QStringLiteral("A"), QStringLiteral("xyz"), 900).entwurf.erste, 900u);

    EXPECT_FALSE(weiter.entwurf.faellig(1399));
    EXPECT_TRUE(weiter.entwurf.faellig(1400));
    EXPECT_TRUE((Feldentwurf{"A", "x", 0, 2999, false}).faellig(3000));
}

TEST(Lage, RohwerteUndTexte) {
    EXPECT_EQ(Lagen::ausRawValue(QStringLiteral("anhang")), Lage::anhang);
    EXPECT_FALSE(Lagen::ausRawValue(QStringLiteral("Anhang")));
    EXPECT_EQ(Lagen::handlung(Lage::ablage), QStringLiteral("Ins Material"));
    EXPECT_EQ(Lagen::ort(Lage::vorn), QStringLiteral("vor dem Inhalt"));
    Textblatt t;
    t.lage = Lage::ablage;
    EXPECT_TRUE(t.istMaterial());
}

}  // namespace
