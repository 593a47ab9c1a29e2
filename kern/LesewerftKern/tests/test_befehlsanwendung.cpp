// The working version of a provision and applying amending instructions:
// the Parts' examples as tables; random instruction texts never throw, an
// empty text changes nothing, applying twice gives the same.
#include "LesewerftKern/Gesetz/Fassung.hpp"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

std::vector<Normabsatz> absaetze(std::initializer_list<const char*> texte) {
    std::vector<Normabsatz> a;
    for (const char* x : texte) a.push_back(Normabsatz{t(x), std::nullopt, QString(), false});
    return a;
}

std::vector<std::optional<QString>> entwuerfe(const Befehlslesung& l) {
    std::vector<std::optional<QString>> e;
    for (const Normabsatz& a : l.absaetze) e.push_back(a.entwurf);
    return e;
}

const std::optional<QString> kein;

}  // namespace

TEST(Fassung, StellenUndPlaetze) {
    auto mitHand = absaetze({"(1) A", "(2) B", ""});
    Fassung f(mitHand);
    ASSERT_EQ(f.reihe.size(), 2u);
    EXPECT_EQ(f.reihe[1].alt, std::optional<int>(1));
    EXPECT_EQ(f.reihe[1].nummer, std::optional<QString>(t("2")));
    EXPECT_EQ(f.stelle(std::nullopt), std::nullopt);  // two living paragraphs
    Fassung einzeln(absaetze({"Die Pflege ist zu fördern."}));
    EXPECT_EQ(einzeln.stelle(t("1")), std::optional<int>(0));
    EXPECT_EQ(einzeln.stelle(std::nullopt), std::optional<int>(0));
    EXPECT_EQ(einzeln.stelle(t("2")), std::nullopt);
    Fassung drei(absaetze({"(1) Pflege a", "(2) Pflege b", "(3) c c"}));
    EXPECT_EQ(drei.ziel(std::nullopt, t("Pflege")), std::nullopt);
    EXPECT_EQ(drei.ziel(std::nullopt, t("c")), std::optional<int>(2));
    EXPECT_EQ(drei.platz(t("2a")), 2);
    EXPECT_EQ(drei.platz(t("4")), 3);
    EXPECT_EQ(drei.platz(t("0")), 0);
    EXPECT_EQ(drei.platz(std::nullopt), 3);
    EXPECT_EQ(vorkommen(t("und"), t("und, undeutlich, Grund und (und)")).size(), 3u);
    EXPECT_TRUE(vorkommen(t("§ 5"), t("§ 51")).empty());
    EXPECT_TRUE(vorkommen(QString(), t("x")).empty());
}

TEST(Fassung, NeueFassungUndRueckweg) {
    Fassung f(absaetze({"(1) a", "(2) b", "(3) c"}));
    Fassung g = f;
    f.fasse({{t("2"), t("(2) Neu")}, {t("4"), t("(4) Dazu")}}, true);
    ASSERT_EQ(f.reihe.size(), 4u);
    EXPECT_EQ(f.reihe[1].text, t("(2) Neu"));
    EXPECT_EQ(f.reihe[3].nummer, std::optional<QString>(t("4")));
    EXPECT_TRUE(f.reihe[0].weg);
    EXPECT_TRUE(f.reihe[2].weg);
    g.fasse({{t("2"), t("(2) Neu")}}, false);
    EXPECT_FALSE(g.reihe[0].weg);
    Fassung h(absaetze({"(1) a", "(2) b", "(3) c"}));
    h.fasse({{t("3"), t("(3) (aufgehoben)")}, {t("7"), t("(7) aufgehoben")}}, false);
    EXPECT_TRUE(h.reihe[2].weg);
    EXPECT_EQ(h.reihe[2].text, t("(3) c"));
    EXPECT_EQ(h.reihe.size(), 3u);
    // Back: unchanged and respaced give no draft; repealed an empty one;
    // with the AI only changed ones are unconfirmed.
    auto alt = absaetze({"(1) a  b", "(2) c"});
    alt[0].vorschlag = t("Vorschlag");
    Fassung k(alt);
    k.reihe[0].text = t("(1) a\nb");
    k.reihe[1].weg = true;
    const auto zurueck = k.ergebnis(alt, true);
    EXPECT_EQ(zurueck[0].entwurf, kein);
    EXPECT_EQ(zurueck[0].vorschlag, t("Vorschlag"));
    EXPECT_FALSE(zurueck[0].ungeprueft);
    EXPECT_EQ(zurueck[1].entwurf, std::optional<QString>(QString()));
    EXPECT_TRUE(zurueck[1].ungeprueft);
}

