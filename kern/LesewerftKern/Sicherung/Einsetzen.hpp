// Putting a backup in place of the library without ever deleting the library
// it replaces. A restore first builds a complete staging folder
// "entsteht-<stamp>" beside the library and marks it finished with a file
// "fertig"; only then are the current parts set aside ("-beiseite-<stamp>")
// and the staged parts moved in, each move recorded, so that a failure undoes
// the moves made and an interruption leaves a state the next start finishes.
// A backup folder chosen while the library is open is only scheduled (a
// marker file beside the database) and put in place at the next start.
#pragma once

#include "LesewerftKern/Sicherung/Dateischritte.hpp"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace LesewerftKern::Sicherung {

// The marker of a scheduled restore: the database path + ".zurueckholen".
QString markierung(const QString& datenbank);

// Checks that `ordner` holds a library backup and schedules it for the next
// start. `SicherungIstBibliothek` for the library's own folder (also through
// a symbolic link), `KeineSicherung` when it holds no library; no marker is
// written then.
void merkeVor(const QString& ordner, const QString& datenbank);

// Before the library opens: removes unfinished staging folders, completes
// interrupted swaps, then restores a scheduled backup. True when a backup
// was put in place. A scheduled restore that cannot be staged or swapped is
// dropped (its marker removed) and the library is as it was.
bool setzeVorgemerktesEin(const QString& datenbank, const Dateischritte& schritte = {});

// Whether a finished staging folder waits beside the library.
bool angefangenesEinsetzen(const QString& datenbank);

// Puts a database file (a daily copy, a set-aside library) in place at once,
// while the library is closed; only the database and its side files are
// swapped. `EinsetzenAngefangen` while a finished staging folder waits.
void setzeEin(const QString& tageskopie, const QString& datenbank, const Dateischritte& schritte = {});

struct Beiseitegelegte {
    QString datei;
    QDateTime zeit;
    bool operator==(const Beiseitegelegte&) const = default;
};
// The set-aside databases beside the library, newest stamp first.
std::vector<Beiseitegelegte> beiseitegelegte(const QString& datenbank);

// Whether the file opens as a library; the file itself is never opened.
bool oeffnetSich(const QString& datei);

// Begins an empty library where the database file is missing: the daily
// copies and side files of the vanished one are set aside, then an empty
// library is created. The file-exists error when the database is there,
// `EinsetzenAngefangen` while a finished staging folder waits.
void beginneLeer(const QString& datenbank);

// The name an entry gets when it is set aside for a stamp.
QString beiseite(const QString& pfad, const QString& stempel);
// The staging folders of a folder, by name.
QStringList lagerliste(const QString& ordner);

}  // namespace LesewerftKern::Sicherung
