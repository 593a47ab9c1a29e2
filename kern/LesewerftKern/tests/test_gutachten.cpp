// Reviewer comments: splitting pasted review text, the response document,
// the count of answered comments, the next round, and recognising the
// submission documents among a project's sheets.
#include "LesewerftKern/Einreichung/Einreichungsdokumente.hpp"
#include "LesewerftKern/Einreichung/Gutachten.hpp"

#include "einreichungshilfen.hpp"
#include "hilfen.hpp"

using namespace LesewerftKern;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(Gutachten, Koepfe) {
    struct Fall {
        const char* zeile;
        std::optional<Gutachtende> wer;
    };
    const Fall faelle[] = {
        {"Reviewer #2:", Gutachtende::gutachter(2)},
        {"Gutachterin 3", Gutachtende::gutachter(3)},
        {"Comments from Reviewer 1", Gutachtende::gutachter(1)},
        {"REVIEWER 12 – comments to the authors", Gutachtende::gutachter(12)},
        {"Associate Editor comments to the author:", Gutachtende::herausgeber()},
        {"## Redaktion", Gutachtende::herausgeber()},
        {"Gutachter:in 4", Gutachtende::gutachter(4)},
        {"Anmerkungen der Schriftleitung", Gutachtende::herausgeber()},
        {"KOMMENTARE VON GUTACHTER_IN 2 –", Gutachtende::gutachter(2)},
        {"Herausgeberin — Anmerkungen an die Autorinnen", Gutachtende::herausgeber()},
        {"Reviewer 123", std::nullopt},
        {"The reviewer 2 says", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto g = gutachten(q("Vorwort.\n") + q(f.zeile) + q("\nEin Punkt."));
        if (f.wer) {
            ASSERT_EQ(g.size(), 2u) << f.zeile;
            EXPECT_EQ(g[0].wer, Gutachtende::herausgeber()) << f.zeile;  // the text before the first heading
            EXPECT_EQ(g[0].kommentare, QStringList{q("Vorwort.")});
            EXPECT_EQ(g[1].wer, *f.wer) << f.zeile;
        } else {
            ASSERT_EQ(g.size(), 1u) << f.zeile;
            EXPECT_EQ(g[0].wer, Gutachtende::ohne()) << f.zeile;
        }
    }
}

TEST(Gutachten, KommentareUndAbsaetze) {
    // Without any heading: numbered points, or every paragraph.
    EXPECT_EQ(gutachten(q("Erster Absatz\nweiter.\n\nZweiter.")),
              (std::vector<Gutachten>{{Gutachtende::ohne(), {q("Erster Absatz weiter."), q("Zweiter.")}}}));
    const auto g = gutachten(q("Reviewer 1\n"
                               "Allgemein gut.\n"
                               "1. Too small sample.\n"
                               "   More detail.\n"
                               "2) Im Kranken-\n"
                               "haus?\n"
                               "\n"
                               "Zweiter Absatz.\n"
                               "- see above\n"
                               "Comment 4: Letzter.\n"
                               "•\n"));
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].wer, Gutachtende::gutachter(1));
    EXPECT_EQ(g[0].kommentare, (QStringList{q("Allgemein gut."), q("Too small sample. More detail."),
                                            q("Im Kranken-haus?\n\nZweiter Absatz."), q("see above"), q("Letzter.")}));
    // CR LF leaves an empty line: two paragraphs, not one.
    EXPECT_EQ(gutachtenzeilen(q("a\r\nb")), (QStringList{q("a"), q(""), q("b")}));
    EXPECT_EQ(absaetze(gutachtenzeilen(q("a\r\nb"))), (QStringList{q("a"), q("b")}));
    EXPECT_EQ(gutachtenzeilen(q("a\u2028b\u0085c")), (QStringList{q("a"), q("b"), q("c")}));
    EXPECT_TRUE(gutachten(q("Reviewer 1\n\n  \n")).empty());
}

