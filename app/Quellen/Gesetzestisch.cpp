#include "Gesetzestisch.hpp"

#include "Arbeitsplatz.hpp"

Gesetzestisch::Gesetzestisch(Arbeitsplatz* arbeitsplatz) : QObject(arbeitsplatz), arbeitsplatz_(arbeitsplatz) {}

void Gesetzestisch::wechsle(const std::optional<QString>& projekt) {
    if (projekt == projekt_) return;
    projekt_ = projekt;
    emit projektGeaendert();
}
