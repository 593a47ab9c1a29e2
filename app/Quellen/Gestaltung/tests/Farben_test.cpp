#include "Gestaltung/Farben.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Gestaltung/Grafik.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Gestaltung;

namespace {

// The neutral roles as the design tables give them, per palette hell, papier,
// graphit, daemmerung, written out again here so that a slip in either copy
// shows.
const std::map<Ton, std::array<std::uint32_t, 4>> neutrale = {
    {Ton::grund, {0xF4F4F2, 0xF3EFE6, 0xE5E8EB, 0x2B2A28}},
    {Ton::seitenleiste, {0xE9EAF0, 0xEAE4D8, 0xD8DCE1, 0x252422}},
    {Ton::blattpapier, {0xFFFEFA, 0xFBF8F1, 0xFFFFFF, 0x33312E}},
    {Ton::karte, {0xFFFFFF, 0xFFFDF8, 0xFFFFFF, 0x3A3834}},
    {Ton::linie, {0xDCDEE6, 0xDDD4C3, 0xC5CBD2, 0x4A4741}},
    {Ton::linieKraeftig, {0xC5C8D4, 0xC9C0AF, 0xB1B7BE, 0x5B5750}},
    {Ton::mulde, {0xEDEEF3, 0xEEEADF, 0xDEE2E6, 0x3F3C38}},
    {Ton::markierung, {0xFFF1B8, 0xFBE6A2, 0xFFF1B8, 0x5E4D1F}},
    {Ton::schrift, {0x1A1D2B, 0x2B2721, 0x1E2227, 0xE9E4DA}},
    {Ton::leise, {0x5A5F72, 0x655D50, 0x4F565F, 0xADA699}},
    {Ton::blass, {0x80859A, 0x878074, 0x767C83, 0x908B80}},
};

// akzent, akzentDruck, toenung, auswahlrand; light then dark. The dark
// auswahlrand is the table's printed result of the mix.
struct Akzentzeile {
    std::uint32_t akzent[2], druck[2], toenung[2], rand[2];
};
const std::map<Akzent, Akzentzeile> akzente = {
    {Akzent::koenigsblau, {{0x2440B8, 0x9DB0F5}, {0x1A3196, 0xB1C0F7}, {0xE8EDFD, 0x393A41}, {0xE8EDFD, 0x7D8AB7}}},
    {Akzent::petrol, {{0x0F6873, 0x6FC2CA}, {0x0C535C, 0x8CCED5}, {0xE5FCFF, 0x333C3B}, {0xE5FCFF, 0x5E969A}}},
    {Akzent::waldgruen, {{0x2E6B40, 0x8FC89D}, {0x255633, 0xA5D3B1}, {0xECF9F0, 0x373D36}, {0xECF9F0, 0x749A7B}}},
    {Akzent::aubergine, {{0x6B2C64, 0xD49BCB}, {0x562350, 0xDDAFD5}, {0xF9EBF8, 0x3F383C}, {0xF9EBF8, 0xA37B9B}}},
    {Akzent::bordeaux, {{0x8E2248, 0xF09AB4}, {0x721B3A, 0xF3AEC3}, {0xFCE8EF, 0x433739}, {0xFCE8EF, 0xB67B8B}}},
    {Akzent::graphit, {{0x3C434D, 0xBEC5CE}, {0x30363E, 0xCBD1D8}, {0xF0F2F4, 0x3D3D3C}, {0xF0F2F4, 0x94989D}}},
};

int paletteVon(Thema t, bool dunkel) {
    switch (t) {
    case Thema::automatisch: return dunkel ? 3 : 0;
    case Thema::hell: return 0;
    case Thema::papier: return 1;
    case Thema::graphit: return 2;
    case Thema::daemmerung: return 3;
    }
    return -1;
}

}  // namespace

