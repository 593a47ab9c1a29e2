#include "Gestaltung/Ressourcen.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Ressourcen {
QString ordner() {
    const QString nebenan = QCoreApplication::applicationDirPath() + QStringLiteral("/Ressourcen");
    if (QFileInfo(nebenan).isDir()) return nebenan;
#ifdef LESEWERFT_RESSOURCEN_ORDNER
    return QStringLiteral(LESEWERFT_RESSOURCEN_ORDNER);
#else
    return nebenan;
#endif
}
}  // namespace Ressourcen
