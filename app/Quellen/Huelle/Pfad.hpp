// One step of a breadcrumb path and the rule that a path never starts with
// a bare workshop name.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct Pfadteil {
    QString titel;
    std::function<void()> aktion;
    std::optional<QString> kurzbefehl;
    std::optional<QString> hilfe;
    std::optional<std::vector<std::pair<QString, std::function<void()>>>> menue;
};

namespace Pfad {
// Whether a first step is to be dropped: it has neither an action nor a
// menu and its title is exactly the title of a workshop.
bool ohneErsten(const QString& titel, bool mitAktion, bool mitMenue);
// The path without such a first step.
std::vector<Pfadteil> ohneWerkstatt(std::vector<Pfadteil> pfad);
}  // namespace Pfad
