// The supervision lock as the project store sees it: the set of projects
// locked on one connection. The lock itself (the temporary table `gesperrt`
// and the temporary triggers that abort every write to a locked project's
// rows with the message "betreut") is installed by the project sharing; a
// connection without it has no locked projects.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QString>

#include <set>

namespace LesewerftKern::Sperre {

// The ids of the projects locked on this connection; empty without the lock.
std::set<QString> projekte(Verbindung& v);
// Replaces the locked set on this connection; nothing without the lock.
void setze(Verbindung& v, const std::set<QString>& projekte);

}  // namespace LesewerftKern::Sperre
