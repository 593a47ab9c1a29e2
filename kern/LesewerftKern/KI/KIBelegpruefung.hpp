// The citation check of a sheet: every cited sentence numbered by its
// citation, and for each cited source what the library knows of it, within
// the length limit of the user's own text. Only what the library holds goes
// out; never a PDF's text, nothing of a source that must never go to an AI.
#pragma once

#include "LesewerftKern/KI/KIFragen.hpp"

#include <QHash>

namespace LesewerftKern {

extern const QString kiBelegfrage;

KIKontextlage kiBelegpruefung(const Projekt& projekt, const Textblatt& blatt, const QString& name,
                              const QHash<QString, Quelle>& quellen,
                              const QHash<QString, std::vector<Markierung>>& markierungen, std::int64_t anzahl);

}  // namespace LesewerftKern
