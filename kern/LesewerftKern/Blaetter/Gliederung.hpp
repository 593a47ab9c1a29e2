// The chapter headings with which a new project's text starts, by project
// type and language.
#pragma once

#include <QString>
#include <QStringList>

namespace LesewerftKern {

// For every type without a list of its own.
const QStringList& gliederungsblaetter();
// For the type "Stellungnahme".
const QStringList& stellungnahmegliederung();

// The headings for a project type and language, in order.
QStringList gliederung(const QString& typ, const QString& sprache);

}  // namespace LesewerftKern
