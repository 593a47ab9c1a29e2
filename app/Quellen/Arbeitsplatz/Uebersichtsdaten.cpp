#include "Arbeitsplatz/Uebersichtsdaten.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"

Uebersichtsdaten::Uebersichtsdaten(Arbeitsplatz* arbeitsplatz) : QObject(arbeitsplatz), arbeitsplatz_(arbeitsplatz) {}

void Uebersichtsdaten::rechneJetzt() {
    if (!arbeitsplatz_) return;
    const auto p = arbeitsplatz_->projekt();
    projekt_ = p ? p->id : QString();
    titel_ = p ? p->titel : QString();
    ++rechnungen_;
    emit gerechnet();
}
