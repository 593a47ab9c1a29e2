#include "Studientisch.hpp"

#include "Arbeitsplatz.hpp"

Studientisch::Studientisch(Arbeitsplatz* arbeitsplatz) : QObject(arbeitsplatz), arbeitsplatz_(arbeitsplatz) {}

void Studientisch::wechsle(const std::optional<QString>& projekt) {
    if (projekt == projekt_) return;
    projekt_ = projekt;
    emit projektGeaendert();
}
