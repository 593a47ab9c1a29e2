// Writing goals of sheets and sections: the goal value with what it counts
// and how it is meant, reading it from a sheet's or section's row, its
// current value summed over the sheets it covers, its progress through the
// kernel, and the German texts that describe it.
#pragma once

#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Blaetter/Kalender.hpp"

#include "Rechenkern.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Rechenkern {
// The three counts added pairwise, each wrapping at 2^32.
Zaehlung operator+(const Zaehlung& a, const Zaehlung& b);
}  // namespace Rechenkern

namespace LesewerftKern {

using Rechenkern::Zielart;
using Rechenkern::Zielmass;

namespace Zielmasse {
inline constexpr std::array<Zielmass, 3> alle = {Zielmass::woerter, Zielmass::zeichen, Zielmass::zeichenOhneLeerzeichen};
QString spalte(Zielmass m);  // "woerter", "zeichen", "zeichen_ohne"
QString name(Zielmass m);    // "Wörter", "Zeichen", "Zeichen ohne Leerzeichen"
std::optional<Zielmass> ausSpalte(const QString& text);
}  // namespace Zielmasse

namespace Zielarten {
inline constexpr std::array<Zielart, 3> alle = {Zielart::mindestens, Zielart::etwa, Zielart::hoechstens};
QString spalte(Zielart a);
QString name(Zielart a);
std::optional<Zielart> ausSpalte(const QString& text);
}  // namespace Zielarten

namespace Zaehlungen {
inline constexpr Rechenkern::Zaehlung keine{};
// The count the measure names.
std::uint32_t wert(const Rechenkern::Zaehlung& z, Zielmass mass);
}  // namespace Zaehlungen

struct Ziel {
    std::int64_t wert = 0;
    Zielmass mass = Zielmass::woerter;
    Zielart art = Zielart::mindestens;
    std::optional<QDateTime> bis;  // the start of the deadline's day
    bool operator==(const Ziel&) const = default;
};

// The goal of a sheet (none for material and set-aside sheets) or section.
std::optional<Ziel> zielangabe(const Textblatt& blatt, const QTimeZone& zeitzone = QTimeZone::systemTimeZone());
std::optional<Ziel> zielangabe(const Bereich& bereich, const QTimeZone& zeitzone = QTimeZone::systemTimeZone());

// The current value of the goal of the sheet at `index` that covers
// `gruppe` sheets of the outline.
std::int64_t zielwert(const std::vector<Rechenkern::Blattkopf>& blaetter, std::int64_t index, std::int64_t gruppe,
                      const QHash<QString, Rechenkern::Zaehlung>& zaehlungen, Zielmass mass);
// The current value of a section's goal: its main-text sheets only.
std::int64_t bereichswert(const std::vector<Rechenkern::Blattkopf>& blaetter,
                          const QHash<QString, Rechenkern::Zaehlung>& zaehlungen, Zielmass mass);

struct Zieltermin {
    std::int64_t tage = 0;
    QString termin;
};
// Whole days from today to the deadline's day and the deadline as text.
Zieltermin zieltermin(const QDateTime& bis, const QDateTime& heute, const Kalender& kalender);

// The progress of a goal, computed by the kernel.
Rechenkern::Zielstand zielstand(const Ziel& ziel, std::int64_t stand, std::optional<std::int64_t> tagesanfang,
                                const QDateTime& heute, const Kalender& kalender);

// "mindestens 5.000 Wörter".
QString zielangabe(const Ziel& ziel);
// "1.234 von 5.000 Wörter".
QString zielmenge(std::int64_t stand, std::int64_t wert, Zielmass mass, bool kurz);

struct Tagessatzteile {
    QString vor;
    QString zahl;
    QString nach;
    bool erreicht = false;
    bool operator==(const Tagessatzteile&) const = default;
};
// The daily sentence cut around its number; none without one.
std::optional<Tagessatzteile> tagessatzteile(const Rechenkern::Zielstand& stand);

// "Zählt mit: A, B, C +2"; none for no names.
std::optional<QString> zaehltMitSatz(const QStringList& namen);

// The day key of a goal's deadline in the calendar (for the goal columns).
std::optional<QString> zielBisSpalte(const Ziel& ziel, const Kalender& kalender);

}  // namespace LesewerftKern
