// The work as PDF/A-2b, tagged: LibreOffice, installed by the user, converts
// the Word file with a private profile and a small Basic macro that brings
// the tables of contents and fields up to date before it exports. Blocks its
// thread for up to two starts of LibreOffice; never call it on the interface
// thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace LesewerftKern::PdfA {

// The LibreOffice program: on the search path ("soffice", "libreoffice"),
// in /usr/lib/libreoffice/program, /opt/libreoffice*/program, the exports of
// Flatpak (system and user) or /snap/bin. None when it is nowhere.
std::optional<QString> libreoffice();

// Whether LibreOffice was found.
bool verfuegbar();

// The Basic module holding the conversion macro, as LibreOffice stores it.
QByteArray makro();

// Converts the Word file `word` into PDF/A and writes it to `nach`
// atomically; `frist` bounds each of the two starts of LibreOffice. The
// working folder ("pdfa-" and a UUID, in the user's cache folder, which
// sandboxed LibreOffice packages can see) is removed on every way out.
// Throws `PdfAFehler`, `ProgrammNichtStartbar` or `Dateifehler`; the destination is
// then untouched.
void sichere(const QByteArray& word, const QString& nach, std::chrono::milliseconds frist = std::chrono::seconds(120));

// The same with the program and the folder for the working folder given.
void sichere(const QByteArray& word, const QString& nach, std::chrono::milliseconds frist, const QString& programm,
             const QString& zwischenordner);

// The folder in which working folders are made: "Lesewerft" in the user's
// cache folder.
QString zwischenordner();

}  // namespace LesewerftKern::PdfA
