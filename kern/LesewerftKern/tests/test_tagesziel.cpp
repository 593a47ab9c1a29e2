// The daily writing log: one row per project and local day, the curve,
// the four-week strip, the streak, the week total and the day starts of
// sections.
#include "blatthilfen.hpp"

#include "LesewerftKern/Blaetter/Tagesziel.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Schreibtag t(const char* tag, std::int64_t anfang, std::int64_t stand, std::optional<std::int64_t> ziel = {}) {
    return {QString::fromLatin1(tag), anfang, stand, ziel};
}

class TageszielTest : public blatthilfen::Blattbibliothek {};

}  // namespace

TEST_F(TageszielTest, SchreibtageMerken) {
    projekt(QStringLiteral("p"));
    struct Fall {
        const char* tag;
        std::int64_t woerter;
        Schreibtag erwartet;
    };
    const Fall faelle[] = {
        {"2031-03-05", 5000, t("2031-03-05", 5000, 5000)},  // the first ever: nothing written that day
        {"2031-03-06", 5300, t("2031-03-06", 5000, 5300)},
        {"2031-03-06", 5250, t("2031-03-06", 5000, 5250)},
        {"2031-03-06", 4000, t("2031-03-06", 5000, 4000)},  // below the start: 0 written
        {"2031-03-02", 100, t("2031-03-02", 100, 100)},     // before every logged day
        {"2031-03-04", 4800, t("2031-03-04", 100, 4800)},   // builds on the latest row before it
        {"2031-03-08", -10, t("2031-03-08", 4000, 0)},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(b->merkeSchreibtag(QStringLiteral("p"), QString::fromLatin1(f.tag), f.woerter), f.erwartet) << f.tag;
    }
    EXPECT_EQ(b->schreibtage(QStringLiteral("p")).size(), 5u);
    EXPECT_EQ(b->schreibtage(QStringLiteral("p"))[3].geschrieben(), 0);
    // The project's daily goal goes with the row.
    b->schreibe([](LesewerftKern::Verbindung& v) { v.fuehreAus("UPDATE projekt SET tagesziel = 500 WHERE id = 'p'"); });
    EXPECT_EQ(b->merkeSchreibtag(QStringLiteral("p"), QStringLiteral("2031-03-08"), 700).ziel,
              std::optional<std::int64_t>(500));
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM aenderung WHERE tabelle = 'schreibtag'"), 5);
}

TEST_F(TageszielTest, FehlschlagLaesstDasProtokollWieEsWar) {
    projekt(QStringLiteral("p"));
    b->merkeSchreibtag(QStringLiteral("p"), QStringLiteral("2031-03-05"), 100);
    b->schreibe([](LesewerftKern::Verbindung& v) {
        v.skript("CREATE TRIGGER nein BEFORE UPDATE ON schreibtag WHEN NEW.stand = 666 "
                 "BEGIN SELECT RAISE(ABORT, 'nein'); END;");
    });
    EXPECT_THROW(b->merkeSchreibtag(QStringLiteral("p"), QStringLiteral("2031-03-05"), 666), Datenbankfehler);
    EXPECT_THROW(b->merkeSchreibtag(QStringLiteral("fehlt"), QStringLiteral("2031-03-05"), 1), Datenbankfehler);
    EXPECT_EQ(b->schreibtage(QStringLiteral("p")), (std::vector<Schreibtag>{t("2031-03-05", 100, 100)}));
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM schreibtag"), 1);
}

