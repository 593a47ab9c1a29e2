#include "LesewerftKern/Suchen/Nachschlagstand.hpp"

#include <QStringList>

namespace LesewerftKern {

std::optional<std::int64_t> anfangsmarke(const std::optional<QString>& falle) {
    if (falle) return std::nullopt;
    return 0;
}

std::optional<QString> meshAnsage(std::int64_t treffer, const std::optional<QString>& falle,
                                  const std::optional<QString>& ohneTreffer) {
    std::optional<QString> zahl;
    if (treffer == 1) zahl = QStringLiteral("1 MeSH-Begriff gefunden.");
    else if (treffer >= 2) zahl = QString::number(treffer) + QStringLiteral(" MeSH-Begriffe gefunden.");
    else zahl = ohneTreffer;
    QStringList teile;
    if (falle) teile << *falle;
    if (zahl) teile << *zahl;
    if (teile.isEmpty()) return std::nullopt;
    return teile.join(QLatin1Char(' '));
}

}  // namespace LesewerftKern
