// A process that splits and merges paragraphs, replaces transcripts and
// pseudonymises in a loop is killed; the library opened again holds every
// transcript as it was before or after one whole operation, and no reference
// is broken.
#include "absturz.hpp"
#include "studienhilfen.hpp"

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

const char* absturzTexte[] = {"Ida kam früh", "und ging spät", "Ida blieb lange", "danach war Ruhe"};

std::vector<Absatzentwurf> absturzTranskript(const QString& name) {
    std::vector<Absatzentwurf> l;
    for (const char* t : absturzTexte)
        l.push_back({QStringLiteral("B"), QString::fromUtf8(t).replace(QStringLiteral("Ida"), name), {}});
    return l;
}

TEST(StudieAbsturz, JederSchrittGanzOderGarNicht) {
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    QStringList ids;
    {
        Bibliothek b(pfad, false);
        hilfen::projektRoh(b, "P");
        const auto k = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("K"), std::nullopt, true, studienhilfen::zeit(0));
        for (int n = 0; n < 3; ++n) {
            const auto i = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, studienhilfen::zeit(n));
            b.setzeTranskript(i.id, absturzTranskript(QStringLiteral("Ida")));
            ids << i.id;
        }
        (void)k;
    }
    const Absturz a = toeteNachMeldungen(60, [&](int rohr) {
        Bibliothek b(pfad, false);
        const QString kat = b.kategorien(QStringLiteral("P")).front().id;
        for (int runde = 0;; ++runde) {
            const QString id = ids[runde % ids.size()];
            const auto melde = [&] { (void)!write(rohr, "x", 1); };
            auto absaetze = b.absaetze(id);
            b.kodiere(absaetze[1].id, absaetze[2].id, kat, std::nullopt, studienhilfen::zeit(runde));
            melde();
            // Split paragraph 2 at its first blank, then merge it back.
            const QString text = absaetze[1].text;
            const qsizetype blank = text.indexOf(QLatin1Char(' '));
            b.teile(absaetze[1].id, {{QStringLiteral("B"), text.left(blank), {}}, {QStringLiteral("B"), text.mid(blank + 1), {}}});
            melde();
            b.fuehreZusammen(b.absaetze(id)[2].id);
            melde();
            b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("Ida"), QStringLiteral("Paula")}});
            melde();
            b.pseudonymisiere(QStringLiteral("P"), {{QStringLiteral("Paula"), QStringLiteral("Ida")}});
            melde();
            if (runde % 3 == 2) {
                b.setzeTranskript(id, absturzTranskript(QStringLiteral("Ida")));
                melde();
            }
        }
    });
    ASSERT_TRUE(a.getoetet) << "der Kindprozess endete von selbst";
    Bibliothek b(pfad, false);
    b.lies([](Verbindung& v) {
        auto f = v.anweisung("PRAGMA foreign_key_check");
        EXPECT_FALSE(f.schritt()) << "eine Verweisung ist gebrochen";
    });
    for (const QString& id : ids) {
        QStringList texte;
        for (const auto& x : b.absaetze(id)) texte << x.text;
        const QString ganz = texte.join(QLatin1Char(' '));
        const QString mitIda = QStringList{absturzTexte[0], absturzTexte[1], absturzTexte[2], absturzTexte[3]}.join(QLatin1Char(' '));
        QString mitPaula = mitIda;
        mitPaula.replace(QStringLiteral("Ida"), QStringLiteral("Paula"));
        EXPECT_TRUE(ganz == mitIda || ganz == mitPaula) << ganz.toStdString();
        EXPECT_TRUE(texte.size() == 4 || texte.size() == 5) << texte.size();
        // All transcripts carry the same name: pseudonymising is one step.
        QStringList ersteTexte;
        for (const auto& x : b.absaetze(ids[0])) ersteTexte << x.text;
        EXPECT_EQ(ganz.contains(QStringLiteral("Paula")), ersteTexte.join(QLatin1Char(' ')).contains(QStringLiteral("Paula")));
    }
}

}  // namespace
