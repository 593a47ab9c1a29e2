// Word files of the older binary format (.doc): LibreOffice, where the user
// has it, converts a copy to DOCX, which the Word reader then reads; else
// antiword gives the plain text. The file itself is never written to.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"

#include "LesewerftKern/Ausgabe/PdfA.hpp"
#include "LesewerftKern/Dateien/Prozess.hpp"
#include "LesewerftKern/Einfuhr/Textlesen.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <chrono>

namespace LesewerftKern {

namespace {

// As long as LibreOffice may take for a PDF/A export.
constexpr std::chrono::milliseconds kDoclesenFrist = std::chrono::seconds(120);

const QString& doclesenSatz() {
    static const QString s = QStringLiteral(
        "Die Datei ließ sich nicht lesen. Öffne sie in Word oder LibreOffice, sichere sie neu und versuch es noch einmal.");
    return s;
}

struct DoclesenOrdner {
    QString pfad;
    ~DoclesenOrdner() {
        if (!pfad.isEmpty()) QDir(pfad).removeRecursively();
    }
};

// The DOCX that LibreOffice makes of a copy of the file; none when it
// does not answer in time or writes nothing.
std::optional<QByteArray> doclesenMitLibreOffice(const QString& programm, const QString& pfad, std::stop_token halt) {
    DoclesenOrdner ordner;
    // A folder of our own in the user's cache (sandboxed LibreOffice
    // packages see it), with a fixed file name: the user's file name never
    // reaches the command line.
    ordner.pfad = QDir(PdfA::zwischenordner())
                      .absoluteFilePath(QStringLiteral("doc-") +
                                        QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (!QDir().mkpath(ordner.pfad)) throw Dateifehler(Dateifehler::fileWriteNoPermission, ordner.pfad);
    const QString kopie = ordner.pfad + QStringLiteral("/arbeit.doc");
    {
        const QByteArray daten = arbeitBytes(pfad);
        QFile f(kopie);
        if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size())
            throw Dateifehler(Dateifehler::fileWriteUnknown, kopie);
    }
    if (halt.stop_requested()) throw Abgebrochen();
    const QString profil = QStringLiteral("-env:UserInstallation=") +
                           QUrl::fromLocalFile(ordner.pfad + QStringLiteral("/profil")).toString(QUrl::FullyEncoded);
    const bool fertig = Prozess::fuehreAus(
        programm,
        {profil, QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
         QStringLiteral("--nologo"), QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"),
         QStringLiteral("docx"), QStringLiteral("--outdir"), ordner.pfad, kopie},
        kDoclesenFrist);
    if (!fertig) return std::nullopt;
    QFile docx(ordner.pfad + QStringLiteral("/arbeit.docx"));
    if (!docx.open(QIODevice::ReadOnly)) return std::nullopt;
    return docx.readAll();
}

std::optional<QString> doclesenMitAntiword(const QString& programm, const QString& pfad) {
    QProcess p;
    p.setProgram(programm);
    // An absolute path: a name starting with "-" is no option then.
    p.setArguments({QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"), QStringLiteral("0"),
                    QFileInfo(pfad).absoluteFilePath()});
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(-1)) return std::nullopt;
    if (!p.waitForFinished(int(kDoclesenFrist.count()))) {
        p.kill();
        p.waitForFinished(-1);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

Arbeitsdokument liesDoc(const QString& pfad, std::stop_token halt) {
    const std::optional<QString> libreoffice = PdfA::libreoffice();
    const QString antiword = QStandardPaths::findExecutable(QStringLiteral("antiword"));
    if (!libreoffice && antiword.isEmpty())
        throw Lesefehler(QStringLiteral(
            "Ältere Word-Dateien (.doc) liest Lesewerft mit LibreOffice oder antiword; keins von beiden ist installiert. "
            "Sichere die Datei in Word oder LibreOffice als .docx und versuch es noch einmal."));
    // The file must be readable before any program is started.
    if (!QFileInfo(pfad).isReadable()) arbeitBytes(pfad);
    if (libreoffice) {
        if (const auto docx = doclesenMitLibreOffice(*libreoffice, pfad, halt)) {
            if (halt.stop_requested()) throw Abgebrochen();
            try {
                Arbeitsdokument d = liesDocxDaten(*docx, {}, halt);
                d.name = QFileInfo(pfad).fileName();
                d.format = Arbeitsformat::doc;
                return d;
            } catch (const Lesefehler&) {
                // LibreOffice wrote no readable document: antiword may still.
            }
        }
    }
    if (halt.stop_requested()) throw Abgebrochen();
    if (!antiword.isEmpty()) {
        if (const auto text = doclesenMitAntiword(antiword, pfad)) {
            Arbeitsdokument d = liesText(*text);
            d.name = QFileInfo(pfad).fileName();
            d.format = Arbeitsformat::doc;
            return d;
        }
    }
    throw Lesefehler(doclesenSatz());
}

}  // namespace LesewerftKern
