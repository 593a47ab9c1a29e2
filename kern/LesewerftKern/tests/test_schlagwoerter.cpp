// Keywords: cleaning, comparison, suggestions, the dot of a keyword, and the
// keyword tables of the library.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"
#include "hilfen.hpp"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

TEST(Schlagwort, Bereinigen) {
    const QString sechzig = QString(59, QLatin1Char('a')) + QStringLiteral(" b");  // 61 characters, 60th a blank
    const QString familie = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");  // one character
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("  Pflege \nim   Alter "), QStringLiteral("Pflege im Alter")},
        {QStringLiteral("\u2003Pflege\u00A0\tAlter\u2028"), QStringLiteral("Pflege Alter")},
        {sechzig, QString(59, QLatin1Char('a'))},
        {QString(70, QLatin1Char('x')), QString(60, QLatin1Char('x'))},
        {familie.repeated(61), familie.repeated(60)},
        {QStringLiteral("e\u0301").repeated(61), QStringLiteral("e\u0301").repeated(60)},
        {QStringLiteral(" \n\t "), QString()},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(bereinigt(ein), aus) << ein.toStdString();
}

TEST(Schlagwort, VergleichVorschlaegeUndFilter) {
    EXPECT_TRUE(deutschVor(QStringLiteral("apfel"), QStringLiteral("Birne")));
    EXPECT_TRUE(deutschVor(QStringLiteral("Äpfel"), QStringLiteral("Birne")));
    EXPECT_FALSE(deutschVor(QStringLiteral("Müller"), QStringLiteral("müller")));
    EXPECT_FALSE(deutschVor(QStringLiteral("müller"), QStringLiteral("Müller")));

    const QStringList alle = {QStringLiteral("Arbeitspflege"), QStringLiteral("Pflege"),
                              QStringLiteral("pflegende Angehörige"), QStringLiteral("Palliativ")};
    EXPECT_EQ(schlagwortvorschlaege(QStringLiteral("pfl"), alle, {}),
              QStringList({QStringLiteral("Pflege"), QStringLiteral("pflegende Angehörige"), QStringLiteral("Arbeitspflege")}));
    EXPECT_EQ(schlagwortvorschlaege(QStringLiteral(" PFL "), alle, {QStringLiteral("PFLEGE")}),
              QStringList({QStringLiteral("pflegende Angehörige"), QStringLiteral("Arbeitspflege")}));
    EXPECT_TRUE(schlagwortvorschlaege(QStringLiteral("  "), alle, {}).isEmpty());
    QStringList viele;
    for (int i = 0; i < 9; ++i) viele << QStringLiteral("Pflege %1").arg(i);
    EXPECT_EQ(schlagwortvorschlaege(QStringLiteral("pflege"), viele, {}).size(), 5);

    EXPECT_TRUE(passt({}, QStringLiteral("   ")));
    EXPECT_TRUE(passt({QStringLiteral("Pflege")}, QStringLiteral("pflege")));
    EXPECT_FALSE(passt({QStringLiteral("Pflegeheim")}, QStringLiteral("pflege")));
    EXPECT_FALSE(passt({}, QStringLiteral("pflege")));

    EXPECT_EQ(schlagwortsuche(QStringLiteral("#")), QString());
    EXPECT_EQ(schlagwortsuche(QStringLiteral("# Pflege ")), QStringLiteral(" Pflege "));
    EXPECT_EQ(schlagwortsuche(QStringLiteral("Pflege")), std::nullopt);

    EXPECT_EQ(vorhandenesSchlagwort(QStringLiteral(" pflege "), {QStringLiteral("Alter"), QStringLiteral("Pflege")}),
              QStringLiteral("Pflege"));
    EXPECT_EQ(vorhandenesSchlagwort(QStringLiteral("neu  wort"), {}), QStringLiteral("neu wort"));
    EXPECT_EQ(vorhandenesSchlagwort(QStringLiteral("\n"), {}), std::nullopt);
}

TEST(Schlagwort, PunktUndFarben) {
    QStringList reihe;
    for (int i = 0; i < 9; ++i) reihe << QStringLiteral("w%1").arg(i);
    const QHash<QString, Schlagwortfarbe> farben = {{QStringLiteral("w7"), Schlagwortfarbe::rost}};
    using P = Schlagwortpunkt;
    EXPECT_EQ(schlagwortpunkt(QStringLiteral("w7"), {}, reihe, 6), (P{P::Reihe{1}}));
    EXPECT_EQ(schlagwortpunkt(QStringLiteral("w7"), farben, reihe, 6), (P{P::Gewaehlt{Schlagwortfarbe::rost}}));
    EXPECT_EQ(schlagwortpunkt(QStringLiteral("W7"), {}, reihe, 6), (P{P::Reihe{0}}));
    EXPECT_EQ(schlagwortpunkt(QStringLiteral("fehlt"), {}, reihe, 6), (P{P::Reihe{0}}));
    EXPECT_EQ(schlagwortpunkt(QStringLiteral("w5"), {}, reihe, 0), (P{P::Reihe{0}}));

    QStringList roh, titel;
    for (auto f : Schlagwortfarben::allCases) {
        roh << Schlagwortfarben::rawValue(f);
        titel << Schlagwortfarben::titel(f);
    }
    EXPECT_EQ(roh, QStringList({"grau", "moos", "ocker", "rost", "pflaume", "petrol"}));
    EXPECT_EQ(titel, QStringList({"Grau", "Moos", "Ocker", "Rost", "Pflaume", "Petrol"}));
    EXPECT_EQ(Schlagwortfarben::ausRawValue(QStringLiteral("Rost")), std::nullopt);
}

