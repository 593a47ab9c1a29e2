// Independent double screening through the workspace: the verdicts and the
// agreement come with a reload only for a project screened independently,
// this user's verdict decides a source once two members agree, and the
// screening queue keeps what still needs this user.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include <QTest>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

std::vector<QString> idsVon(const std::vector<Eintragung>& liste) {
    std::vector<QString> ids;
    for (const Eintragung& e : liste) ids.push_back(e.id());
    return ids;
}

}  // namespace

struct Doppelsichtung : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    // Four open sources; the other member "du" judged q1 (in), q2 (out), q3 (in);
    // this user "ich" judged q1 (in) and q2 (in).
    void baue(bool unabhaengig, bool mitIch = true) {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE projekt SET unabhaengig = ?", unabhaengig ? 1 : 0);
            for (const char* q : {"q1", "q2", "q3", "q4"}) {
                v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, ?, '2030-01-01 10:00:00.000')",
                            QString::fromLatin1(q),
                            QStringLiteral("{\"id\":\"%1\",\"type\":\"article-journal\",\"title\":\"Titel %1\"}")
                                .arg(QString::fromLatin1(q)));
                v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES ('p', ?, 'offen')",
                            QString::fromLatin1(q));
            }
            v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) VALUES "
                        "('du', 'Du', 'moos', 0, '2030-01-01 10:00:00.000')");
            if (mitIch)
                v.fuehreAus("INSERT INTO person (id, name, farbe, ich, erstellt) VALUES "
                            "('ich', 'Ich', 'moos', 1, '2030-01-01 10:00:00.000')");
            const char* urteile[][3] = {{"du", "q1", "eingeschlossen"}, {"du", "q2", "ausgeschlossen"},
                                        {"du", "q3", "eingeschlossen"}, {"ich", "q1", "eingeschlossen"},
                                        {"ich", "q2", "eingeschlossen"}};
            int minute = 0;
            for (const auto& u : urteile)
                v.fuehreAus("INSERT INTO sichtungsurteil (projekt_id, quelle_id, person_id, urteil, zeit) "
                            "VALUES ('p', ?, ?, ?, ?)",
                            QString::fromLatin1(u[1]), QString::fromLatin1(u[0]), QString::fromLatin1(u[2]),
                            QStringLiteral("2030-01-02 10:%1:00.000").arg(minute++, 2, 10, QLatin1Char('0')));
        });
        ap = oeffne();
        ASSERT_TRUE(ap);
        ap->setzeGewaehltesProjektText(QStringLiteral("p"));
        ASSERT_TRUE(hilfen::warte(*ap));
    }
};

TEST_F(Doppelsichtung, UrteileUndUebereinstimmungNurImUnabhaengigenProjekt) {
    baue(true);
    ASSERT_EQ(ap->urteile().size(), 3);
    EXPECT_EQ(ap->urteile().value(QStringLiteral("q1")).size(), 2u);
    ASSERT_TRUE(ap->uebereinstimmung());
    EXPECT_EQ(ap->uebereinstimmung()->quellen, 2);
    EXPECT_EQ(ap->uebereinstimmung()->einig, 1);
    EXPECT_TRUE(ap->uneins(QStringLiteral("q2")));
    EXPECT_FALSE(ap->uneins(QStringLiteral("q1")));
    EXPECT_FALSE(ap->uneins(QStringLiteral("q3")));  // one verdict is no dispute
    EXPECT_FALSE(ap->uneins(QStringLiteral("q4")));
}

TEST_F(Doppelsichtung, GewoehnlichesProjektLiestKeineUrteile) {
    baue(false);
    EXPECT_TRUE(ap->urteile().isEmpty());
    EXPECT_FALSE(ap->uebereinstimmung());
    // Every open source stays in the queue.
    EXPECT_EQ(idsVon(ap->reiheImSichten(Literaturfilter{})),
              (std::vector<QString>{"q1", "q2", "q3", "q4"}));
}

TEST_F(Doppelsichtung, ReiheBehaeltStrittigesUndUngeurteiltes) {
    baue(true);
    // q1: both agree and I judged it (gone); q2: disputed; q3, q4: not judged by me.
    EXPECT_EQ(idsVon(ap->reiheImSichten(Literaturfilter{})), (std::vector<QString>{"q2", "q3", "q4"}));
    // The window's screening state is set aside, its other facets are not.
    Literaturfilter f;
    f.setzeSichtung(Sichtung::eingeschlossen);
    f.suchtext = QStringLiteral("titel q3");
    EXPECT_EQ(idsVon(ap->reiheImSichten(f)), (std::vector<QString>{"q3"}));
}

TEST_F(Doppelsichtung, OhneIchBleibtDieGanzeReihe) {
    baue(true, false);
    EXPECT_EQ(idsVon(ap->reiheImSichten(Literaturfilter{})),
              (std::vector<QString>{"q1", "q2", "q3", "q4"}));
    // Judging makes this user a member first, then records the verdict.
    bool beantwortet = false;
    ap->urteileImSichten(QStringLiteral("q3"), Sichtung::eingeschlossen, std::nullopt,
                         [&](std::optional<Sichtungsstand>) { beantwortet = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return beantwortet; }, 20000));
    Bibliothek b(datei(), false);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM person WHERE ich = 1"), 1);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM sichtungsurteil WHERE quelle_id = 'q3'"), 2);
}

TEST_F(Doppelsichtung, EigenesUrteilEntscheidetBeiEinigkeitUndLaesstSichZuruecknehmen) {
    baue(true);
    bool beantwortet = false;
    std::optional<Sichtungsstand> vorher;
    ap->urteileImSichten(QStringLiteral("q3"), Sichtung::eingeschlossen, QStringLiteral("passt"),
                         [&](std::optional<Sichtungsstand> s) {
                             beantwortet = true;
                             vorher = s;
                         });
    ASSERT_TRUE(QTest::qWaitFor([&] { return beantwortet; }, 20000));
    ASSERT_TRUE(vorher);  // the state before, for the page's own undo
    ASSERT_TRUE(hilfen::warte(*ap));
    const auto q3 = std::find_if(ap->eintraege().begin(), ap->eintraege().end(),
                                 [](const Eintragung& e) { return e.id() == QLatin1String("q3"); });
    ASSERT_NE(q3, ap->eintraege().end());
    EXPECT_EQ(q3->sichtung, std::optional<Sichtung>(Sichtung::eingeschlossen));
    EXPECT_EQ(ap->urteile().value(QStringLiteral("q3")).size(), 2u);

    // Withdrawing my verdict leaves the decision as it is.
    ap->nimmUrteil(QStringLiteral("q3"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ap->urteile().value(QStringLiteral("q3")).size() == 1u; }, 20000));
    Bibliothek b(datei(), false);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM zuordnung WHERE quelle_id = 'q3' AND sichtung = 'eingeschlossen'"),
              1);
}
