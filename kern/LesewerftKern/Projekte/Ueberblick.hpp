// The program overview: what Lesewerft can do, section by section, with the
// keyboard shortcuts of its commands, as the overview window shows it. Fixed
// German text; the shortcuts are written the way this platform names keys.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Ueberblickpunkt {
    QString titel;
    QString satz;
    std::optional<QString> kuerzel;
    bool operator==(const Ueberblickpunkt&) const = default;
};

struct Ueberblickabschnitt {
    QString titel;
    QString einleitung;
    std::vector<Ueberblickpunkt> punkte;
    bool operator==(const Ueberblickabschnitt&) const = default;
};

namespace Ueberblick {
QString titel();
QString einleitung();
// The ten sections in reading order; built once.
const std::vector<Ueberblickabschnitt>& abschnitte();
// Every point that has a shortcut, in section order and, within a section,
// in point order.
const std::vector<Ueberblickpunkt>& kuerzel();
}  // namespace Ueberblick

// The sentence that closes the overview and the guided tour.
QString rundgangSchluss();

}  // namespace LesewerftKern