namespace {
struct Schlagwoerter : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    Schlagwoerter() {
        b.schreibe([](Verbindung& v) {
            for (const char* id : {"A", "B", "C", "KORB"})
                v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) "
                            "VALUES (?, '{}', 0, '2031-01-01 00:00:00.000')",
                            id);
            v.fuehreAus("UPDATE quelle SET geloescht = '2031-01-02 00:00:00.000' WHERE id = 'KORB'");
            for (const char* id : {"S1", "S2"})
                v.fuehreAus("INSERT INTO textblatt (id, projekt_id, bereich_id, lage, rang, markdown, erstellt, geaendert) "
                            "VALUES (?, 'P', 'arbeit-P', 'haupt', 0, '', '2031-01-01 00:00:00.000', "
                            "'2031-01-01 00:00:00.000')",
                            id);
        });
    }
};
}  // namespace

TEST_F(Schlagwoerter, VergebenNimmtDieGespeicherteSchreibung) {
    EXPECT_EQ(b.vergib(QStringLiteral(" Pflege "), {QStringLiteral("A")}), QStringLiteral("Pflege"));
    EXPECT_EQ(b.vergib(QStringLiteral("pflege"), {QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("Pflege"));
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM schlagwort"), 2);
    // A name stored only with a colour counts as well.
    b.setzeFarbe(Schlagwortfarbe::moos, QStringLiteral("Alter"));
    b.setzeFarbe(Schlagwortfarbe::petrol, QStringLiteral("ALTER"));
    EXPECT_EQ(b.farben(), (QHash<QString, Schlagwortfarbe>{{QStringLiteral("Alter"), Schlagwortfarbe::petrol}}));
    EXPECT_EQ(b.vergibBlaettern(QStringLiteral("alter"), {QStringLiteral("S1")}), QStringLiteral("Alter"));
    EXPECT_THROW(b.vergib(QStringLiteral(" \n"), {QStringLiteral("A")}), LeeresSchlagwort);
    EXPECT_THROW(b.setzeFarbe(Schlagwortfarbe::grau, QString()), LeeresSchlagwort);
    // A row of another device's colour this program does not know is left out.
    b.schreibe([](Verbindung& v) { v.fuehreAus("INSERT INTO schlagwortfarbe (name, farbe) VALUES ('X', 'gold')"); });
    EXPECT_EQ(b.farben().size(), 1);
}

TEST_F(Schlagwoerter, NehmenUndListen) {
    b.vergib(QStringLiteral("Zahnpflege"), {QStringLiteral("C")});
    b.vergib(QStringLiteral("Pflege"), {QStringLiteral("A")});
    b.vergib(QStringLiteral("Ältere"), {QStringLiteral("A"), QStringLiteral("KORB")});
    b.vergib(QStringLiteral("Nur im Korb"), {QStringLiteral("KORB")});
    b.vergibBlaettern(QStringLiteral("Blatt"), {QStringLiteral("S1")});
    b.vergibBlaettern(QStringLiteral("pflege"), {QStringLiteral("S2")});

    EXPECT_EQ(b.nimm(QStringLiteral("gibtsnicht"), {QStringLiteral("A")}), QStringList());
    EXPECT_EQ(b.nimm(QStringLiteral("PFLEGE"), {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}),
              QStringList({"A"}));
    EXPECT_EQ(b.nimmVonBlaettern(QStringLiteral("Pflege"), {QStringLiteral("S2")}), QStringList({"S2"}));
    b.vergib(QStringLiteral("Pflege"), {QStringLiteral("A")});

    const auto proQuelle = b.schlagwoerter({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("KORB")});
    EXPECT_EQ(proQuelle.value(QStringLiteral("A")), QStringList({QStringLiteral("Ältere"), "Pflege"}));
    EXPECT_FALSE(proQuelle.contains(QStringLiteral("B")));
    EXPECT_EQ(proQuelle.value(QStringLiteral("KORB")).size(), 2);
    EXPECT_EQ(b.blattschlagwoerter(QStringLiteral("P")).value(QStringLiteral("S1")), QStringList({"Blatt"}));
    EXPECT_EQ(b.alleSchlagwoerter(), QStringList({QStringLiteral("Ältere"), "Blatt", "Pflege", "Zahnpflege"}));
    EXPECT_EQ(b.schlagwortreihe(),
              QStringList({QStringLiteral("Zahnpflege"), QStringLiteral("Ältere"), "Nur im Korb", "Pflege", "Blatt"}));

    b.notiere(QStringLiteral(" meine Notiz\n"), QStringLiteral("A"));
    b.notiere(QStringLiteral("x"), QStringLiteral("gibtsnicht"));
    EXPECT_EQ(hilfen::text(b, "SELECT notiz FROM quelle WHERE id = 'A'"), QStringLiteral(" meine Notiz\n"));
}
