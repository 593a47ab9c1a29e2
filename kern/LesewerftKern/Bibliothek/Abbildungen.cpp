#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Belege/Abbildungsdatei.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace LesewerftKern {

QString Bibliothek::legeAbbildungAb(const QUrl& datei) {
    if (!datei.isLocalFile()) throw Lesefehler(keinBildSatz(datei.fileName()));
    const QString pfad = datei.toLocalFile();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw Dateifehler(f.exists() ? Dateifehler::fileReadNoPermission : Dateifehler::fileReadNoSuchFile, pfad);
    const QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError) throw Dateifehler(Dateifehler::fileReadUnknown, pfad);
    return legeAbbildungAb(daten, QFileInfo(pfad).fileName());
}

QString Bibliothek::legeAbbildungAb(const QByteArray& daten, const QString& name) {
    const Abbildungsdaten bild = alsAbbildung(daten, name);
    const QString stamm = abbildungsstamm(name);
    if (!QDir().mkpath(abbildungen_)) throw Dateifehler(Dateifehler::fileWriteUnknown, abbildungen_);
    const QDir ordner(abbildungen_);
    for (int n = 1;; ++n) {
        const QString kandidat = stamm + (n >= 2 ? QStringLiteral("-") + QString::number(n) : QString()) +
                                 QLatin1Char('.') + bild.endung;
        const QString pfad = ordner.filePath(kandidat);
        QFile vorhanden(pfad);
        if (!vorhanden.exists()) {
            // Written under a temporary name and renamed, so no half-written
            // figure file can remain.
            QSaveFile neu(pfad);
            if (!neu.open(QIODevice::WriteOnly)) throw Dateifehler(Dateifehler::fileWriteNoPermission, pfad);
            if (neu.write(bild.daten) != bild.daten.size() || !neu.commit())
                throw Dateifehler(Dateifehler::fileWriteUnknown, pfad);
            return kandidat;
        }
        // An existing file that cannot be read is never overwritten: it may
        // be another figure.
        if (vorhanden.open(QIODevice::ReadOnly) && vorhanden.readAll() == bild.daten) return kandidat;
    }
}

}  // namespace LesewerftKern
