#include "LesewerftKern/Diktat/Modellort.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace LesewerftKern::Sprachmodell {

QString ort(const QString& einstellung, const QString& datenbankpfad) {
    if (!einstellung.isEmpty()) return einstellung;
    const QString ordner = datenbankpfad.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                               : QFileInfo(datenbankpfad).absolutePath();
    return QDir(ordner).filePath(QStringLiteral("Modelle/") + name);
}

QString teildatei(const QString& ort) { return ort + QStringLiteral(".laedt"); }

bool vorhanden(const QString& ort, qint64 soll) {
    const QFileInfo info(ort);
    return info.isFile() && info.size() == soll;
}

}  // namespace LesewerftKern::Sprachmodell
