// The hits of one run grouped into works: each work keyed by its first hit,
// with the places where it was found (services in the order found, then the
// university-only database whose export brought its matching source), and
// the numbers and texts the hit list shows of them.
#pragma once

#include "LesewerftKern/Netz/Zahlsaetze.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace LesewerftKern {

struct Werkfunde {
    // The first hit of every work, in the order of the hit rows.
    QList<Trefferkennung> werke;
    // The places of each work, keyed by its first hit.
    QHash<Trefferkennung, QStringList> fundorte;
    // The number of hit rows the works were built from.
    std::int64_t treffer = 0;

    // "1.234 Treffer", with ", 1.100 ohne Dubletten" when works were merged.
    QString summensatz() const;
    // The number of works found at the place.
    std::int64_t zahl(const QString& ort) const;
    // The number of works found at exactly one place.
    std::int64_t nurEine() const;
    // The places that found any work, in the order first met.
    QStringList orte() const;
    // The works to show when the places `ausgeblendet` are hidden.
    QList<Trefferkennung> sichtbar(const QSet<QString>& ausgeblendet, bool nurEine) const;
    // The found-in line of a work's first hit (empty for any other hit).
    Fehlersatz herkunft(const Trefferkennung& treffer) const;

    bool operator==(const Werkfunde&) const = default;
};

// Groups the hit rows (in display order) by their findings.
Werkfunde werkfunde(const QList<Trefferkennung>& treffer, const Trefferbefunde& befunde);

}  // namespace LesewerftKern
