#include "LesewerftKern/Netz/Schluessel.hpp"

#include <QSettings>

namespace LesewerftKern {

std::optional<QString> schluesselwert(const std::optional<QString>& wert) {
    if (!wert) return std::nullopt;
    const QString t = wert->trimmed();
    if (t.isEmpty()) return std::nullopt;
    return t;
}

bool sichereSchluessel(const std::optional<QString>& wert, const std::function<int(Schluesselschritt)>& schritt) {
    if (!wert) {
        const int s = schritt(Schluesselschritt::entfernen);
        return s == 0 || s == schluesselFehlt;
    }
    const int s = schritt(Schluesselschritt::aendern);
    if (s == 0) return true;
    if (s != schluesselFehlt) return false;
    return schritt(Schluesselschritt::anlegen) == 0;
}

Schluessellesung schluessellesung(int status) {
    if (status == 0) return Schluessellesung::gelesen;
    if (status == schluesselFehlt) return Schluessellesung::keiner;
    return Schluessellesung::verweigert;
}

std::optional<QString> Schluesselkopie::wert(const QString& dienst, const Schluesselleser& lies) {
    {
        std::lock_guard<std::mutex> g(schloss_);
        if (auto it = gelesen_.constFind(dienst); it != gelesen_.constEnd()) return *it;
    }
    // Read outside the lock: the keyring may take its time.
    const std::optional<QString> gelesen = lies ? schluesselwert(lies(dienst)) : std::nullopt;
    std::lock_guard<std::mutex> g(schloss_);
    // A key stored meanwhile wins over what was read before it.
    if (auto it = gelesen_.constFind(dienst); it != gelesen_.constEnd()) return *it;
    gelesen_.insert(dienst, gelesen);
    return gelesen;
}

void Schluesselkopie::merke(const std::optional<QString>& wert, const QString& dienst) {
    std::lock_guard<std::mutex> g(schloss_);
    gelesen_.insert(dienst, wert);
}

void Schluesselkopie::vergiss() {
    std::lock_guard<std::mutex> g(schloss_);
    gelesen_.clear();
}

QString schluesselEinstellung(const QString& dienst) { return QStringLiteral("schluessel-") + dienst; }

Schluesselleser schluesselAusEinstellungen(QSettings& ablage) {
    return [&ablage](const QString& dienst) -> std::optional<QString> {
        const QVariant w = ablage.value(schluesselEinstellung(dienst));
        if (!w.isValid()) return std::nullopt;
        return schluesselwert(w.toString());
    };
}

}  // namespace LesewerftKern
