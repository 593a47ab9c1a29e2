// The comparison of two coders: who is compared, agreement per passage and
// per code, the differences, Cohen's kappa (against R's psych package), the
// sentence for a methods section, and settling a difference.
#include "studienhilfen.hpp"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace LesewerftKern;
using studienhilfen::Studie;

namespace {

struct Vergleich : Studie {
    Interview i1, i2;
    Kategorie x, y;
    void SetUp() override {
        Studie::SetUp();
        for (const char* p : {"pa", "pb", "pc"}) studienhilfen::person(b, p);
        i1 = interview({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
        i2 = interview({"a", "b", "c"});
        x = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("X"), std::nullopt, true, jetzt());
        y = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("Y"), std::nullopt, true, jetzt());
    }
    Kodierung k(const Interview& i, int von, int bis, const char* person, const Kategorie* kat = nullptr) {
        return kodiere(i, von, bis, (kat ? *kat : x).id, QString::fromUtf8(person));
    }
    std::optional<Kodiervergleich> vergleich() { return b.kodiervergleich(QStringLiteral("P")); }
};

TEST_F(Vergleich, WerVerglichenWird) {
    EXPECT_FALSE(vergleich());
    kodiere(i1, 1, 1, x.id);
    k(i1, 2, 2, "pa");
    EXPECT_FALSE(vergleich()) << "ein Kodierer und Kodierungen ohne Person";
    k(i2, 1, 1, "pb");
    EXPECT_FALSE(vergleich()) << "kein gemeinsames Interview";
    for (int n = 0; n < 6; ++n) k(i1, 1, 1, "pa");
    for (int n = 0; n < 6; ++n) k(i1, 1, 1, "pb");
    for (int n = 0; n < 7; ++n) k(i1, 2, 2, "pc");
    k(i1, 3, 3, "pa");
    // pa 8, pb 7, pc 7: of the two with 7 the smaller id.
    auto v = vergleich();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->personen, (QStringList{"pa", "pb"}));
    EXPECT_EQ(v->interviews, (QStringList{i1.id, i2.id}).mid(0, 1)) << "pa kodierte i2 nicht";
    b.schreibe([](Verbindung& w) { w.fuehreAus("UPDATE person SET ich = 1 WHERE id = 'pb'"); });
    EXPECT_EQ(vergleich()->personen, (QStringList{"pb", "pa"})) << "diese Person zuerst";
}

TEST_F(Vergleich, StellenUndAbweichungen) {
    k(i1, 3, 5, "pa");
    k(i1, 3, 5, "pb");
    k(i1, 3, 5, "pa");  // twice the same: dropped before comparing
    auto v = vergleich();
    ASSERT_TRUE(v);
    EXPECT_EQ(std::pair(v->einig, v->alle), studienhilfen::Zeilen(1, 1));
    EXPECT_TRUE(v->abweichungen.empty());

    const auto a = k(i1, 7, 8, "pa", &y);
    const auto bb = k(i1, 8, 10, "pb", &y);
    const auto c = k(i2, 1, 1, "pb", &y);
    k(i2, 3, 3, "pa", &y);
    v = vergleich();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->interviews, (QStringList{i1.id, i2.id}));
    EXPECT_EQ(v->zeilen, 13);
    EXPECT_EQ(v->kategorien, 2);
    EXPECT_EQ(std::pair(v->einig, v->alle), studienhilfen::Zeilen(1, 5));
    EXPECT_EQ(v->jeKategorie.at(x.id), (Kodiervergleich::Stand{1, 1}));
    EXPECT_EQ(v->jeKategorie.at(y.id), (Kodiervergleich::Stand{0, 4}));
    ASSERT_EQ(v->abweichungen.size(), 3u);
    const Abweichung& e = v->abweichungen[0];
    EXPECT_EQ(e.kategorie, y.id);
    EXPECT_EQ(e.stelle.id, a.id + QLatin1Char('|') + bb.id);
    EXPECT_EQ(std::pair(e.stelle.von, e.stelle.bis), studienhilfen::Zeilen(7, 10));
    EXPECT_EQ(e.stelle.text, QStringLiteral("7 8 9 10"));
    EXPECT_EQ(e.stelle.kuerzel, QStringLiteral("I1"));
    EXPECT_EQ(e.stellen.size(), 2u);
    EXPECT_EQ(v->abweichungen[1].stelle.id, c.id) << "Zeile 1 und 3 berühren sich nicht: zwei Abweichungen";

    // Settling with pa's version: pb's segment goes, pa's is copied for pb.
    b.klaere(e, QStringLiteral("pa"), QStringLiteral("pb"), jetzt());
    v = vergleich();
    EXPECT_EQ(v->jeKategorie.at(y.id), (Kodiervergleich::Stand{1, 3}));
    EXPECT_EQ(v->abweichungen.size(), 2u);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM kodierung WHERE id = ?", bb.id), 0);
}

TEST_F(Vergleich, KappaGrenzfaelle) {
    k(i1, 1, 10, "pa");
    k(i1, 1, 10, "pb");
    auto v = vergleich();
    EXPECT_EQ(v->kappa, 1.0) << "pe = 1 und po = 1";
    EXPECT_EQ(v->tafel, (Kappatafel{0, 0, 0, 10}));
    EXPECT_EQ(kappa(Kappatafel{0, 5, 5, 0}), -1.0);
    EXPECT_EQ(kappa(Kappatafel{0, 0, 10, 0}), 0.0) << "nur A";
    EXPECT_EQ(kappa(Kappatafel{10, 0, 0, 0}), 1.0) << "pe = 1 und po = 1 ohne Kodierung";
}

