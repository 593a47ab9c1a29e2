#include "LesewerftKern/Suchen/Nachsehen.hpp"

namespace LesewerftKern {

namespace Hinweisstellungen {

const QList<Hinweisstellung>& alle() {
    static const QList<Hinweisstellung> liste{Hinweisstellung::anfrage, Hinweisstellung::selbst};
    return liste;
}

QString rawValue(Hinweisstellung h) {
    return h == Hinweisstellung::selbst ? QStringLiteral("selbst") : QStringLiteral("anfrage");
}

std::optional<Hinweisstellung> aus(const QString& roh) {
    for (Hinweisstellung h : alle())
        if (rawValue(h) == roh) return h;
    return std::nullopt;
}

QString titel(Hinweisstellung h) {
    return h == Hinweisstellung::selbst ? QStringLiteral("Von selbst") : QStringLiteral("Auf Anfrage");
}

}  // namespace Hinweisstellungen

QString Nachsehfehler::nichtJederDienst() {
    return QStringLiteral("Nicht jeder Dienst hat geantwortet. Versuch es später noch einmal.");
}

}  // namespace LesewerftKern
