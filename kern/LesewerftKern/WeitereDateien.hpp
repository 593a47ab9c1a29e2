// The further files of a source: plain files in the folder named by the
// source's id inside "Anhaenge". The database knows nothing of them.
#pragma once

#include <QString>

namespace LesewerftKern {

// A location in `ordner` for a file called `name` that nothing occupies yet:
// the name itself, else "stem 2.ext", "stem 3.ext", ...
QString freierName(const QString& name, const QString& ordner);

// Whether a source id can name its own folder: one plain path component, so
// that an id taken from elsewhere cannot point outside "Anhaenge".
bool taugtAlsOrdnername(const QString& id);

}  // namespace LesewerftKern
