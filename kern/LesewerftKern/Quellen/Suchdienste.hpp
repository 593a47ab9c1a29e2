// What the library store uses of the search services: the way a source came
// into a project, and the compute kernel's subject areas.
#pragma once

#include "Rechenkern.hpp"

#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

// How a source came into a project: `art` "suche", "handsuche" or
// "vorschlag", the search run (`suchlauf.id`) and the reason that came with
// it.
struct Weg {
    QString art;
    std::optional<QString> lauf;
    std::optional<QString> grund;

    static Weg handsuche(const QString& lauf) { return Weg{QStringLiteral("handsuche"), lauf, std::nullopt}; }
    bool operator==(const Weg&) const = default;
};

namespace Fachgebiete {
// The kernel's subject areas in catalogue order, asked for once per process.
// A kernel that cannot name them gives an empty catalogue: every subject key
// is then unknown, and a project keeps the default subject.
const std::vector<Rechenkern::Fachgebiet>& alle();
}  // namespace Fachgebiete

}  // namespace LesewerftKern