TEST(Gutachten, AntwortdokumentRundeEinsUndZwei) {
    const std::vector<Gutachten> zwei{{Gutachtende::gutachter(1), {q("A"), q("B\n\nB2")}},
                                      {Gutachtende::gutachter(2), {q("C"), q("D")}}};
    const QString runde1 = gutachtenantwort(zwei, q("de"), 1);
    const QStringList a = runde1.chopped(1).split(q("\n\n"));
    EXPECT_EQ(a[0], q("# Antwort an die Gutachter:innen"));
    EXPECT_TRUE(a[1].startsWith(q("Wir danken der Herausgeberin")));
    EXPECT_EQ(a.mid(2, 6), (QStringList{q("## Gutachter:in 1"), q("### Kommentar 1.1"), q("> A"), q("**Antwort:** "),
                                        q("**Änderung im Manuskript:** "), q("### Kommentar 1.2")}));
    EXPECT_EQ(a.mid(8, 4), (QStringList{q("> B"), q("> B2"), q("**Antwort:** "), q("**Änderung im Manuskript:** ")}));
    EXPECT_EQ(a[12], q("## Gutachter:in 2"));
    EXPECT_TRUE(runde1.endsWith(q("**Änderung im Manuskript:** \n")));

    const QString runde2 = gutachtenantwort(zwei, q("de"), 2);
    EXPECT_TRUE(runde2.startsWith(q("## Gutachter:in 1, Runde 2\n\n### Kommentar 1.1\n\n")));
    const QString en = gutachtenantwort({{Gutachtende::herausgeber(), {q("x"), q("y"), q("z")}},
                                         {Gutachtende::ohne(), {q("w")}}},
                                        q("en"), 3);
    EXPECT_TRUE(en.startsWith(q("## Editor, round 3\n\n### Comment 1\n\n> x\n\n**Response:** \n\n"
                                "**Changes in the manuscript:** \n\n### Comment 2")));
    EXPECT_TRUE(en.contains(q("\n\n### Comment 3\n\n")));
    EXPECT_TRUE(en.contains(q("\n\n## Comments, round 3\n\n### Comment 1\n\n> w\n\n")));

    const auto g = einreichungshilfen::mitPandoc(runde1);
    ASSERT_TRUE(g.gelesen);
    std::vector<std::pair<int, QString>> erwartet{{1, q("Antwort an die Gutachter:innen")},
                                                  {2, q("Gutachter:in 1")},
                                                  {3, q("Kommentar 1.1")},
                                                  {3, q("Kommentar 1.2")},
                                                  {2, q("Gutachter:in 2")},
                                                  {3, q("Kommentar 2.1")},
                                                  {3, q("Kommentar 2.2")}};
    EXPECT_EQ(g.ueberschriften, erwartet);
    EXPECT_EQ(g.zitate, 5);  // "> B" and "> B2" stay two quotes
}

TEST(Gutachten, AntwortstandUndNaechsteRunde) {
    const std::vector<Gutachten> g{{Gutachtende::gutachter(1), {q("A"), q("B"), q("C")}}};
    QString text = gutachtenantwort(g, q("de"), 1);
    EXPECT_EQ(antwortstand(text), (Antwortstand{3, 0}));
    // On the marker line; in a paragraph below it; only in the change paragraph.
    text.replace(text.indexOf(q("**Antwort:** ")), 13, q("**Antwort:** Erledigt."));
    const qsizetype zweite = text.indexOf(q("**Antwort:** \n"), text.indexOf(q("### Kommentar 1.2")));
    text.insert(zweite + 14, q("\nWir haben ergänzt.\n"));
    const qsizetype dritte = text.indexOf(q("**Änderung im Manuskript:** "), text.indexOf(q("### Kommentar 1.3")));
    text.insert(dritte + 28, q("S. 4"));
    EXPECT_EQ(antwortstand(text), (Antwortstand{3, 2}));
    EXPECT_EQ(antwortstand(q("**Antwort:**\n\n> Zitat\n\nText")), (Antwortstand{1, 0}));
    EXPECT_EQ(antwortstand(q("**Antwort:**")), (Antwortstand{1, 0}));

    EXPECT_EQ(naechsteRunde(text), 2);
    EXPECT_EQ(naechsteRunde(QString()), 2);
    EXPECT_EQ(naechsteRunde(q("## Gutachter:in 1, Runde 3\n\n## Reviewer 2, round 2\n")), 4);
    EXPECT_EQ(naechsteRunde(q("## Gutachter:in 1, Runde 3  \r\n")), 4);
}

Textblatt dokument(const char* id, const char* projekt, const char* bereich, int rang, const char* markdown,
                   bool geloescht = false) {
    Textblatt t;
    t.id = q(id);
    t.projektId = q(projekt);
    t.bereichId = q(bereich);
    t.rang = rang;
    t.markdown = q(markdown);
    if (geloescht) t.geloescht = QDateTime::currentDateTimeUtc();
    return t;
}

TEST(Einreichungsdokumente, ErkennenNachErsterZeile) {
    using D = Einreichungsdokument;
    const auto d = einreichungsdokumente(
        {dokument("a", "P", "einreichung-P", 3, "# Anschreiben\n\nText"),
         dokument("b", "P", "einreichung-P", 1, "# Cover letter  \nDear"),
         dokument("c", "P", "einreichung-P", 1, "# Anschreiben"),
         dokument("d", "P", "einreichung-P", 0, "## Anschreiben"),
         dokument("e", "P", "arbeit-P", 0, "# Antwort an die Gutachter:innen"),
         dokument("f", "P", "einreichung-P", 5, "# Response to reviewers", true),
         dokument("g", "P", "einreichung-P", 6, "  # Antwort an die Gutachter:innen  ")},
        q("P"));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at(D::anschreiben).id, q("b"));  // rank 1, the first given of the two
    EXPECT_EQ(d.at(D::antwort).id, q("g"));
    EXPECT_TRUE(einreichungsdokumente({dokument("a", "Q", "einreichung-Q", 0, "# Anschreiben")}, q("P")).empty());
    EXPECT_EQ(Einreichungsdokumente::titel(D::antwort, q("en")), q("Response to reviewers"));
    EXPECT_EQ(Einreichungsdokumente::titel(D::antwort, q("EN")), q("Antwort an die Gutachter:innen"));
}

}  // namespace
