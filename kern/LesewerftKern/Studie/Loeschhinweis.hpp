// What the user is told before an interview is deleted.
#pragma once

#include <QString>

namespace LesewerftKern {

inline QString interviewLoeschhinweis() {
    return QStringLiteral("Mit Transkript, Kodierungen und der Aufnahme auf diesem Rechner. Die Kategorien bleiben.");
}

}  // namespace LesewerftKern
