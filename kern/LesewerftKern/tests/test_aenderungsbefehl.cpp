// Reading amending instructions: items, frames and quoted words, joined
// lines, paragraph blocks and numbers, as case tables; and random texts that
// never throw and read the same twice.
#include "LesewerftKern/Gesetz/Aenderungsbefehl.hpp"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace LesewerftKern;
using namespace LesewerftKern::Aenderungsbefehl;

namespace {
using Punkte = std::vector<Punkt>;
QString t(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(Aenderungsbefehl, Zerlegen) {
    struct Fall {
        const char* text;
        Punkte punkte;
    };
    const std::vector<Fall> faelle{
        {"", {}},
        {" \n\t ", {}},
        {"1. In Absatz 1 wird das Wort „umfassende“ durch die Wörter „umfassende, evidenzbasierte“ ersetzt. 2. Absatz 3 "
         "wird aufgehoben.",
         {{1, t("In Absatz 1 wird das Wort „umfassende“ durch die Wörter „umfassende, evidenzbasierte“ ersetzt.")},
          {1, t("Absatz 3 wird aufgehoben.")}}},
        {"§ 5 wird wie folgt geändert:\na) In Satz 1 …\nb) Satz 2 …",
         {{9, t("§ 5 wird wie folgt geändert:")}, {2, t("In Satz 1 …")}, {2, t("Satz 2 …")}}},
        {"In Satz 1 vgl. Nr. 3 z. B. hier", {{9, t("In Satz 1 vgl. Nr. 3 z. B. hier")}}},
        {"Absatz 1. Satz", {{9, t("Absatz 1.")}, {9, t("Satz")}}},
        {"Absatz 3 wird wie folgt gefasst: „(3) Satz eins. Satz zwei.“.",
         {{9, t("Absatz 3 wird wie folgt gefasst: „(3) Satz eins. Satz zwei.“.")}}},
        {"gefasst:\n„(3) Neu.“", {{9, t("gefasst:\n„(3) Neu.“")}}},
        {"gefasst:           „(3) Neu.“", {{9, t("gefasst:")}, {9, t("„(3) Neu.“")}}},
        {"Kopf\naa) drei\niv) vier", {{9, t("Kopf")}, {3, t("drei")}, {3, t("vier")}}},
        {"Kopf\nA) groß\nabcd) lang", {{9, t("Kopf\nA) groß\nabcd) lang")}}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(zerlege(t(f.text)), f.punkte) << f.text;
}

TEST(Aenderungsbefehl, Lesen) {
    EXPECT_EQ(lies(t("In Absatz 1 wird das Wort „umfassende“ durch die Wörter „umfassende, evidenzbasierte“ ersetzt")),
              (Lesung{t("In Absatz 1 wird das Wort ⟦0⟧ durch die Wörter ⟦1⟧ ersetzt"),
                      {t("umfassende"), t("umfassende, evidenzbasierte")},
                      std::nullopt}));
    EXPECT_EQ(lies(t("In § 12a Absatz 2 wird nach dem Wort „Pflege“ das Wort „und“ eingefügt.")).rahmen,
              t("In Absatz 2 wird nach dem Wort ⟦0⟧ das Wort ⟦1⟧ eingefügt"));
    EXPECT_EQ(lies(t("Dem § 5 wird folgender Satz angefügt: „Neu.“")),
              (Lesung{t("wird folgender Satz angefügt"), {}, t("Neu.")}));
    EXPECT_EQ(lies(t("Absatz 3 wird wie folgt gefasst: „(3) Neu.“")),
              (Lesung{t("Absatz 3 wird wie folgt gefasst"), {}, t("(3) Neu.")}));
    EXPECT_EQ(lies(t("gefasst: „(3) Text.“.")).fassung, std::optional<QString>(t("(3) Text.")));
    EXPECT_EQ(lies(t("das Wort „Pflege-\nkräfte“ und „Kranken-\nund Altenpflege“")).woerter,
              (QStringList{t("Pflegekräfte"), t("Kranken- und Altenpflege")}));
    EXPECT_EQ(lies(t("das Wort „Pflege")), (Lesung{t("das Wort"), {}, std::nullopt}));
    // nested quotations stay inside their word
    EXPECT_EQ(lies(t("das Wort „a „b“ c“")).woerter, QStringList{t("a „b“ c")});
}

TEST(Aenderungsbefehl, VerbindenUndBloecke) {
    EXPECT_EQ(verbinde(t("Pflege-\nkräfte")), t("Pflegekräfte"));
    EXPECT_EQ(verbinde(t("Kranken-\nund Altenpflege")), t("Kranken- und Altenpflege"));
    EXPECT_EQ(verbinde(t("  a \t b \n\n  c  ")), t("a b c"));
    EXPECT_EQ(verbinde(t("GKV-\nSpitzenverband")), t("GKV- Spitzenverband"));
    EXPECT_EQ(bloecke(t("(1) Satz eins\nfortgesetzt.\n(2) Erstens:\n1. Punkt\n2. Punkt")),
              (std::vector<Block>{{t("1"), t("(1) Satz eins fortgesetzt.")}, {t("2"), t("(2) Erstens:\n1. Punkt\n2. Punkt")}}));
    EXPECT_EQ(bloecke(t("§ 5 Titel\n(3a) Neu")), (std::vector<Block>{{t("3a"), t("(3a) Neu")}}));
    EXPECT_EQ(bloecke(t("Nur Text\nzwei Zeilen")), (std::vector<Block>{{std::nullopt, t("Nur Text zwei Zeilen")}}));
    EXPECT_EQ(bloecke(QString()), (std::vector<Block>{{std::nullopt, QString()}}));
    EXPECT_EQ(absatznummer(t("  (12b) Text")), std::optional<QString>(t("12b")));
    EXPECT_EQ(absatznummer(t("Text (1)")), std::nullopt);
}

TEST(Aenderungsbefehl, ZufallstexteOhneAusnahme) {
    QRandomGenerator zufall(62106);
    const QStringList teile = {"1. ", "a) ", "aa) ", "\n", "„", "“", ".", ":", " ", "Absatz ", "§ 5 ", "wird ",
                               "Pflege-", "kräfte", "(3) ", "Nr. ", "z. B. ", "\r\n", "gefasst: „"};
    for (int lauf = 0; lauf < 500; ++lauf) {
        QString text;
        for (int i = 0, n = int(zufall.bounded(30)); i < n; ++i) text += teile[zufall.bounded(teile.size())];
        const auto punkte = zerlege(text);
        EXPECT_EQ(zerlege(text), punkte);
        for (const Punkt& p : punkte) {
            EXPECT_FALSE(p.text.isEmpty() && p.ebene == 9);
            const Lesung l = lies(p.text);
            EXPECT_EQ(lies(p.text), l);
            if (l.fassung) EXPECT_FALSE(bloecke(*l.fassung).empty());
            EXPECT_FALSE(verbinde(p.text).contains(u'\n'));
        }
    }
}
