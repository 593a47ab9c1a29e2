// Hand searches entered into the search protocol and listed with the number
// of sources that came in through them.
#include "protokollhilfen.hpp"

#include <sqlite3.h>

using namespace LesewerftKern;
using protokollhilfen::Bib;
using protokollhilfen::utc;

namespace {

struct Handsuchen : Bib {
    const QTimeZone berlin{"Europe/Berlin"};
};

}  // namespace

TEST_F(Handsuchen, LeererOrtAbgelehntOhneZuSchreiben) {
    for (const char* ort : {"", "   ", " \n\t ", "\u3000\r\n"}) {
        SCOPED_TRACE(ort);
        EXPECT_THROW(b->trageHandsucheEin(QString::fromUtf8(ort), utc("2031-01-01T10:00:00Z"), p, berlin), Pflichtangabe);
    }
    EXPECT_EQ(laeufe(), 0);
}

TEST_F(Handsuchen, OrtBereinigtUndMittagDesOrtstags) {
    // 00:30 and 23:30 local time in Berlin (winter, UTC+1).
    const Handsuche frueh =
        b->trageHandsucheEin(QStringLiteral(" \nPflege  Zeitschrift 2019–2023 \n"), utc("2031-01-14T23:30:00Z"), p, berlin);
    const Handsuche spaet = b->trageHandsucheEin(QStringLiteral("Regal"), utc("2031-01-15T22:30:00Z"), p, berlin);
    EXPECT_EQ(frueh.wo, QStringLiteral("Pflege  Zeitschrift 2019–2023"));
    EXPECT_EQ(frueh.am, utc("2031-01-15T11:00:00Z"));
    EXPECT_EQ(spaet.am, utc("2031-01-15T11:00:00Z"));
    EXPECT_EQ(frueh.quellen, 0);
    EXPECT_EQ(frueh.id.size(), 36);

    const auto zeile = b->lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT * FROM suchlauf WHERE id = ?");
        a.mit(frueh.id);
        EXPECT_TRUE(a.schritt());
        return Suchlauf::ausZeile(a);
    });
    EXPECT_EQ(zeile.art, QStringLiteral("handsuche"));
    EXPECT_EQ(zeile.dienst, QString());
    EXPECT_EQ(zeile.gesendet, frueh.wo);
    EXPECT_EQ(zeile.fassung, std::nullopt);
    EXPECT_EQ((std::vector<std::int64_t>{zeile.treffer, zeile.neu, zeile.schonDa, zeile.dubletten}),
              std::vector<std::int64_t>(4, 0));
}

TEST_F(Handsuchen, QuellenGezaehltAuchImPapierkorb) {
    const Handsuche h = b->trageHandsucheEin(QStringLiteral("Regal"), utc("2031-01-15T10:00:00Z"), p, berlin);
    const QString q1 = quelle(protokollhilfen::eintrag(QStringLiteral("Erste Arbeit zur Pflege"), QStringLiteral("A"), 2020),
                              Weg::handsuche(h.id));
    quelle(protokollhilfen::eintrag(QStringLiteral("Zweite Arbeit zur Pflege"), QStringLiteral("B"), 2021),
           Weg::handsuche(h.id));
    b->loesche(QuellenId(q1));
    const auto liste = b->handsuchen(p);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].quellen, 2);
    EXPECT_EQ(liste[0].id, h.id);
}

TEST_F(Handsuchen, NeuesteZuerstUndNurDesProjekts) {
    const QString andere = hilfen::projektRoh(*b, "P2");
    const Handsuche alt = b->trageHandsucheEin(QStringLiteral("A"), utc("2031-01-10T10:00:00Z"), p, berlin);
    const Handsuche erst = b->trageHandsucheEin(QStringLiteral("B"), utc("2031-01-15T08:00:00Z"), p, berlin);
    const Handsuche dann = b->trageHandsucheEin(QStringLiteral("C"), utc("2031-01-15T20:00:00Z"), p, berlin);
    b->trageHandsucheEin(QStringLiteral("D"), utc("2031-01-20T10:00:00Z"), andere, berlin);
    EXPECT_EQ(b->handsuchen(p), (std::vector<Handsuche>{dann, erst, alt}));
    EXPECT_EQ(b->handsuchen(andere).size(), 1u);
}

TEST_F(Handsuchen, NichtLesbarIstHandsucheFehltUndNichtsBleibt) {
    b->schreibe([](Verbindung& v) {
        v.skript("CREATE TEMP TRIGGER weg AFTER INSERT ON suchlauf BEGIN "
                 "UPDATE suchlauf SET art = 'anders' WHERE id = NEW.id; END");
    });
    try {
        b->trageHandsucheEin(QStringLiteral("Regal"), utc("2031-01-15T10:00:00Z"), p, berlin);
        FAIL() << "no error";
    } catch (const Datenbankfehler& f) {
        EXPECT_EQ(f.code(), SQLITE_ERROR);
        EXPECT_EQ(f.nachricht(), std::optional<std::string>("Handsuche fehlt"));
    }
    EXPECT_EQ(laeufe(), 0);
}
