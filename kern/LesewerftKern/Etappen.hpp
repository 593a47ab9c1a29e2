// A project's milestones: named days on the way to the deadline.
#pragma once

#include "Verbindung.hpp"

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
    bool operator==(const Etappe&) const = default;
};

}  // namespace LesewerftKern
