#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace LesewerftKern {

namespace {

Stil ausAngabe(const QString& name, const Rechenkern::Stilangabe& a) {
    return Stil{QStringLiteral("eigen:") + name, QString::fromStdString(a.titel), a.nummeriert, a.hatVerzeichnis};
}

}  // namespace

Stil Bibliothek::ladeStil(const QUrl& datei) {
    if (!datei.isLocalFile()) throw Dateifehler(Dateifehler::fileReadUnsupportedScheme, datei.toString());
    QFile f(datei.toLocalFile());
    if (!f.open(QIODevice::ReadOnly))
        throw Dateifehler(f.exists() ? Dateifehler::fileReadNoPermission : Dateifehler::fileReadNoSuchFile,
                          datei.toLocalFile());
    const QString text = QString::fromUtf8(f.readAll());
    return ladeStil(text, QFileInfo(datei.toLocalFile()).completeBaseName());
}

Stil Bibliothek::ladeStil(const QString& csl, const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        throw Dateifehler(Dateifehler::fileWriteInvalidFileName, name);
    const Rechenkern::Stilangabe angabe = Rechenkern::pruefeStil(csl.toStdString());
    if (!QDir().mkpath(stile_)) throw Dateifehler(Dateifehler::fileWriteUnknown, stile_);
    QSaveFile datei(QDir(stile_).filePath(name + QStringLiteral(".csl")));
    if (!datei.open(QIODevice::WriteOnly)) throw Dateifehler(Dateifehler::fileWriteNoPermission, datei.fileName());
    const QByteArray bytes = csl.toUtf8();
    if (datei.write(bytes) != bytes.size() || !datei.commit())
        throw Dateifehler(Dateifehler::fileWriteUnknown, datei.fileName());
    return ausAngabe(name, angabe);
}

std::vector<Stil> Bibliothek::eigeneStile() {
    std::vector<Stil> liste;
    const QDir ordner(stile_);
    if (!ordner.exists()) return liste;
    if (!QFileInfo(stile_).isReadable()) throw Dateifehler(Dateifehler::fileReadNoPermission, stile_);
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden)) {
        if (QFileInfo(name).suffix() != QLatin1String("csl")) continue;
        QFile f(ordner.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        try {
            liste.push_back(ausAngabe(name.chopped(4), Rechenkern::pruefeStil(f.readAll().toStdString())));
        } catch (...) {
        }
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Stil& a, const Stil& b) { return dateinameVor(a.titel, b.titel); });
    return liste;
}

QString Bibliothek::stilCsl(const QString& eigen) {
    QString name = eigen;
    if (name.startsWith(QLatin1String("eigen:"))) name = name.mid(6);
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) throw StilFehlt();
    QFile f(QDir(stile_).filePath(name + QStringLiteral(".csl")));
    if (!f.open(QIODevice::ReadOnly)) throw StilFehlt();
    return QString::fromUtf8(f.readAll());
}

}  // namespace LesewerftKern
