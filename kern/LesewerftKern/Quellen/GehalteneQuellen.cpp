#include "LesewerftKern/Quellen/GehalteneQuellen.hpp"

#include "Rechenkern.hpp"

#include <optional>

namespace LesewerftKern {

namespace {

constexpr int kHoechstensIds = 11;

std::optional<QString> ziel(Verbindung& v, const QString& id) {
    auto a = v.anweisung("SELECT zusammengefuehrt_in FROM quelle WHERE id = ?");
    a.mit(id);
    if (!a.schritt() || a.istNull(0)) return std::nullopt;
    return a.text(0);
}

bool gibtEs(Verbindung& v, const QString& id) {
    return v.ganzzahl("SELECT count(*) FROM quelle WHERE id = ?", id).value_or(0) > 0;
}

}  // namespace

std::vector<QString> gehalteneKennungen(const QString& markdown) {
    std::vector<QString> keys;
    for (const std::string& k : Rechenkern::gehalteneKennungen(markdown.toStdString()))
        keys.push_back(QString::fromStdString(k));
    return keys;
}

std::set<QString> gehalteneKennungen(Verbindung& v) {
    std::set<QString> keys;
    auto a = v.anweisung("SELECT markdown FROM textblatt");
    while (a.schritt())
        for (QString& k : gehalteneKennungen(a.text(0))) keys.insert(std::move(k));
    return keys;
}

QHash<QString, std::set<QString>> behaltene(const std::set<QString>& kennungen, Verbindung& v) {
    QHash<QString, std::set<QString>> ergebnis;
    for (const QString& key : kennungen) {
        std::optional<QString> start;
        if (gibtEs(v, key)) {
            start = key;
        } else {
            auto a = v.anweisung("SELECT behalten_in FROM textquelle WHERE quelle_id = ?");
            a.mit(key);
            if (a.schritt() && !a.istNull(0) && gibtEs(v, a.text(0))) start = a.text(0);
        }
        if (!start) continue;
        std::set<QString> ids;
        std::optional<QString> jetzt = start;
        for (int n = 0; jetzt && n < kHoechstensIds; ++n) {
            ids.insert(*jetzt);
            std::optional<QString> weiter = ziel(v, *jetzt);
            jetzt = (weiter && gibtEs(v, *weiter)) ? weiter : std::nullopt;
        }
        ids.erase(key);
        if (!ids.empty()) ergebnis.insert(key, std::move(ids));
    }
    return ergebnis;
}

}  // namespace LesewerftKern
