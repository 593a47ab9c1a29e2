// The calls made outside questions and suggestions: the connection test, the
// model list and the state of the maker's quota service. None carries the
// user's work, none writes the AI log, each is sent once. Blocking: call
// them on a network worker.
#pragma once

#include "LesewerftKern/KI/KIVersand.hpp"

#include <QStringList>

namespace LesewerftKern {

struct Kontingentstand {
    QString monat;
    std::int64_t gesamt = 0;
    std::int64_t verbleibend = 0;

    // The German name of the month, or none when `monat` is no year and month.
    std::optional<QString> monatsname() const;
    QString satz() const;
    bool operator==(const Kontingentstand&) const = default;
};

extern const QString schluesselbundGibtNichtHeraus;
extern const QString schluesselbundGibtCodeNichtHeraus;

Rechenkern::KiAntwort pruefeVerbindung(const KIZugang& zugang);
QStringList ladeKIModelle(const KIZugang& zugang);
Kontingentstand holeKontingentstand(const KIZugang& zugang);

QString verbindungssatz(const Rechenkern::KiAntwort& antwort, const KIHerkunft& herkunft);
QString verbindungsfehlersatz(const Rechenkern::KiFehler& fehler);

}  // namespace LesewerftKern
