#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Quellen/WeitereDateien.hpp"
#include "LesewerftKern/Grund/Deutsch.hpp"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace LesewerftKern {

namespace fs = std::filesystem;

QString Bibliothek::dateiordner(const QString& quelle) const {
    if (!taugtAlsOrdnername(quelle)) return QString();
    return QDir(anhaenge_).filePath(quelle);
}

QStringList Bibliothek::weitereDateien(const QString& quelle) const {
    const QString ordner = dateiordner(quelle);
    QStringList dateien;
    if (ordner.isEmpty() || !belegt(ordner)) return dateien;
    std::error_code e;
    fs::directory_iterator it(alsPfad(ordner), e);
    if (e) throw Dateifehler(Dateifehler::ausErrno(e.value(), false), ordner);
    for (; it != fs::directory_iterator(); it.increment(e)) {
        const QString name = ausPfad(it->path().filename());
        if (!name.startsWith(QLatin1Char('.'))) dateien << ausPfad(it->path());
    }
    if (e) throw Dateifehler(Dateifehler::ausErrno(e.value(), false), ordner);
    std::sort(dateien.begin(), dateien.end(), [](const QString& a, const QString& b) {
        return dateinameVor(QFileInfo(a).fileName(), QFileInfo(b).fileName());
    });
    return dateien;
}

QString Bibliothek::legeDateiBei(const QUrl& datei, const QString& zu) const {
    if (!datei.isLocalFile()) throw Dateifehler(Dateifehler::fileReadUnsupportedScheme, datei.toString());
    const QString quelle = datei.toLocalFile();
    const QString ordner = dateiordner(zu);
    if (ordner.isEmpty()) throw Dateifehler(Dateifehler::fileWriteUnknown, zu);
    if (!belegt(quelle)) throw Dateifehler(Dateifehler::fileReadNoSuchFile, quelle);

    std::error_code e;
    fs::create_directories(alsPfad(ordner), e);
    if (e) throw Dateifehler(Dateifehler::ausErrno(e.value(), true), ordner);
    const QString ziel = freierName(QFileInfo(quelle).fileName(), ordner);
    fs::copy_file(alsPfad(quelle), alsPfad(ziel), fs::copy_options::none, e);
    if (e) {
        // A half-written copy is not left behind; a file that someone else
        // put at that place meanwhile is not ours to remove.
        if (e != std::errc::file_exists) {
            std::error_code egal;
            fs::remove(alsPfad(ziel), egal);
        }
        throw Dateifehler(Dateifehler::ausErrno(e.value(), true), ziel);
    }
    return ziel;
}

void Bibliothek::entferneDatei(const QString& datei, const QString& von) const {
    const QString ordner = dateiordner(von);
    const QString seiner = QDir::cleanPath(QFileInfo(QDir::cleanPath(datei)).absolutePath());
    if (ordner.isEmpty() || seiner != QDir::cleanPath(QFileInfo(ordner).absoluteFilePath()))
        throw Dateifehler(Dateifehler::fileNoSuchFile, datei);
    raeumeWeg(QDir::cleanPath(datei));
}

void Bibliothek::nimmDateien(const QString& von, const QString& zu) const {
    QStringList dateien;
    try {
        dateien = weitereDateien(von);
    } catch (...) {
        return;
    }
    const QString ziel = dateiordner(zu);
    if (dateien.isEmpty() || ziel.isEmpty()) return;
    std::error_code e;
    fs::create_directories(alsPfad(ziel), e);
    for (const QString& d : dateien) {
        std::error_code egal;
        fs::rename(alsPfad(d), alsPfad(freierName(QFileInfo(d).fileName(), ziel)), egal);
    }
    // Only an empty folder goes, so that a file whose move failed stays.
    QDir().rmdir(dateiordner(von));
}

}  // namespace LesewerftKern
