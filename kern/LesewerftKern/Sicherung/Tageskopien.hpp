// The daily copies of the library database in the folder "Sicherungen"
// beside it, and the names of the library's folders that a full backup and
// a restore carry.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern::Sicherung {

// The library's folders beside the database file, in this order.
const QStringList& ordnerteile();

struct Tageskopie {
    QString datei;
    QDate tag;
    bool operator==(const Tageskopie&) const = default;
};

// "bibliothek-<day>.sqlite": the name of the copy of that day.
QString tageskopiename(const QDate& tag);
// The folder "Sicherungen" beside the database file.
QString sicherungsordner(const QString& datenbank);

// The daily copies in the folder, newest day first; files whose name does
// not carry a day are not listed. Never fails: an unreadable folder has none.
std::vector<Tageskopie> tageskopien(const QString& ordner);
// The newest daily copy beside the database file.
std::optional<Tageskopie> juengsteTageskopie(const QString& datenbank);

}  // namespace LesewerftKern::Sicherung
