// A provision's section of the statement: the table cells of its synopsis,
// the sentence on what the draft does, the whole section; and on a real
// library file, finding the provision's sheet or placing a new one.
#include "LesewerftKern/Gesetz/Stellungnahme.hpp"
#include "blatthilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Normabsatz absatz(const char* alt, std::optional<const char*> entwurf = std::nullopt, const char* vorschlag = "") {
    return Normabsatz{QString::fromUtf8(alt),
                      entwurf ? std::optional<QString>(QString::fromUtf8(*entwurf)) : std::nullopt,
                      QString::fromUtf8(vorschlag), false};
}

Norm stellungnahmeNorm(const char* bezeichnung, const char* titel, std::vector<Normabsatz> absaetze) {
    Norm n;
    n.id = QStringLiteral("N1");
    n.projekt = QStringLiteral("P");
    n.gesetz = QStringLiteral("BGB");
    n.kennung = QStringLiteral("bgb");
    n.bezeichnung = QString::fromUtf8(bezeichnung);
    n.titel = QString::fromUtf8(titel);
    n.absaetze = std::move(absaetze);
    return n;
}

}  // namespace

TEST(Stellungnahme, AbschnittOhneEntwurfUndVorschlag) {
    const Norm n = stellungnahmeNorm("§ 2", "Eintritt der Volljährigkeit",
                                     {absatz("(1) Die Volljährigkeit tritt mit der Vollendung des 18. Lebensjahres ein."),
                                      absatz("(2) Zweiter\n   Absatz.")});
    EXPECT_FALSE(inhaltssatz(n));
    EXPECT_EQ(stellungnahmeabschnitt(n),
              QStringLiteral("## § 2 BGB – Eintritt der Volljährigkeit\n\n### Inhalt\n\n\n\n### Bewertung\n\n\n\n"
                             "### Änderungsvorschlag\n\nTabelle: Synopse zu § 2 BGB\n\n"
                             "| Geltende Fassung |\n| --- |\n"
                             "| (1) Die Volljährigkeit tritt mit der Vollendung des 18. Lebensjahres ein. |\n"
                             "| (2) Zweiter Absatz. |\n"));
    // Without a title the heading is the citation alone.
    EXPECT_TRUE(stellungnahmeabschnitt(stellungnahmeNorm("Art 3", "", {})).startsWith(
        QStringLiteral("## Art 3 BGB\n\n### Inhalt")));
}

TEST(Stellungnahme, Inhaltssatz) {
    struct Fall {
        const char* name;
        std::vector<Normabsatz> absaetze;
        std::optional<QString> satz;
    };
    const std::vector<Fall> faelle = {
        {"alles zusammen",
         {absatz("(1) Eins.", "(1) Neu."), absatz("(2) Zwei.", ""), absatz("(3) Drei.", "(3) Neu."),
          absatz("", "(4) Dazu.")},
         QStringLiteral("Der Entwurf fasst die Absätze 1 und 3 neu, hebt Absatz 2 auf und fügt einen Absatz an.")},
        {"ohne Nummer zählt die Stelle",
         {absatz("(1) Eins."), absatz("(2a) Zwei."), absatz("Ohne Nummer.", "Neu.")},
         QStringLiteral("Der Entwurf fasst Absatz 3 neu.")},
        {"Buchstabe und drei Nummern",
         {absatz("(1) A", ""), absatz("(2a) B", ""), absatz("(3) C", "")},
         QStringLiteral("Der Entwurf hebt die Absätze 1, 2a und 3 auf.")},
        {"nur angefügt, ein leerer Entwurf zählt nicht",
         {absatz("(1) A"), absatz("", "(2) B"), absatz("", "(3) C"), absatz("", " \n ")},
         QStringLiteral("Der Entwurf fügt 2 Absätze an.")},
        {"nur Vorschläge", {absatz("(1) A", std::nullopt, "(1) B")}, std::nullopt},
    };
    for (const Fall& f : faelle) EXPECT_EQ(inhaltssatz(stellungnahmeNorm("§ 5", "", f.absaetze)), f.satz) << f.name;
}

TEST(Stellungnahme, ZellenMaskiertUndGeaendertesFett) {
    const Norm n = stellungnahmeNorm(
        "§ 5", "", {absatz("(1) a|b *c* \\ zwei Wochen.", "(1) a|b *c* \\ drei Wochen."), absatz("(2) X", "")});
    const auto zeilen = synopse(n);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0], (QStringList{"Geltende Fassung", "Entwurf"}));
    EXPECT_EQ(zeilen[1], (QStringList{"(1) a\\|b \\*c\\* \\\\ **zwei** Wochen.", "(1) a\\|b \\*c\\* \\\\ **drei** Wochen."}));
    EXPECT_EQ(zeilen[2], (QStringList{"(2) X", "aufgehoben"}));
    // The blanks of a changed piece stay outside the bold.
    const Norm dazu = stellungnahmeNorm("§ 5", "", {absatz("eins zwei", "eins drei vier")});
    EXPECT_EQ(synopse(dazu)[1], (QStringList{"eins **zwei**", "eins **drei vier**"}));
    const Norm luecke = stellungnahmeNorm("§ 5", "", {absatz("a b", "a  b")});
    EXPECT_EQ(synopse(luecke)[1], (QStringList{"a b", "a  b"}));
}

