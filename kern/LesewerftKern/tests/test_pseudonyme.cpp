// Replacing actual names by substitutes throughout a project's interview
// texts, and what stays where the replacement does not reach.
#include "studienhilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

using Pseudonyme = Studie;
using Paare = std::vector<std::pair<QString, QString>>;

QString u8(const char* t) { return QString::fromUtf8(t); }

TEST_F(Pseudonyme, GanzeWoerter) {
    struct Fall {
        const char* name;
        Paare paare;
        const char* text;
        const char* soll;
        std::int64_t anzahl;
    };
    const std::vector<Fall> faelle = {
        {"Wortgrenzen", {{u8("Ida"), u8("Paula")}}, "Ida, die (Ida) Idas Mutter Ida2 ida",
         "Paula, die (Paula) Idas Mutter Ida2 ida", 2},
        {"längerer Name zuerst", {{u8("Ida"), u8("Paula")}, {u8("Ida-Marie"), u8("Jule")}}, "Ida-Marie kam", "Jule kam",
         1},
        {"Zeichen mit Bedeutung", {{u8("Dr. K. (alt)+"), u8("X")}}, "Dr. K. (alt)+ und DrxxK. (alt)+", "X und DrxxK. (alt)+",
         1},
        {"Ersatz wörtlich", {{u8("Ida"), u8("$1 \\0")}}, "Ida", "$1 \\0", 1},
        {"spätere Paare ersetzen im Ersatz", {{u8("Marianne"), u8("Ida Ko")}, {u8("Ida"), u8("Eva")}},
         "Marianne", "Eva Ko", 2},
        {"leere Namen fallen weg", {{u8(" \t"), u8("X")}, {QString(), u8("Y")}}, "a \t b", "a \t b", 0},
        {"andere Schriften", {{u8("Ида"), u8("Eva")}}, "Иданова Ида", "Иданова Eva", 1},
    };
    for (const Fall& f : faelle) {
        auto i = interview({f.text});
        EXPECT_EQ(b.pseudonymisiere(QStringLiteral("P"), f.paare), f.anzahl) << f.name;
        EXPECT_EQ(texte(i), QStringList{u8(f.soll)}) << f.name;
        b.loescheInterview(i.id);
    }
}

