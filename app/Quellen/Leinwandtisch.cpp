#include "Leinwandtisch.hpp"

#include "Arbeitsplatz.hpp"

Leinwandtisch::Leinwandtisch(Arbeitsplatz* arbeitsplatz) : QObject(arbeitsplatz), arbeitsplatz_(arbeitsplatz) {}

void Leinwandtisch::wechsle(const std::optional<QString>& projekt) {
    if (projekt == projekt_) return;
    projekt_ = projekt;
    emit projektGeaendert();
}
