// Word differences and the synopsis of a provision: the Part's cases as
// tables, and random token lists against diff --minimal, whose edit script
// is a shortest one.
#include "LesewerftKern/Gesetz/Synopse.hpp"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

using Stuecke = std::vector<Wortstueck>;

Synopsenzelle textzelle(Stuecke s) { return Synopsenzelle{Synopsenzelle::Text{std::move(s)}}; }
Synopsenzelle vermerk(const char* t) { return Synopsenzelle{Synopsenzelle::Vermerk{QString::fromUtf8(t)}}; }

Norm norm(std::vector<Normabsatz> absaetze) {
    Norm n;
    n.absaetze = std::move(absaetze);
    return n;
}

int geaendert(const Stuecke& s) {
    int n = 0;
    for (const Wortstueck& w : s)
        if (w.geaendert) n += static_cast<int>(worttokens(w.text).size());
    return n;
}

}  // namespace

TEST(Wortunterschied, Faelle) {
    const auto u = wortunterschied(QStringLiteral("Die Frist beträgt zwei Wochen."),
                                   QStringLiteral("Die Frist beträgt drei Wochen."));
    EXPECT_EQ(u.alt, (Stuecke{{"Die Frist beträgt ", false}, {"zwei", true}, {" Wochen.", false}}));
    EXPECT_EQ(u.neu, (Stuecke{{"Die Frist beträgt ", false}, {"drei", true}, {" Wochen.", false}}));
    const auto gleich = wortunterschied(QStringLiteral("a b"), QStringLiteral("a b"));
    EXPECT_EQ(gleich.alt, (Stuecke{{"a b", false}}));
    EXPECT_EQ(gleich.neu, (Stuecke{{"a b", false}}));
    const auto leer = wortunterschied(QString(), QStringLiteral("neu"));
    EXPECT_TRUE(leer.alt.empty());
    EXPECT_EQ(leer.neu, (Stuecke{{"neu", true}}));
    const auto satz = wortunterschied(QStringLiteral("Satz."), QStringLiteral("Satz!"));
    EXPECT_EQ(satz.alt, (Stuecke{{"Satz", false}, {".", true}}));
    EXPECT_EQ(satz.neu, (Stuecke{{"Satz", false}, {"!", true}}));
    // Word characters take combining marks: a decomposed "ü" stays in its word.
    EXPECT_EQ(worttokens(QStringLiteral("Fu\u0308r a")), (QStringList{"Fu\u0308r", " ", "a"}));
}

