// Sheet versions: by hand, automatic at most once an hour with the newest 50
// kept, and the word-by-word comparison.
#include "LesewerftKern/Blaetter/Fassungen.hpp"
#include "blatthilfen.hpp"

#include <random>

using namespace LesewerftKern;
using blatthilfen::zeit;

namespace {

using A = Vergleichsart;

TEST(Fassungsvergleich, Faelle) {
    struct Fall {
        const char* name;
        QString alt;
        QString neu;
        std::vector<std::vector<Vergleichsstueck>> absaetze;
        int weg;
        int neuZahl;
    };
    const std::vector<Fall> faelle = {
        {"gleich", "Der Hund schläft.", "Der Hund schläft.", {}, 0, 0},
        {"eingefuegt", "Der Hund schläft.", "Der alte Hund schläft.",
         {{{"Der", A::gleich}, {" alte", A::neu}, {" Hund schläft.", A::gleich}}}, 0, 1},
        {"ersetzt", "Der Hund schläft.", "Der Kater schläft.",
         {{{"Der", A::gleich}, {" Hund", A::weg}, {" Kater", A::neu}, {" schläft.", A::gleich}}}, 1, 1},
        {"nur Satzzeichen", "Er kommt.", "Er kommt!",
         {{{"Er kommt", A::gleich}, {".", A::weg}, {"!", A::neu}}}, 0, 0},
        {"nur Leerraum", "Ein  Satz\nhier", "Ein Satz hier  ", {}, 0, 0},
        {"nur der mittlere Absatz", "Eins eins.\n\nZwei zwei.\n\nDrei drei.", "Eins eins.\n\nZwei neu.\n\nDrei drei.",
         {{{"Zwei", A::gleich}, {" zwei", A::weg}, {" neu", A::neu}, {".", A::gleich}}}, 1, 1},
        {"alles neu", "", "Ganz neu", {{{"Ganz neu", A::neu}}}, 0, 2},
        {"Akzent gehoert zum Wort", "cafe\u0301 gut", "cafe gut",
         {{{"cafe\u0301", A::weg}, {"cafe", A::neu}, {" gut", A::gleich}}}, 1, 1},
    };
    for (const Fall& f : faelle) {
        const Fassungsvergleich v = fassungsvergleich(f.alt, f.neu);
        EXPECT_EQ(v.absaetze, f.absaetze) << f.name;
        EXPECT_EQ(v.weg, f.weg) << f.name;
        EXPECT_EQ(v.neu, f.neuZahl) << f.name;
    }
}

// The edit script is a shortest one: every word kept is a word of a longest
// common subsequence, checked against the textbook table on random texts.
TEST(Fassungsvergleich, KuerzestesSkriptAufZufallstexten) {
    std::mt19937 zufall(20310309);
    const QStringList woerter = {"a", "b", "c", "d"};
    for (int runde = 0; runde < 300; ++runde) {
        QStringList alt, neu;
        const int na = static_cast<int>(zufall() % 12), nb = static_cast<int>(zufall() % 12);
        for (int i = 0; i < na; ++i) alt.push_back(woerter[zufall() % 4]);
        for (int i = 0; i < nb; ++i) neu.push_back(woerter[zufall() % 4]);
        std::vector<std::vector<int>> l(na + 1, std::vector<int>(nb + 1, 0));
        for (int i = na - 1; i >= 0; --i)
            for (int j = nb - 1; j >= 0; --j)
                l[i][j] = alt[i] == neu[j] ? l[i + 1][j + 1] + 1 : std::max(l[i + 1][j], l[i][j + 1]);
        const Fassungsvergleich v = fassungsvergleich(alt.join(' '), neu.join(' '));
        EXPECT_EQ(v.weg + v.neu, na + nb - 2 * l[0][0]) << alt.join(' ').toStdString() << " / "
                                                        << neu.join(' ').toStdString();
    }
}

class Fassungen : public blatthilfen::Blattbibliothek {
  protected:
    QString s;
    void SetUp() override {
        Blattbibliothek::SetUp();
        const QString p = projekt(QStringLiteral("P"));
        s = b->legeBlattAn(p, std::nullopt, std::nullopt, Lage::haupt, false, QStringLiteral("Anfang"),
                           zeit("2031-03-09T10:00:00.000Z"))
                .id;
    }
    void vonSelbst(const QString& alt, const QDateTime& jetzt) {
        b->schreibe([&](Verbindung& v) { merkeFassungVonSelbst(v, s, alt, jetzt); });
    }
};

TEST_F(Fassungen, AutomatischFruehestensEineStundeNachDemBezug) {
    vonSelbst(QStringLiteral("alt"), zeit("2031-03-09T10:59:59.999Z"));
    EXPECT_TRUE(b->fassungen(s).empty());
    vonSelbst(QStringLiteral("alt"), zeit("2031-03-09T11:00:00.000Z"));
    ASSERT_EQ(b->fassungen(s).size(), 1u);
    EXPECT_TRUE(b->fassungen(s)[0].vonSelbst);
    vonSelbst(QStringLiteral("alt"), zeit("2031-03-09T11:59:00.000Z"));
    EXPECT_EQ(b->fassungen(s).size(), 1u);
}

TEST_F(Fassungen, VonHandStartetDieStundeNeuUndLeererTextNie) {
    b->sichereFassung(s, zeit("2031-03-09T12:00:00.000Z"));
    vonSelbst(QStringLiteral("alt"), zeit("2031-03-09T12:10:00.000Z"));
    EXPECT_EQ(b->fassungen(s).size(), 1u);
    vonSelbst(QStringLiteral(" \n\t\n"), zeit("2031-03-09T20:00:00.000Z"));
    EXPECT_EQ(b->fassungen(s).size(), 1u);
}

TEST_F(Fassungen, DieEinundfuenfzigsteNimmtDieAeltesteAutomatische) {
    b->sichereFassung(s, zeit("2031-03-09T10:30:00.000Z"));
    QDateTime jetzt = zeit("2031-03-09T11:30:00.000Z");
    for (int i = 0; i < 51; ++i) {
        vonSelbst(QStringLiteral("Text %1").arg(i), jetzt);
        jetzt = jetzt.addSecs(3600);
    }
    const auto liste = b->fassungen(s);
    ASSERT_EQ(liste.size(), 51u);
    EXPECT_EQ(liste.front().markdown, QStringLiteral("Text 50"));
    EXPECT_EQ(liste[49].markdown, QStringLiteral("Text 1"));
    EXPECT_FALSE(liste.back().vonSelbst);
    EXPECT_EQ(zahl("SELECT count(*) FROM textblatt_fassung WHERE markdown = 'Text 0'"), 0);
}

TEST_F(Fassungen, VonHandAuchBeiGleichemTextAberNichtImPapierkorb) {
    const Blattfassung eins = b->sichereFassung(s, zeit("2031-03-09T12:00:00.000Z"));
    const Blattfassung zwei = b->sichereFassung(s, zeit("2031-03-09T12:00:00.000Z"));
    EXPECT_EQ(eins.markdown, QStringLiteral("Anfang"));
    EXPECT_FALSE(eins.vonSelbst);
    EXPECT_EQ(b->fassungen(s), (std::vector<Blattfassung>{zwei, eins}));

    b->schreibe([](Verbindung& v) { v.fuehreAus("UPDATE textblatt SET geloescht = '2031-03-09 13:00:00.000'"); });
    EXPECT_THROW(b->sichereFassung(s, zeit("2031-03-09T14:00:00.000Z")), BlattFehlt);
    EXPECT_THROW(b->sichereFassung(QStringLiteral("NIE"), zeit("2031-03-09T14:00:00.000Z")), BlattFehlt);
    EXPECT_EQ(b->fassungen(s).size(), 2u);
}

}  // namespace
