#include "LesewerftKern/Quellen/WeitereDateien.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace LesewerftKern {

namespace fs = std::filesystem;

fs::path alsPfad(const QString& s) { return fs::path(s.toStdU16String()); }
QString ausPfad(const fs::path& p) { return QString::fromStdU16String(p.u16string()); }

bool belegt(const QString& pfad) {
    std::error_code e;
    return fs::symlink_status(alsPfad(pfad), e).type() != fs::file_type::not_found;
}

bool taugtAlsOrdnername(const QString& id) {
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..") && !id.contains(QLatin1Char('/')) &&
           !id.contains(QLatin1Char('\\')) && !id.contains(QChar(0));
}

QString freierName(const QString& name, const QString& ordner) {
    const QDir dir(ordner);
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden name, not an extension.
    const bool mitEndung = punkt > 0 && punkt < name.size() - 1;
    const QString stamm = mitEndung ? name.left(punkt) : name;
    const QString endung = mitEndung ? name.mid(punkt + 1) : QString();
    QString kandidat = dir.filePath(name);
    for (int n = 2; belegt(kandidat); ++n)
        kandidat = dir.filePath(stamm + QLatin1Char(' ') + QString::number(n) +
                                (mitEndung ? QLatin1Char('.') + endung : QString()));
    return kandidat;
}

}  // namespace LesewerftKern
