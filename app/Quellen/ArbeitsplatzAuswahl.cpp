// The selected project: what happens, in which order, when another project
// is selected, and the re-entry point of a project.
#include "Arbeitsplatz.hpp"

#include "Schreibtisch.hpp"
#include "Vorgaben.hpp"

using namespace LesewerftKern;

void Arbeitsplatz::setzeGewaehltesProjekt(const std::optional<QString>& id) {
    if (id == gewaehltesProjekt_) return;
    // Before: the desk saves, the point of the project left is stored.
    schreibtisch()->sichereAlles();
    merkeWiedereinstieg(true);

    gewaehltesProjekt_ = id;
    emit gewaehltesProjektGeaendert();
    emit projektGeaendert();
    emit stilGeaendert();

    if (id) Vorgaben::setze(QStringLiteral("letztesProjekt"), *id);
    if (hinweis_ && hinweis_->projekt && (!id || *hinweis_->projekt != *id)) zeige(std::nullopt, false);
    vergissWiderrufe([&id](const Widerruf& w) { return w.projekt_ && (!id || *w.projekt_ != *id); });

    const bool erster = !aufgebaut_;
    neuLaden([this, erster] {
        nachDemWechsel();
        if (erster && !aufgebaut_) {
            aufgebaut_ = true;
            emit aufgebaut();
        }
    });
}

void Arbeitsplatz::merkeWiedereinstieg(bool) {
    // The library keeps no re-entry points yet (its table and calls belong
    // to the canvas, goals and re-entry store, which is not built): there is
    // nothing to store, and nothing is shown to the user.
}

void Arbeitsplatz::gleicheAb(bool sofort) {
    // Only a shared project is synchronised. The library keeps no sharing
    // records yet, so no project is shared and there is nothing to do; an
    // explicit run still saves first, as it will then.
    if (sofort) schreibtisch()->sichereAlles();
}

bool Arbeitsplatz::hatBlaetter(const QString& projekt, bool samtPapierkorb) {
    try {
        return bibliothek_->hatBlaetter(projekt, samtPapierkorb);
    } catch (...) {
        return false;
    }
}
