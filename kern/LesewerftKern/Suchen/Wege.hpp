// The short texts of a search run's hit list and take-over: the summary line
// of the findings, the count line, the take-over button and the notice after
// a take-over. All are built from counts; none reads the database.
#pragma once

#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

// "05.03." — with the four-digit year ("05.03.2025") when the year of `zeit`
// differs from that of `jetzt` in the calendar.
QString tagesangabe(const QDateTime& zeit, const QDateTime& jetzt, const Kalender& kalender);

// "3 neu, 1 aus dem Papierkorb, 2 Dubletten"; "Nichts Neues seit dem 05.03."
// when `seit` is given and nothing can be chosen; "Keine Treffer." for none.
QString trefferleiste(const QList<Trefferbefund>& befunde, const std::optional<QDateTime>& seit,
                      const QDateTime& jetzt, const Kalender& kalender);

// "12.345 Treffer", with " seit dem 05.03." when `seit` is given.
QString trefferzahl(std::int64_t zahl, const std::optional<QDateTime>& seit, const QDateTime& jetzt,
                    const Kalender& kalender);

// The take-over button.
struct Trefferknopf {
    QString titel;
    bool aktiv = false;
    bool operator==(const Trefferknopf&) const = default;
};
Trefferknopf trefferknopf(std::int64_t gewaehlt, std::int64_t waehlbar, const std::optional<QList<Dienstzahlen>>& zahlen);

// The notice after a take-over from the new and already-there counts of its
// runs (`neu`, `schonDa` per run).
struct Laufsumme {
    std::int64_t neu = 0;
    std::int64_t schonDa = 0;
};
QString uebernahmesatz(const std::vector<Laufsumme>& laeufe);
// The same for the runs a take-over returned.
QString uebernahmesatz(const std::vector<Suchlauf>& laeufe);

}  // namespace LesewerftKern