TEST(Farbrollen, JedeRolleJedesThemasJedesAkzentsInBeidenErscheinungen) {
    int geprueft = 0;
    for (Thema thema : alleThemen)
        for (Akzent akzent : alleAkzente)
            for (bool dunkel : {false, true}) {
                const int p = paletteVon(thema, dunkel);
                const int d = p == 3 ? 1 : 0;
                const Akzentzeile& a = akzente.at(akzent);
                for (int i = 0; i < anzahlToene; ++i) {
                    const Ton ton = Ton(i);
                    std::uint32_t erwartet = 0;
                    if (auto it = neutrale.find(ton); it != neutrale.end()) erwartet = it->second[p];
                    else if (ton == Ton::akzent) erwartet = a.akzent[d];
                    else if (ton == Ton::akzentDruck) erwartet = a.druck[d];
                    else if (ton == Ton::toenung) erwartet = a.toenung[d];
                    else if (ton == Ton::auswahlrand) erwartet = a.rand[d];
                    else if (ton == Ton::aufAkzent) erwartet = d ? 0x252422 : 0xFFFFFF;
                    EXPECT_EQ(Tonwert::wert(ton, thema, akzent, dunkel), erwartet)
                        << name(ton).toStdString() << " " << rohwert(thema).toStdString() << " "
                        << rohwert(akzent).toStdString() << (dunkel ? " dunkel" : " hell");
                    ++geprueft;
                }
            }
    EXPECT_EQ(geprueft, 5 * 6 * 2 * 16);
}

TEST(Farbrollen, MischenRundetHalbeVonNullWeg) {
    EXPECT_EQ(Tonwert::gemischt(0x3A3834, 0x9DB0F5, 0.68), 0x7D8AB7u);
    EXPECT_EQ(Tonwert::gemischt(0x102030, 0xF0E0D0, 0.0), 0x102030u);
    EXPECT_EQ(Tonwert::gemischt(0x102030, 0xF0E0D0, 1.0), 0xF0E0D0u);
    // 0 → 1 at one half is 0.5, rounded up; 3 → 0 at one half is 1.5 → 2.
    EXPECT_EQ(Tonwert::gemischt(0x000003, 0x010000, 0.5), 0x010002u);
}

TEST(Farbrollen, UnbekannteWerteLesenAlsVorgabe) {
    EXPECT_EQ(themaAus(QStringLiteral("neon")), Thema::automatisch);
    EXPECT_EQ(themaAus(QString()), Thema::automatisch);
    EXPECT_EQ(themaAus(QStringLiteral("papier")), Thema::papier);
    EXPECT_EQ(akzentAus(QStringLiteral("Petrol")), Akzent::koenigsblau);
    EXPECT_EQ(akzentAus(QStringLiteral("bordeaux")), Akzent::bordeaux);
}

TEST(Farbrollen, MusterDerThemen) {
    EXPECT_FALSE(muster(Thema::automatisch).has_value());
    EXPECT_EQ(muster(Thema::daemmerung), (Muster{0x2B2A28, 0x252422, 0x33312E, 0x4A4741, 0xE9E4DA}));
    EXPECT_EQ(muster(Thema::papier), (Muster{0xF3EFE6, 0xEAE4D8, 0xFBF8F1, 0xDDD4C3, 0x2B2721}));
}

TEST(Farbmarken, RueckzugIstDieKritischeFarbeSelbst) {
    EXPECT_EQ(&Token::rueckzug, &Token::statusKritisch);
    EXPECT_EQ(Token::statusKritisch.farbe(true), QColor(0xF0, 0x8A, 0x80));
    EXPECT_EQ(Token::statusKritisch.farbe(false), QColor(0xB4, 0x2F, 0x2A));
    EXPECT_EQ(Token::alle().size(), 26u);
}

TEST(Farbmarken, NurDieUnteren24BitZaehlen) {
    const Zweifarbe z(0xFF123456, 0xAB654321);
    EXPECT_EQ(z.hell, 0x123456u);
    EXPECT_EQ(z.dunkel, 0x654321u);
}

TEST(Farbmarken, HervorhebungNimmtImmerDenHellenWert) {
    // petrol: light #3F7378
    struct Fall {
        bool dunkel, gewaehlt;
        double deckung;
    };
    for (const Fall& f : {Fall{true, true, 0.5}, Fall{true, false, 0.3}, Fall{false, true, 0.4}, Fall{false, false, 0.22}}) {
        const QColor c = Schlagwortanzeige::hervorhebung(5, f.dunkel, f.gewaehlt);
        EXPECT_EQ(c.rgb() & 0xFFFFFF, 0x3F7378u);
        EXPECT_NEAR(c.alphaF(), f.deckung, 0.005);
    }
}

