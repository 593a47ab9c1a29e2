// The records of a canvas: the canvas itself, its cards and the arrows
// between cards, each one row of its table. Board coordinates are points,
// x to the right and y downwards; sizes are never negative.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The arrow of a canvas is called `Verbindung` like the storage connection,
// so the canvas records live in a namespace of their own.
namespace LesewerftKern::Leinwaende {

enum class Kartenart { gedanke, rahmen, quelle, markierung, blatt };
namespace Kartenarten {
inline constexpr std::array<Kartenart, 5> allCases = {Kartenart::gedanke, Kartenart::rahmen, Kartenart::quelle,
                                                      Kartenart::markierung, Kartenart::blatt};
QString rawValue(Kartenart a);
std::optional<Kartenart> ausRawValue(QStringView text);
}  // namespace Kartenarten

enum class Verbindungsart { stuetzt, widerspricht, ergaenzt, methode, frei };
namespace Verbindungsarten {
inline constexpr std::array<Verbindungsart, 5> allCases = {Verbindungsart::stuetzt, Verbindungsart::widerspricht,
                                                           Verbindungsart::ergaenzt, Verbindungsart::methode,
                                                           Verbindungsart::frei};
QString rawValue(Verbindungsart a);
std::optional<Verbindungsart> ausRawValue(QStringView text);
// The word that names the kind on the board ("stützt", …; empty for `frei`).
QString wort(Verbindungsart a);
}  // namespace Verbindungsarten

struct Leinwand {
    QString id;
    QString projektId;
    QString titel;
    std::int64_t rang = 0;
    bool operator==(const Leinwand&) const = default;

    static Leinwand ausZeile(const Anweisung& zeile);
};

struct Karte {
    QString id;
    QString leinwandId;
    Kartenart art = Kartenart::gedanke;
    std::optional<QString> bezug;  // the source, highlight or sheet the card stands for
    QString text;
    double x = 0;
    double y = 0;
    double breite = 0;
    double hoehe = 0;
    bool operator==(const Karte&) const = default;

    // A stored kind that is none of the known ones fails the read.
    static Karte ausZeile(const Anweisung& zeile);
};

struct Verbindung {
    QString id;
    QString leinwandId;
    QString von;
    QString nach;
    Verbindungsart art = Verbindungsart::frei;
    bool operator==(const Verbindung&) const = default;

    static Verbindung ausZeile(const Anweisung& zeile);
};

}  // namespace LesewerftKern::Leinwaende
