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
