// The board's operations on a canvas's content and the outline that frames
// and thoughts give the writing desk.
#include "hilfen.hpp"

#include "LesewerftKern/Leinwand/Leinwandinhalt.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern::Leinwaende;

namespace {

Karte k(const char* id, Kartenart art, double x, double y, double breite, double hoehe, const char* text = "",
        std::optional<QString> bezug = std::nullopt) {
    return {QString::fromLatin1(id), QStringLiteral("L"), art, std::move(bezug), QString::fromUtf8(text), x, y,
            breite, hoehe};
}

Verbindung p(const char* id, const char* von, const char* nach, Verbindungsart art) {
    return {QString::fromLatin1(id), QStringLiteral("L"), QString::fromLatin1(von), QString::fromLatin1(nach), art};
}

std::optional<QString> q(const char* s) { return QString::fromLatin1(s); }

Markierungssuche markierungen() {
    return [](const QString& id) -> std::optional<Markierungsangabe> {
        if (id == QLatin1String("m1")) return Markierungsangabe{QStringLiteral("q2"), QStringLiteral("12"),
                                                                QStringLiteral("Pflege  braucht\nZeit")};
        if (id == QLatin1String("m2")) return Markierungsangabe{QStringLiteral("q3"), QString(), QStringLiteral("Kurz")};
        return std::nullopt;
    };
}

QStringList ids(const std::vector<Karte>& karten) {
    QStringList l;
    for (const Karte& c : karten) l << c.id;
    return l;
}

}  // namespace

TEST(Leinwandinhalt, OhneUndMit) {
    Leinwandinhalt i;
    i.karten = {k("a", Kartenart::gedanke, 0, 0, 10, 10), k("b", Kartenart::gedanke, 0, 0, 10, 10),
                k("c", Kartenart::gedanke, 0, 0, 10, 10)};
    i.verbindungen = {p("ab", "a", "b", Verbindungsart::stuetzt), p("bc", "b", "c", Verbindungsart::frei),
                      p("xa", "x", "a", Verbindungsart::frei)};
    const Leinwandinhalt ohneB = i.ohne({QStringLiteral("b")});
    EXPECT_EQ(ids(ohneB.karten), (QStringList{"a", "c"}));
    EXPECT_TRUE(ohneB.verbindungen.empty());  // a link whose card was missing before goes too
    const Leinwandinhalt ohneAb = i.ohne({QStringLiteral("ab"), QStringLiteral("nichts")});
    EXPECT_EQ(ohneAb.karten.size(), 3u);
    ASSERT_EQ(ohneAb.verbindungen.size(), 1u);
    EXPECT_EQ(ohneAb.verbindungen[0].id, QStringLiteral("bc"));

    // Same direction: only the kind changes, the id stays.
    const Leinwandinhalt anders = i.mit(p("neu", "a", "b", Verbindungsart::widerspricht));
    ASSERT_EQ(anders.verbindungen.size(), 3u);
    EXPECT_EQ(anders.verbindungen[0].id, QStringLiteral("ab"));
    EXPECT_EQ(anders.verbindungen[0].art, Verbindungsart::widerspricht);
    // The reverse arrow is another link.
    const Leinwandinhalt zurueck = i.mit(p("ba", "b", "a", Verbindungsart::stuetzt));
    EXPECT_EQ(zurueck.verbindungen.size(), 4u);
    EXPECT_EQ(zurueck.verbindungen.back().id, QStringLiteral("ba"));
}

TEST(Leinwandinhalt, BelegeZaehlenNurEingehendeStuetzeUndWiderspruch) {
    Leinwandinhalt i;
    i.verbindungen = {p("1", "a", "z", Verbindungsart::stuetzt), p("2", "b", "z", Verbindungsart::stuetzt),
                      p("3", "c", "z", Verbindungsart::widerspricht), p("4", "d", "z", Verbindungsart::ergaenzt),
                      p("5", "z", "a", Verbindungsart::stuetzt)};
    EXPECT_EQ(i.belege(QStringLiteral("z")), (Belegzahl{2, 1}));
    EXPECT_EQ(i.belege(QStringLiteral("nichts")), (Belegzahl{0, 0}));
}

TEST(Leinwandinhalt, KartenImRahmenInLesereihenfolge) {
    struct Fall {
        double abstand;
        QStringList reihe;
    };
    // 23 points apart vertically: one row, left to right; 24: top to bottom.
    for (const Fall& f : {Fall{23, {"links", "rechts"}}, Fall{24, {"rechts", "links"}}, Fall{-30, {"links", "rechts"}}}) {
        Leinwandinhalt i;
        i.karten = {k("r", Kartenart::rahmen, 0, 0, 400, 400), k("rechts", Kartenart::gedanke, 200, 100, 50, 50),
                    k("links", Kartenart::gedanke, 0, 100 + f.abstand, 50, 50),
                    k("innen", Kartenart::rahmen, 200, 200, 100, 100),
                    k("draussen", Kartenart::gedanke, 500, 500, 10, 10)};
        EXPECT_EQ(ids(i.kartenIn(i.karten[0])), f.reihe) << f.abstand;
    }
    // A centre exactly on the frame's edge lies in the frame.
    Leinwandinhalt i;
    i.karten = {k("r", Kartenart::rahmen, 0, 0, 400, 400), k("kante", Kartenart::gedanke, 350, 350, 100, 100),
                k("knapp", Kartenart::gedanke, 351, 0, 100, 100)};
    EXPECT_EQ(ids(i.kartenIn(i.karten[0])), (QStringList{"kante"}));
}

