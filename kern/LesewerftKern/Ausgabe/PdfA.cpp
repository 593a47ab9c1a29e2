#include "LesewerftKern/Ausgabe/PdfA.hpp"

#include "LesewerftKern/Dateien/Prozess.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

namespace LesewerftKern::PdfA {

namespace {

bool pdfaAusfuehrbar(const QString& pfad) {
    const QFileInfo i(pfad);
    return i.exists() && i.isFile() && i.isExecutable();
}

void pdfaSchreibe(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Dateifehler(Dateifehler::fileWriteNoPermission, pfad);
    if (f.write(daten) != daten.size() || !f.flush()) throw Dateifehler(Dateifehler::fileWriteUnknown, pfad);
}

// Removes the working folder on every way out of a conversion.
struct PdfaAufraeumen {
    QString ordner;
    ~PdfaAufraeumen() {
        if (!ordner.isEmpty()) QDir(ordner).removeRecursively();
    }
};

const char* const kSchalter[] = {"--headless", "--invisible", "--norestore", "--nologo", "--nolockcheck"};

bool pdfaStarte(const QString& programm, const QStringList& argumente, std::chrono::milliseconds frist) {
    QStringList alle;
    for (const char* s : kSchalter) alle << QString::fromLatin1(s);
    alle << argumente;
    return Prozess::fuehreAus(programm, alle, frist);
}

}  // namespace

std::optional<QString> libreoffice() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty()) return p;
    }
    QStringList orte{QStringLiteral("/usr/lib/libreoffice/program/soffice")};
    for (const QString& d :
         QDir(QStringLiteral("/opt")).entryList({QStringLiteral("libreoffice*")}, QDir::Dirs, QDir::Name | QDir::Reversed))
        orte << QStringLiteral("/opt/") + d + QStringLiteral("/program/soffice");
    orte << QStringLiteral("/var/lib/flatpak/exports/bin/org.libreoffice.LibreOffice")
         << QDir::homePath() + QStringLiteral("/.local/share/flatpak/exports/bin/org.libreoffice.LibreOffice")
         << QStringLiteral("/snap/bin/libreoffice");
    for (const QString& o : orte)
        if (pdfaAusfuehrbar(o)) return o;
    return std::nullopt;
}

bool verfuegbar() { return libreoffice().has_value(); }

QString zwischenordner() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Lesewerft");
}

QByteArray makro() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE script:module PUBLIC \"-//OpenOffice.org//DTD OfficeDocument 1.0//EN\" \"module.dtd\">\n"
           "<script:module xmlns:script=\"http://openoffice.org/2000/script\" script:name=\"Module1\" "
           "script:language=\"StarBasic\">Sub PdfA(ein As String, aus As String)\n"
           "  Dim laden(0) As New com.sun.star.beans.PropertyValue\n"
           "  laden(0).Name = &quot;Hidden&quot;\n"
           "  laden(0).Value = True\n"
           "  Dim dok As Object\n"
           "  dok = StarDesktop.loadComponentFromURL(ConvertToURL(ein), &quot;_blank&quot;, 0, laden())\n"
           "  Dim verzeichnisse As Object\n"
           "  verzeichnisse = dok.getDocumentIndexes()\n"
           "  Dim runde As Integer\n"
           "  Dim i As Integer\n"
           "  For runde = 1 To 2\n"
           "    For i = 0 To verzeichnisse.getCount() - 1\n"
           "      verzeichnisse.getByIndex(i).update()\n"
           "    Next i\n"
           "    dok.getTextFields().refresh()\n"
           "  Next runde\n"
           "  Dim filter(1) As New com.sun.star.beans.PropertyValue\n"
           "  filter(0).Name = &quot;SelectPdfVersion&quot;\n"
           "  filter(0).Value = 2\n"
           "  filter(1).Name = &quot;UseTaggedPDF&quot;\n"
           "  filter(1).Value = True\n"
           "  Dim speichern(1) As New com.sun.star.beans.PropertyValue\n"
           "  speichern(0).Name = &quot;FilterName&quot;\n"
           "  speichern(0).Value = &quot;writer_pdf_Export&quot;\n"
           "  speichern(1).Name = &quot;FilterData&quot;\n"
           "  speichern(1).Value = filter()\n"
           "  dok.storeToURL(ConvertToURL(aus), speichern())\n"
           "  dok.close(True)\n"
           "  StarDesktop.terminate()\n"
           "End Sub\n"
           "</script:module>";
}

void sichere(const QByteArray& word, const QString& nach, std::chrono::milliseconds frist) {
    const std::optional<QString> programm = libreoffice();
    if (!programm) throw PdfAFehler(PdfAFehler::nichtInstalliert);
    sichere(word, nach, frist, *programm, zwischenordner());
}

void sichere(const QByteArray& word, const QString& nach, std::chrono::milliseconds frist, const QString& programm,
             const QString& zwischen) {
    if (!pdfaAusfuehrbar(programm)) throw PdfAFehler(PdfAFehler::nichtInstalliert);
    const QString ordner =
        QDir(zwischen).absoluteFilePath(QStringLiteral("pdfa-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // The paths reach LibreOffice inside the quotes of the macro call, where
    // a quote cannot be written.
    if (ordner.contains(QLatin1Char('"'))) throw PdfAFehler(PdfAFehler::anfuehrungszeichen);
    PdfaAufraeumen aufraeumen;
    if (!QDir().mkpath(ordner)) throw Dateifehler(Dateifehler::fileWriteNoPermission, ordner);
    aufraeumen.ordner = ordner;
    const QString docx = ordner + QStringLiteral("/arbeit.docx");
    const QString pdf = ordner + QStringLiteral("/arbeit.pdf");
    const QString profil = ordner + QStringLiteral("/profil");
    pdfaSchreibe(docx, word);

    const QString profilArg =
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil).toString(QUrl::FullyEncoded);
    if (!pdfaStarte(programm, {profilArg, QStringLiteral("--terminate_after_init")}, frist))
        throw PdfAFehler(PdfAFehler::keineAntwort);

    const QString basic = profil + QStringLiteral("/user/basic/Standard");
    if (!QDir().mkpath(basic)) throw Dateifehler(Dateifehler::fileWriteNoPermission, basic);
    pdfaSchreibe(basic + QStringLiteral("/Module1.xba"), makro());

    const QString aufruf =
        QStringLiteral("macro:///Standard.Module1.PdfA(\"") + docx + QStringLiteral("\",\"") + pdf + QStringLiteral("\")");
    if (!pdfaStarte(programm, {profilArg, aufruf}, frist)) throw PdfAFehler(PdfAFehler::keineAntwort);

    QFile ergebnis(pdf);
    if (!ergebnis.open(QIODevice::ReadOnly)) throw PdfAFehler(PdfAFehler::keinPdf);
    const QByteArray bytes = ergebnis.readAll();
    if (!bytes.startsWith("%PDF")) throw PdfAFehler(PdfAFehler::keinPdf);

    QSaveFile ziel(nach);
    if (!ziel.open(QIODevice::WriteOnly)) throw Dateifehler(Dateifehler::fileWriteNoPermission, nach);
    if (ziel.write(bytes) != bytes.size() || !ziel.commit()) throw Dateifehler(Dateifehler::fileWriteUnknown, nach);
}

}  // namespace LesewerftKern::PdfA
