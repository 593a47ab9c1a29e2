#include "urheber/schnappschuss.hpp"

namespace rechenkern::urheber {

Schnappschuss Schnappschuss::von(const Dokument& d) {
    return {d.loeschungen(), d.zustand()};
}

Schnappschuss Schnappschuss::lies(const std::vector<std::uint8_t>& daten) {
    Leser l(daten);
    Schnappschuss s;
    s.loeschungen = Loeschmenge::lies(l);
    s.loeschungen.ordne();
    const std::uint64_t anzahl = l.zahl();
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        const std::uint64_t client = l.zahl();
        s.zustand.uhren[client] = l.zahl();
    }
    if (!l.amEnde()) throw Beschaedigt("Bytes übrig");
    return s;
}

std::vector<std::uint8_t> Schnappschuss::schreibe() const {
    Schreiber w;
    loeschungen.schreibe(w);
    w.zahl(zustand.uhren.size());
    for (auto it = zustand.uhren.rbegin(); it != zustand.uhren.rend(); ++it) {
        w.zahl(it->first);
        w.zahl(it->second);
    }
    return std::move(w.daten());
}

bool Schnappschuss::sichtbar(const Kennung& k) const {
    const auto it = zustand.uhren.find(k.client);
    return it != zustand.uhren.end() && k.clock < it->second && !loeschungen.enthaelt(k);
}

}  // namespace rechenkern::urheber
