#include "Ressourcen.hpp"
#include "Schrift.hpp"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Gestaltung;

TEST(Schriftrollen, GroessenGewichteUndSchnitte) {
    struct Fall {
        const char* rolle;
        int groesse;
        QFont::Weight gewicht;
        bool kursiv;
    };
    const Fall faelle[] = {
        {"seitentitel", 28, QFont::DemiBold, false}, {"ueberschrift", 28, QFont::DemiBold, false},
        {"titel", 17, QFont::DemiBold, false},       {"kartentitel", 14, QFont::DemiBold, false},
        {"inhalt", 15, QFont::Normal, false},        {"inhaltStark", 15, QFont::DemiBold, false},
        {"zitat", 13, QFont::Normal, true},          {"bedienung", 14, QFont::Normal, false},
        {"bedienungStark", 14, QFont::DemiBold, false}, {"karteiwert", 14, QFont::Normal, false},
        {"karteitext", 15, QFont::Normal, false},    {"reiter", 13, QFont::Normal, false},
        {"reiterStark", 13, QFont::DemiBold, false}, {"etikett", 12, QFont::DemiBold, false},
        {"klein", 12, QFont::Normal, false},         {"zeichen", 15, QFont::Medium, false},
        {"zeichenLeiste", 13, QFont::Medium, false}, {"jahreszahl", 76, QFont::Thin, false},
    };
    EXPECT_EQ(schriftrollen().size(), std::size(faelle));
    for (const Fall& f : faelle) {
        const QFont s = Schrift::rolle(f.rolle);
        EXPECT_EQ(s.pixelSize(), f.groesse) << f.rolle;
        EXPECT_EQ(s.weight(), f.gewicht) << f.rolle;
        EXPECT_EQ(s.italic(), f.kursiv) << f.rolle;
        EXPECT_EQ(s.family(), QStringLiteral("Inter")) << f.rolle;
    }
    EXPECT_EQ(Schrift::rolle("karteiwert"), Schrift::rolle("bedienung"));
    EXPECT_EQ(Schrift::rolle("karteitext"), Schrift::rolle("inhalt"));
    // The interface font is really there, not a fallback.
    EXPECT_EQ(QFontInfo(Schrift::rolle("inhalt")).family(), QStringLiteral("Inter"));
}

TEST(Schreibsatz, GroessenAusDerSchriftwahl) {
    struct Fall {
        int groesse;
        Zeilenabstand abstand;
        Abstand absatz, einzug;
        int h1, zeilenhoehe, absatzabstand, vorUeberschrift, erstzeile;
    };
    const Fall faelle[] = {
        {17, Zeilenabstand::normal, Abstand::klein, Abstand::ohne, 28, 27, 12, 24, 0},
        {14, Zeilenabstand::eng, Abstand::ohne, Abstand::klein, 23, 20, 0, 18, 14},
        {24, Zeilenabstand::weit, Abstand::gross, Abstand::gross, 40, 43, 43, 38, 48},
        {15, Zeilenabstand::normal, Abstand::klein, Abstand::ohne, 25, 24, 11, 22, 0},
    };
    for (const Fall& f : faelle) {
        Schriftwahl w;
        w.groesse = f.groesse;
        w.abstand = f.abstand;
        w.absatz = f.absatz;
        w.einzug = f.einzug;
        const Schreibsatz s(w);
        EXPECT_EQ(s.inhalt.pixelSize(), f.groesse);
        EXPECT_EQ(s.h1.pixelSize(), f.h1) << f.groesse;
        EXPECT_EQ(s.h1Kursiv.pixelSize(), f.h1);
        EXPECT_EQ(s.zeilenhoehe, f.zeilenhoehe) << f.groesse;
        EXPECT_EQ(s.absatzabstand, f.absatzabstand) << f.groesse;
        EXPECT_EQ(s.vorUeberschrift, f.vorUeberschrift) << f.groesse;
        EXPECT_EQ(s.erstzeile, f.erstzeile) << f.groesse;
        EXPECT_EQ(s.h2, s.stark);
        EXPECT_TRUE(s.kursiv.italic());
        EXPECT_EQ(s.starkKursiv.weight(), QFont::DemiBold);
        EXPECT_GT(s.spalte, 0);
    }
}

