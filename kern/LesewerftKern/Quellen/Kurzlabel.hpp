// The short label of a source as lists, notices and cards name it: the first
// author and the year, read from the kernel's display record.
#pragma once

#include "Rechenkern.hpp"

#include <QString>

namespace LesewerftKern {

// The part of the authors before the first ", " (all of them when there is
// none), a space and the year.
inline QString kurz(const Rechenkern::Anzeige& anzeige) {
    const QString autoren = QString::fromStdString(anzeige.autoren);
    const qsizetype komma = autoren.indexOf(QStringLiteral(", "));
    return (komma < 0 ? autoren : autoren.left(komma)) + QLatin1Char(' ') + QString::fromStdString(anzeige.jahr);
}

}  // namespace LesewerftKern
