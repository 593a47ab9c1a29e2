#include "Arbeitsplatz/Projekttisch.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"

Projekttisch::Projekttisch(Arbeitsplatz* arbeitsplatz) : QObject(arbeitsplatz) {}

void Projekttisch::wechsle(const std::optional<QString>& projekt) {
    if (projekt == projekt_) return;
    projekt_ = projekt;
    emit projektGeaendert();
}
