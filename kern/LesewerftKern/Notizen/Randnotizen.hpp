// Margin notes on a passage of a sheet and the replies under them. Positions
// count UTF-16 code units of the sheet's edit text, in which every citation
// is one U+FFFC.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace LesewerftKern {

struct Randnotiz {
    QString id;
    QString blatt;
    QString text;
    std::int64_t stelle = 0;
    QString zitat;
    QDateTime erstellt;
    std::optional<QString> person;
    std::optional<QDateTime> erledigt;
    std::optional<QString> fuer;
    std::optional<QString> ersatz;

    static constexpr const char* databaseTableName = "textblatt_notiz";

    static Randnotiz ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Randnotiz&) const = default;
};

struct Notizantwort {
    QString id;
    QString notiz;
    std::optional<QString> person;
    QString text;
    QDateTime erstellt;

    static constexpr const char* databaseTableName = "notiz_antwort";

    static Notizantwort ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Notizantwort&) const = default;
};

// Where a note's passage stands in a text: start and length in UTF-16 code
// units.
struct Fundstelle {
    qsizetype stelle = 0;
    qsizetype laenge = 0;
    bool operator==(const Fundstelle&) const = default;
};

// Finds the passage `zitat`, last known to start at `stelle`, in `text` as it
// is now: at `stelle` when it still stands there (canonically equivalent
// text counts), else the literal occurrence nearest to `stelle`, the earlier
// of two equally near. None for an empty quote or one that no longer occurs.
std::optional<Fundstelle> verankere(const QString& zitat, std::int64_t stelle, const QString& text);

}  // namespace LesewerftKern
