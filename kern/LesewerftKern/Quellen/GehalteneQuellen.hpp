// Which sources the library's sheets still hold: every key after an "@" in
// any sheet (sheets in the trash and commented-out citations included), and
// the sources that stand in for a held key through merges and kept copies.
// The trash asks this before it removes a source for good.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QHash>
#include <QString>

#include <set>
#include <vector>

namespace LesewerftKern {

// The keys a markdown text holds in any way (commented-out citations
// included), in order of first appearance, as the kernel reads them.
std::vector<QString> gehalteneKennungen(const QString& markdown);

// Every key held anywhere in the library's sheets.
std::set<QString> gehalteneKennungen(Verbindung& v);

// For each held key, the other source ids reached from it along the merge
// chain (starting at the source, or at the kept copy's `behalten_in` when the
// source is gone; at most 11 ids); keys with nothing else are left out.
QHash<QString, std::set<QString>> behaltene(const std::set<QString>& kennungen, Verbindung& v);

}  // namespace LesewerftKern