// Random texts of words, blanks and punctuation: the tokens we mark as
// removed and inserted are exactly as many as diff --minimal finds over the
// same tokens, one per line; joined, the pieces give each text back.
TEST(Wortunterschied, SoKurzWieDiffMinimal) {
    QTemporaryDir ordner;
    QRandomGenerator zufall(20261218);
    const QStringList vorrat = {"der", "die", "das", "§", "1", "Absatz", ",", "Satz", " ", " ", "  ", "."};
    for (int lauf = 0; lauf < 60; ++lauf) {
        QString a, b;
        for (int i = 0, n = int(zufall.bounded(40)); i < n; ++i) a += vorrat[zufall.bounded(vorrat.size())];
        for (int i = 0, n = int(zufall.bounded(40)); i < n; ++i) b += vorrat[zufall.bounded(vorrat.size())];
        for (const auto& [name, text] : {std::pair{"a", a}, std::pair{"b", b}}) {
            QFile f(ordner.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            for (const QString& t : worttokens(text)) f.write((QStringLiteral("[") + t + "]\n").toUtf8());
        }
        QProcess diff;
        diff.start(QStringLiteral("diff"), {"--minimal", ordner.filePath("a"), ordner.filePath("b")});
        ASSERT_TRUE(diff.waitForFinished(30000));
        int aenderungen = 0;
        for (const QByteArray& z : diff.readAllStandardOutput().split('\n'))
            if (z.startsWith("< ") || z.startsWith("> ")) ++aenderungen;
        const auto u = wortunterschied(a, b);
        EXPECT_EQ(geaendert(u.alt) + geaendert(u.neu), aenderungen) << a.toStdString() << " | " << b.toStdString();
        QString alt, neu;
        for (const Wortstueck& w : u.alt) alt += w.text;
        for (const Wortstueck& w : u.neu) neu += w.text;
        EXPECT_EQ(alt, a);
        EXPECT_EQ(neu, b);
        for (const Stuecke* st : {&u.alt, &u.neu})
            for (std::size_t i = 1; i < st->size(); ++i) EXPECT_NE((*st)[i].geaendert, (*st)[i - 1].geaendert);
    }
}

TEST(Synopse, Spalten) {
    EXPECT_EQ(synopsenzellen(norm({}), false), (Synopse{{"Geltende Fassung"}, {}}));
    // No drafts, no proposals: one column of plain wordings.
    EXPECT_EQ(synopsenzellen(norm({{"(1) a", std::nullopt, "", false}}), false),
              (Synopse{{"Geltende Fassung"}, {{textzelle({{"(1) a", false}})}}}));
    // No drafts, a proposal in the second paragraph.
    const Synopse mitVorschlag =
        synopsenzellen(norm({{"(1) a", std::nullopt, "", false}, {"(2) zwei Wochen", std::nullopt, "(2) drei Wochen", false}}),
                       false);
    EXPECT_EQ(mitVorschlag.kopf, (QStringList{"Geltende Fassung", "Änderungsvorschlag"}));
    EXPECT_EQ(mitVorschlag.zeilen[0], (std::vector<Synopsenzelle>{textzelle({{"(1) a", false}}), vermerk("unverändert")}));
    EXPECT_EQ(mitVorschlag.zeilen[1],
              (std::vector<Synopsenzelle>{textzelle({{"(2) ", false}, {"zwei", true}, {" Wochen", false}}),
                                          textzelle({{"(2) ", false}, {"drei", true}, {" Wochen", false}})}));
    // Drafts: unchanged, repealed, as draft, added.
    const Synopse mitEntwurf = synopsenzellen(norm({{"(1) a", std::nullopt, "", false},
                                                    {"(2) b", QString(), "(2) c", false},
                                                    {"(3) d", QStringLiteral("(3) e"), "  \n ", false},
                                                    {"", QStringLiteral("(4) neu"), "", false}}),
                                              false);
    EXPECT_EQ(mitEntwurf.kopf, (QStringList{"Geltende Fassung", "Entwurf", "Änderungsvorschlag"}));
    EXPECT_EQ(mitEntwurf.zeilen[0][1], vermerk("unverändert"));
    EXPECT_EQ(mitEntwurf.zeilen[0][2], vermerk("unverändert"));
    EXPECT_EQ(mitEntwurf.zeilen[1][1], vermerk("aufgehoben"));
    EXPECT_EQ(mitEntwurf.zeilen[1][2], textzelle({{"(2) c", true}}));  // on an empty draft all of it is new
    EXPECT_EQ(mitEntwurf.zeilen[2][1], textzelle({{"(3) ", false}, {"e", true}}));
    EXPECT_EQ(mitEntwurf.zeilen[2][2], vermerk("wie Entwurf"));  // a blank proposal is none
    EXPECT_EQ(mitEntwurf.zeilen[3][0], textzelle({{"", false}}));
    EXPECT_EQ(mitEntwurf.zeilen[3][1], textzelle({{"(4) neu", true}}));
}

TEST(Synopse, Flach) {
    const Norm n = norm({{"Satz eins\n   Satz zwei", std::nullopt, "", false}});
    EXPECT_EQ(synopsenzellen(n, true).zeilen[0][0], textzelle({{"Satz eins Satz zwei", false}}));
    EXPECT_EQ(synopsenzellen(n, false).zeilen[0][0], textzelle({{"Satz eins\n   Satz zwei", false}}));
}
