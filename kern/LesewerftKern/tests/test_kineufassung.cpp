// The AI's new wording of a provision read back into its paragraphs.
#include "LesewerftKern/Gesetz/Kineufassung.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

Normabsatz kiAbsatz(const char* alt, std::optional<const char*> entwurf = std::nullopt, bool ungeprueft = false,
                    const char* vorschlag = "") {
    return Normabsatz{QString::fromUtf8(alt),
                      entwurf ? std::optional<QString>(QString::fromUtf8(*entwurf)) : std::nullopt,
                      QString::fromUtf8(vorschlag), ungeprueft};
}

}  // namespace

TEST(KiNeufassung, Faelle) {
    struct Fall {
        const char* name;
        const char* antwort;
        std::vector<Normabsatz> vorher;
        std::optional<std::vector<Normabsatz>> nachher;
    };
    const std::vector<Fall> faelle = {
        {"ein Absatz neu, der gleiche bleibt ohne Entwurf",
         "(1) Neu eins.\n(2) Zwei.",
         {kiAbsatz("(1) Alt eins."), kiAbsatz("(2) Zwei.")},
         std::vector<Normabsatz>{kiAbsatz("(1) Alt eins.", "(1) Neu eins.", true), kiAbsatz("(2) Zwei.")}},
        {"aufgehoben, sonst nichts; Vorschläge bleiben",
         "(3) (aufgehoben)",
         {kiAbsatz("(1) A"), kiAbsatz("(2) B", std::nullopt, false, "(2) Vorschlag"), kiAbsatz("(3) C")},
         std::vector<Normabsatz>{kiAbsatz("(1) A"), kiAbsatz("(2) B", std::nullopt, false, "(2) Vorschlag"),
                                 kiAbsatz("(3) C", "", true)}},
        {"Überschrift davor, ein neuer Absatz an seiner Stelle, fehlende bleiben",
         "§ 5 Titel\n(2a) Dazu\nfortgesetzt.",
         {kiAbsatz("(1) A"), kiAbsatz("(2) B"), kiAbsatz("(3) C")},
         std::vector<Normabsatz>{kiAbsatz("(1) A"), kiAbsatz("(2) B"), kiAbsatz("", "(2a) Dazu fortgesetzt.", true),
                                 kiAbsatz("(3) C")}},
        {"nur anders umbrochen: kein Entwurf",
         "(1) Die Pflege\nwird gefördert.",
         {kiAbsatz("(1) Die Pflege wird  gefördert.")},
         std::vector<Normabsatz>{kiAbsatz("(1) Die Pflege wird  gefördert.")}},
        {"Prosa ohne Nummer", "Die Norm bleibt, wie sie ist.", {kiAbsatz("(1) A")}, std::nullopt},
        {"leere Antwort", "", {kiAbsatz("(1) A")}, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(kiNeufassung(QString::fromUtf8(f.antwort), f.vorher), f.nachher) << f.name;
}

TEST(KiNeufassung, ZerlegteUmlauteTreffenDieGeltendeFassung) {
    // An answer with a decomposed "ü" gives the same words as the composed
    // current text, so the paragraph counts as unchanged.
    const std::vector<Normabsatz> vorher = {kiAbsatz("(1) Für alle.")};
    EXPECT_EQ(kiNeufassung(QStringLiteral("(1) Fu\u0308r alle."), vorher), std::optional(vorher));
    EXPECT_TRUE(kiNormfrage().startsWith(QStringLiteral("Wende die Änderungsbefehle auf die geltende Fassung an.")));
}

// The context for the AI: refusals in their order, and what it gets to see.
TEST(KiKontext, SperrenUndText) {
    Projekt p;
    p.id = QStringLiteral("P");
    p.kiRegel = QStringLiteral("erlaubt");
    Norm n;
    n.projekt = QStringLiteral("P");
    n.bezeichnung = QStringLiteral("§ 5");
    n.gesetz = QStringLiteral("SGB XI");
    n.absaetze = {kiAbsatz("(1) Eins."), kiAbsatz("", "(1a) Von Hand."), kiAbsatz("(2) Zwei.")};

    Norm fremd = n;
    fremd.projekt = QStringLiteral("Q");
    Projekt ohneKi = p;
    ohneKi.kiRegel = QStringLiteral("keine");
    // another project is refused before the AI rule is looked at
    EXPECT_EQ(kiKontext(ohneKi, fremd, QStringLiteral("x")).satz,
              QStringLiteral("Das gehört zu einem anderen Projekt. So geht nichts hinaus."));
    EXPECT_EQ(kiKontext(ohneKi, n, QStringLiteral("x")).satz, *kiRegelSperre(ohneKi));
    EXPECT_EQ(kiKontext(p, n, QStringLiteral(" \n ")).satz, QStringLiteral("Füg zuerst den Änderungsbefehl ein."));

    const KIKontextlage l = kiKontext(p, n, QStringLiteral("  1. Absatz 2 wird aufgehoben.\n"));
    ASSERT_TRUE(l.istBereit());
    EXPECT_EQ(l.kontext->projekt, QStringLiteral("P"));
    EXPECT_EQ(l.kontext->sieht, QStringLiteral("§ 5 SGB XI in geltender Fassung und der Änderungsbefehl"));
    EXPECT_EQ(l.kontext->text, QStringLiteral("Geltende Fassung von § 5 SGB XI:\n(1) Eins.\n(2) Zwei.\n\n"
                                              "Änderungsbefehle aus dem Entwurf:\n1. Absatz 2 wird aufgehoben."));
    n.titel = QStringLiteral("Pflege");
    EXPECT_TRUE(kiKontext(p, n, QStringLiteral("x")).kontext->text.startsWith(
        QStringLiteral("Geltende Fassung von § 5 SGB XI (Pflege):\n")));
}
