// What a PDF file says about itself, without any network: its information
// dictionary, its XMP packet, the text of its first two pages and the words
// set in the largest font on its first page, turned by the kernel into a
// reference entry; and the file's checksum, by which two attached PDFs are
// known to be the same file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace LesewerftKern {

class Pdfdokument;

struct Pdfbefund {
    // SHA-256 of the whole file, 64 lower-case hexadecimal digits.
    QString pruefsumme;
    std::optional<QString> doi;
    std::optional<QString> pmid;
    // The entry the kernel built (CSL-JSON) and its level: "pdf" from the
    // PDF's own data, "nichts" when only the file name was usable.
    QString cslJson;
    QString stufe;
    // The plain text of the first two pages, joined with a line feed.
    QString seitentext;
    bool operator==(const Pdfbefund&) const = default;
};

// None when the bytes do not open as a PDF (a locked one included) or it has
// no page. Any thread.
std::optional<Pdfbefund> pdfBefund(const QByteArray& daten, const QString& dateiname);

QString pruefsumme(const QByteArray& daten);

// The raw XMP packet found by a plain byte search ("<x:xmpmeta" to
// "</x:xmpmeta>"); a packet inside a compressed stream is not seen.
QString xmpPaket(const QByteArray& daten);
// The values of one XMP property in document order, by a literal text search.
QStringList xmpListe(const QString& xmp, const QString& schluessel);
// The words of the page set in the largest font, down to half a point below
// it, in text order and joined with single spaces.
QString groessteSchrift(const Pdfdokument& dokument, int seite);

}  // namespace LesewerftKern
