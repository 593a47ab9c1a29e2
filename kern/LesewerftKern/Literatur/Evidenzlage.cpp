#include "LesewerftKern/Literatur/Evidenzlage.hpp"

#include <algorithm>

namespace LesewerftKern {

Evidenzlage evidenzlage(const std::vector<Eintragung>& eintraege, const Literaturlage& lage, int jahr) {
    Evidenzlage e;
    e.jahr = jahr;
    for (Trefferart a : Trefferarten::allCases) e.tafeln[a] = std::vector<Evidenzsaeule>(Evidenzlage::spalten);
    e.quellen = static_cast<int>(eintraege.size());
    for (const Eintragung& x : eintraege) {
        if (x.sichtung == Sichtung::ausgeschlossen) {
            ++e.ausgeschlossen;
            continue;
        }
        const bool ein = x.sichtung == Sichtung::eingeschlossen;
        ++(ein ? e.eingeschlossen : e.offen);
        const auto j = lage.jahre.constFind(x.id());
        if (j == lage.jahre.constEnd()) {
            ++e.ohneJahr;
            continue;
        }
        const int d = *j - jahr;
        const int spalte = d <= -15 ? 0 : std::min(d + 15, 15);
        Evidenzsaeule& s = e.tafeln[lage.arten.value(x.id(), Trefferart::sonstiges)][spalte];
        ++(ein ? s.eingeschlossen : s.offen);
    }
    return e;
}

int Evidenzlage::hoechste() const {
    int h = 1;
    for (const auto& [_, saeulen] : tafeln)
        for (const Evidenzsaeule& s : saeulen) h = std::max(h, s.summe());
    return h;
}

int Evidenzlage::zahl(Trefferart art) const {
    const auto it = tafeln.find(art);
    if (it == tafeln.end()) return 0;
    int n = 0;
    for (const Evidenzsaeule& s : it->second) n += s.summe();
    return n;
}

QString Evidenzlage::spaltenname(int spalte) const {
    if (spalte <= 0) return QStringLiteral("älter");
    return QString::number(jahr - 15 + std::min(spalte, 15));
}

std::pair<std::optional<int>, std::optional<int>> Evidenzlage::grenzen(int spalte) const {
    if (spalte <= 0) return {std::nullopt, jahr - 15};
    if (spalte >= 15) return {jahr, std::nullopt};
    return {jahr - 15 + spalte, jahr - 15 + spalte};
}

Literaturfilter Evidenzlage::filter(const Literaturfilter& basis, Trefferart art, int spalte) const {
    Literaturfilter f = basis;
    f.arten = {art};
    const auto [ab, bis] = grenzen(spalte);
    if (ab && basis.abJahr)
        f.abJahr = std::max(*ab, *basis.abJahr);
    else
        f.abJahr = ab ? ab : basis.abJahr;
    if (bis && basis.bisJahr)
        f.bisJahr = std::min(*bis, *basis.bisJahr);
    else
        f.bisJahr = bis ? bis : basis.bisJahr;
    return f;
}

QString Evidenzlage::ablesezeile(Trefferart art, int spalte, bool mitSichtung) const {
    Evidenzsaeule s;
    const auto it = tafeln.find(art);
    if (it != tafeln.end() && spalte >= 0 && spalte < static_cast<int>(it->second.size())) s = it->second[spalte];
    QString zeile = Trefferarten::titel(art) + QStringLiteral(", ") + spaltenname(spalte) + QStringLiteral(": ");
    if (mitSichtung)
        return zeile + QString::number(s.eingeschlossen) + QStringLiteral(" eingeschlossen, ") +
               QString::number(s.offen) + QStringLiteral(" zu sichten");
    return zeile + QString::number(s.summe()) + (s.summe() == 1 ? QStringLiteral(" Quelle") : QStringLiteral(" Quellen"));
}

}  // namespace LesewerftKern
