// The title page and the cover letter of a journal submission, and the
// statement of who contributed what (CRediT), as Markdown in German or
// English. Missing values become bracketed placeholders for the user.
#pragma once

#include "LesewerftKern/Einreichung/Einreichung.hpp"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

QString titelseite(const QString& titel, const Einreichung& einreichung, const QString& sprache,
                   const std::optional<int>& woerter);
QString anschreiben(const QString& titel, const Einreichung& einreichung, const QString& sprache,
                    const std::optional<QString>& zeitschrift, const QDate& datum);
// One paragraph, or the empty text when no named author has a role.
QString creditErklaerung(const std::vector<Autorin>& autoren, const QString& sprache);
// The decimal digits as superscript characters; a minus sign is dropped.
QString hoch(long long zahl);

}  // namespace LesewerftKern
