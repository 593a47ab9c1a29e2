// Cases of a study: characteristics and their values per interview,
// summaries, and the pseudonyms that replaced actual names.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>

namespace LesewerftKern {

struct Fallmerkmal {
    QString id;
    QString projekt;
    QString name;  // trimmed
    std::int64_t rang = 0;
    QDateTime erstellt;

    static constexpr const char* databaseTableName = "fallmerkmal";
    static Fallmerkmal ausZeile(const Anweisung& zeile);
    bool operator==(const Fallmerkmal&) const = default;
};

// Interview id → characteristic id → value.
using Fallwerte = QHash<QString, QHash<QString, QString>>;

// Where a summary belongs: a case for one code, a whole case (no code) or a
// code across cases (no interview).
struct Auswertungsort {
    std::optional<QString> interview;
    std::optional<QString> kategorie;
    bool operator==(const Auswertungsort&) const = default;
};
size_t qHash(const Auswertungsort& ort, size_t seed = 0);

using Zusammenfassungen = QHash<Auswertungsort, QString>;

struct Pseudonym {
    QString projekt;
    QString echt;
    QString ersatz;

    static constexpr const char* databaseTableName = "pseudonym";
    bool operator==(const Pseudonym&) const = default;
};

// A place where an actual name still stands after pseudonymising: texts the
// replacement does not rewrite (codes, short names).
struct Namensrest {
    QString echt;
    QString tabelle;  // "kategorie" or "interview"
    QString id;
    QString spalte;   // "name", "definition", "regel" or "kuerzel"
    QString wo;       // for the user: "Kategorie „Pflege“, Definition"
    bool operator==(const Namensrest&) const = default;
};

}  // namespace LesewerftKern
