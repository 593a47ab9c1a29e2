// Independent double screening: verdicts, the decision from agreeing
// verdicts, and the agreement measure.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Meldung.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QDateTime urteilszeit(int minute) {
    return QDateTime(QDate(2031, 3, 7), QTime(10, minute), Qt::UTC);
}

struct Doppelt : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};

    void SetUp() override {
        hilfen::projektRoh(b, "P");
        hilfen::projektRoh(b, "Q");
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE projekt SET unabhaengig = 1 WHERE id = 'P'");
            for (const char* p : {"ich", "anna", "ben"})
                v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) VALUES (?, ?, 'moos', ?, ?)", p, p,
                            QString::fromLatin1(p) == "ich" ? 1 : 0, urteilszeit(0));
        });
        for (const char* q : {"s1", "s2", "s3"}) quelle(q);
    }
    void quelle(const QString& id) {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) VALUES (?, '{}', 0, ?)", id,
                        urteilszeit(0));
            for (const char* p : {"P", "Q"})
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung, zurueckgestellt) "
                            "VALUES (?, ?, 'offen', ?)",
                            p, id, urteilszeit(1));
        });
    }
    // A verdict of another person, as the synchronisation brings it, followed
    // by the decision step it runs.
    void fremd(const char* person, const char* quelle, Sichtung als, std::optional<QString> grund = {},
               int minute = 5, const char* projekt = "P") {
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO sichtungsurteil (projekt_id, quelle_id, person_id, urteil, grund, zeit) "
                        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET urteil = excluded.urteil",
                        projekt, quelle, person, Sichtungen::rawValue(als), grund, urteilszeit(minute));
            entscheideEinige(v, projekt, urteilszeit(minute));
        });
    }
    std::optional<QString> sichtung(const char* q, const char* p = "P") {
        return hilfen::text(b, "SELECT sichtung FROM zuordnung WHERE projekt_id = ? AND quelle_id = ?", p, q);
    }
};

}  // namespace

TEST_F(Doppelt, ZweiGleicheUrteileEntscheiden) {
    b.urteile("s1", "P", Sichtung::eingeschlossen, std::nullopt, urteilszeit(10));
    EXPECT_EQ(sichtung("s1"), QStringLiteral("offen"));
    EXPECT_EQ(b.urteile(QStringLiteral("P")).value("s1").size(), 1u);
    fremd("anna", "s1", Sichtung::eingeschlossen, std::nullopt, 20);
    EXPECT_EQ(sichtung("s1"), QStringLiteral("eingeschlossen"));
    EXPECT_EQ(hilfen::text(b, "SELECT gesichtet FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = 's1'"),
              zeitText(urteilszeit(20)));
    EXPECT_FALSE(hilfen::text(b, "SELECT zurueckgestellt FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = 's1'"));

    // Changing one's verdict later leaves the decision alone.
    b.urteile("s1", "P", Sichtung::ausgeschlossen, QStringLiteral("Population"), urteilszeit(30));
    EXPECT_EQ(sichtung("s1"), QStringLiteral("eingeschlossen"));
    EXPECT_EQ(b.urteile(QStringLiteral("P")).value("s1").size(), 2u);
    // Withdrawing leaves it too.
    b.nimmUrteil("s1", "P");
    EXPECT_EQ(sichtung("s1"), QStringLiteral("eingeschlossen"));
    EXPECT_EQ(b.urteile(QStringLiteral("P")).value("s1").size(), 1u);
}

TEST_F(Doppelt, UneinigUndDreiPersonen) {
    b.urteile("s1", "P", Sichtung::eingeschlossen, std::nullopt, urteilszeit(10));
    fremd("anna", "s1", Sichtung::ausgeschlossen);
    fremd("ben", "s1", Sichtung::eingeschlossen);
    EXPECT_EQ(sichtung("s1"), QStringLiteral("offen"));
    b.urteile("s2", "P", Sichtung::ausgeschlossen, std::nullopt, urteilszeit(10));
    fremd("anna", "s2", Sichtung::eingeschlossen);
    fremd("anna", "s3", Sichtung::eingeschlossen);
    EXPECT_EQ(b.uneinig(QStringLiteral("P")), QStringList({"s1", "s2"}));
}

