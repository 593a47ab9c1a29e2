// The further files of a source: plain files in the folder named by the
// source's id inside "Anhaenge". The database knows nothing of them.
#pragma once

#include <QString>

#include <filesystem>

namespace LesewerftKern {

// Paths as the file system takes them, and back.
std::filesystem::path alsPfad(const QString& s);
QString ausPfad(const std::filesystem::path& p);
// Whether anything (also a dangling link) lies at the path.
bool belegt(const QString& pfad);

// A location in `ordner` for a file called `name` that nothing occupies yet:
// the name itself, else "stem 2.ext", "stem 3.ext", ...
QString freierName(const QString& name, const QString& ordner);

// Whether a source id can name its own folder: one plain path component, so
// that an id taken from elsewhere cannot point outside "Anhaenge".
bool taugtAlsOrdnername(const QString& id);

}  // namespace LesewerftKern
