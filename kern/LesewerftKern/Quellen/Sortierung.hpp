// The four orders of a project's literature list and the one sorting
// function behind them. The list view prepares a key per source from its
// display data, so that sorting compares prepared values only.
#pragma once

#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

enum class Sortierung { hinzugefuegt, jahr, autor, titel };
namespace Sortierungen {
inline constexpr std::array<Sortierung, 4> allCases = {Sortierung::hinzugefuegt, Sortierung::jahr, Sortierung::autor,
                                                       Sortierung::titel};
QString rawValue(Sortierung s);
QString titel(Sortierung s);
std::optional<Sortierung> ausRawValue(const QString& text);
}  // namespace Sortierungen

struct Sortierschluessel {
    QString name;                     // sort name of the first author, empty when none
    std::optional<std::int64_t> jahr; // year of publication
    QString titel;
    bool operator==(const Sortierschluessel&) const = default;
};

// The entries in the chosen order; `schluessel` maps a source id to its key
// (a source without one sorts with the empty key). Equal keys keep their
// input order.
std::vector<Eintragung> sortiert(const std::vector<Eintragung>& eintraege, Sortierung nach,
                                 const QHash<QString, Sortierschluessel>& schluessel);

}  // namespace LesewerftKern
