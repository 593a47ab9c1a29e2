// The schema migrations: every ".sql" file of the schema folder, in name
// order, is one named migration. Applied names are recorded in table
// `umbau`, so that a pending migration and one from a newer program can be
// told apart.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QByteArray>
#include <QString>

#include <set>
#include <vector>

namespace LesewerftKern {

struct Migration {
    QString name;
    QByteArray sql;
};

// The migrations of a folder: the files whose extension is exactly "sql",
// sorted by file name. A missing folder is `fileNoSuchFile`; a file that
// cannot be read as UTF-8 is the error of that reading.
std::vector<Migration> migrationenAusOrdner(const QString& ordner);

// The names of the applied migrations (empty when none was ever applied).
std::set<QString> angewandteMigrationen(Verbindung& v);

// Applies every pending migration in list order, each in its own
// transaction with the foreign keys checked once before it commits.
void wendeMigrationenAn(Verbindung& schreiber, const std::vector<Migration>& migrationen);

// Before the first pending migration of an existing file: a copy of the file
// into `sicherungen`, checked for integrity, named after that migration.
// Refuses a file that a newer program migrated (`NeuereBibliothek`); fails
// with `KeineKopieVorDemUmbau` when the copy cannot be made or checked. The
// file itself is only read.
void sichereVorDemUmbau(const QString& datei, const QString& sicherungen, const std::vector<Migration>& migrationen);

}  // namespace LesewerftKern
