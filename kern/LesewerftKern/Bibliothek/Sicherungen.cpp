#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Ortszeit.hpp"
#include "LesewerftKern/Sicherung/Einsetzen.hpp"
#include "LesewerftKern/Sicherung/Kopie.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"
#include "LesewerftKern/Speicher/Speicherform.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace LesewerftKern {

std::optional<QString> Bibliothek::tagessicherung(const QDateTime& heute, int behalte) {
    if (!datei_) return std::nullopt;
    const QString ordner = sicherungen();
    if (!QDir().mkpath(ordner)) throw Dateifehler(Dateifehler::fileWriteUnknown, ordner);
    const QDate tag = QDate::fromString(ortstag(heute, QTimeZone::systemTimeZone()), Qt::ISODate);
    const QString ziel = QDir(ordner).filePath(Sicherung::tageskopiename(tag));
    if (!QFileInfo::exists(ziel)) {
        const QString arbeit = QDir(ordner).filePath(QStringLiteral("entsteht-") + neueKennung() + QStringLiteral(".sqlite"));
        try {
            kopiereDatenbank(arbeit);
            // A copy counts only once SQLite finds it whole.
            if (!Sicherung::istHeil(arbeit))
                throw Datenbankfehler(SQLITE_CORRUPT, std::string("the daily copy did not pass the integrity check"));
            Sicherung::bewegeSchlicht(arbeit, ziel);
        } catch (...) {
            QFile::remove(arbeit);
            throw;
        }
    }
    const auto kopien = Sicherung::tageskopien(ordner);
    const std::size_t halten = static_cast<std::size_t>(std::max(behalte, 1));
    for (std::size_t i = halten; i < kopien.size(); ++i)
        if (!QFile::remove(kopien[i].datei)) throw Dateifehler(Dateifehler::fileWriteUnknown, kopien[i].datei);
    return ziel;
}

QString Bibliothek::sichere(const QString& ordner, const Sicherung::Dateischritte& schritte) {
    const QDir ziel(ordner);
    const QString tag = ortstag(QDateTime::currentDateTime(), QTimeZone::systemTimeZone());
    QString name = QStringLiteral("Lesewerft Sicherung ") + tag;
    for (int n = 2; QFileInfo::exists(ziel.filePath(name)) || QFileInfo(ziel.filePath(name)).isSymLink(); ++n)
        name = QStringLiteral("Lesewerft Sicherung ") + tag + QLatin1Char(' ') + QString::number(n);
    const QString arbeit = ziel.filePath(QStringLiteral("Lesewerft Sicherung entsteht-") + neueKennung().left(8));
    if (!ziel.exists() || !QDir().mkdir(arbeit)) throw Dateifehler(Dateifehler::fileWriteUnknown, arbeit);
    try {
        schritte.melde(QStringLiteral("kopie"), arbeit);
        kopiereDatenbank(QDir(arbeit).filePath(QStringLiteral("bibliothek.sqlite")));
        for (const QString& teil : Sicherung::ordnerteile()) {
            const QString von = QDir(ordner_).filePath(teil);
            const QString nach = QDir(arbeit).filePath(teil);
            schritte.melde(QStringLiteral("kopie"), nach);
            if (QFileInfo::exists(von))
                Sicherung::kopiereGanz(von, nach);
            else if (!QDir().mkdir(nach))
                throw Dateifehler(Dateifehler::fileWriteUnknown, nach);
        }
        Sicherung::aufDiePlatte(arbeit, true);
        schritte.bewege(arbeit, ziel.filePath(name), QStringLiteral("umbenennen"));
    } catch (...) {
        try {
            schritte.entferne(arbeit, QStringLiteral("aufraeum"));
        } catch (...) {
        }
        throw;
    }
    return ziel.filePath(name);
}

// Declared with the restore; it lives here because it creates the library.
void Sicherung::beginneLeer(const QString& datenbank) {
    if (QFileInfo::exists(datenbank) || QFileInfo(datenbank).isSymLink())
        throw Dateifehler(Dateifehler::fileWriteFileExists);
    if (angefangenesEinsetzen(datenbank)) throw EinsetzenAngefangen();
    const QString stempel = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString ordner = QFileInfo(datenbank).absolutePath();
    for (const QString& pfad : {sicherungsordner(datenbank), datenbank + QStringLiteral("-wal"),
                                datenbank + QStringLiteral("-shm")}) {
        const QFileInfo info(pfad);
        if (info.exists() || info.isSymLink()) bewegeSchlicht(pfad, beiseite(pfad, stempel));
    }
    aufDiePlatte(ordner, false);
    Bibliothek leer(datenbank, false);
}

}  // namespace LesewerftKern
