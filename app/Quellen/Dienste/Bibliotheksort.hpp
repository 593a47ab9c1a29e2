// Where the library database lies. Both the workspace, which opens it, and
// the services that keep side files beside it (the probe's notes, the
// recorded network answers) ask here, so neither needs the other.
#pragma once

#include <QString>

namespace Bibliotheksort {
// The setting "datenbank" when it names a file, else "bibliothek.sqlite" in
// the data folder of this build ("Lesewerft", the probe build
// "LesewerftProbe"), which is made when missing. Throws
// LesewerftKern::Dateifehler when that folder cannot be made.
QString datenbankpfad();
}  // namespace Bibliotheksort
