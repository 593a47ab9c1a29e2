// The PRISMA 2020 flow diagram of a project's counts, in German or English,
// as a PDF (vector) and as a PNG at 300 dpi.
#pragma once

#include "LesewerftKern/Suchen/Prismazahlen.hpp"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <optional>

namespace LesewerftKern {

struct Prismabild {
    QByteArray pdf;   // empty when the PDF could not be written
    QByteArray png;   // empty when the image could not be made or encoded
    QSizeF groesse;   // the canvas in points: 453 wide
    // Why nothing could be drawn at all (the diagram's font is missing, or no
    // graphical application is running); none when the drawing was made.
    std::optional<QString> fehler;
};

// Draws the flow. Never throws: what fails leaves its field empty. Needs a
// running QGuiApplication (the font database lives there) and the font
// "Nimbus Sans" (Debian package fonts-urw-base35), which has Helvetica's
// metrics, so that the boxes break their lines as the classic diagram does.
Prismabild prismabild(const Prismazahlen& zahlen, bool englisch);

}  // namespace LesewerftKern
