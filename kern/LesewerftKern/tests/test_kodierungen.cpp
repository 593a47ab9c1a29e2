// Codes, codings, coded segments and their counts.
#include "studienhilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

using Kodieren = Studie;

QStringList namen(const std::vector<Kategorie>& l) {
    QStringList n;
    for (const auto& k : l) n << k.name;
    return n;
}

TEST_F(Kodieren, KategorienRangFarbeUndBaum) {
    const QString p = QStringLiteral("P");
    const auto a = b.legeKategorieAn(p, QStringLiteral("A"), std::nullopt, true, jetzt());
    const auto bb = b.legeKategorieAn(p, QStringLiteral("B"), std::nullopt, false, jetzt());
    const auto a1 = b.legeKategorieAn(p, QStringLiteral("A1"), a.id, true, jetzt());
    EXPECT_EQ((std::vector<std::int64_t>{a.rang, bb.rang, a1.rang}), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(a.farbe, QStringLiteral("moos"));
    EXPECT_EQ(bb.farbe, QStringLiteral("ocker"));
    EXPECT_EQ(a1.farbe, QStringLiteral("moos"));
    EXPECT_EQ(namen(b.kategorien(p)), (QStringList{"A", "A1", "B"}));

    b.aendereKategorie(bb.id, [](Kategorie& k) { k.farbe = QStringLiteral("petrol"); });
    EXPECT_EQ(b.legeKategorieAn(p, QStringLiteral("B1"), bb.id, true, jetzt()).farbe, QStringLiteral("petrol"));
    QStringList farben;
    for (int n = 0; n < 5; ++n)
        farben << b.legeKategorieAn(p, QStringLiteral("T%1").arg(n), std::nullopt, true, jetzt()).farbe;
    EXPECT_EQ(farben, (QStringList{"rost", "pflaume", "petrol", "grau", "moos"})) << "nach sechs wieder von vorn";
    const auto waise = b.legeKategorieAn(p, QStringLiteral("W"), QStringLiteral("weg"), true, jetzt());
    EXPECT_EQ(waise.farbe, QStringLiteral("ocker")) << "sieben oberste vorher";
    EXPECT_EQ(namen(b.kategorien(p)).last(), QStringLiteral("W")) << "ohne Eltern oben gezeigt";

    // Equal ranks: order of creation; a grandchild is not listed.
    b.aendereKategorie(a.id, [](Kategorie& k) { k.rang = 2; });
    b.legeKategorieAn(p, QStringLiteral("A1x"), a1.id, true, jetzt());
    const QStringList liste = namen(b.kategorien(p));
    EXPECT_EQ(liste.mid(0, 4), (QStringList{"A", "A1", "B", "B1"}));
    EXPECT_FALSE(liste.contains(QStringLiteral("A1x")));

    b.loescheKategorie(QStringLiteral("weg"));
    b.aendereKategorie(QStringLiteral("weg"), [](Kategorie& k) { k.name = QStringLiteral("nie"); });
}

TEST_F(Kodieren, LoeschenNimmtUnterkategorienUndKodierungen) {
    const auto i = interview({"a", "b"});
    const auto x = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("X"), std::nullopt, true, jetzt());
    const auto x1 = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("X1"), x.id, true, jetzt());
    const auto x2 = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("X2"), x.id, true, jetzt());
    const auto y = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("Y"), std::nullopt, true, jetzt());
    for (const auto* k : {&x, &x1, &x2, &y}) kodiere(i, 1, 2, k->id);
    b.loescheKategorie(x.id);
    EXPECT_EQ(namen(b.kategorien(QStringLiteral("P"))), QStringList{"Y"});
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung"), 1);
}

