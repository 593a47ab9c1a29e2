// The stored fact and quotation checks of a project (table "pruefung"),
// read and written through the library under its rules: on the connection
// an outer call parked on this thread, else in a read or write transaction
// of their own.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Pruefen/Pruefung.hpp"

#include <map>

namespace LesewerftKern {

// All stored checks of the project, keyed by `Pruefung::schluessel`.
std::map<QString, Pruefung> pruefungen(Bibliothek& bibliothek, const QString& projekt);
// Stores a check, or removes its row when it is back to its default (open,
// no note, no person); an unchanged check writes nothing.
void setze(Bibliothek& bibliothek, const Pruefung& pruefung);

}  // namespace LesewerftKern
