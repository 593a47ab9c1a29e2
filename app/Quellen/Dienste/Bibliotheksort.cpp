#include "Dienste/Bibliotheksort.hpp"

#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace Bibliotheksort {

QString datenbankpfad() {
    const QString gesetzt = Vorgaben::text(QStringLiteral("datenbank"), QString());
    if (!gesetzt.isEmpty()) return gesetzt;
    const QString name = QGuiApplication::desktopFileName() == QLatin1String("app.lesewerft")
                             ? QStringLiteral("Lesewerft")
                             : QStringLiteral("LesewerftProbe");
    const QString ordner =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + name;
    if (!QDir().mkpath(ordner))
        throw LesewerftKern::Dateifehler(LesewerftKern::Dateifehler::fileWriteNoPermission, ordner);
    return QDir(ordner).filePath(QStringLiteral("bibliothek.sqlite"));
}

}  // namespace Bibliotheksort