namespace {

class Normblaetter : public blatthilfen::Blattbibliothek {
  protected:
    void SetUp() override {
        Blattbibliothek::SetUp();
        p = projekt(QStringLiteral("P"));
        w = arbeitsbereich(p);
    }
    // Another project of the same library, for a case that starts afresh.
    void neuesProjekt(const QString& id) {
        p = projekt(id);
        w = arbeitsbereich(p);
    }
    QStringList reihe() {
        QStringList aus;
        for (const Textblatt& t : b->blaetter(p)) aus << t.id;
        return aus;
    }
    QString p, w;
    const Norm zwei = stellungnahmeNorm("§ 2", "Eintritt der Volljährigkeit", {absatz("(1) Text.")});
};

}  // namespace

TEST_F(Normblaetter, VorhandenesBlattWirdGefunden) {
    struct Fall {
        const char* ersteZeile;
        bool gefunden;
    };
    for (const Fall f : {Fall{"## § 2 BGB", true}, Fall{"## § 2 BGB – Volljährigkeit", true},
                         Fall{"## § 2 BGBEG", false}, Fall{"## § 2 BGB-Reform", false}}) {
        neuesProjekt(QStringLiteral("P-") + QString::fromUtf8(f.ersteZeile));
        blatt(p, p + QStringLiteral("A"), w, "haupt", 0, QStringLiteral("# Einleitung"));
        blatt(p, p + QStringLiteral("S"), w, "haupt", 1, QString::fromUtf8(f.ersteZeile) + QStringLiteral("\n\nText"));
        const Normblatt nb = b->legeNormblattAn(p, zwei);
        EXPECT_EQ(nb.neu, !f.gefunden) << f.ersteZeile;
        if (f.gefunden) {
            EXPECT_EQ(nb.blatt.id, p + QStringLiteral("S"));
            EXPECT_EQ(reihe().size(), 2);
        } else {
            EXPECT_EQ(reihe(), (QStringList{p + "A", p + "S", nb.blatt.id})) << f.ersteZeile;
        }
    }
}

TEST_F(Normblaetter, BlattImAnhangOderAbgelegtZaehltNicht) {
    blatt(p, QStringLiteral("H"), w, "anhang", 0, QStringLiteral("## § 2 BGB"));
    blatt(p, QStringLiteral("M"), std::nullopt, "ablage", 0, QStringLiteral("## § 2 BGB"));
    const Normblatt nb = b->legeNormblattAn(p, zwei);
    EXPECT_TRUE(nb.neu);
    EXPECT_EQ(nb.blatt.lage, Lage::haupt);
    EXPECT_EQ(nb.blatt.bereichId, w);
    EXPECT_EQ(nb.blatt.markdown, stellungnahmeabschnitt(zwei));
    // A second call finds the sheet it made.
    const Normblatt wieder = b->legeNormblattAn(p, zwei);
    EXPECT_FALSE(wieder.neu);
    EXPECT_EQ(wieder.blatt.id, nb.blatt.id);
}

TEST_F(Normblaetter, NachDemLetztenAbschnittEinerNorm) {
    blatt(p, QStringLiteral("K"), w, "haupt", 0, QStringLiteral("# Zu den Regelungen im Einzelnen"));
    blatt(p, QStringLiteral("E"), w, "haupt", 1, QStringLiteral("## § 1 BGB – Beginn"));
    blatt(p, QStringLiteral("D"), w, "haupt", 2, QStringLiteral("## § 3 BGB\nText"));
    blatt(p, QStringLiteral("Z"), w, "haupt", 3, QStringLiteral("# Fazit"));
    const Normblatt nb = b->legeNormblattAn(p, zwei);
    EXPECT_TRUE(nb.neu);
    EXPECT_EQ(reihe(), (QStringList{"K", "E", "D", nb.blatt.id, "Z"}));
}

TEST_F(Normblaetter, NachDemKapitelOderAmEnde) {
    // Only the chapter heading (in a section of its own): the new sheet
    // follows it there.
    bereich(p, QStringLiteral("B"), 1);
    blatt(p, QStringLiteral("K"), QStringLiteral("B"), "haupt", 0, QStringLiteral("# Zu den Regelungen im Einzelnen"));
    blatt(p, QStringLiteral("Z"), QStringLiteral("B"), "haupt", 1, QStringLiteral("# Fazit"));
    const Normblatt nb = b->legeNormblattAn(p, zwei);
    EXPECT_EQ(nb.blatt.bereichId, std::optional<QString>(QStringLiteral("B")));
    const QStringList r = reihe();
    EXPECT_EQ(r.indexOf(nb.blatt.id), r.indexOf(QStringLiteral("K")) + 1);

    // Neither: at the end of the main part of the work section.
    neuesProjekt(QStringLiteral("Q"));
    blatt(p, QStringLiteral("A"), w, "haupt", 0, QStringLiteral("# Einleitung"));
    blatt(p, QStringLiteral("Y"), w, "anhang", 0, QStringLiteral("# Anhang"));
    const Normblatt ende = b->legeNormblattAn(p, zwei);
    EXPECT_EQ(reihe(), (QStringList{"A", ende.blatt.id, "Y"}));
    EXPECT_EQ(ende.blatt.bereichId, w);
}
