#include "LesewerftKern/Sicherung/Dateischritte.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace LesewerftKern::Sicherung {

namespace {

bool daOderVerweis(const QString& pfad) {
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

void entferneSchlicht(const QString& pfad) {
    const QFileInfo info(pfad);
    if (!info.exists() && !info.isSymLink()) return;
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir(pfad).removeRecursively()) throw Dateifehler(Dateifehler::fileWriteUnknown, pfad);
        return;
    }
    if (::unlink(QFile::encodeName(pfad).constData()) != 0)
        throw Dateifehler(Dateifehler::ausErrno(errno, true), pfad);
}

void flush(const QString& pfad) {
    const QByteArray name = QFile::encodeName(pfad);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Dateifehler(Dateifehler::fileReadUnknown, pfad);
    // Linux has no flush of the device's cache apart from fsync; fsync of the
    // entry and of every folder around it is what it offers.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        ::close(fd);
        throw Dateifehler(Dateifehler::fileWriteUnknown, pfad);
    }
    ::close(fd);
}

}  // namespace

void bewegeSchlicht(const QString& von, const QString& nach) {
    if (daOderVerweis(nach)) throw Dateifehler(Dateifehler::fileWriteFileExists, nach);
    if (::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) != 0)
        throw Dateifehler(Dateifehler::ausErrno(errno, true), von);
}

void Dateischritte::melde(const QString& schritt, const QString& pfad) const {
    if (vorher) vorher(schritt, pfad);
}

void Dateischritte::bewege(const QString& von, const QString& nach, const QString& schritt) const {
    melde(schritt, nach);
    bewegeSchlicht(von, nach);
}

void Dateischritte::entferne(const QString& pfad, const QString& schritt) const {
    melde(schritt, pfad);
    entferneSchlicht(pfad);
}

void aufDiePlatte(const QString& pfad, bool samtInhalt) {
    std::vector<QString> liste{pfad};
    if (samtInhalt && QFileInfo(pfad).isDir()) {
        QDirIterator gang(pfad, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        std::vector<QString> innen;
        while (gang.hasNext()) {
            const QString eintrag = gang.next();
            if (QFileInfo(eintrag).isSymLink()) continue;
            innen.push_back(eintrag);
        }
        // The walk lists a folder before what it holds only per level; put
        // deeper entries first by sorting on depth, deepest first.
        std::stable_sort(innen.begin(), innen.end(),
                         [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
        for (const QString& e : innen) flush(e);
    }
    flush(pfad);
}

void kopiereGanz(const QString& von, const QString& nach) {
    const QFileInfo info(von);
    if (daOderVerweis(nach)) throw Dateifehler(Dateifehler::fileWriteFileExists, nach);
    if (info.isSymLink()) {
        if (!QFile::link(info.symLinkTarget(), nach)) throw Dateifehler(Dateifehler::fileWriteUnknown, nach);
        return;
    }
    if (!info.exists()) throw Dateifehler(Dateifehler::fileReadNoSuchFile, von);
    if (info.isDir()) {
        if (!QDir().mkdir(nach)) throw Dateifehler(Dateifehler::fileWriteUnknown, nach);
        const QDir ordner(von);
        for (const QString& name :
             ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            kopiereGanz(ordner.filePath(name), QDir(nach).filePath(name));
        return;
    }
    QFile quelle(von);
    if (!quelle.copy(nach)) {
        throw Dateifehler(quelle.error() == QFileDevice::OpenError ? Dateifehler::fileReadUnknown
                                                                    : Dateifehler::fileWriteUnknown,
                          nach);
    }
}

}  // namespace LesewerftKern::Sicherung