TEST_F(Doppelt, KleinsterGrundUndNurOffeneZeilen) {
    b.urteile("s1", "P", Sichtung::ausgeschlossen, QStringLiteral("Studiendesign"), urteilszeit(10));
    fremd("anna", "s1", Sichtung::ausgeschlossen, QStringLiteral("Population"));
    EXPECT_EQ(hilfen::text(b, "SELECT grund FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = 's1'"),
              QStringLiteral("Population"));
    // A row decided by hand is never touched.
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("UPDATE zuordnung SET sichtung = 'eingeschlossen', grund = 'Hand' WHERE quelle_id = 's2'");
    });
    fremd("anna", "s2", Sichtung::ausgeschlossen);
    fremd("ben", "s2", Sichtung::ausgeschlossen);
    EXPECT_EQ(sichtung("s2"), QStringLiteral("eingeschlossen"));
    EXPECT_EQ(hilfen::text(b, "SELECT grund FROM zuordnung WHERE projekt_id = 'P' AND quelle_id = 's2'"),
              QStringLiteral("Hand"));
}

TEST_F(Doppelt, OhneUnabhaengigKeineEntscheidung) {
    b.urteile("s1", "Q", Sichtung::eingeschlossen, std::nullopt, urteilszeit(10));
    fremd("anna", "s1", Sichtung::eingeschlossen, std::nullopt, 5, "Q");
    EXPECT_EQ(sichtung("s1", "Q"), QStringLiteral("offen"));
    EXPECT_EQ(b.urteile(QStringLiteral("Q")).value("s1").size(), 2u);
}

TEST_F(Doppelt, OhneIchNichtsGeschrieben) {
    b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE person SET ich = 0"); });
    try {
        b.urteile("s1", "P", Sichtung::eingeschlossen, std::nullopt, urteilszeit(10));
        FAIL();
    } catch (const KeinIch& e) {
        EXPECT_EQ(meldung(e), QStringLiteral("Lesewerft weiß noch nicht, wer du bist. Trag deinen Namen in den "
                                             "Einstellungen ein."));
    }
    EXPECT_TRUE(b.urteile(QStringLiteral("P")).isEmpty());
    fremd("anna", "s1", Sichtung::eingeschlossen);
    EXPECT_NO_THROW(b.nimmUrteil("s1", "P"));
    EXPECT_EQ(b.urteile(QStringLiteral("P")).value("s1").size(), 1u);
}

TEST_F(Doppelt, UrteileGehenMitQuelleUndProjekt) {
    fremd("anna", "s1", Sichtung::eingeschlossen);
    fremd("anna", "s2", Sichtung::eingeschlossen, {}, 5, "Q");
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("DELETE FROM quelle WHERE id = 's1'");
        v.fuehreAus("DELETE FROM projekt WHERE id = 'Q'");
    });
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM sichtungsurteil"), 0);
}

