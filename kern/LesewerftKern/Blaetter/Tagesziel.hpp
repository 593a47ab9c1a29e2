// The daily writing log of a project: for each local day on which the
// work's word total was recorded, the total when the day began, the total
// at its last record and the project's daily goal then; and what the
// writing screen and the overview draw from it.
#pragma once

#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Schreibtag {
    QString tag;  // day key
    std::int64_t anfang = 0;
    std::int64_t stand = 0;
    std::optional<std::int64_t> ziel;
    bool operator==(const Schreibtag&) const = default;

    static Schreibtag ausZeile(const Anweisung& zeile);

    // Words written that day, never negative.
    std::int64_t geschrieben() const;
    // The day's goal is the row's, else `ziel`; without one, never reached.
    bool erreicht(std::optional<std::int64_t> ziel) const;
    // The share of the day's goal written, 0 … 1.
    double anteil(std::optional<std::int64_t> ziel) const;
};

struct Schreibverlauf {
    // The last four calendar weeks, oldest first, each from the first weekday.
    std::array<std::array<std::optional<Schreibtag>, 7>, 4> wochen;
    std::int64_t folge = 0;   // days in a row with the goal reached
    std::int64_t woche = 0;   // words written this week up to today
    std::int64_t bester = 0;  // most words written on one day
    bool operator==(const Schreibverlauf&) const = default;
};

// The log with day `tag` set to a word total, without the database.
std::vector<Schreibtag> mitHeute(std::vector<Schreibtag> tage, const QString& tag, std::int64_t woerter,
                                 std::optional<std::int64_t> ziel);

struct Kurvenpunkt {
    QString tag;
    std::int64_t woerter = 0;
    bool operator==(const Kurvenpunkt&) const = default;
};
// The points of the word-total curve: flat over days without writing.
std::vector<Kurvenpunkt> schreibkurve(const std::vector<Schreibtag>& tage);

// Weeks, streak, week total and best day as of `heute`.
Schreibverlauf schreibverlauf(const std::vector<Schreibtag>& tage, std::optional<std::int64_t> ziel,
                              const QDateTime& heute, const Kalender& kalender);

}  // namespace LesewerftKern