TEST_F(TageszielTest, TagesanfangDerBereiche) {
    projekt(QStringLiteral("p"));
    const QString s = bereich(QStringLiteral("p"), QStringLiteral("s"), 0);
    EXPECT_EQ(b->tagesanfang(s, QStringLiteral("2031-03-05")), std::nullopt);
    b->merkeTagesanfang(s, QStringLiteral("2031-03-05"), 1200);
    b->merkeTagesanfang(s, QStringLiteral("2031-03-05"), 1500);
    b->merkeTagesanfang(s, QStringLiteral("2031-03-06"), -3);
    EXPECT_EQ(b->tagesanfang(s, QStringLiteral("2031-03-05")), std::optional<std::int64_t>(1200));
    EXPECT_EQ(b->tagesanfang(s, QStringLiteral("2031-03-06")), std::optional<std::int64_t>(-3));
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM aenderung WHERE tabelle = 'tagesanfang'"), 2);
    // Gone with its section.
    b->schreibe([&](LesewerftKern::Verbindung& v) { v.fuehreAus("DELETE FROM bereich WHERE id = ?", s); });
    EXPECT_EQ(hilfen::zahl(*b, "SELECT count(*) FROM tagesanfang"), 0);
}

TEST(Tagesziel, WerteEinesTages) {
    EXPECT_EQ(t("x", 100, 50).geschrieben(), 0);
    EXPECT_FALSE(t("x", 0, 50).erreicht(std::nullopt));
    EXPECT_TRUE(t("x", 0, 50).erreicht(50));
    EXPECT_TRUE(t("x", 0, 0, 0).erreicht(std::nullopt));  // a goal of 0 is always reached
    EXPECT_FALSE(t("x", 0, 50, 60).erreicht(10));         // the row's goal first
    EXPECT_DOUBLE_EQ(t("x", 0, 50).anteil(200), 0.25);
    EXPECT_DOUBLE_EQ(t("x", 0, 500).anteil(200), 1.0);
    EXPECT_DOUBLE_EQ(t("x", 0, 500).anteil(0), 0.0);
    EXPECT_DOUBLE_EQ(t("x", 0, 500).anteil(std::nullopt), 0.0);
}

TEST(Tagesziel, MitHeuteUndKurve) {
    EXPECT_EQ(mitHeute({}, QStringLiteral("2031-03-05"), -4, 10), (std::vector<Schreibtag>{t("2031-03-05", 0, 0, 10)}));
    EXPECT_EQ(mitHeute({t("2031-03-05", 10, 40)}, QStringLiteral("2031-03-05"), 90, std::nullopt),
              (std::vector<Schreibtag>{t("2031-03-05", 10, 90)}));
    EXPECT_EQ(mitHeute({t("2031-03-05", 10, 40)}, QStringLiteral("2031-03-07"), 90, 5),
              (std::vector<Schreibtag>{t("2031-03-05", 10, 40), t("2031-03-07", 40, 90, 5)}));

    const auto kurve = schreibkurve({t("2031-03-01", 0, 100), t("2031-03-02", 100, 150), t("2031-03-06", 150, 400),
                                     t("kein Tag", 400, 420), t("2031-03-07", 420, 500)});
    const std::vector<Kurvenpunkt> erwartet = {{"2031-03-01", 100}, {"2031-03-02", 150}, {"2031-03-05", 150},
                                               {"2031-03-06", 400}, {"kein Tag", 420},   {"2031-03-07", 500}};
    EXPECT_EQ(kurve, erwartet);
    // Across the end of a month and of a year.
    EXPECT_EQ(schreibkurve({t("2031-12-30", 0, 1), t("2032-01-02", 1, 2)}),
              (std::vector<Kurvenpunkt>{{"2031-12-30", 1}, {"2032-01-01", 1}, {"2032-01-02", 2}}));
}

