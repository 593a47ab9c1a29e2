// Writing cross-references: finding a target by what was typed (kind words
// in German and English, numbers, caption words), making a new label for a
// target from its caption, and reviewing the work for references without a
// target and figures or tables the text never mentions.
#pragma once

#include "LesewerftKern/Belege/Einschuebe.hpp"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace LesewerftKern {

// The targets that match the typed text, in the order given; `alle`: what
// an empty input shows (all targets or none).
std::vector<Einschubzeile> verweistreffer(const QString& eingabe, const std::vector<Einschubzeile>& ziele, bool alle);
// A new label for the target, with its kind's prefix, not in `vergeben`.
QString neueKennung(const Einschubzeile& ziel, const QSet<QString>& vergeben);
// The review's German sentences (possibly none): references whose target is
// gone, figures and tables the texts never mention, and mentions of numbers
// beyond the last. `verweise` holds one label per cross-reference of the work.
QStringList verweisluecken(const std::vector<Einschubzeile>& ziele, const QStringList& texte, const QStringList& verweise);

}  // namespace LesewerftKern
