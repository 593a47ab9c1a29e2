// The MeSH look-up while a term is typed: which late answer is still shown
// and when the card is open, the announcement and the first marked row, and
// one look-up against the tables the application ships.
#include "LesewerftKern/Suchen/Nachschlagen.hpp"
#include "LesewerftKern/Suchen/Nachschlagstand.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <limits>

using namespace LesewerftKern;

namespace {

using Stand = Nachschlagstand<QString>;
const QString kOrdner = QStringLiteral(MESH_ORDNER);

TEST(Nachschlagstand, SpaeteAntwortFuerFruehereEingabeWirdVerworfen) {
    Stand s;
    s.tippe("Pfl", 2);
    ASSERT_TRUE(s.zeige("Antwort Pfl", "Pfl", 2));
    EXPECT_TRUE(s.offen);
    s.tippe("Pfle", 2);
    // The card keeps the answer for the previous text until the next arrives.
    EXPECT_EQ(s.ergebnis, QString("Antwort Pfl"));
    EXPECT_TRUE(s.offen);
    EXPECT_FALSE(s.zeige("spät", "Pfl", 2));
    EXPECT_FALSE(s.zeige("anderer Block", "Pfle", 3));
    EXPECT_FALSE(s.zeige("andere Schreibung", "pfle", 2));
    EXPECT_FALSE(s.zeige("getrimmt", "Pfle ", 2));
    EXPECT_EQ(s.ergebnis, QString("Antwort Pfl"));
    EXPECT_TRUE(s.zeige("Antwort Pfle", "Pfle", 2));
    EXPECT_EQ(s.ergebnis, QString("Antwort Pfle"));
}

TEST(Nachschlagstand, LeererTextUndAndererBlockSchliessen) {
    struct Fall {
        const char* name;
        QString text;
        std::int64_t block;
        bool behaelt;
    };
    const Fall faelle[] = {
        {"same block, more text", "Sturzp", 1, true},
        {"blanks only", "  ", 1, false},
        {"line breaks and a tab", "\n\t\r\n", 1, false},
        {"no-break space", QString(QChar(0x00A0)), 1, false},
        {"another block with content", "Sturz", 4, false},
        {"the excluded terms", "Sturz", std::numeric_limits<std::int64_t>::min(), false},
    };
    for (const Fall& f : faelle) {
        Stand s;
        s.tippe("Sturz", 1);
        ASSERT_TRUE(s.zeige("A", "Sturz", 1));
        s.schliesse();
        s.tippe(f.text, f.block);
        EXPECT_EQ(s.ergebnis.has_value(), f.behaelt) << f.name;
        EXPECT_FALSE(s.offen) << f.name;  // closed by the user before, or closed now
        EXPECT_EQ(s.text, f.text) << f.name;  // stored as typed
        EXPECT_EQ(s.block, f.block) << f.name;
        EXPECT_FALSE(s.zu) << f.name;
    }
}

TEST(Nachschlagstand, GeschlossenBleibtZuBisZumNaechstenTippen) {
    Stand s;
    EXPECT_FALSE(s.oeffne());
    EXPECT_FALSE(s.offen);
    s.tippe("Sturz", 0);
    s.schliesse();
    EXPECT_EQ(s.zu, QString("0|Sturz"));
    // A late answer for the closed key is stored, the card stays closed.
    EXPECT_TRUE(s.zeige("A", "Sturz", 0));
    EXPECT_EQ(s.ergebnis, QString("A"));
    EXPECT_FALSE(s.offen);
    EXPECT_TRUE(s.oeffne());
    EXPECT_TRUE(s.offen);
    EXPECT_EQ(s.zu, QString("0|Sturz"));  // opening leaves the closing key
    // Closing, then deleting and retyping the last letter: the next answer opens.
    s.schliesse();
    s.tippe("Stur", 0);
    s.tippe("Sturz", 0);
    EXPECT_TRUE(s.zeige("B", "Sturz", 0));
    EXPECT_TRUE(s.offen);
}

TEST(Nachschlagstand, LeereBehaeltDenBlock) {
    Stand s;
    s.tippe("Sturz", 7);
    ASSERT_TRUE(s.zeige("A", "Sturz", 7));
    s.schliesse();
    s.leere();
    EXPECT_FALSE(s.ergebnis);
    EXPECT_FALSE(s.offen);
    EXPECT_FALSE(s.zu);
    EXPECT_EQ(s.block, 7);
    EXPECT_EQ(s.schluessel(), QString("7|"));
}

TEST(Nachschlagstand, Schluessel) {
    Stand s;
    EXPECT_EQ(s.schluessel(), QString("0|"));
    s.tippe("Sturz ", 2);
    EXPECT_EQ(s.schluessel(), QString("2|Sturz "));
    s.tippe(" Sturz", 2);
    EXPECT_EQ(s.schluessel(), QString("2| Sturz"));
    s.tippe("Sturz", std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(s.schluessel(), QString("-9223372036854775808|Sturz"));
    s.tippe("a|b", -3);
    EXPECT_EQ(s.schluessel(), QString("-3|a|b"));
}

TEST(Nachschlagstand, AnfangsmarkeUndAnsage) {
    EXPECT_EQ(anfangsmarke(std::nullopt), std::optional<std::int64_t>(0));
    EXPECT_EQ(anfangsmarke(QString("Falle")), std::nullopt);
    EXPECT_EQ(anfangsmarke(QString()), std::nullopt);  // any note, even an empty one

    const QString falle = QStringLiteral("„Pflege“ führt der deutsche MeSH auch als Pflegefamilie.");
    const QString keine = QStringLiteral("Kein MeSH-Begriff gefunden.");
    struct Fall {
        std::int64_t treffer;
        std::optional<QString> falle, ohne, ansage;
    };
    const Fall faelle[] = {
        {3, std::nullopt, std::nullopt, QStringLiteral("3 MeSH-Begriffe gefunden.")},
        {1, std::nullopt, keine, QStringLiteral("1 MeSH-Begriff gefunden.")},
        {1234, std::nullopt, std::nullopt, QStringLiteral("1234 MeSH-Begriffe gefunden.")},
        {2, falle, keine, falle + QStringLiteral(" 2 MeSH-Begriffe gefunden.")},
        {0, falle, keine, falle + QStringLiteral(" ") + keine},
        {0, falle, std::nullopt, falle},
        {0, std::nullopt, keine, keine},
        {-1, std::nullopt, keine, keine},
        {0, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(meshAnsage(f.treffer, f.falle, f.ohne), f.ansage) << f.treffer;
}

TEST(Nachschlagergebnis, SatzOhneTreffer) {
    const QString rat = QStringLiteral("Kein MeSH-Begriff gefunden. Versuch ein kürzeres Wort oder das englische.");
    Nachschlagergebnis e;
    e.fuer = QStringLiteral(" x \n");
    EXPECT_EQ(e.ohneTreffer(), std::nullopt);  // one character after trimming
    e.fuer = QStringLiteral("\U0001D400");      // one character, two UTF-16 units
    EXPECT_EQ(e.ohneTreffer(), std::nullopt);
    e.fuer = QStringLiteral("xy");
    EXPECT_EQ(e.ohneTreffer(), rat);
    e.treffer.append(Rechenkern::Meshtreffer{"D1", "A", "", "A"});
    EXPECT_EQ(e.ohneTreffer(), std::nullopt);
    e.fehler = QStringLiteral("kaputt");
    EXPECT_EQ(e.ohneTreffer(), QString("kaputt"));  // the error even with hits
}

QStringList kennungen(const Nachschlagergebnis& e) {
    QStringList k;
    for (const auto& t : e.treffer) k << QString::fromStdString(t.kennung + " " + t.gefundenAls);
    return k;
}

TEST(SchlageNach, InDenAusgeliefertenTabellen) {
    const Nachschlagergebnis heim = schlageNach(QStringLiteral("Nursing Homes"), kOrdner);
    EXPECT_EQ(heim.fuer, QString("Nursing Homes"));
    EXPECT_EQ(kennungen(heim), QStringList{"D009735 Nursing Homes"});
    EXPECT_FALSE(heim.falle);
    EXPECT_FALSE(heim.fehler);
    EXPECT_EQ(heim.wort, QString("Nursing Homes"));
    EXPECT_FALSE(heim.wortSatz);

    // The German name of the one record of the German MeSH finds it; the
    // untrimmed text goes to the kernel and comes back as typed.
    const Nachschlagergebnis schlacht = schlageNach(QStringLiteral("Schlachthöfe "), kOrdner);
    EXPECT_EQ(schlacht.fuer, QString("Schlachthöfe "));
    ASSERT_FALSE(schlacht.treffer.isEmpty());
    EXPECT_EQ(schlacht.treffer.front().kennung, "D000003");
    EXPECT_EQ(schlacht.treffer.front().deutsch, "Schlachthöfe");
    EXPECT_EQ(schlacht.wort, QString("Schlachthöfe"));

    const Nachschlagergebnis stu = schlageNach(QStringLiteral("Stu"), kOrdner);
    EXPECT_EQ(stu.treffer.size(), qsizetype(meshHoechstens));

    const Nachschlagergebnis pflege = schlageNach(QStringLiteral("  PFLEGE"), kOrdner);
    ASSERT_TRUE(pflege.falle);
    EXPECT_TRUE(pflege.falle->startsWith(QStringLiteral("„Pflege“ führt der deutsche MeSH auch als Pflegefamilie")));
    EXPECT_FALSE(pflege.fehler);

    // A text the search cannot take as a word still gets its hits.
    const Nachschlagergebnis klammer = schlageNach(QStringLiteral("Heart (f"), kOrdner);
    EXPECT_FALSE(klammer.wort);
    EXPECT_EQ(klammer.wortSatz,
              QString("Ein Begriff darf keine Anführungszeichen und keine Klammern enthalten."));
    EXPECT_FALSE(klammer.fehler);
}

TEST(SchlageNach, OhneTabellenBleibtDasFreieWort) {
    QTemporaryDir leer;
    ASSERT_TRUE(leer.isValid());
    for (const QString& ordner : {leer.path(), QString()}) {
        const Nachschlagergebnis e = schlageNach(QStringLiteral("Sturz"), ordner);
        EXPECT_TRUE(e.treffer.isEmpty());
        EXPECT_FALSE(e.falle);
        EXPECT_EQ(e.fehler, QString("Das MeSH auf diesem Rechner lässt sich nicht lesen (begriffe.tsv)."));
        EXPECT_EQ(e.ohneTreffer(), e.fehler);
        EXPECT_EQ(e.wort, QString("Sturz"));
    }
}

TEST(SchlageNach, ImHintergrundDasselbe) {
    auto zukunft = schlageNachImHintergrund(QStringLiteral("Nursing Homes"), kOrdner);
    zukunft.waitForFinished();
    ASSERT_EQ(zukunft.resultCount(), 1);
    EXPECT_EQ(kennungen(zukunft.result()), QStringList{"D009735 Nursing Homes"});
}

TEST(MeshBegriff, OberUndUnterbegriffe) {
    const auto begriff = meshBegriff(kOrdner, QStringLiteral("D009735"));
    ASSERT_TRUE(begriff);
    EXPECT_EQ(begriff->englisch, "Nursing Homes");
    EXPECT_FALSE(begriff->oberbegriffe.empty());
    EXPECT_FALSE(meshBegriff(kOrdner, QStringLiteral("d009735")));
    EXPECT_FALSE(meshBegriff(kOrdner, QStringLiteral("D009735 ")));
    QTemporaryDir leer;
    EXPECT_THROW(meshBegriff(leer.path(), QStringLiteral("D009735")), Rechenkern::ZitierFehler);
}

}  // namespace
