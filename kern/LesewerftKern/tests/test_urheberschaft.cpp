// Authorship runs, seen marks and what is new since the last visit; and the
// section and margin-note rows read back.
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Grund/Kernbytes.hpp"
#include "blatthilfen.hpp"

using namespace LesewerftKern;
using blatthilfen::zeit;

namespace {

class Urheberschaft : public blatthilfen::Blattbibliothek {
  protected:
    QString p, s;
    void SetUp() override {
        Blattbibliothek::SetUp();
        p = projekt(QStringLiteral("P"));
        s = blatt(p, QStringLiteral("S"), arbeitsbereich(p), "haupt", 0, QStringLiteral("Von Bea"));
    }
    void teile() {
        const QByteArray stand = ausBytes(Rechenkern::textstandNachziehen({}, "Von Bea", 42, "BEA"));
        b->schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET stand = ? WHERE id = ?", stand, s); });
    }
};

TEST_F(Urheberschaft, OhneStandNichtsNeuesUndKeinGesehen) {
    b->merkeGesehen(s);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_gesehen"), 0);
    EXPECT_TRUE(b->neues(s, QStringLiteral("Von Bea")).empty());
    const auto laeufe = b->urheber(QStringLiteral("NIE"), QStringLiteral("abc"));
    ASSERT_EQ(laeufe.size(), 1u);
    EXPECT_EQ(laeufe[0].laenge, 3u);
    EXPECT_EQ(laeufe[0].person, "");
}

TEST_F(Urheberschaft, NeuesBisZumGesehenUndGesehenNurEinmalGeschrieben) {
    teile();
    const Teammitglied ich = b->setzeIch(QStringLiteral("Ich"));
    const auto vorher = b->neues(s, QStringLiteral("Von Bea"));
    ASSERT_EQ(vorher.size(), 1u);
    EXPECT_EQ(vorher[0].person, "BEA");

    b->merkeGesehen(s);
    const auto zeit1 = text("SELECT zeit FROM aenderung WHERE tabelle = 'textblatt' AND schluessel = 'S'");
    const auto schnapp = b->lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT schnappschuss FROM textblatt_gesehen WHERE textblatt_id = ?");
        a.mit(s);
        a.schritt();
        return a.bytes(0);
    });
    const QStringList geschrieben = geschriebeneBlaetter([&](Verbindung&) { b->merkeGesehen(s); });
    EXPECT_TRUE(geschrieben.isEmpty());
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_gesehen"), 1);
    EXPECT_FALSE(schnapp.isEmpty());
    EXPECT_TRUE(zeit1);

    for (const auto& lauf : b->neues(s, QStringLiteral("Von Bea"))) EXPECT_EQ(lauf.person, "");

    const auto laeufe = b->urheber(s, QStringLiteral("Von Bea und mir"));
    ASSERT_EQ(laeufe.size(), 2u);
    EXPECT_EQ(laeufe[0].person, "BEA");
    EXPECT_EQ(laeufe[1].person, ich.id.toStdString());
    EXPECT_EQ(laeufe[1].laenge, 8u);
}

TEST_F(Urheberschaft, GesehenIstFolgeDesSchnappschusses) {
    teile();
    b->merkeGesehen(s);
    b->sichere(BlattId(s), QStringLiteral("Von Bea, geaendert"), zeit("2031-03-09T12:00:00.000Z"));
    b->merkeGesehen(s);
    const QByteArray stand = b->lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT stand FROM textblatt WHERE id = ?");
        a.mit(s);
        a.schritt();
        return a.bytes(0);
    });
    EXPECT_EQ(text("SELECT hex(schnappschuss) FROM textblatt_gesehen"),
              QString::fromLatin1(ausBytes(Rechenkern::textstandSchnappschuss(alsBytes(stand))).toHex().toUpper()));
}

TEST_F(Urheberschaft, BereichUndRandnotizZurueckGelesen) {
    const Bereich arbeit = b->lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM bereich WHERE id = ?");
        a.mit(arbeitsbereich(p));
        a.schritt();
        return Bereich::ausZeile(a);
    });
    EXPECT_EQ(arbeit.id, QStringLiteral("arbeit-P"));
    EXPECT_TRUE(arbeit.arbeit);
    EXPECT_EQ(arbeit.projektId, p);
    EXPECT_FALSE(arbeit.ziel);
    EXPECT_FALSE(arbeit.zielBis);
    EXPECT_FALSE(arbeit.zielTag);
    EXPECT_FALSE(arbeit.zielTagesanfang);
    EXPECT_EQ(arbeit.zielMass, QStringLiteral("woerter"));

    const Randnotiz notiz{"N", s, "Quelle fehlt", 4, "Bea", zeit("2031-03-09T12:00:00.000Z"),
                          std::nullopt, std::nullopt, QStringLiteral("BEA"), QStringLiteral("Beatrix")};
    const Notizantwort antwort{"A", "N", std::nullopt, "Erledigt", zeit("2031-03-09T12:05:00.000Z")};
    b->schreibe([&](Verbindung& v) {
        notiz.fuegeEin(v);
        antwort.fuegeEin(v);
    });
    const auto [gelesen, antwortGelesen] = b->lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM textblatt_notiz");
        a.schritt();
        auto c = v.anweisung("SELECT * FROM notiz_antwort");
        c.schritt();
        return std::pair{Randnotiz::ausZeile(a), Notizantwort::ausZeile(c)};
    });
    EXPECT_EQ(gelesen, notiz);
    EXPECT_EQ(antwortGelesen, antwort);
}

}  // namespace
