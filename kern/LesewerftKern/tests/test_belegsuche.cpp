// The citation field's search: index order, word-start hits, the limit of
// hits, the split of the typed text, where the field opens and what the
// finished citation replaces, and the citation from the card.
#include "LesewerftKern/Belege/Belegsuche.hpp"
#include "hilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

Eintragung eintrag(const QString& id, std::optional<Sichtung> s) {
    Eintragung e;
    e.quelle.id = id;
    e.sichtung = s;
    return e;
}

Rechenkern::Anzeige anzeige(const char* autoren, const char* jahr, const char* titel, const char* sortName) {
    Rechenkern::Anzeige a;
    a.autoren = autoren;
    a.jahr = jahr;
    a.titel = titel;
    a.sortierName = sortName;
    return a;
}

Rechenkern::Beleg beleg(Rechenkern::Belegform form, const char* vorsatz,
                        std::vector<Rechenkern::Belegteil> teile, const char* roh = "") {
    return Rechenkern::Beleg{form, vorsatz, std::move(teile), roh};
}

}  // namespace

TEST(Belegsuche, Suchwoerter) {
    EXPECT_EQ(suchwoerter(u8("Müller-Lüdenscheidt (2019): Pflege")),
              QStringList({"muller", "ludenscheidt", "2019", "pflege"}));
    EXPECT_EQ(suchwoerter(u8("MÜLLER")), QStringList({"muller"}));
    EXPECT_EQ(suchwoerter(u8("  ; ")), QStringList());
}

