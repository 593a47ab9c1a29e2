// A project's milestones: named days on the way to the deadline.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QString>

#include <cstdint>

namespace LesewerftKern {

struct Etappe {
    QString id;
    QString projektId;
    QString titel;  // without white space and line breaks at both ends
    QString tag;    // "yyyy-MM-dd"
    std::int64_t rang = 0;  // one more than the project's highest at creation

    static constexpr const char* databaseTableName = "etappe";
    static Etappe ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    // Rewrites title and day only; `NichtGefunden` when the row is gone.
    void aktualisiere(Verbindung& v) const;
    bool operator==(const Etappe&) const = default;
};

// A title as stored: no white space or line breaks at its ends.
QString etappentitel(const QString& titel);

}  // namespace LesewerftKern
