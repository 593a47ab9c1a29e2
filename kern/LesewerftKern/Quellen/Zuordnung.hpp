// The link between a source and a project, with the way the source came in.
#pragma once

#include "LesewerftKern/Quellen/Suchdienste.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QString>

#include <optional>

namespace LesewerftKern {

// Links a source to a project, recording the way it came in; a way naming a
// search run that does not exist is dropped. An existing link stays as it
// is. True when the link is new.
bool verknuepfe(const QString& quelle, const QString& projekt, Verbindung& v, const std::optional<Weg>& weg);

}  // namespace LesewerftKern
