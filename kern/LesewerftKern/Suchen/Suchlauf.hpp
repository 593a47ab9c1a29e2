// One run row of the search protocol: one service asked in one run of a
// saved search, a re-check taken over, a hand search or a search run
// outside the application.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace LesewerftKern {

struct Suchlauf {
    QString id;
    QString projekt;                // projekt_id
    std::optional<QString> fassung; // suchfassung_id; none for hand searches and searches run outside
    QString art;                    // "suche", "aktualisierung", "handsuche", "von-aussen"
    QString dienst;                 // the service key; empty for a hand search
    QDateTime zeitpunkt;
    QString gesendet;               // the query sent, or the place searched by hand
    QString eingrenzung;            // the limits in one line
    QString weggefallen;            // parts the service could not take, one per line
    std::int64_t treffer = 0;
    std::int64_t neu = 0;
    std::int64_t schonDa = 0;       // schon_da
    std::int64_t dubletten = 0;
    std::int64_t ohneTitel = 0;     // ohne_titel
    std::int64_t ausPapierkorb = 0; // aus_papierkorb
    std::int64_t abgewaehlt = 0;

    static constexpr const char* databaseTableName = "suchlauf";

    // Reads a row by column name; the row may carry further columns. Every
    // column but `suchfassung_id` must hold a value of its kind, else the
    // read fails with a database error.
    static Suchlauf ausZeile(const Anweisung& zeile);
    // Writes the record as a new row with every column.
    void fuegeEin(Verbindung& v) const;

    bool operator==(const Suchlauf&) const = default;
};

}  // namespace LesewerftKern
