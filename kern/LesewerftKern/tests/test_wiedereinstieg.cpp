// The re-entry point: stored once per project, resolved against what still
// exists in the project, and the two limits of caret and scroll offset.
#include "hilfen.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Wiedereinstieg.hpp"

#include <QTemporaryDir>

using namespace LesewerftKern;

namespace {

Wiedereinstieg punkt(const QString& projekt) {
    Wiedereinstieg w;
    w.projektId = projekt;
    w.werkstatt = QStringLiteral("text");
    w.textblattId = QStringLiteral("b2");
    w.stelle = 42;
    w.rollstand = 310.5;
    w.quelleId = QStringLiteral("q1");
    w.beiblattOffen = true;
    w.beiblattReiter = QStringLiteral("blatt");
    w.literaturansicht = QStringLiteral("tabelle");
    w.sortierung = QStringLiteral("jahr");
    w.wegweiserZu = QStringLiteral(",a,,b,");
    w.zeit = QDateTime(QDate(2030, 3, 1), QTime(9, 0), Qt::UTC);
    return w;
}

Projekt projekt(const QString& id, std::optional<QString> werkstaetten) {
    Projekt p;
    p.id = id;
    p.werkstaetten = std::move(werkstaetten);
    return p;
}

TEST(Wiedereinstieg, ZweimalGemerktBleibtEineZeileMitDemZweiten) {
    QTemporaryDir ordner;
    Bibliothek b(ordner.filePath(QStringLiteral("b.sqlite")), false);
    hilfen::projektRoh(b, QStringLiteral("p"));
    EXPECT_FALSE(b.wiedereinstieg(QStringLiteral("p")));
    Wiedereinstieg w = punkt(QStringLiteral("p"));
    b.merke(w);
    w.werkstatt = QStringLiteral("literatur");
    w.textblattId.reset();
    b.merke(w);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM wiedereinstieg"), 1);
    EXPECT_EQ(b.wiedereinstieg(QStringLiteral("p")), std::optional<Wiedereinstieg>(w));
}

TEST(Wiedereinstieg, AufloesenFaelltZurueckWoEtwasFehlt) {
    const Wiedereinstieg w = punkt(QStringLiteral("p"));
    EXPECT_FALSE(w.aufgeloest(projekt(QStringLiteral("anderes"), std::nullopt), {}, {}));

    auto l = w.aufgeloest(projekt(QStringLiteral("p"), QStringLiteral("uebersicht,text,literatur")),
                          {QStringLiteral("b1"), QStringLiteral("b2")}, {QStringLiteral("q1")});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->werkstatt, Werkstatt::text);
    EXPECT_EQ(l->textblattId, std::optional<QString>(QStringLiteral("b2")));
    EXPECT_EQ(l->stelle, 42);
    EXPECT_EQ(l->quelleId, std::optional<QString>(QStringLiteral("q1")));
    EXPECT_EQ(l->sortierung, Sortierung::jahr);
    EXPECT_EQ(l->wegweiserZu, (std::set<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    // The sheet is gone, the source is gone, the workshop is switched off.
    l = w.aufgeloest(projekt(QStringLiteral("p"), QStringLiteral("uebersicht,literatur")), {QStringLiteral("b1")}, {});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->werkstatt, Werkstatt::uebersicht);
    EXPECT_EQ(l->textblattId, std::optional<QString>(QStringLiteral("b1")));
    EXPECT_EQ(l->stelle, 0);
    EXPECT_EQ(l->rollstand, 0.0);
    EXPECT_FALSE(l->quelleId);

    Wiedereinstieg unbekannt = w;
    unbekannt.werkstatt = QStringLiteral("keller");
    unbekannt.sortierung = QStringLiteral("zufall");
    unbekannt.wegweiserZu.clear();
    l = unbekannt.aufgeloest(projekt(QStringLiteral("p"), std::nullopt), {}, {});
    ASSERT_TRUE(l);
    EXPECT_EQ(l->werkstatt, Werkstatt::uebersicht);
    EXPECT_FALSE(l->textblattId);
    EXPECT_EQ(l->sortierung, Sortierung::hinzugefuegt);
    EXPECT_TRUE(l->wegweiserZu.empty());
}

TEST(Wiedereinstieg, Begrenzt) {
    EXPECT_EQ(begrenzt(std::int64_t{120}, std::int64_t{80}), 80);
    EXPECT_EQ(begrenzt(std::int64_t{-3}, std::int64_t{80}), 0);
    EXPECT_EQ(begrenzt(900.0, 1000.0, 400.0), 600.0);
    EXPECT_EQ(begrenzt(900.0, 300.0, 400.0), 0.0);
}

}  // namespace
