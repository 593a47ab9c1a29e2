// The Word document (.docx) of an output record, written without any word
// processing library: WordprocessingML built as text from fixed fragments,
// the style sheet, the package parts and the images, packed into a ZIP
// archive. Synchronous and self-contained; callers run it on a worker.
#pragma once

#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"

#include <QByteArray>
#include <QString>

#include <optional>

namespace LesewerftKern {

// The bytes of the .docx file. Throws what `ausgabeabsaetze` throws (the
// kernel's citation error) and `ZuGrossFuerWord` when the package is beyond
// what a ZIP archive without its 64-bit extension can hold.
QByteArray wordDatei(const Arbeitsausgabe& arbeit);

// The text of "word/styles.xml" for a language tag and a page layout.
QString vorlagen(const QString& sprache, const Seitenbild& seite);

// The ASCII letters and digits of a sheet id, in order.
QString kennungInMarke(const QString& id);
// The bookmark that marks where a sheet's text begins: "_s" and the kept
// letters and digits, none when they are empty or 39 or more.
std::optional<QString> blattmarke(const QString& id);

// An image file as it goes into a Word package: the bytes to store (PNG,
// JPEG, GIF and TIFF as they are, everything else as PNG), their extension
// and the natural size in EMU at the image's own resolution, at most 16 cm
// wide and 14 cm high.
struct Wordbild {
    QByteArray daten;
    QString endung;  // "png", "jpeg", "gif" or "tiff"
    qint64 breite = 0;
    qint64 hoehe = 0;
};
std::optional<Wordbild> wordbild(const QString& pfad);

// The horizontal resolution an image file records (PNG pHYs, JPEG JFIF
// density, TIFF XResolution), in dots per inch; none when it records none.
std::optional<double> bildaufloesung(const QByteArray& bytes);

}  // namespace LesewerftKern