TEST_F(Kodieren, KodierungenFilterAnkerUndEntfernen) {
    const auto i = interview({"a", "b", "c", "d"});
    const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("K"), std::nullopt, true, jetzt());
    const QString pp = QStringLiteral("p"), qq = QStringLiteral("q");
    const auto erst = kodiere(i, 2, 3, k.id);
    const auto doppelt = kodiere(i, 2, 3, k.id);
    const auto vonP = kodiere(i, 2, 3, k.id, pp);
    const auto vonQ = kodiere(i, 2, 3, k.id, qq);
    const auto frueh = kodiere(i, 1, 1, k.id, qq);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung"), 5) << "nichts wird abgewiesen";

    auto liste = b.kodierungen(i.id, std::nullopt);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].id, frueh.id) << "nach erster Zeile";
    EXPECT_EQ(liste[1].id, erst.id) << "die früheste der gleichen Stelle";
    // With P's filter the person-less coding (earlier) still represents it.
    liste = b.kodierungen(i.id, pp);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].id, erst.id);

    // Anchors: one per coder; a new one with a filter keeps other coders'.
    b.setzeAnker(vonQ.id, true, qq);
    b.setzeAnker(erst.id, true, std::nullopt);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung WHERE anker = 1"), 1) << "ohne Filter: alle anderen weg";
    b.setzeAnker(vonQ.id, true, qq);
    b.setzeAnker(vonP.id, true, pp);
    EXPECT_EQ(hilfen::text(b, "SELECT group_concat(id) FROM (SELECT id FROM kodierung WHERE anker = 1 ORDER BY id)"),
              (vonP.id < vonQ.id ? vonP.id + QLatin1Char(',') + vonQ.id : vonQ.id + QLatin1Char(',') + vonP.id))
        << "Qs Anker bleibt, der ohne Person ging";
    b.setzeAnker(vonP.id, false, qq);
    EXPECT_EQ(hilfen::zahl(b, "SELECT anker FROM kodierung WHERE id = ?", vonQ.id), 1) << "Löschen berührt nur sich";
    b.setzeAnker(QStringLiteral("fehlt"), true, std::nullopt);

    // Removing with P's filter: P's own and the person-less duplicates, not Q's.
    b.entferneKodierung(vonP.id, pp);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung"), 2);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung WHERE id IN (?, ?)", vonQ.id, frueh.id), 2);
    (void)doppelt;
    // Without a filter: every coding of the passage; an overlapping one stays.
    const auto ueber = kodiere(i, 2, 4, k.id);
    b.entferneKodierung(vonQ.id, std::nullopt);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung WHERE id = ?", ueber.id), 1);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung"), 2);
    b.entferneKodierung(QStringLiteral("fehlt"), std::nullopt);

    // Deleting the last paragraph of a passage deletes the coding.
    const QString letzte = absatz(i, 4);
    b.schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM interview_absatz WHERE id = ?", letzte); });
    EXPECT_EQ(b.kodierungen(i.id, std::nullopt).size(), 1u);
}

TEST_F(Kodieren, StellenBelegeUndZahlen) {
    const auto ia = interview({"A", "B", "C", "d", "e"});
    const auto ib = interview({"x", "y"});
    b.aendereInterview(ia.id, [](Interview& i) { i.rang = 5; });
    const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("K"), std::nullopt, true, jetzt());
    const auto rueck = b.kodiere(absatz(ia, 3), absatz(ia, 1), k.id, std::nullopt, jetzt());
    kodiere(ib, 2, 2, k.id);
    const auto p = kodiere(ia, 4, 5, k.id, QStringLiteral("p"));
    const auto q = kodiere(ia, 4, 5, k.id, QStringLiteral("q"));
    auto s = b.kodierstellen(k.id);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].interview, ib.id) << "nach Rang der Interviews";
    EXPECT_EQ(s[0].beleg(), QStringLiteral("(I2, Z. 2)"));
    EXPECT_EQ(s[1].id, rueck.id);
    EXPECT_EQ(std::pair(s[1].von, s[1].bis), studienhilfen::Zeilen(1, 3)) << "rückwärts gespeichert";
    EXPECT_EQ(s[1].text, QStringLiteral("A B C"));
    EXPECT_EQ(s[1].beleg(), QStringLiteral("(I1, Z. 1\u20133)"));
    EXPECT_EQ(s[2].id, p.id);
    EXPECT_EQ(s[3].id, q.id);

    EXPECT_EQ(b.fundstellen(k.id, std::nullopt).size(), 3u);
    EXPECT_EQ(b.fundstellen(k.id, std::nullopt)[2].id, p.id);
    EXPECT_EQ(b.fundstellen(k.id, QStringLiteral("q"))[2].id, q.id);

    auto zahlen = b.kodierzahlen(QStringLiteral("P"), std::nullopt);
    EXPECT_EQ(zahlen[k.id][ia.id], 2);
    EXPECT_EQ(zahlen[k.id][ib.id], 1);
    EXPECT_EQ(b.kodierzahlen(QStringLiteral("P"), QStringLiteral("q"))[k.id][ia.id], 2);
    EXPECT_EQ(b.kodierzahlen(QStringLiteral("P"), QStringLiteral("r"))[k.id][ia.id], 1);

    // A paragraph inserted before the passage moves both lines by one.
    b.teile(absatz(ia, 1), {{QStringLiteral("B"), QStringLiteral("vor"), {}}, {QStringLiteral("B"), QStringLiteral("A"), {}}});
    b.aendereAbsatz(absatz(ia, 1), QStringLiteral("neu"), std::nullopt);
    s = b.kodierstellen(k.id);
    EXPECT_EQ(s[2].beleg(), QStringLiteral("(I1, Z. 5\u20136)"));
    EXPECT_EQ(b.kodierstellen(QStringLiteral("fehlt")).size(), 0u);
}

}  // namespace
