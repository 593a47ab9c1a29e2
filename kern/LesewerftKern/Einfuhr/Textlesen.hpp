// The readers of the two text formats of a manuscript: plain text and a
// small, fixed Markdown dialect.
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QByteArray>
#include <QString>

namespace LesewerftKern {

// The text of a file with line feeds as line ends: strict UTF-8 (a byte-order
// mark dropped), UTF-16 only behind its byte-order mark, Windows-1252, then
// Mac OS Roman. A file the system cannot read fails with `Dateifehler`;
// bytes that are no text (a NUL in them, or no encoding fits) with
// `Lesefehler`.
QString textAus(const QString& pfad);
QString textAusBytes(const QByteArray& bytes);

Arbeitsdokument liesText(const QString& text);
Arbeitsdokument liesMarkdown(const QString& text);

}  // namespace LesewerftKern