TEST(Befehle, Anwenden) {
    const auto zwei = absaetze({"(1) Die umfassende Pflege wird gefördert.", "(2) Weiteres."});
    struct Fall {
        const char* name;
        std::vector<Normabsatz> absaetze;
        const char* text;
        int verstanden;
        int unverstanden;
        std::vector<std::optional<QString>> entwuerfe;
    };
    const auto drei = absaetze({"(1) Pflege x", "(2) x z y", "(3) Pflege y"});
    const auto dreiA = absaetze({"(1) A", "(2) B", "(3) C"});
    const std::vector<Fall> faelle{
        {"ersetzt", zwei,
         "In Absatz 1 wird das Wort „umfassende“ durch die Wörter „umfassende, evidenzbasierte“ ersetzt.", 1, 0,
         {t("(1) Die umfassende, evidenzbasierte Pflege wird gefördert."), kein}},
        {"ohne Absatz, eindeutig", zwei,
         "Das Wort „umfassende“ wird durch die Wörter „umfassende, evidenzbasierte“ ersetzt.", 1, 0,
         {t("(1) Die umfassende, evidenzbasierte Pflege wird gefördert."), kein}},
        {"zweideutig", drei, "Das Wort „Pflege“ wird gestrichen.", 0, 1, {kein, kein, kein}},
        {"jeweils", absaetze({"(1) Pflege und Pflege"}), "In Absatz 1 wird das Wort „Pflege“ jeweils gestrichen.", 1, 0,
         {t("(1) und")}},
        {"Zusammenhang", drei,
         "§ 5 wird wie folgt geändert:\n1. Absatz 2 wird wie folgt geändert:\na) Das Wort „x“ wird gestrichen.\nb) Das "
         "Wort „z“ wird gestrichen.\n2. Das Wort „Pflege“ wird gestrichen.",
         2, 1, {kein, t("(2) y"), kein}},
        {"Absätze aufgehoben", dreiA, "Die Absätze 2 und 3 werden aufgehoben.", 1, 0, {kein, QString(), QString()}},
        {"Bereich nicht verstanden", dreiA, "Die Absätze 2 bis 3 werden aufgehoben.", 0, 1, {kein, kein, kein}},
        {"Satz nicht verstanden", dreiA, "Absatz 2 Satz 1 wird aufgehoben.", 0, 1, {kein, kein, kein}},
        {"fehlender Absatz hebt nichts auf", absaetze({"(1) A", "(2) B"}), "Die Absätze 2 und 3 werden aufgehoben.", 0,
         1, {kein, kein}},
        {"Absatz neu gefasst", dreiA, "Absatz 3 wird wie folgt gefasst: „(3) Neu.“", 1, 0, {kein, kein, t("(3) Neu.")}},
        {"Norm neu gefasst", dreiA, "§ 5 wird wie folgt gefasst: „(1) A\n(2) B2“", 1, 0, {kein, t("(2) B2"), QString()}},
        {"leere Fassung", dreiA, "Absatz 2 wird wie folgt gefasst: „“", 1, 0, {kein, QString(), kein}},
        {"Satz neu gefasst", dreiA, "Absatz 1 Satz 2 wird wie folgt gefasst: „Neuer Satz.“", 0, 1, {kein, kein, kein}},
        {"eingefügt", absaetze({"(1) A", "(2) B"}), "Nach Absatz 2 wird folgender Absatz 2a eingefügt: „(2a) Neu.“", 1, 0,
         {kein, kein, t("(2a) Neu.")}},
        {"Satz angefügt", absaetze({"(1) A.", "(2) B."}),
         "Dem Absatz 1 wird folgender Satz angefügt: „Das gilt auch für Hebammen.“", 1, 0,
         {t("(1) A. Das gilt auch für Hebammen."), kein}},
        {"nach eingefügt", absaetze({"(1) Die Pflege."}),
         "In Absatz 1 wird nach dem Wort „Pflege“ das Wort „, Hebammen“ eingefügt.", 1, 0, {t("(1) Die Pflege, Hebammen.")}},
        {"vor eingefügt", absaetze({"(1) Die Pflege."}),
         "In Absatz 1 wird vor dem Wort „Pflege“ das Wort „ambulante“ eingefügt.", 1, 0, {t("(1) Die ambulante Pflege.")}},
        {"Klammern", absaetze({"(1) Die Pflege."}),
         "1. In Absatz 1 wird vor dem Wort „Pflege“ das Wort „(“ eingefügt.\n2. In Absatz 1 wird nach dem Wort „Pflege“ "
         "das Wort „)“ eingefügt.",
         2, 0, {t("(1) Die (Pflege).")}},
        {"drei Wörter", zwei, "In Absatz 1 werden die Wörter „a“, „b“ und „c“ gestrichen.", 0, 1, {kein, kein}},
        {"leer", zwei, "", 0, 0, {kein, kein}},
    };
    for (const Fall& f : faelle) {
        const Befehlslesung l = wendeAn(t(f.text), f.absaetze);
        EXPECT_EQ(l.verstanden, f.verstanden) << f.name;
        EXPECT_EQ(l.unverstanden.size(), f.unverstanden) << f.name << " " << l.unverstanden.join(" | ").toStdString();
        EXPECT_EQ(entwuerfe(l), f.entwuerfe) << f.name;
    }
}

