// The lines the search screen shows per service while hits are fetched and
// after they were counted against the project, the sentence when nothing
// came, and the take-over button. Pure functions of the results.
#pragma once

#include "LesewerftKern/Netz/Treffer.hpp"

namespace LesewerftKern {

QString trefferzeile(const std::optional<Dienstergebnis>& ergebnis, const std::optional<Dienstzahlen>& zahlen,
                     const QList<Suchdienst>& frueher);
Fehlersatz trefferzeilensatz(const std::optional<Dienstergebnis>& ergebnis, const std::optional<Dienstzahlen>& zahlen,
                             const QList<Suchdienst>& frueher);
// The line of one service on its own, its name in front.
Fehlersatz dienstsatz(const Dienstergebnis& ergebnis);
// What the screen says when a run brought no hit to show.
QString ohneTreffer(const QList<Dienstergebnis>& ergebnisse);

struct Uebernahmeknopf {
    QString titel;
    bool aktiv = false;
    bool operator==(const Uebernahmeknopf&) const = default;
};
Uebernahmeknopf uebernehmenKnopf(const std::optional<QList<Dienstzahlen>>& zahlen);

}  // namespace LesewerftKern
