#include "LesewerftKern/Grund/Fehler.hpp"

#include <sqlite3.h>

#include <cerrno>

namespace LesewerftKern {

const char* Kernfehler::what() const noexcept { return "Lesewerft core error"; }

Datenbankfehler::Datenbankfehler(int erweiterterCode, std::optional<std::string> nachricht)
    : code_(erweiterterCode), nachricht_(std::move(nachricht)) {
    beschreibung_ = "database error " + std::to_string(code_);
    if (nachricht_) beschreibung_ += ": " + *nachricht_;
}

NichtGefunden::NichtGefunden(std::string tabelle)
    : Datenbankfehler(SQLITE_NOTFOUND, std::string("record not found")), tabelle_(std::move(tabelle)) {}

ProjektBetreut::ProjektBetreut(int erweiterterCode)
    : Datenbankfehler(erweiterterCode, std::string(kNachricht)) {}

Dateifehler::Dateifehler(Code code, QString pfad) : code_(code), pfad_(std::move(pfad)) {
    beschreibung_ = "file error " + std::to_string(static_cast<int>(code_)) + " at " + pfad_.toStdString();
}

Dateifehler::Code Dateifehler::ausErrno(int fehlernummer, bool schreibend) {
    switch (fehlernummer) {
    case ENOENT:
    case ENOTDIR:
        return schreibend ? fileNoSuchFile : fileReadNoSuchFile;
    case EACCES:
    case EPERM:
        return schreibend ? fileWriteNoPermission : fileReadNoPermission;
    case ENOSPC:
    case EDQUOT:
        return fileWriteOutOfSpace;
    case EROFS:
        return fileWriteVolumeReadOnly;
    case EEXIST:
        return fileWriteFileExists;
    default:
        return schreibend ? fileWriteUnknown : fileReadUnknown;
    }
}

}  // namespace LesewerftKern