TEST(Befehle, StreichenMitLeerzeichen) {
    struct Fall {
        const char* vorher;
        const char* nachher;
    };
    for (const Fall& f : std::vector<Fall>{{"(1) die umfassende Pflege", "(1) die Pflege"},
                                           {"(1) Pflege, umfassende.", "(1) Pflege,."},
                                           {"(1) die umfassende-Pflege", "(1) die -Pflege"}}) {
        const auto l = wendeAn(t("In Absatz 1 wird das Wort „umfassende“ gestrichen."), absaetze({f.vorher}));
        EXPECT_EQ(l.absaetze[0].entwurf, std::optional<QString>(t(f.nachher))) << f.vorher;
    }
}

TEST(Befehle, ZufallstexteBleibenRuhig) {
    QRandomGenerator zufall(62108);
    const QStringList teile = {"1. ", "a) ", "\n", "„", "“", "Pflege", "Absatz 2 ", "Die Absätze 1 und 3 ",
                               "werden aufgehoben.", "wird ", "das Wort ", "gestrichen.", "durch die Wörter ",
                               "ersetzt.", "wie folgt geändert:", "wie folgt gefasst: ", "(2) ", "jeweils ", " "};
    const auto vorlage = absaetze({"(1) Die Pflege wird gefördert.", "(2) Pflege und Hilfe.", "(3) Rest."});
    EXPECT_EQ(wendeAn(QString(), vorlage), (Befehlslesung{
                                               {vorlage.begin(), vorlage.end()}, 0, {}}));
    for (int lauf = 0; lauf < 400; ++lauf) {
        QString text;
        for (int i = 0, n = int(zufall.bounded(25)); i < n; ++i) text += teile[zufall.bounded(teile.size())];
        const Befehlslesung a = wendeAn(text, vorlage);
        EXPECT_EQ(wendeAn(text, vorlage), a);
        EXPECT_EQ(a.absaetze.size() >= 1, true);
    }
}