TEST(Schreibsatz, FamilienUndIhreVertreter) {
    EXPECT_TRUE(Schreibsatz::vorhanden(QStringLiteral("SF Pro")));
    EXPECT_TRUE(Schreibsatz::vorhanden(QStringLiteral("New York")));
    EXPECT_FALSE(Schreibsatz::vorhanden(QStringLiteral("Gibt es nicht")));
    // Every offered family is installed or carried by the application.
    for (const QString& name : Schriftwahl::angeboten()) {
        EXPECT_TRUE(Schreibsatz::vorhanden(name)) << name.toStdString();
        Schriftwahl w;
        w.schrift = name;
        const Schreibsatz s(w);
        EXPECT_EQ(QFontInfo(s.inhalt).family(), Schreibsatz::familie(name)) << name.toStdString();
    }
    Schriftwahl fremd;
    fremd.schrift = QStringLiteral("Gibt es nicht");
    EXPECT_EQ(Schreibsatz(fremd).inhalt.family(), QStringLiteral("Inter"));
    EXPECT_EQ(Schreibsatz::familie(QStringLiteral("Charter")), QStringLiteral("Charis SIL"));
    EXPECT_EQ(Schreibsatz::familie(QStringLiteral("Iowan Old Style")), QStringLiteral("Linux Libertine O"));
    // The mean width of a character grows with the font size.
    Schriftwahl gross;
    gross.groesse = 24;
    EXPECT_GT(Schreibsatz(gross).spalte, Schreibsatz::vorgabe().spalte);
    const QFont stark = Schreibsatz::ausgezeichnet(Schreibsatz::vorgabe().inhalt, true, true);
    EXPECT_TRUE(stark.italic());
    EXPECT_EQ(stark.weight(), QFont::DemiBold);
    EXPECT_EQ(Schreibsatz::ausgezeichnet(stark, false, false), stark);
}

TEST(Schreibsatz, AbsatzstilVonTextUndUeberschrift) {
    const Schreibsatz& s = Schreibsatz::vorgabe();
    const QTextBlockFormat text = s.absatzstil(0, false, 0);
    EXPECT_EQ(text.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    EXPECT_EQ(text.lineHeight(), 27);
    EXPECT_EQ(text.topMargin(), 0);
    EXPECT_EQ(text.bottomMargin(), 12);
    EXPECT_EQ(text.leftMargin(), 48);
    const QTextBlockFormat kopf = s.absatzstil(20, true, 14);
    EXPECT_EQ(kopf.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
    EXPECT_EQ(kopf.topMargin(), 24);
    EXPECT_EQ(kopf.leftMargin(), 68);
    EXPECT_EQ(kopf.textIndent(), -14);
}

TEST(Schreibsatz, MeldetNurDateienMitKleinerEndungTtfAn) {
    const QString quelle = Ressourcen::ordner() + QStringLiteral("/schriften/literata/Literata_400Regular.ttf");
    ASSERT_TRUE(QFile::exists(quelle)) << "tools/install-deps installs the fonts";
    QTemporaryDir ordner;
    QDir().mkpath(ordner.path() + QStringLiteral("/unter"));
    ASSERT_TRUE(QFile::copy(quelle, ordner.path() + QStringLiteral("/unter/a.ttf")));
    ASSERT_TRUE(QFile::copy(quelle, ordner.path() + QStringLiteral("/B.TTF")));
    ASSERT_TRUE(QFile::copy(quelle, ordner.path() + QStringLiteral("/c.otf")));
    EXPECT_EQ(Schreibsatz::meldeSchriftenAn(ordner.path()), 1);
    EXPECT_EQ(Schreibsatz::meldeSchriftenAn(ordner.path() + QStringLiteral("/fehlt")), 0);
}
