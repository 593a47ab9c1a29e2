// The undo record of screening changes and removals from a project: the
// `zuordnung` rows of some sources before a change and, when known, right
// after it.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Sichtungsstand {
    struct Zeile {
        QString quelle;
        QString sichtung;  // as stored
        std::optional<QString> grund;
        std::optional<QString> weg;
        std::optional<QString> wegLauf;
        std::optional<QString> wegGrund;
        std::optional<QDateTime> gesichtet;
        std::optional<QDateTime> zurueckgestellt;
        bool operator==(const Zeile&) const = default;
    };

    QString projekt;
    std::vector<Zeile> zeilen;                 // the rows to put back
    std::optional<std::vector<Zeile>> danach;  // restoring only while the rows still look like this

    // This record's rows, to be restored only while the rows look like the
    // other record's.
    Sichtungsstand solange(const Sichtungsstand& anderer) const { return {projekt, zeilen, anderer.zeilen}; }
};

}  // namespace LesewerftKern
