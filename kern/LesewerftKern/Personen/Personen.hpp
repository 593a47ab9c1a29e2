// The people who write in a library: this user and the co-authors and
// supervisors whose names arrive through a shared project or a Word file.
#pragma once

#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

namespace LesewerftKern {

struct Teammitglied {
    QString id;
    QString name;
    Schlagwortfarbe farbe = Schlagwortfarbe::petrol;
    bool ich = false;
    QDateTime erstellt;

    static constexpr const char* databaseTableName = "person";

    // The initials: the first character of the first two words (split at
    // blanks only), in upper case.
    QString kuerzel() const;

    static Teammitglied ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Teammitglied&) const = default;
};

// A new person with the next free colour of the row, stored.
Teammitglied neuePerson(Verbindung& v, const QString& name, bool ich);

}  // namespace LesewerftKern