TEST_F(Doppelt, UebereinstimmungDerBeidenMeisten) {
    EXPECT_FALSE(b.uebereinstimmung(QStringLiteral("P")));
    fremd("anna", "s1", Sichtung::eingeschlossen);
    EXPECT_FALSE(b.uebereinstimmung(QStringLiteral("P")));
    fremd("ben", "s2", Sichtung::eingeschlossen);
    EXPECT_FALSE(b.uebereinstimmung(QStringLiteral("P")));  // nothing in common
    fremd("ben", "s1", Sichtung::eingeschlossen);
    const auto u = b.uebereinstimmung(QStringLiteral("P"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->personen, QStringList({"ben", "anna"}));
    EXPECT_EQ(u->quellen, 1);
    EXPECT_EQ(u->einig, 1);
    EXPECT_EQ(u->kappa, 1.0);
}

namespace {

// Two persons' verdicts on n sources from a two-by-two table.
std::vector<Sichtungsurteil> aus(int beideEin, int aEinBAus, int aAusBEin, int beideAus, int beideOffen = 0) {
    std::vector<Sichtungsurteil> r;
    int n = 0;
    const auto paar = [&](Sichtung a, Sichtung b) {
        const QString q = QStringLiteral("q%1").arg(n++, 4, 10, QLatin1Char('0'));
        r.push_back({"P", q, "A", a, std::nullopt, urteilszeit(0)});
        r.push_back({"P", q, "B", b, std::nullopt, urteilszeit(0)});
    };
    for (int i = 0; i < beideEin; ++i) paar(Sichtung::eingeschlossen, Sichtung::eingeschlossen);
    for (int i = 0; i < aEinBAus; ++i) paar(Sichtung::eingeschlossen, Sichtung::ausgeschlossen);
    for (int i = 0; i < aAusBEin; ++i) paar(Sichtung::ausgeschlossen, Sichtung::eingeschlossen);
    for (int i = 0; i < beideAus; ++i) paar(Sichtung::ausgeschlossen, Sichtung::ausgeschlossen);
    for (int i = 0; i < beideOffen; ++i) paar(Sichtung::offen, Sichtung::offen);
    return r;
}

}  // namespace

// Two-category tables: the values R computes for Cohen's kappa
// ((po - pe) / (1 - pe) from the table's margins).
TEST(Uebereinstimmung, KappaWieR) {
    struct Fall { int a, b, c, d; double kappa; };
    const std::vector<Fall> faelle = {
        {5, 1, 0, 4, 0.8},   {20, 5, 10, 15, 0.4}, {3, 7, 6, 4, -0.3}, {45, 15, 25, 35, 1.0 / 3.0},
        {1, 0, 0, 1, 1.0},   {0, 5, 5, 0, -1.0},   {12, 3, 4, 1, 0.0},
    };
    for (const Fall& f : faelle) {
        const auto u = uebereinstimmungAus(aus(f.a, f.b, f.c, f.d));
        ASSERT_TRUE(u);
        EXPECT_NEAR(u->kappa, f.kappa, 1e-12) << f.a << " " << f.b << " " << f.c << " " << f.d;
        EXPECT_EQ(u->quellen, f.a + f.b + f.c + f.d);
        EXPECT_EQ(u->einig, f.a + f.d);
    }
}

TEST(Uebereinstimmung, GrenzfaelleUndSatz) {
    // All included by both: pe = 1, kappa 1. Always opposite: po = pe = 0.
    EXPECT_EQ(uebereinstimmungAus(aus(4, 0, 0, 0))->kappa, 1.0);
    EXPECT_EQ(uebereinstimmungAus(aus(0, 3, 0, 0))->kappa, 0.0);
    // Open verdicts count in n and in the agreeing pairs, not in pe.
    const auto offen = uebereinstimmungAus(aus(2, 0, 0, 0, 2));
    EXPECT_EQ(offen->quellen, 4);
    EXPECT_EQ(offen->einig, 4);
    EXPECT_NEAR(offen->kappa, (1.0 - 0.25) / (1 - 0.25), 1e-12);
    const auto u = uebereinstimmungAus(aus(5, 1, 0, 4));
    EXPECT_EQ(u->satz(), QStringLiteral("κ = 0,80, beachtlich: 9 von 10 Quellen gleich beurteilt."));

    struct S { double k; const char* sprache; const char* wort; };
    for (const S& s : std::vector<S>{{-0.01, "de", "schlecht"}, {0, "de", "gering"}, {0.2, "", "gering"},
                                     {0.21, "de", "ausreichend"}, {0.4, "de", "ausreichend"},
                                     {0.6, "de", "mittelmäßig"}, {0.8, "de", "beachtlich"},
                                     {0.81, "de", "fast vollkommen"}, {0.8, "en-GB", "substantial"},
                                     {-1, "en", "poor"}, {1, "en", "almost perfect"}, {0.5, "fr", "mittelmäßig"}})
        EXPECT_EQ(Uebereinstimmung::stufe(s.k, QString::fromUtf8(s.sprache)), QString::fromUtf8(s.wort)) << s.k;
}

TEST(Uebereinstimmung, DreiPersonenDieBeidenMeisten) {
    std::vector<Sichtungsurteil> r;
    const auto urteil = [&](const char* p, int q, Sichtung s) {
        r.push_back({"P", QString::number(q), p, s, std::nullopt, urteilszeit(0)});
    };
    for (int i = 0; i < 40; ++i) urteil("zora", i, Sichtung::eingeschlossen);
    for (int i = 0; i < 40; ++i) urteil("adam", i, i < 30 ? Sichtung::eingeschlossen : Sichtung::ausgeschlossen);
    for (int i = 0; i < 12; ++i) urteil("mia", i, Sichtung::eingeschlossen);
    const auto u = uebereinstimmungAus(r);
    EXPECT_EQ(u->personen, QStringList({"adam", "zora"}));
    EXPECT_EQ(u->quellen, 40);
    EXPECT_EQ(u->einig, 30);
}