TEST(Tagesziel, VerlaufFolgeWochenUndBestwert) {
    const Kalender berlin{QTimeZone("Europe/Berlin"), Qt::Monday};
    // Thursday 2031-03-06, 10:00 local.
    const QDateTime donnerstag(QDate(2031, 3, 6), QTime(10, 0), berlin.zeitzone);
    std::vector<Schreibtag> log = {t("2031-03-01", 0, 300, 200), t("2031-03-02", 300, 600, 200),
                                   t("2031-03-03", 600, 800, 200), t("2031-03-04", 800, 1100, 200),
                                   t("2031-03-05", 1100, 1300, 200), t("2031-03-06", 1300, 1400, 200)};
    Schreibverlauf v = schreibverlauf(log, std::nullopt, donnerstag, berlin);
    EXPECT_EQ(v.folge, 5);  // today not yet reached: counted from yesterday
    EXPECT_EQ(v.bester, 300);
    EXPECT_EQ(v.woche, 200 + 300 + 200 + 100);  // Monday 3rd to today
    // Row 3 is this week from Monday: four days, then none.
    EXPECT_EQ(v.wochen[3][0]->tag, QStringLiteral("2031-03-03"));
    EXPECT_EQ(v.wochen[3][3]->tag, QStringLiteral("2031-03-06"));
    EXPECT_FALSE(v.wochen[3][4]);
    EXPECT_EQ(v.wochen[0][0]->tag, QStringLiteral("2031-02-10"));
    EXPECT_EQ(*v.wochen[0][0], t("2031-02-10", 0, 0));  // a day without a row

    log.back().stand = 1500;
    EXPECT_EQ(schreibverlauf(log, std::nullopt, donnerstag, berlin).folge, 6);

    // A day without a goal ends the streak unless the project's goal is given.
    log[3].ziel.reset();
    EXPECT_EQ(schreibverlauf(log, std::nullopt, donnerstag, berlin).folge, 2);
    EXPECT_EQ(schreibverlauf(log, 250, donnerstag, berlin).folge, 6);
    // A missing day ends it.
    log.erase(log.begin() + 4);
    EXPECT_EQ(schreibverlauf(log, 250, donnerstag, berlin).folge, 1);

    // On the first weekday, row 3 holds today alone.
    const QDateTime montag(QDate(2031, 3, 3), QTime(8, 0), berlin.zeitzone);
    v = schreibverlauf(log, std::nullopt, montag, berlin);
    EXPECT_EQ(v.wochen[3][0]->tag, QStringLiteral("2031-03-03"));
    for (int k = 1; k < 7; ++k) EXPECT_FALSE(v.wochen[3][k]);
    EXPECT_EQ(v.woche, 200);
    EXPECT_EQ(schreibverlauf({}, 10, montag, berlin).bester, 0);
}

TEST(Tagesziel, LokaleTageUeberMitternachtUndZeitumstellung) {
    const Kalender berlin{QTimeZone("Europe/Berlin"), Qt::Monday};
    struct Fall {
        const char* was;
        QDateTime zeit;
        const char* tag;
    };
    const QTimeZone utc = QTimeZone::utc();
    const Fall faelle[] = {
        {"kurz vor Mitternacht (Winter)", QDateTime(QDate(2031, 1, 14), QTime(22, 59), utc), "2031-01-14"},
        {"kurz nach Mitternacht (Winter)", QDateTime(QDate(2031, 1, 14), QTime(23, 0), utc), "2031-01-15"},
        {"kurz nach Mitternacht (Sommer)", QDateTime(QDate(2031, 6, 14), QTime(22, 0), utc), "2031-06-15"},
        {"Tag der Umstellung, 23:30 Ortszeit", QDateTime(QDate(2031, 3, 30), QTime(21, 30), utc), "2031-03-30"},
        {"Tag nach der Umstellung", QDateTime(QDate(2031, 3, 30), QTime(22, 0), utc), "2031-03-31"},
        {"Rückstellung, 23:59 Ortszeit", QDateTime(QDate(2031, 10, 26), QTime(22, 59), utc), "2031-10-26"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tag(f.zeit, berlin), QString::fromLatin1(f.tag)) << f.was;

    // A streak over the clock change counts calendar days, not 24-hour steps.
    const std::vector<Schreibtag> log = {t("2031-03-29", 0, 10, 5), t("2031-03-30", 10, 20, 5),
                                         t("2031-03-31", 20, 30, 5)};
    const QDateTime frueh(QDate(2031, 3, 31), QTime(0, 30), berlin.zeitzone);
    EXPECT_EQ(schreibverlauf(log, std::nullopt, frueh, berlin).folge, 3);
}
