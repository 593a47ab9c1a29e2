// The fixed colour tokens and the theme-dependent colour roles, as plain values.
// Every colour is a pair of 24-bit sRGB values for the light and the dark
// appearance; which one is drawn is decided where it is painted.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace Gestaltung {
Q_NAMESPACE

// A colour as a light/dark pair; only the low 24 bits of each value count.
struct Zweifarbe {
    std::uint32_t hell = 0;
    std::uint32_t dunkel = 0;

    constexpr Zweifarbe() = default;
    constexpr Zweifarbe(std::uint32_t h, std::uint32_t d) : hell(h & 0xFFFFFFu), dunkel(d & 0xFFFFFFu) {}
    constexpr std::uint32_t wert(bool imDunkeln) const { return imDunkeln ? dunkel : hell; }
    QColor farbe(bool imDunkeln) const;
    constexpr bool operator==(const Zweifarbe&) const = default;
};

QColor ausWert(std::uint32_t rgb);

// The palette of fixed tokens, independent of theme and accent.
namespace Token {
inline constexpr Zweifarbe nacht{0x18213F, 0x2A3566};
inline constexpr Zweifarbe aufNacht{0xFFFFFF, 0xE9E4DA};
inline constexpr Zweifarbe nachtLeise{0xB5BFE0, 0xC3CBEA};
inline constexpr Zweifarbe nachtSpur{0x2B3560, 0x3A4680};
inline constexpr Zweifarbe seiteDunkel{0xE9E4DA, 0xE9E4DA};
inline constexpr Zweifarbe gelb{0xF6C453, 0xF6C453};
inline constexpr Zweifarbe aufGelb{0x1A1D2B, 0x1A1D2B};
inline constexpr Zweifarbe gelbRing{0xE3A21A, 0xF0B43A};
inline constexpr Zweifarbe bereichLiteratur{0x2F5BD3, 0x7FA0F0};
inline constexpr Zweifarbe bereichLiteraturKachel{0xE6ECFB, 0x25304F};
inline constexpr Zweifarbe bereichSichten{0x7C5CD6, 0xB09CF0};
inline constexpr Zweifarbe bereichSichtenKachel{0xEFEAFB, 0x30294A};
inline constexpr Zweifarbe bereichSchreiben{0x2E9E6A, 0x6FCB9C};
inline constexpr Zweifarbe bereichSchreibenKachel{0xE2F4EB, 0x1F3A2E};
inline constexpr Zweifarbe bereichAbgabe{0xD0730F, 0xF0A25A};
inline constexpr Zweifarbe bereichAbgabeKachel{0xFBEBDC, 0x3D2C1C};
inline constexpr Zweifarbe statusGut{0x1E7A4C, 0x6FCB9C};
inline constexpr Zweifarbe statusWarnung{0xD98A1C, 0xF0B43A};
inline constexpr Zweifarbe statusWarnungText{0xA35A00, 0xF0B43A};
inline constexpr Zweifarbe statusKritisch{0xB42F2A, 0xF08A80};
// A retraction is drawn in the critical colour itself, not in a copy of it.
inline constexpr const Zweifarbe& rueckzug = statusKritisch;
inline constexpr Zweifarbe evidenzUebersicht{0x182C82, 0xC9D3F6};
inline constexpr Zweifarbe evidenzLeitlinie{0x2440B8, 0x8FA6F2};
inline constexpr Zweifarbe evidenzStudie{0x4D68D6, 0x6680E0};
inline constexpr Zweifarbe evidenzSonstiges{0x8FA3E8, 0x4D62B8};
inline constexpr Zweifarbe zuSichten{0xC3CDF3, 0x3A4470};

inline constexpr std::array<Zweifarbe, 6> schlagwortFarben = {
    Zweifarbe{0x2F5BD3, 0x5E86E8}, Zweifarbe{0xD0730F, 0xD2823A}, Zweifarbe{0x2E9E6A, 0x3AA673},
    Zweifarbe{0x7C5CD6, 0x9478E3}, Zweifarbe{0xB08A10, 0xB8942A}, Zweifarbe{0xD1497F, 0xDC6596}};

struct Benannt {
    const char* name;
    const Zweifarbe* farbe;
};
// Every named token in table order, for the gallery and the QML singleton.
const std::array<Benannt, 26>& alle();
}  // namespace Token

// Display colours of the core's keyword colours, in the core's order
// grau, moos, ocker, rost, pflaume, petrol.
namespace Schlagwortanzeige {
Zweifarbe farbe(int fall);
// Always the light value: 0.5 opaque when dark and selected, 0.3 dark alone,
// 0.4 selected alone, 0.22 otherwise.
QColor hervorhebung(int fall, bool dunkel, bool gewaehlt);
}  // namespace Schlagwortanzeige

enum class Thema { automatisch, hell, papier, graphit, daemmerung };
Q_ENUM_NS(Thema)
enum class Akzent { koenigsblau, petrol, waldgruen, aubergine, bordeaux, graphit };
Q_ENUM_NS(Akzent)
enum class Ton {
    grund,
    seitenleiste,
    blattpapier,
    karte,
    linie,
    linieKraeftig,
    mulde,
    markierung,
    schrift,
    leise,
    blass,
    akzent,
    akzentDruck,
    toenung,
    aufAkzent,
    auswahlrand
};
Q_ENUM_NS(Ton)
enum class Erscheinung { hell, dunkel };
Q_ENUM_NS(Erscheinung)

inline constexpr std::array<Thema, 5> alleThemen = {Thema::automatisch, Thema::hell, Thema::papier, Thema::graphit,
                                                    Thema::daemmerung};
inline constexpr std::array<Akzent, 6> alleAkzente = {Akzent::koenigsblau, Akzent::petrol,    Akzent::waldgruen,
                                                      Akzent::aubergine,   Akzent::bordeaux,  Akzent::graphit};
inline constexpr int anzahlToene = 16;

QString rohwert(Thema t);
QString rohwert(Akzent a);
QString name(Ton t);
// Unknown or missing texts read as the defaults automatisch and koenigsblau.
Thema themaAus(const QString& text);
Akzent akzentAus(const QString& text);

namespace Tonwert {
// The role's 24-bit value; `dunkel` matters only for automatisch.
std::uint32_t wert(Ton ton, Thema thema, Akzent akzent, bool dunkel);
// Channel-wise mix from `a` towards `b`, halves rounded away from zero.
std::uint32_t gemischt(std::uint32_t a, std::uint32_t b, double anteil);
}  // namespace Tonwert

// The swatch of a theme in the settings: grund, leiste, blatt, linie, text.
struct Muster {
    std::uint32_t grund, leiste, blatt, linie, text;
    bool operator==(const Muster&) const = default;
};
std::optional<Muster> muster(Thema t);

// The appearance a theme forces on the application; none follows the system.
std::optional<Erscheinung> themenErscheinung(Thema t);

}  // namespace Gestaltung