TEST(Belegsuche, ReiheUndTreffer) {
    const std::vector<Eintragung> eintraege = {
        eintrag("m", Sichtung::eingeschlossen), eintrag("o", Sichtung::offen),
        eintrag("x", Sichtung::ausgeschlossen), eintrag("n", std::nullopt),
        eintrag("e", Sichtung::eingeschlossen), eintrag("ohneAnzeige", Sichtung::eingeschlossen),
    };
    const QHash<QString, Rechenkern::Anzeige> anzeigen = {
        {"m", anzeige("Müller, A.", "2019", "Pflege im Wandel", "Müller")},
        {"o", anzeige("Abel, B.", "2018", "Beziehung", "Abel")},
        {"x", anzeige("Müller, X.", "2019", "Ausgeschlossen", "Müller")},
        {"n", anzeige("Müller, N.", "2019", "Ohne Entscheidung", "Müller")},
        {"e", anzeige("Meier, C.", "2020", "Qualität", "Meier")},
    };
    const Belegsuche suche(eintraege, anzeigen);
    // Included before open; among included "meier" before "muller".
    EXPECT_EQ(suche.treffer(QString()), QStringList({"e", "m", "o"}));
    struct Fall {
        const char* name;
        QString anfrage;
        QSet<QString> ohne;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Wortanfaenge in beliebiger Reihenfolge", u8("mül 20"), {}, {"m"}},
        {"19 beginnt kein Wort", u8("mül 19"), {}, {}},
        {"Titelwort", u8("WANDEL"), {}, {"m"}},
        {"ohne", u8(""), {"e"}, {"m", "o"}},
        {"Satzzeichen trennen nur", u8("müller, 2019!"), {}, {"m"}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(suche.treffer(f.anfrage, f.ohne), f.erwartet) << f.name;
}

TEST(Belegsuche, HoechstensFuenfzigTrefferOhneZaehltNicht) {
    std::vector<Eintragung> eintraege;
    QHash<QString, Rechenkern::Anzeige> anzeigen;
    for (int i = 0; i < 120; ++i) {
        const QString id = QStringLiteral("q%1").arg(i, 3, 10, QLatin1Char('0'));
        eintraege.push_back(eintrag(id, Sichtung::eingeschlossen));
        anzeigen.insert(id, anzeige("Meier", "2019", "Pflege", "Meier"));
    }
    const QStringList t = belegtreffer(eintraege, anzeigen, u8("pfl"), {"q000", "q001"});
    ASSERT_EQ(t.size(), 50);
    EXPECT_EQ(t.front(), u8("q002"));
    EXPECT_EQ(t.back(), u8("q051"));
}

TEST(Belegsuche, Eingabe) {
    struct Fall {
        QString eingabe;
        std::vector<Eingabeteil> erwartet;
    };
    const std::vector<Fall> faelle = {
        {u8("müller pflege, S. 12; meier 2019"), {{u8("müller pflege"), u8("S. 12")}, {u8("meier 2019"), std::nullopt}}},
        {u8(""), {{u8(""), std::nullopt}}},
        {u8("meier,"), {{u8("meier"), u8("")}}},
        {u8(" ; "), {{u8(""), std::nullopt}, {u8(""), std::nullopt}}},
        {u8("a;;b"), {{u8("a"), std::nullopt}, {u8(""), std::nullopt}, {u8("b"), std::nullopt}}},
        {u8("a, S. 1, Abb. 2"), {{u8("a"), u8("S. 1, Abb. 2")}}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(liesBelegeingabe(f.eingabe), f.erwartet) << f.eingabe.toStdString();
}

TEST(Belegsuche, Wortanfang) {
    struct Fall {
        QString text;
        qsizetype stelle;
        bool erwartet;
    };
    const std::vector<Fall> faelle = {
        {u8("@"), 0, true},          {u8("x@"), 1, false},       {u8("(@"), 1, true},
        {u8("„@"), 1, true},         {u8("a b@"), 3, false},     {u8("a @"), 2, true},
        {u8("a\u00A0@"), 2, true},   {u8("1@"), 1, false},       {u8("😀@"), 2, false},
        {u8("«@"), 1, true},         {u8("\"@"), 1, true},       {u8("ab"), 5, false},
        {u8("[@"), 1, true},         {u8("x\n@"), 2, true},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(belegAmWortanfang(f.text, f.stelle), f.erwartet) << f.text.toStdString() << " " << f.stelle;
}

TEST(Belegsuche, Einsatzbereich) {
    const QString text = u8("Wie @mül gezeigt");
    EXPECT_TRUE(belegstueckSteht(text, 4, u8("mül")));
    EXPECT_FALSE(belegstueckSteht(text, -1, u8("mül")));
    EXPECT_FALSE(belegstueckSteht(text, 14, u8("mül")));
    EXPECT_EQ(belegEinsatzbereich(text, 4, u8("mül"), Textbereich{9, 0}), (Textbereich{4, 4}));
    // The "@" was deleted meanwhile: the caret's place, nothing overwritten.
    EXPECT_EQ(belegEinsatzbereich(u8("Wie mül gezeigt"), 4, u8("mül"), Textbereich{7, 3}), (Textbereich{7, 0}));
}

TEST(Belegsuche, KarteUndErwarteterBeleg) {
    using F = Rechenkern::Belegform;
    const Rechenkern::Beleg jetzt = beleg(F::inKlammern, "vgl.", {{"a", "12"}}, "[vgl. @a, 12]");
    struct Fall {
        const char* name;
        Rechenkern::Beleg jetzt;
        F form;
        QString vorsatz;
        std::vector<Rechenkern::Belegteil> teile;
        std::optional<Rechenkern::Beleg> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"unveraendert bis auf Leerraum", jetzt, F::inKlammern, u8(" vgl. "), {{"a", " 12 "}}, std::nullopt},
        {"zwei Teile im Satz werden Klammern", jetzt, F::imSatz, u8("vgl."), {{"a", "12"}, {"b", ""}},
         beleg(F::inKlammern, "vgl.", {{"a", "12"}, {"b", ""}})},
        {"ein Teil im Satz ohne Vorsatz", jetzt, F::imSatz, u8("vgl."), {{"a", "12"}},
         beleg(F::imSatz, "", {{"a", "12"}})},
        {"im Satz ohne Vorsatz schon so", beleg(F::imSatz, "", {{"a", "12"}}, "@a [12]"), F::imSatz, u8("vgl."),
         {{"a", "12"}}, std::nullopt},
        {"kein Teil", jetzt, F::inKlammern, u8("vgl."), {}, std::nullopt},
        {"neue Fundstelle", jetzt, F::inKlammern, u8("vgl."), {{"a", "13"}}, beleg(F::inKlammern, "vgl.", {{"a", "13"}})},
    };
    for (const Fall& f : faelle) EXPECT_EQ(belegNachKarte(f.jetzt, f.form, f.vorsatz, f.teile), f.erwartet) << f.name;

    EXPECT_FALSE(belegSteht(std::nullopt, jetzt));
    Rechenkern::Beleg andersRoh = jetzt;
    andersRoh.roh = "[@a, 12]";
    EXPECT_FALSE(belegSteht(andersRoh, jetzt));
    EXPECT_TRUE(belegSteht(jetzt, jetzt));
}
