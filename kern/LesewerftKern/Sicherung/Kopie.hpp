// The checked copy of a library file: tests whether a file is a library and,
// when asked, takes it over as a compact copy that has passed SQLite's
// integrity check.
#pragma once

#include <QString>

#include <optional>

namespace LesewerftKern::Sicherung {

// Copies `von` (with its write-ahead log, never its shared memory) into the
// work folder `arbeit`, opens the copy and counts its sources; a file that is
// missing, is no database or has no table `quelle` fails with
// `KeineSicherung`. With `nach`, writes a compact copy there (`nach` must not
// exist), dating the trash of sources and appraisals to now when
// `papierkorbHeute` is set, and checks that copy's integrity; a copy that
// fails the check is removed and the failure thrown. The work folder is gone
// afterwards, whatever happened.
void schreibeKopie(const QString& von, const std::optional<QString>& nach, const QString& arbeit,
                   bool papierkorbHeute);

// Whether the database file passes SQLite's integrity check ("ok"). Never
// throws.
bool istHeil(const QString& datei);

}  // namespace LesewerftKern::Sicherung