TEST_F(Pseudonyme, AlleTexteEinesProjektsUndDerSchluessel) {
    auto i = interview({"Ida sagt", "nichts"});
    b.aendereAbsatz(absatz(i, 1), std::nullopt, QStringLiteral("Ida"));
    b.aendereInterview(i.id, [](Interview& x) { x.postskript = QStringLiteral("Ida war müde."); });
    const auto m = b.legeFallmerkmalAn(QStringLiteral("P"), QStringLiteral("Station"), jetzt());
    b.setzeFallwert(QStringLiteral("bei Ida"), m.id, i.id);
    b.setzeZusammenfassung(QStringLiteral("Ida erzählt."), QStringLiteral("P"), i.id, std::nullopt);
    const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("Ida"), std::nullopt, true, jetzt());
    b.aendereKategorie(k.id, [](Kategorie& x) { x.definition = QStringLiteral("Was Ida sagt"); });
    b.aendereInterview(i.id, [](Interview& x) { x.kuerzel = QStringLiteral("Ida"); });
    hilfen::projektRoh(b, "Q");
    auto fremd = b.legeInterviewAn(QStringLiteral("Q"), std::nullopt, jetzt());
    b.setzeTranskript(fremd.id, studienhilfen::entwuerfe({"Ida"}));
    const QString unveraendert = absatz(i, 2);
    b.schreibe([](Verbindung& v) { v.fuehreAus("DELETE FROM aenderung"); });

    EXPECT_EQ(b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("Ida"), QStringLiteral("Paula")}}), 5);
    EXPECT_EQ(texte(i), (QStringList{"Paula sagt", "nichts"}));
    EXPECT_EQ(b.absaetze(i.id)[0].sprecher, QStringLiteral("Paula"));
    EXPECT_EQ(b.interviews(QStringLiteral("P"))[0].postskript, QStringLiteral("Paula war müde."));
    EXPECT_EQ(b.fallwerte(QStringLiteral("P"))[i.id][m.id], QStringLiteral("bei Paula"));
    EXPECT_EQ(b.zusammenfassungen(QStringLiteral("P")).value(Auswertungsort{i.id, std::nullopt}),
              QStringLiteral("Paula erzählt."));
    EXPECT_EQ(texte(fremd), QStringList{"Ida"}) << "andere Projekte bleiben";
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM aenderung WHERE tabelle = 'interview_absatz' AND schluessel = ?",
                           unveraendert),
              0)
        << "ein Absatz ohne Namen wird nicht geschrieben";
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM aenderung WHERE tabelle = 'pseudonym'"), 0)
        << "der Schlüssel verlässt das Gerät nie";

    // What the replacement leaves: the code's name and definition, the short name.
    const auto reste = b.restnamen(QStringLiteral("P"), {QStringLiteral("Ida"), QStringLiteral("Eva")});
    QStringList wo;
    for (const auto& r : reste) wo << r.spalte;
    EXPECT_EQ(wo, (QStringList{"name", "definition", "kuerzel"}));
    EXPECT_EQ(reste[0].wo, u8("Kategorie „Ida“"));

    EXPECT_EQ(b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("Ida"), QStringLiteral("Jule")}}), 0);
    b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("Berta"), QStringLiteral("B.")}});
    const auto schluessel = b.pseudonyme(QStringLiteral("P"));
    ASSERT_EQ(schluessel.size(), 2u);
    EXPECT_EQ(schluessel[0], (Pseudonym{QStringLiteral("P"), QStringLiteral("Berta"), QStringLiteral("B.")}));
    EXPECT_EQ(schluessel[1].ersatz, QStringLiteral("Jule")) << "ein Name, eine Zeile, der neue Ersatz";
    EXPECT_EQ(b.pseudonymisiere(QStringLiteral("P"), {}), 0);
}

TEST_F(Pseudonyme, FehlerLaesstAllesStehen) {
    auto i = interview({"Ida"});
    b.schreibe([](Verbindung& v) {
        v.fuehreAus("CREATE TEMP TRIGGER pseudonym_nein BEFORE INSERT ON pseudonym BEGIN SELECT RAISE(ABORT, 'nein'); END");
    });
    EXPECT_THROW(b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("Ida"), QStringLiteral("Paula")}}),
                 Kernfehler);
    EXPECT_EQ(texte(i), QStringList{"Ida"});
}

TEST_F(Pseudonyme, AenderungsprotokollDerGeteiltenTabellen) {
    auto i = interview({"a"});
    const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("K"), std::nullopt, true, jetzt());
    kodiere(i, 1, 1, k.id);
    const auto m = b.legeFallmerkmalAn(QStringLiteral("P"), QStringLiteral("M"), jetzt());
    b.setzeFallwert(QStringLiteral("w"), m.id, i.id);
    b.setzeZusammenfassung(QStringLiteral("z"), QStringLiteral("P"), i.id, k.id);
    b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("a"), QStringLiteral("b")}});
    QStringList tabellen;
    b.lies([&](Verbindung& v) {
        auto a = v.anweisung("SELECT DISTINCT tabelle FROM aenderung ORDER BY tabelle");
        while (a.schritt()) tabellen << a.text(0);
    });
    for (const char* t : {"fallmerkmal", "fallwert", "interview", "interview_absatz", "kategorie", "kodierung",
                          "zusammenfassung"})
        EXPECT_TRUE(tabellen.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(tabellen.contains(QStringLiteral("pseudonym")));
    EXPECT_EQ(hilfen::text(b, "SELECT schluessel FROM aenderung WHERE tabelle = 'zusammenfassung'"),
              QStringLiteral("P") + QChar(0x1F) + i.id + QChar(0x1F) + k.id);
}

}  // namespace
