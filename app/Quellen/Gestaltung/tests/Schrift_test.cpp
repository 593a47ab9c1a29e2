#include "Gestaltung/Ressourcen.hpp"
#include "Gestaltung/Satzstile.hpp"
#include "Gestaltung/Schrift.hpp"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

using namespace Gestaltung;

TEST(Schriftrollen, GroessenGewichteUndSchnitte) {
    struct Fall {
        const char* rolle;
        int groesse;
        QFont::Weight gewicht;
        bool kursiv;
        bool ziffern = false;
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
        {"zeichenLeiste", 13, QFont::Medium, false}, {"jahreszahl", 76, QFont::Thin, false, true},
        {"frageGross", 30, QFont::Medium, false},    {"zahlGross", 40, QFont::Medium, false, true},
        {"kartensatz", 22, QFont::Medium, false, true}, {"zahlKlein", 18, QFont::Medium, false, true},
        {"zuletzt", 17, QFont::Normal, true},
    };
    EXPECT_EQ(schriftrollen().size(), std::size(faelle));
    for (const Fall& f : faelle) {
        const QFont s = Schrift::rolle(f.rolle);
        EXPECT_EQ(s.pixelSize(), f.groesse) << f.rolle;
        EXPECT_EQ(s.weight(), f.gewicht) << f.rolle;
        EXPECT_EQ(s.italic(), f.kursiv) << f.rolle;
        EXPECT_EQ(s.family(), f.ziffern ? QStringLiteral("Inter Lesewerft Ziffern") : QStringLiteral("Inter Lesewerft"))
            << f.rolle;
    }
    EXPECT_EQ(Schrift::rolle("karteiwert"), Schrift::rolle("bedienung"));
    EXPECT_EQ(Schrift::rolle("karteitext"), Schrift::rolle("inhalt"));
    // The interface font is really there, not a fallback.
    EXPECT_EQ(QFontInfo(Schrift::rolle("inhalt")).family(), QStringLiteral("Inter Lesewerft"));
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
    EXPECT_EQ(Schreibsatz(fremd).inhalt.family(), QStringLiteral("Inter Lesewerft"));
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

// Inter's contextual alternates join "->", "-->", "<-", "=>" … into arrows;
// the interface and writing font is a copy of Inter without them.
namespace {

const QString ohnePfeile = QStringLiteral("Inter Lesewerft");
const QString probezeile = QStringLiteral("a --> b -> c <- d => e");

QTextLayout* gesetzt(QTextLayout& layout) {
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return &layout;
}

// The glyphs the shaper sets for a text, in order.
QList<quint32> glyphen(const QFont& schrift, const QString& text) {
    QTextLayout layout(text, schrift);
    QList<quint32> g;
    for (const QGlyphRun& lauf : gesetzt(layout)->glyphRuns()) g += lauf.glyphIndexes();
    return g;
}

// The glyph of each character by itself.
QList<quint32> jeZeichen(const QFont& schrift, const QString& text) {
    return QRawFont::fromFont(schrift).glyphIndexesForString(text);
}

// The text drawn as the shaper sets it, or character by character at the
// positions of the same layout.
QImage zeile(const QFont& schrift, const QString& text, bool zeichenweise) {
    QTextLayout layout(text, schrift);
    const QTextLine linie = gesetzt(layout)->lineAt(0);
    QImage bild(int(std::ceil(linie.naturalTextWidth())) + 8, int(std::ceil(linie.height())) + 8,
                QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setPen(Qt::black);
    const QPointF ursprung(4, 4);
    if (!zeichenweise) {
        layout.draw(&p, ursprung);
    } else {
        p.setFont(schrift);
        for (int i = 0; i < text.size(); ++i)
            p.drawText(ursprung + QPointF(linie.cursorToX(i), linie.ascent()), QString(text[i]));
    }
    return bild;
}

int abweichendePunkte(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48) ++n;
    return n;
}

}  // namespace

TEST(Schnittstellenschrift, ZeichenfolgenBleibenZeichenUndWerdenKeinePfeile) {
    ASSERT_EQ(schnittstellenfamilie(), ohnePfeile) << "the build derives the font into Ressourcen/inter-lesewerft";
    // The installed Inter does join them, so the checks below can see the fault.
    QFont inter(QStringLiteral("Inter"));
    inter.setPixelSize(17);
    ASSERT_EQ(QFontInfo(inter).family(), QStringLiteral("Inter"));
    EXPECT_EQ(glyphen(inter, QStringLiteral("-->")).size(), 1);
    EXPECT_NE(glyphen(inter, probezeile), jeZeichen(inter, probezeile));

    const Schreibsatz& satz = Schreibsatz::vorgabe();
    const struct {
        const char* name;
        QFont schrift;
    } schriften[] = {
        {"Schreibfeld", Satzstile(satz).grund().schrift},
        {"inhalt", satz.inhalt},
        {"kursiv", satz.kursiv},
        {"stark", satz.stark},
        {"starkKursiv", satz.starkKursiv},
        {"h1", satz.h1},
        {"bedienung", Schrift::rolle("bedienung")},
        {"zeichen", Schrift::rolle("zeichen")},
        {"jahreszahl", Schrift::rolle("jahreszahl")},
    };
    const QString folgen[] = {
        probezeile,          QStringLiteral("-->"),  QStringLiteral("<!-- Notiz -->"), QStringLiteral("<--"),
        QStringLiteral("<->"), QStringLiteral("<=>"), QStringLiteral("==>"),          QStringLiteral("<=="),
        QStringLiteral("A->B"), QStringLiteral("1–>2"), QStringLiteral("x—>y"),        QStringLiteral("<–"),
        QStringLiteral("---->"),
    };
    for (const auto& s : schriften) {
        EXPECT_TRUE(QFontInfo(s.schrift).family().startsWith(ohnePfeile)) << s.name;
        for (const QString& folge : folgen)
            EXPECT_EQ(glyphen(s.schrift, folge), jeZeichen(s.schrift, folge)) << s.name << " " << folge.toStdString();
    }

    // Drawn, the line equals its characters drawn one by one.
    const QFont feld = Satzstile(satz).grund().schrift;
    EXPECT_EQ(abweichendePunkte(zeile(feld, probezeile, false), zeile(feld, probezeile, true)), 0);
    EXPECT_GT(abweichendePunkte(zeile(inter, probezeile, false), zeile(inter, probezeile, true)), 20);

    // For the eye: the installed Inter above, the writing field's font below,
    // at device pixel ratio 2.
    QFont grossInter = inter, grossFeld = feld;
    grossInter.setPixelSize(feld.pixelSize() * 2);
    grossFeld.setPixelSize(feld.pixelSize() * 2);
    const QString text = probezeile + QStringLiteral("  <!-- Kommentar -->  „Übergänge“ – Maß");
    const QImage oben = zeile(grossInter, text, false), unten = zeile(grossFeld, text, false);
    QImage bild(std::max(oben.width(), unten.width()), oben.height() + unten.height(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.drawImage(0, 0, oben);
    p.drawImage(0, oben.height(), unten);
    p.end();
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    EXPECT_TRUE(bild.save(QStringLiteral(LESEWERFT_BILDER "/schrift-ohne-pfeile.png")));
}

TEST(Schnittstellenschrift, DecktDieselbenZeichenMitDenselbenMassenWieInter) {
    ASSERT_EQ(schnittstellenfamilie(), ohnePfeile);
    const QString deutsch = QStringLiteral("äöüÄÖÜßẞ„“‚‘»«–—…€§°·×");
    for (const QFont::Weight gewicht : {QFont::Thin, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        for (const bool kursiv : {false, true}) {
            QFont inter(QStringLiteral("Inter")), abgeleitet(ohnePfeile);
            for (QFont* f : {&inter, &abgeleitet}) {
                f->setPixelSize(17);
                f->setWeight(gewicht);
                f->setItalic(kursiv);
            }
            const std::string fall = std::to_string(int(gewicht)) + (kursiv ? " kursiv" : "");
            // The same face, not a fallback or a synthesised slant.
            EXPECT_EQ(QFontInfo(abgeleitet).family(), ohnePfeile) << fall;
            EXPECT_EQ(QFontInfo(abgeleitet).styleName(), QFontInfo(inter).styleName()) << fall;
            const QRawFont a = QRawFont::fromFont(inter), b = QRawFont::fromFont(abgeleitet);
            ASSERT_TRUE(a.isValid() && b.isValid()) << fall;
            int verschieden = 0;
            for (char32_t c = 0x20; c < 0x30000; ++c) {
                if (c >= 0xD800 && c < 0xE000) continue;
                if (a.supportsCharacter(c) != b.supportsCharacter(c)) ++verschieden;
            }
            EXPECT_EQ(verschieden, 0) << fall;
            for (const QChar c : deutsch) EXPECT_TRUE(b.supportsCharacter(c)) << fall << " U+" << std::hex << int(c.unicode());
            // Text without arrows is set exactly as wide as in Inter, so the
            // column measure does not move.
            const QString satz = QStringLiteral("Stürze gehören zu den häufigsten Ereignissen im Pflegeheim – "
                                                "„Sturzprophylaxe“ heißt Vorbeugen.");
            EXPECT_EQ(QFontMetricsF(abgeleitet).horizontalAdvance(satz), QFontMetricsF(inter).horizontalAdvance(satz))
                << fall;
        }
    }
}
