#include "Gestaltung/Farben.hpp"

#include <cmath>

namespace Gestaltung {

QColor ausWert(std::uint32_t rgb) {
    rgb &= 0xFFFFFFu;
    return QColor::fromRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor Zweifarbe::farbe(bool imDunkeln) const { return ausWert(wert(imDunkeln)); }

namespace Token {
const std::array<Benannt, 26>& alle() {
    static const std::array<Benannt, 26> liste = {{
        {"nacht", &nacht},
        {"aufNacht", &aufNacht},
        {"nachtLeise", &nachtLeise},
        {"nachtSpur", &nachtSpur},
        {"seiteDunkel", &seiteDunkel},
        {"gelb", &gelb},
        {"aufGelb", &aufGelb},
        {"gelbRing", &gelbRing},
        {"bereichLiteratur", &bereichLiteratur},
        {"bereichLiteraturKachel", &bereichLiteraturKachel},
        {"bereichSichten", &bereichSichten},
        {"bereichSichtenKachel", &bereichSichtenKachel},
        {"bereichSchreiben", &bereichSchreiben},
        {"bereichSchreibenKachel", &bereichSchreibenKachel},
        {"bereichAbgabe", &bereichAbgabe},
        {"bereichAbgabeKachel", &bereichAbgabeKachel},
        {"statusGut", &statusGut},
        {"statusWarnung", &statusWarnung},
        {"statusWarnungText", &statusWarnungText},
        {"statusKritisch", &statusKritisch},
        {"rueckzug", &rueckzug},
        {"evidenzUebersicht", &evidenzUebersicht},
        {"evidenzLeitlinie", &evidenzLeitlinie},
        {"evidenzStudie", &evidenzStudie},
        {"evidenzSonstiges", &evidenzSonstiges},
        {"zuSichten", &zuSichten},
    }};
    return liste;
}
}  // namespace Token

namespace Schlagwortanzeige {
namespace {
constexpr std::array<Zweifarbe, 6> paare = {Zweifarbe{0x8A8378, 0xB0AA9F}, Zweifarbe{0x5E7A4A, 0x9DBA86},
                                            Zweifarbe{0xB08A2E, 0xD9B65E}, Zweifarbe{0xB4693A, 0xE39A70},
                                            Zweifarbe{0x7A4E7E, 0xB98EBD}, Zweifarbe{0x3F7378, 0x7FB3B8}};
}
Zweifarbe farbe(int fall) { return paare.at(std::size_t(fall)); }
QColor hervorhebung(int fall, bool dunkel, bool gewaehlt) {
    QColor c = ausWert(paare.at(std::size_t(fall)).hell);
    c.setAlphaF(dunkel ? (gewaehlt ? 0.5f : 0.3f) : (gewaehlt ? 0.4f : 0.22f));
    return c;
}
}  // namespace Schlagwortanzeige

QString rohwert(Thema t) {
    switch (t) {
    case Thema::automatisch: return QStringLiteral("automatisch");
    case Thema::hell: return QStringLiteral("hell");
    case Thema::papier: return QStringLiteral("papier");
    case Thema::graphit: return QStringLiteral("graphit");
    case Thema::daemmerung: return QStringLiteral("daemmerung");
    }
    return {};
}

QString rohwert(Akzent a) {
    switch (a) {
    case Akzent::koenigsblau: return QStringLiteral("koenigsblau");
    case Akzent::petrol: return QStringLiteral("petrol");
    case Akzent::waldgruen: return QStringLiteral("waldgruen");
    case Akzent::aubergine: return QStringLiteral("aubergine");
    case Akzent::bordeaux: return QStringLiteral("bordeaux");
    case Akzent::graphit: return QStringLiteral("graphit");
    }
    return {};
}

QString name(Ton t) {
    static const char* const namen[anzahlToene] = {"grund",  "seitenleiste", "blattpapier", "karte",
                                                   "linie",  "linieKraeftig", "mulde",      "markierung",
                                                   "schrift", "leise",       "blass",       "akzent",
                                                   "akzentDruck", "toenung", "aufAkzent",   "auswahlrand"};
    return QString::fromLatin1(namen[int(t)]);
}

Thema themaAus(const QString& text) {
    for (Thema t : alleThemen)
        if (rohwert(t) == text) return t;
    return Thema::automatisch;
}

Akzent akzentAus(const QString& text) {
    for (Akzent a : alleAkzente)
        if (rohwert(a) == text) return a;
    return Akzent::koenigsblau;
}

namespace {
// Neutral roles grund … blass, per palette hell, papier, graphit, daemmerung.
constexpr std::uint32_t neutral[11][4] = {
    {0xF4F4F2, 0xF3EFE6, 0xE5E8EB, 0x2B2A28},  // grund
    {0xE9EAF0, 0xEAE4D8, 0xD8DCE1, 0x252422},  // seitenleiste
    {0xFFFEFA, 0xFBF8F1, 0xFFFFFF, 0x33312E},  // blattpapier
    {0xFFFFFF, 0xFFFDF8, 0xFFFFFF, 0x3A3834},  // karte
    {0xDCDEE6, 0xDDD4C3, 0xC5CBD2, 0x4A4741},  // linie
    {0xC5C8D4, 0xC9C0AF, 0xB1B7BE, 0x5B5750},  // linieKraeftig
    {0xEDEEF3, 0xEEEADF, 0xDEE2E6, 0x3F3C38},  // mulde
    {0xFFF1B8, 0xFBE6A2, 0xFFF1B8, 0x5E4D1F},  // markierung
    {0x1A1D2B, 0x2B2721, 0x1E2227, 0xE9E4DA},  // schrift
    {0x5A5F72, 0x655D50, 0x4F565F, 0xADA699},  // leise
    {0x80859A, 0x878074, 0x767C83, 0x908B80},  // blass
};

struct Akzentwerte {
    Zweifarbe akzent, druck, toenung;
};
constexpr Akzentwerte akzentTabelle[6] = {
    {{0x2440B8, 0x9DB0F5}, {0x1A3196, 0xB1C0F7}, {0xE8EDFD, 0x393A41}},  // koenigsblau
    {{0x0F6873, 0x6FC2CA}, {0x0C535C, 0x8CCED5}, {0xE5FCFF, 0x333C3B}},  // petrol
    {{0x2E6B40, 0x8FC89D}, {0x255633, 0xA5D3B1}, {0xECF9F0, 0x373D36}},  // waldgruen
    {{0x6B2C64, 0xD49BCB}, {0x562350, 0xDDAFD5}, {0xF9EBF8, 0x3F383C}},  // aubergine
    {{0x8E2248, 0xF09AB4}, {0x721B3A, 0xF3AEC3}, {0xFCE8EF, 0x433739}},  // bordeaux
    {{0x3C434D, 0xBEC5CE}, {0x30363E, 0xCBD1D8}, {0xF0F2F4, 0x3D3D3C}},  // graphit
};

int palette(Thema thema, bool dunkel) {
    switch (thema) {
    case Thema::automatisch: return dunkel ? 3 : 0;
    case Thema::hell: return 0;
    case Thema::papier: return 1;
    case Thema::graphit: return 2;
    case Thema::daemmerung: return 3;
    }
    return 0;
}
}  // namespace

namespace Tonwert {
std::uint32_t wert(Ton ton, Thema thema, Akzent akzent, bool dunkel) {
    const int p = palette(thema, dunkel);
    const int i = int(ton);
    if (i <= int(Ton::blass)) return neutral[i][p];
    // The dark palette is the one whose window ground is #2B2A28.
    const bool dunklePalette = neutral[int(Ton::grund)][p] == 0x2B2A28;
    const Akzentwerte& a = akzentTabelle[int(akzent)];
    switch (ton) {
    case Ton::akzent: return a.akzent.wert(dunklePalette);
    case Ton::akzentDruck: return a.druck.wert(dunklePalette);
    case Ton::toenung: return a.toenung.wert(dunklePalette);
    case Ton::aufAkzent: return dunklePalette ? 0x252422 : 0xFFFFFF;
    case Ton::auswahlrand:
        return dunklePalette ? gemischt(neutral[int(Ton::karte)][3], a.akzent.dunkel, 0.68) : a.toenung.hell;
    default: return 0;
    }
}

std::uint32_t gemischt(std::uint32_t a, std::uint32_t b, double anteil) {
    std::uint32_t ergebnis = 0;
    for (int verschiebung : {16, 8, 0}) {
        const double c1 = double((a >> verschiebung) & 0xFF);
        const double c2 = double((b >> verschiebung) & 0xFF);
        // std::round rounds halves away from zero.
        const long kanal = std::lround(std::round((c2 - c1) * anteil + c1));
        ergebnis |= std::uint32_t(kanal & 0xFF) << verschiebung;
    }
    return ergebnis;
}
}  // namespace Tonwert

std::optional<Muster> muster(Thema t) {
    if (t == Thema::automatisch) return std::nullopt;
    const int p = palette(t, false);
    return Muster{neutral[int(Ton::grund)][p], neutral[int(Ton::seitenleiste)][p], neutral[int(Ton::blattpapier)][p],
                  neutral[int(Ton::linie)][p], neutral[int(Ton::schrift)][p]};
}

std::optional<Erscheinung> themenErscheinung(Thema t) {
    switch (t) {
    case Thema::automatisch: return std::nullopt;
    case Thema::daemmerung: return Erscheinung::dunkel;
    default: return Erscheinung::hell;
    }
}

}  // namespace Gestaltung
