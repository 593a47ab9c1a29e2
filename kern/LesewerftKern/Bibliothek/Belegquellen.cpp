#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

namespace LesewerftKern {

QHash<QString, Belegquelle> Bibliothek::belegquellen(const QStringList& kennungen,
                                                     const std::optional<QString>& projekt) {
    return lies([&](Verbindung& v) { return LesewerftKern::belegquellen(v, kennungen, projekt); });
}

std::set<QString> Bibliothek::belegteQuellen() {
    return lies([](Verbindung& v) { return belegteKennungen(v); });
}

QHash<QString, int> Bibliothek::gehalteneBlaetter(const QStringList& quellen) {
    return lies([&](Verbindung& v) { return LesewerftKern::gehalteneBlaetter(v, quellen); });
}

}  // namespace LesewerftKern
