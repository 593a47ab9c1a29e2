#include "LesewerftKern/Blaetter/Blattfilter.hpp"

#include "LesewerftKern/Grund/Deutsch.hpp"
#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"

#include <algorithm>

namespace LesewerftKern {

Blattfilter::Blattfilter(const std::optional<QString>& schlagwort, std::optional<bool> belege,
                         std::optional<bool> ziel, bool leer, std::optional<bool> material)
    : belege(belege), ziel(ziel), leer(leer), material(material) {
    setzeSchlagwort(schlagwort);
}

std::optional<QString> Blattfilter::schlagwort() const {
    if (schlagwoerter.size() != 1) return std::nullopt;
    return *schlagwoerter.begin();
}

void Blattfilter::setzeSchlagwort(const std::optional<QString>& schlagwort) {
    schlagwoerter.clear();
    if (schlagwort) schlagwoerter.insert(*schlagwort);
}

QStringList Blattfilter::woerter() const {
    QStringList liste;
    for (const QString& w : schlagwoerter)
        if (!bereinigt(w).isEmpty()) liste.push_back(w);
    std::sort(liste.begin(), liste.end(), dateinameVor);
    return liste;
}

int Blattfilter::facetten() const {
    return (woerter().isEmpty() ? 0 : 1) + (belege ? 1 : 0) + (ziel ? 1 : 0) + (leer ? 1 : 0) + (material ? 1 : 0);
}

bool passt(const Blattangaben& angaben, const Blattfilter& filter) {
    if (!filter.schlagwoerter.empty()) {
        const bool eines = std::any_of(filter.schlagwoerter.begin(), filter.schlagwoerter.end(), [&](const QString& w) {
            const QString sauber = bereinigt(w);
            if (sauber.isEmpty()) return true;
            return std::any_of(angaben.schlagwoerter.begin(), angaben.schlagwoerter.end(),
                               [&](const QString& eigenes) { return deutschVergleich(eigenes, sauber) == 0; });
        });
        if (!eines) return false;
    }
    if (filter.belege && *filter.belege != (angaben.belege > 0)) return false;
    if (filter.ziel && angaben.ziel != filter.ziel) return false;
    if (filter.leer && !angaben.leer) return false;
    if (filter.material && *filter.material != angaben.material) return false;
    return true;
}

QStringList filterteile(const Blattfilter& filter) {
    QStringList teile;
    if (const QStringList w = filter.woerter(); !w.isEmpty()) teile.push_back(w.join(QStringLiteral(" oder ")));
    if (filter.belege) teile.push_back(*filter.belege ? QStringLiteral("Mit Belegen") : QStringLiteral("Ohne Belege"));
    if (filter.ziel) teile.push_back(*filter.ziel ? QStringLiteral("Ziel erreicht") : QStringLiteral("Ziel offen"));
    if (filter.leer) teile.push_back(QStringLiteral("Leer"));
    if (filter.material) teile.push_back(*filter.material ? QStringLiteral("Material") : QStringLiteral("Arbeit"));
    return teile;
}

std::optional<bool> zielErreicht(const std::optional<Rechenkern::Zielstand>& stand) {
    if (!stand) return std::nullopt;
    return stand->zustand != Rechenkern::Zielzustand::unterwegs;
}

}  // namespace LesewerftKern
