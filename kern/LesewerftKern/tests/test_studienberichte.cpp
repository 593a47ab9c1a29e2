// What the analysis makes of codings and cases: codebook, case
// characteristics and the sample table, summaries and the case report,
// overlaps of codes and the comparison of two coders.
#include "LesewerftKern/Studie/Datentabelle.hpp"
#include "studienhilfen.hpp"

#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

using Berichte = Studie;

QString u8(const char* t) { return QString::fromUtf8(t); }

TEST_F(Berichte, Codebuch) {
    const QString p = QStringLiteral("P");
    EXPECT_EQ(b.codebuch(p, std::nullopt), QStringLiteral("\n"));
    const auto k = b.legeKategorieAn(p, QStringLiteral("Belastung"), std::nullopt, true, jetzt());
    EXPECT_EQ(b.codebuch(p, std::nullopt), u8("# Belastung\n\n*Induktiv gebildet; 0 Stellen in 0 Interviews.*\n"));

    const auto u = b.legeKategorieAn(p, QStringLiteral("Zeitdruck"), k.id, false, jetzt());
    b.aendereKategorie(k.id, [](Kategorie& x) {
        x.definition = QStringLiteral("  \n ");
        x.regel = QStringLiteral(" Wenn jemand leidet.\n");
    });
    b.aendereKategorie(u.id, [](Kategorie& x) { x.definition = QStringLiteral("Zu wenig Zeit."); });
    const auto i1 = interview({"eins", "zwei", "drei"});
    const auto i2 = interview({"vier"});
    const auto a = kodiere(i1, 1, 2, k.id);
    kodiere(i1, 1, 2, k.id, QStringLiteral("p"));
    const auto c = kodiere(i2, 1, 1, u.id);
    b.setzeAnker(a.id, true, std::nullopt);
    b.setzeAnker(c.id, true, std::nullopt);
    EXPECT_EQ(b.codebuch(p, std::nullopt),
              u8("# Belastung\n\n**Kodierregel:** Wenn jemand leidet.\n\n**Ankerbeispiel:**\n\n"
                 "> „eins zwei“ (I1, Z. 1–2)\n\n*Induktiv gebildet; 1 Stelle in 1 Interview.*\n\n"
                 "## Zeitdruck\n\n**Definition:** Zu wenig Zeit.\n\n**Ankerbeispiel:**\n\n> „vier“ (I2, Z. 1)\n\n"
                 "*Deduktiv gebildet; 1 Stelle in 1 Interview.*\n"));
    // Q's new anchor takes the place of the one without a person; P's
    // anchor then stands beside Q's.
    const auto d = kodiere(i1, 3, 3, k.id, QStringLiteral("q"));
    kodiere(i2, 1, 1, k.id);
    b.setzeAnker(d.id, true, QStringLiteral("q"));
    EXPECT_FALSE(b.codebuch(p, std::nullopt).contains(QStringLiteral("**Ankerbeispiele:**")));
    b.setzeAnker(a.id, true, QStringLiteral("p"));
    const QString text = b.codebuch(p, std::nullopt);
    EXPECT_TRUE(text.contains(u8("**Ankerbeispiele:**\n\n> „eins zwei“ (I1, Z. 1–2)\n\n> „drei“ (I1, Z. 3)\n\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u8("3 Stellen in 2 Interviews.")));

    const auto aus = b.codebuchausgabe(p, QStringLiteral("<s/>"), std::nullopt, studienhilfen::zeit(50));
    EXPECT_EQ(aus.titel, QStringLiteral("Codebuch: T"));
    ASSERT_EQ(aus.blaetter.size(), 1u);
    EXPECT_EQ(aus.blaetter[0].id, QStringLiteral("codebuch"));
    EXPECT_FALSE(aus.blaetter[0].ohneNummer);
    EXPECT_TRUE(aus.mitVerzeichnissen);
    EXPECT_EQ(aus.stilCsl, QStringLiteral("<s/>"));
    b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE projekt SET sprache = 'en'"); });
    EXPECT_EQ(b.codebuchausgabe(p, {}, std::nullopt, studienhilfen::zeit(50)).sprache, QStringLiteral("en-US"));
    b.schreibe([](Verbindung& v) { v.fuehreAus("UPDATE projekt SET sprache = 'fr'"); });
    EXPECT_EQ(b.codebuchausgabe(p, {}, std::nullopt, studienhilfen::zeit(50)).sprache, QStringLiteral("de-DE"));
    EXPECT_EQ(b.codebuchausgabe(QStringLiteral("weg"), {}, std::nullopt, studienhilfen::zeit(50)).titel, QStringLiteral("Codebuch: "));
}

TEST_F(Berichte, MerkmaleUndStichprobe) {
    const QString p = QStringLiteral("P");
    const auto leer = b.stichprobe(p, studienhilfen::zeit(9));
    EXPECT_EQ(leer.zellen, (std::vector<QStringList>{{QStringLiteral("Interview")}}));
    EXPECT_EQ(leer.name, QStringLiteral("Merkmale der Teilnehmenden"));
    EXPECT_EQ(leer.id, QStringLiteral("stichprobe"));

    const auto station = b.legeFallmerkmalAn(p, QStringLiteral(" Station\n"), jetzt());
    EXPECT_EQ(station.name, QStringLiteral("Station"));
    EXPECT_EQ(station.rang, 1);
    const auto jahre = b.legeFallmerkmalAn(p, QStringLiteral("Jahre"), jetzt());
    const auto alter = b.legeFallmerkmalAn(p, QStringLiteral("Alter"), jetzt());
    b.loescheFallmerkmal(alter.id);
    EXPECT_EQ(b.legeFallmerkmalAn(p, QStringLiteral("Alter"), jetzt()).rang, 3) << "der höchste Rang kommt wieder";
    const auto weg = b.fallmerkmale(p).back();
    b.loescheFallmerkmal(jahre.id);
    EXPECT_EQ(b.legeFallmerkmalAn(p, QStringLiteral("Jahre"), jetzt()).rang, 4) << "eine Lücke bleibt";
    b.benenneFallmerkmal(station.id, QStringLiteral(" \n "));
    EXPECT_EQ(b.fallmerkmale(p).front().name, QStringLiteral("Station"));
    b.benenneFallmerkmal(station.id, QStringLiteral(" Bereich "));
    EXPECT_EQ(b.fallmerkmale(p).front().name, QStringLiteral("Bereich"));
    b.loescheFallmerkmal(weg.id);

    auto i1 = b.legeInterviewAn(p, std::nullopt, jetzt());
    auto i2 = b.legeInterviewAn(p, std::nullopt, jetzt());
    auto i3 = b.legeInterviewAn(p, std::nullopt, jetzt());
    const auto tabelle = [&] { return b.stichprobe(p, studienhilfen::zeit(9)).zellen; };
    EXPECT_EQ(tabelle()[0], (QStringList{"Interview", "Bereich", "Jahre"})) << "keine Dauer, keine Spalte";
    b.setzeFallwert(QStringLiteral("  Intensiv "), station.id, i1.id);
    b.setzeFallwert(QStringLiteral("Geriatrie"), station.id, i1.id);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM fallwert"), 1);
    b.setzeFallwert(QStringLiteral(" \n"), station.id, i2.id);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM fallwert"), 1);
    b.aendereInterview(i2.id, [](Interview& i) { i.dauerMs = 2700000; });
    EXPECT_EQ(tabelle(), (std::vector<QStringList>{{"Interview", "Dauer", "Bereich", "Jahre"},
                                                   {"I1", "", "Geriatrie", ""},
                                                   {"I2", "45 min", "", ""},
                                                   {"I3", "", "", ""}}));
    for (auto [ms, text] : std::vector<std::pair<std::int64_t, const char*>>{
             {89999, "1 min"}, {90000, "2 min"}, {29999, "0 min"}, {30000, "1 min"}}) {
        b.aendereInterview(i3.id, [&](Interview& i) { i.dauerMs = ms; });
        EXPECT_EQ(tabelle()[3][1], QString::fromUtf8(text)) << ms;
    }
    b.setzeFallwert(QString(), station.id, i1.id);
    EXPECT_TRUE(b.fallwerte(p).isEmpty());
    b.setzeFallwert(QStringLiteral("x"), station.id, i1.id);
    b.loescheFallmerkmal(station.id);
    EXPECT_TRUE(b.fallwerte(p).isEmpty()) << "ein Wert ohne Merkmal erscheint nie";
}

TEST_F(Berichte, Fallbericht) {
    const QString p = QStringLiteral("P");
    const auto i1 = interview({"a", "b"});
    const auto i2 = interview({"c"});
    const auto x = b.legeKategorieAn(p, QStringLiteral("X"), std::nullopt, true, jetzt());
    const auto y = b.legeKategorieAn(p, QStringLiteral("Y"), std::nullopt, true, jetzt());
    kodiere(i1, 1, 1, x.id);
    EXPECT_EQ(b.fallbericht(p), QString()) << "ohne Zusammenfassungen und Werte: leer, ohne Zeilenende";

    b.setzeZusammenfassung(QStringLiteral(" Fall zwei \n"), p, i2.id, std::nullopt);
    EXPECT_EQ(b.fallbericht(p), u8("# Fälle\n\n## I2\n\nFall zwei\n"));
    b.setzeZusammenfassung(QStringLiteral("Fall zwei"), p, i2.id, std::nullopt);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM zusammenfassung"), 1);

    b.setzeZusammenfassung(QStringLiteral("Über X"), p, std::nullopt, x.id);
    b.setzeZusammenfassung(QStringLiteral("X bei I1"), p, i1.id, x.id);
    const auto k2 = kodiere(i2, 1, 1, x.id);
    b.setzeZusammenfassung(QStringLiteral("X bei I2"), p, i2.id, x.id);
    b.setzeZusammenfassung(QStringLiteral("Y nie kodiert"), p, std::nullopt, y.id);
    const auto m1 = b.legeFallmerkmalAn(p, QStringLiteral("Station"), jetzt());
    b.legeFallmerkmalAn(p, QStringLiteral("Alter"), jetzt());
    const auto m3 = b.legeFallmerkmalAn(p, QStringLiteral("Jahre"), jetzt());
    b.setzeFallwert(QStringLiteral("7"), m3.id, i1.id);
    b.setzeFallwert(QStringLiteral("Intensiv"), m1.id, i1.id);
    EXPECT_EQ(b.fallbericht(p), u8("# Kategorien\n\n## X\n\nÜber X\n\n**I1:** X bei I1\n\n**I2:** X bei I2\n\n"
                                   "# Fälle\n\n## I1\n\n*Station: Intensiv; Jahre: 7*\n\n## I2\n\nFall zwei\n"));
    b.entferneKodierung(k2.id, std::nullopt);
    EXPECT_FALSE(b.fallbericht(p).contains(QStringLiteral("X bei I2"))) << "ohne Kodierung fällt sie heraus";
    EXPECT_EQ(b.zusammenfassungen(p).value(Auswertungsort{i2.id, x.id}), QStringLiteral("X bei I2"));
    b.setzeZusammenfassung(QStringLiteral(" \n "), p, i2.id, x.id);
    EXPECT_FALSE(b.zusammenfassungen(p).contains(Auswertungsort{i2.id, x.id}));

    const auto aus = b.fallberichtausgabe(p, QString(), studienhilfen::zeit(60));
    EXPECT_EQ(aus.titel, QStringLiteral("Fallbericht: T"));
    EXPECT_EQ(aus.blaetter.at(0).id, QStringLiteral("fallbericht"));
    EXPECT_TRUE(aus.blaetter.at(0).ohneNummer);
    EXPECT_FALSE(aus.mitVerzeichnissen);
}

TEST(Datentabelle, Markdown) {
    Datentabelle t;
    t.name = QStringLiteral("Daten");
    EXPECT_EQ(t.markdown(), QStringLiteral("Tabelle: Daten\n"));
    t.zellen = {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("1"), QStringLiteral("x|y\nz\r")}};
    EXPECT_EQ(t.markdown(), QStringLiteral("Tabelle: Daten\n\n| a | b |\n| --- | --- |\n| 1 | x\\|y z\r |\n"));
    EXPECT_EQ(tabellenMarkdown(QStringLiteral("T"), QStringList{QStringLiteral("h")}, {{}, {"1", "2"}}),
              QStringLiteral("Tabelle: T\n\n| h |\n| --- |\n|  |\n| 1 | 2 |\n"));
}

TEST_F(Berichte, Ueberschneidungen) {
    const QString p = QStringLiteral("P");
    const auto i1 = interview({"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9"});
    const auto i2 = interview({"m1", "m2", "m3"});
    const auto x = b.legeKategorieAn(p, QStringLiteral("X"), std::nullopt, true, jetzt());
    const auto x1 = b.legeKategorieAn(p, QStringLiteral("X1"), x.id, true, jetzt());
    const auto x2 = b.legeKategorieAn(p, QStringLiteral("X2"), x.id, true, jetzt());
    const auto z = b.legeKategorieAn(p, QStringLiteral("Z"), std::nullopt, true, jetzt());
    const auto z1 = b.legeKategorieAn(p, QStringLiteral("Z1"), z.id, true, jetzt());
    const auto sx = kodiere(i1, 2, 5, x.id);
    const auto sz = kodiere(i1, 5, 9, z.id);
    kodiere(i1, 2, 4, x1.id);
    kodiere(i1, 2, 4, x2.id);
    kodiere(i2, 1, 3, z1.id);
    kodiere(i2, 1, 3, x.id, QStringLiteral("p"));
    kodiere(i2, 1, 3, x.id, QStringLiteral("q"));
    const auto liste = b.ueberschneidungen(p, std::nullopt);
    std::vector<std::tuple<QString, QString, QString, std::int64_t, std::int64_t>> ist;
    for (const auto& u : liste) ist.emplace_back(u.a, u.b, u.stelle.interview, u.stelle.von, u.stelle.bis);
    using T = std::tuple<QString, QString, QString, std::int64_t, std::int64_t>;
    EXPECT_EQ(ist, (std::vector<T>{T{x.id, z.id, i1.id, 5, 5}, T{x.id, z1.id, i2.id, 1, 3},
                                   T{x1.id, x2.id, i1.id, 2, 4}}))
        << "Ober- und Unterkategorie überschneiden sich nie, zwei Geschwister schon";
    ASSERT_FALSE(liste.empty());
    EXPECT_EQ(liste[0].stelle.id, sx.id + QLatin1Char('|') + sz.id);
    EXPECT_EQ(liste[0].stelle.text, QStringLiteral("l5"));
    EXPECT_FALSE(liste[0].stelle.anker);
    EXPECT_FALSE(liste[0].stelle.person);
    EXPECT_EQ(liste[1].stelle.text, QStringLiteral("m1 m2 m3"));
    // With Q's filter only Q's segment (and those without a person) count.
    EXPECT_EQ(b.ueberschneidungen(p, QStringLiteral("q")).size(), 3u);
    EXPECT_EQ(b.ueberschneidungen(p, QStringLiteral("q"))[1].stelle.id.section(QLatin1Char('|'), 0, 0),
              b.kodierstellen(x.id).back().id);
    // Touching segments do not overlap.
    hilfen::projektRoh(b, "Q");
    const auto iq = b.legeInterviewAn(QStringLiteral("Q"), std::nullopt, jetzt());
    b.setzeTranskript(iq.id, studienhilfen::entwuerfe({"a", "b", "c", "d", "e"}));
    const auto qa = b.legeKategorieAn(QStringLiteral("Q"), QStringLiteral("A"), std::nullopt, true, jetzt());
    const auto qb = b.legeKategorieAn(QStringLiteral("Q"), QStringLiteral("B"), std::nullopt, true, jetzt());
    kodiere(iq, 2, 4, qa.id);
    kodiere(iq, 5, 5, qb.id);
    EXPECT_TRUE(b.ueberschneidungen(QStringLiteral("Q"), std::nullopt).empty());
}

}  // namespace