// The line table of every used code and compared interview, counted here
// apart from the library, and kappa from R's psych::cohen.kappa over it.
TEST_F(Vergleich, KappaWieR) {
    if (QString::fromUtf8(RSCRIPT).isEmpty()) GTEST_FAIL() << "Rscript fehlt: tools/install-deps installiert r-cran-psych.";
    std::mt19937 zufall(20311);
    std::vector<Interview> ivs{i1, i2};
    for (int n = 0; n < 3; ++n) {
        auto i = b.legeInterviewAn(QStringLiteral("P"), std::nullopt, jetzt());
        std::vector<Absatzentwurf> e(40, Absatzentwurf{QStringLiteral("B"), QStringLiteral("x"), {}});
        b.setzeTranskript(i.id, e);
        ivs.push_back(i);
    }
    const auto z = b.legeKategorieAn(QStringLiteral("P"), QStringLiteral("Z"), std::nullopt, true, jetzt());
    std::vector<Kategorie> kats{x, y, z};
    for (int n = 0; n < 60; ++n) {
        const Interview& i = ivs[zufall() % ivs.size()];
        const int zeilen = int(b.absaetze(i.id).size());
        const int von = 1 + int(zufall() % zeilen);
        const int bis = std::min(zeilen, von + int(zufall() % 4));
        k(i, von, bis, zufall() % 2 ? "pa" : "pb", &kats[zufall() % kats.size()]);
    }
    const auto v = vergleich();
    ASSERT_TRUE(v);
    // Independent count.
    Kappatafel tafel;
    for (const Kategorie& kat : kats) {
        const auto stellen = b.kodierstellen(kat.id);
        bool benutzt = false;
        for (const auto& s : stellen) benutzt |= v->interviews.contains(s.interview);
        if (!benutzt) continue;
        for (const QString& iv : v->interviews) {
            const int n = int(b.absaetze(iv).size());
            for (int zeile = 1; zeile <= n; ++zeile) {
                bool a = false, bb = false;
                for (const auto& s : stellen)
                    if (s.interview == iv && s.von <= zeile && zeile <= s.bis) {
                        a |= s.person == v->personen[0];
                        bb |= s.person == v->personen[1];
                    }
                (a ? (bb ? tafel.c11 : tafel.c10) : (bb ? tafel.c01 : tafel.c00))++;
            }
        }
    }
    EXPECT_EQ(v->tafel, tafel);
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("zeilen.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a,b\n");
    for (std::int64_t n = 0; n < tafel.c00; ++n) f.write("0,0\n");
    for (std::int64_t n = 0; n < tafel.c01; ++n) f.write("0,1\n");
    for (std::int64_t n = 0; n < tafel.c10; ++n) f.write("1,0\n");
    for (std::int64_t n = 0; n < tafel.c11; ++n) f.write("1,1\n");
    f.close();
    QProcess r;
    r.start(QString::fromUtf8(RSCRIPT),
            {QStringLiteral("-e"), QStringLiteral("suppressMessages(library(psych)); x <- read.csv('%1'); "
                                                  "cat(sprintf('%.17g', suppressWarnings(cohen.kappa(x))$kappa))")
                                       .arg(f.fileName())});
    ASSERT_TRUE(r.waitForFinished(120000));
    bool ok = false;
    const double soll = QString::fromUtf8(r.readAllStandardOutput()).trimmed().toDouble(&ok);
    ASSERT_TRUE(ok) << r.readAllStandardError().toStdString();
    EXPECT_NEAR(v->kappa, soll, 1e-12);
    EXPECT_GT(tafel.c11, 0);
}

TEST(Kodiersatz, DeutschUndEnglisch) {
    Kodiervergleich v;
    v.interviews = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    v.zeilen = 120;
    v.kategorien = 8;
    v.einig = 45;
    v.alle = 60;
    v.kappa = 0.6234;
    EXPECT_EQ(v.satz(QStringLiteral("en")),
              QString::fromUtf8("Two coders coded 3 interviews independently. They agreed on 45 of 60 codings (75%); "
                                "Cohen’s κ, computed per line and category used (120 lines, 8 categories), was .62 "
                                "(substantial; Landis & Koch, 1977)."));
    EXPECT_EQ(v.satz(), QString::fromUtf8("Zwei Personen kodierten 3 Interviews unabhängig voneinander. Sie stimmten in "
                                          "45 von 60 Kodierungen überein (75 %); Cohens κ, je Zeile und verwendeter "
                                          "Kategorie gerechnet (120 Zeilen, 8 Kategorien), betrug 0,62 (beachtlich "
                                          "nach Landis und Koch, 1977)."));
    v.interviews = {QStringLiteral("a")};
    v.zeilen = 1;
    v.kategorien = 1;
    v.einig = 1;
    v.alle = 8;
    v.kappa = -0.255;
    const QString en = v.satz(QStringLiteral("en-GB"));
    EXPECT_TRUE(en.contains(QStringLiteral("coded one interview"))) << en.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("(1 line, 1 category), was -.26 (poor;"))) << en.toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("(13%)")));
    const QString de = v.satz();
    EXPECT_TRUE(de.contains(QStringLiteral("kodierten ein Interview")));
    EXPECT_TRUE(de.contains(QStringLiteral("(1 Zeile, 1 Kategorie), betrug -0,26 (schlecht nach")));
    v.kappa = 0.625;  // halves away from zero, not to even
    EXPECT_TRUE(v.satz().contains(QStringLiteral("betrug 0,63")));
    v.kappa = 1.0;
    v.alle = 0;
    EXPECT_TRUE(v.satz(QStringLiteral("en")).contains(QStringLiteral("was 1.00 (almost perfect")));
    EXPECT_TRUE(v.satz(QStringLiteral("en")).contains(QStringLiteral("(100%)")));
}

}  // namespace
