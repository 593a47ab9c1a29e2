// Database marks: one service's result of a run as a count and a state for
// the hit list, and the places where a work was found (services, or a
// database reached only through the university whose export brought a
// matching source) with their display names.
#pragma once

#include "LesewerftKern/Netz/Treffer.hpp"

#include <QDateTime>
#include <QHashFunctions>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace LesewerftKern {

enum class Markenzustand {
    nochNicht,
    fragt,
    fertig,
    nachgefiltert,
    nichtErreichbar,
    gestoert,
    kontingent,
    ueberGrenze,
    abgebrochen,
    aus,
    importiert,
};

namespace Markenzustaende {
// The short text of the mark ("fragt …", "über der Grenze", …).
QString text(Markenzustand z);
// Whether the mark offers to ask the service again.
bool nochEinmal(Markenzustand z);
}  // namespace Markenzustaende

inline size_t qHash(Markenzustand z, size_t seed = 0) noexcept { return ::qHash(static_cast<int>(z), seed); }

struct Datenbankmarke {
    std::optional<std::int64_t> zahl;
    Markenzustand zustand = Markenzustand::nochNicht;
    bool operator==(const Datenbankmarke&) const = default;
};

// The mark of one service's result of the current run (none: no result
// yet), while the run is running or not.
Datenbankmarke marke(const std::optional<Dienstergebnis>& ergebnis, bool laeuft);

// The origin keys of sources imported from databases reached only through
// the university, plus "ebsco".
const QSet<QString>& hochschulherkuenfte();
// The display name of a place key: the catalogue's name (or short name),
// with " (Import)" for a database the application does not query itself.
QString fundortname(const QString& ort, bool kurz);

// The sources of a project imported from one university-only database.
struct Hochschulimport {
    QString kennung;
    std::int64_t zahl = 0;
    QDateTime zuletzt;  // when the newest of them was added
    bool operator==(const Hochschulimport&) const = default;
};

}  // namespace LesewerftKern
