// Reading a manuscript file into the reading model: one entry that picks the
// reader by the file's extension, the readers of Word (DOCX and, through an
// outside converter, .doc), OpenDocument, RTF and PDF, and the caption pass
// that numbers figures and tables.
//
// Everything here runs synchronously on the calling thread, which should be
// a worker: progress reports come on that thread (a caller that shows them
// queues them on), and `halt` ends the reading with `Abgebrochen`.
#pragma once

#include "LesewerftKern/Einfuhr/Lesemodell.hpp"

#include <QString>

#include <functional>
#include <stop_token>
#include <vector>

namespace LesewerftKern {

using Lesefortschritt = std::function<void(const Lesestand&)>;

// The time each text recognition of a PDF page may take, in seconds.
inline constexpr double kPdfFrist = 60;

// Reads the file at `pfad` with the reader of its format. Throws `Lesefehler`
// (an unknown format, a damaged or unreadable file, no text), `Dateifehler`
// (the file cannot be read) or `Abgebrochen`.
Arbeitsdokument liesArbeit(const QString& pfad, const Lesefortschritt& fortschritt = {},
                           std::stop_token halt = {});

// Figures and tables numbered in order, titled from a caption paragraph next
// to them; the caption paragraphs taken are removed.
std::vector<Rohabsatz> mitBeschriftungen(std::vector<Rohabsatz> absaetze);

// The readers, each as `liesArbeit` calls it.
Arbeitsdokument liesDocx(const QString& pfad, const Lesefortschritt& fortschritt, std::stop_token halt = {});
Arbeitsdokument liesDocxDaten(const QByteArray& daten, const Lesefortschritt& fortschritt,
                              std::stop_token halt = {});
Arbeitsdokument liesOdt(const QString& pfad, const Lesefortschritt& fortschritt, std::stop_token halt = {});
Arbeitsdokument liesRtf(const QString& pfad, std::stop_token halt = {});
Arbeitsdokument liesRtfDaten(const QByteArray& daten, std::stop_token halt = {});
// A Word file of the older binary format: converted to DOCX by LibreOffice,
// else read as text by antiword.
Arbeitsdokument liesDoc(const QString& pfad, std::stop_token halt = {});
Arbeitsdokument liesPdf(const QString& pfad, double frist, const Lesefortschritt& fortschritt,
                        std::stop_token halt = {});

// A superscript run's digits and signs as superscript characters; the text
// unchanged when it holds no number or a character without such a form.
QString hochgestellt(const QString& text);

// The bytes of a file; `Dateifehler` when it cannot be read.
QByteArray arbeitBytes(const QString& pfad);

}  // namespace LesewerftKern