TEST(Bereiche, FesteBereicheBleibenBeiJedemAkzent) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    for (Akzent a : alleAkzente) {
        wahl.setzeAkzent(a);
        wahl.setzeThema(Thema::hell);
        EXPECT_EQ(bereichZeichen(Bereichsfarbe::literatur), QColor(0x2F, 0x5B, 0xD3));
        EXPECT_EQ(bereichKachel(Bereichsfarbe::literatur), QColor(0xE6, 0xEC, 0xFB));
        EXPECT_EQ(bereichZeichen(Bereichsfarbe::uebersicht), ausWert(Tonwert::wert(Ton::akzent, Thema::hell, a, false)));
        wahl.setzeThema(Thema::daemmerung);
        EXPECT_EQ(bereichZeichen(Bereichsfarbe::literatur), QColor(0x7F, 0xA0, 0xF0));
        EXPECT_EQ(bereichKachel(Bereichsfarbe::literatur), QColor(0x25, 0x30, 0x4F));
    }
    wahl.setzeThema(Thema::automatisch);
    wahl.setzeAkzent(Akzent::koenigsblau);
}

TEST(Farbwahl, UebernimmtThemaUndAkzentAusDenEinstellungen) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    QSignalSpy thema(&wahl, &Farbwahl::themaChanged);
    QSignalSpy akzent(&wahl, &Farbwahl::akzentChanged);
    Vorgaben::setze(QStringLiteral("irgendwas"), 3);
    EXPECT_EQ(thema.count(), 0);
    EXPECT_EQ(akzent.count(), 0);

    Vorgaben::setze(QStringLiteral("thema"), QStringLiteral("daemmerung"));
    EXPECT_EQ(wahl.thema(), Thema::daemmerung);
    EXPECT_TRUE(wahl.dunkel());
    EXPECT_EQ(wahl.grund(), QColor(0x2B, 0x2A, 0x28));
    Vorgaben::setze(QStringLiteral("akzent"), QStringLiteral("waldgruen"));
    EXPECT_EQ(wahl.akzent(), QColor(0x8F, 0xC8, 0x9D));
    EXPECT_EQ(thema.count(), 1);
    EXPECT_EQ(akzent.count(), 1);

    // An unknown theme text falls back to automatisch: the desktop decides.
    Vorgaben::setze(QStringLiteral("thema"), QStringLiteral("neon"));
    EXPECT_EQ(wahl.thema(), Thema::automatisch);
    Vorgaben::entferne(QStringLiteral("thema"));
    Vorgaben::entferne(QStringLiteral("akzent"));
    EXPECT_EQ(wahl.akzentWahl(), Akzent::koenigsblau);
}

TEST(Farbwahl, AutomatischFolgtDerPaletteDesDesktops) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    ASSERT_EQ(wahl.thema(), Thema::automatisch);
    const QPalette vorher = QGuiApplication::palette();
    QSignalSpy farben(&wahl, &Farbwahl::farbenGeaendert);
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wahl.dunkel());
    EXPECT_GE(farben.count(), 1);
    EXPECT_EQ(wahl.karte(), QColor(0x3A, 0x38, 0x34));
    EXPECT_EQ(wahl.stufeLeise(), QColor(0xAD, 0xA6, 0x99));
    // A light theme keeps its light palette on a dark desktop.
    wahl.setzeThema(Thema::papier);
    EXPECT_FALSE(wahl.dunkel());
    EXPECT_EQ(wahl.stufeHaupt(), QColor(0x2B, 0x27, 0x21));
    wahl.setzeThema(Thema::automatisch);
    QGuiApplication::setPalette(vorher);
    QCoreApplication::processEvents();
    EXPECT_FALSE(wahl.dunkel());
    EXPECT_EQ(wahl.karte(), QColor(0xFF, 0xFF, 0xFF));
}