TEST(Leinwandinhalt, GliederungEinesRahmens) {
    Leinwandinhalt i;
    i.karten = {
        k("f", Kartenart::rahmen, 0, 0, 1000, 1000, "  Pflegebedarf "),
        k("t", Kartenart::gedanke, 400, 10, 100, 50, "Pflege braucht Zeit."),
        k("s1", Kartenart::quelle, 10, 300, 100, 50, "", q("q1")),
        k("h1", Kartenart::markierung, 300, 300, 100, 50, "", q("m1")),
        k("s2", Kartenart::quelle, 2000, 2000, 100, 50, "", q("q9")),  // outside, contradicts
        k("s3", Kartenart::quelle, 600, 600, 100, 50, "", q("q4")),   // its own block
        k("h2", Kartenart::markierung, 800, 800, 100, 50, "", q("m2")),
        k("leer", Kartenart::gedanke, 100, 900, 50, 50, "   "),
        k("frage", Kartenart::gedanke, 10, 700, 100, 50, "Wer pflegt?"),
        k("b", Kartenart::blatt, 10, 950, 10, 10, "", q("blatt")),
    };
    i.verbindungen = {p("1", "h1", "t", Verbindungsart::stuetzt), p("2", "s1", "t", Verbindungsart::stuetzt),
                      p("3", "s2", "t", Verbindungsart::widerspricht), p("4", "t", "frage", Verbindungsart::stuetzt),
                      p("5", "s3", "frage", Verbindungsart::ergaenzt)};
    const QString erwartet =
        QStringLiteral("# Pflegebedarf\n\n"
                       "Pflege braucht Zeit [@q1; @q2, S. 12; vgl. aber @q9].\n\n"
                       "[@q4]\n\n"
                       "Wer pflegt?\n\n"
                       "\u201EKurz\u201C [@q3]");
    EXPECT_EQ(i.gliederung(i.karten[0], 1, QStringLiteral("de"), markierungen()), erwartet);

    // Without highlights the highlight citations drop out.
    EXPECT_EQ(i.gliederung(i.karten[0], 1, QStringLiteral("de"), {}),
              QStringLiteral("# Pflegebedarf\n\nPflege braucht Zeit [@q1; vgl. aber @q9].\n\n[@q4]\n\nWer pflegt?"));
}

TEST(Leinwandinhalt, GliederungUeberschriftenUndVerschachtelung) {
    Leinwandinhalt i;
    i.karten = {k("aussen", Kartenart::rahmen, 0, 0, 1000, 1000, "Außen"),
                k("innen", Kartenart::rahmen, 500, 500, 400, 400, ""),
                k("t1", Kartenart::gedanke, 600, 600, 50, 50, "Innen gedacht"),
                k("t2", Kartenart::gedanke, 900, 10, 50, 50, "Außen gedacht?"),
                k("e", Kartenart::quelle, 700, 700, 50, 50, "", q("qe"))};
    i.verbindungen = {p("1", "e", "t2", Verbindungsart::stuetzt)};
    // The inner frame follows every point of the outer one; a source backing
    // a thought of another frame still gets its block in its own frame.
    EXPECT_EQ(i.gliederung(i.karten[0], 7, QStringLiteral("en"), {}),
              QStringLiteral("###### Außen\n\nAußen gedacht? [@qe]\n\n###### Ohne Titel\n\nInnen gedacht\n\n[@qe]"));
    EXPECT_EQ(i.gliederung(QStringLiteral("Leinwand"), QStringLiteral("de"), {}),
              QStringLiteral("# Leinwand\n\n## Außen\n\nAußen gedacht? [@qe]\n\n### Ohne Titel\n\nInnen gedacht\n\n[@qe]"));

    // Two equal frames overlapping do not nest; a card in both belongs to the first.
    Leinwandinhalt zwei;
    zwei.karten = {k("r1", Kartenart::rahmen, 0, 0, 100, 100, "Eins"), k("r2", Kartenart::rahmen, 50, 0, 100, 100, "Zwei"),
                   k("t", Kartenart::gedanke, 70, 40, 20, 20, "Mitte")};
    EXPECT_EQ(zwei.gliederung(QString(), QStringLiteral("de"), {}),
              QStringLiteral("# \n\n## Eins\n\nMitte\n\n## Zwei"));

    Leinwandinhalt ohneRahmen;
    ohneRahmen.karten = {k("t", Kartenart::gedanke, 0, 0, 10, 10, "lose")};
    EXPECT_EQ(ohneRahmen.gliederung(QStringLiteral("Titel"), QStringLiteral("de"), {}), QStringLiteral("# Titel"));
}

TEST(Leinwandinhalt, LangeMarkierungWirdBlockzitat) {
    QStringList worte;
    for (int n = 0; n < 40; ++n) worte << QStringLiteral("Wort");
    const QString lang = worte.join(QLatin1Char(' '));
    Leinwandinhalt i;
    i.karten = {k("f", Kartenart::rahmen, 0, 0, 100, 100, "F"), k("h", Kartenart::markierung, 10, 10, 10, 10, "", q("x"))};
    const Markierungssuche suche = [&](const QString&) -> std::optional<Markierungsangabe> {
        return Markierungsangabe{QStringLiteral("q"), QStringLiteral("3"), lang + QStringLiteral("\u00AD\u200B")};
    };
    EXPECT_EQ(i.gliederung(i.karten[0], 1, QStringLiteral("en"), suche),
              QStringLiteral("# F\n\n> \u201C") + lang + QStringLiteral("\u201D [@q, S. 3]"));
}
