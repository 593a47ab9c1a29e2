// Turning an inserted picture into the bytes of a figure file: PNG, JPEG and
// GIF that need no rotation stay as they are; photos with an orientation,
// HEIC/HEIF, other image formats and the first page of a PDF become JPEG or
// PNG with at most 4000 pixels on the longer side. The decoding (QtGui,
// libheif, Poppler) stays inside this file's implementation; no type of
// those libraries appears in a header of the core.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace LesewerftKern {

struct Abbildungsdaten {
    QByteArray daten;
    QString endung;  // "png", "jpg" or "gif"
};

// The bytes to store for a picture; `name` (the source file's name) is used
// only in the error sentence. Throws `Lesefehler` when it is no picture that
// can be read.
Abbildungsdaten alsAbbildung(const QByteArray& bytes, const QString& name);

// Pixel size and kind of a picture, read from its header (HEIC/HEIF by
// decoding it): "png", "jpeg", "gif", "tiff", "heic", "heif", "avif" or the
// lower-case name of another format the image readers know. None when it is
// no readable picture.
struct Bildmass {
    int breite = 0;
    int hoehe = 0;
    QString art;
};
std::optional<Bildmass> bildmass(const QByteArray& bytes);

// The picture as PNG bytes, turned upright, at its own size; for pictures in
// formats a word processor does not show (HEIC, BMP, WebP, …). Throws
// `Lesefehler` when it cannot be decoded.
QByteArray alsPng(const QByteArray& bytes, const QString& name);

// The error sentence for a file that is no readable picture.
QString keinBildSatz(const QString& name);

// The file-name stem of a figure file made from the source's name.
QString abbildungsstamm(const QString& name);

}  // namespace LesewerftKern
