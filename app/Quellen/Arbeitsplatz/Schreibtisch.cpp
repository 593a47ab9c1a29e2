#include "Arbeitsplatz/Schreibtisch.hpp"

Schreibtisch::Schreibtisch(LesewerftKern::Bibliothek& bibliothek, Rueckrufe rueckrufe, QObject* eltern)
    : QObject(eltern), bibliothek_(bibliothek), rueckrufe_(std::move(rueckrufe)) {}

void Schreibtisch::wechsle(const std::optional<LesewerftKern::Projekt>& projekt, const std::optional<Stelle>&) {
    const bool anderes = (projekt ? std::optional<QString>(projekt->id) : std::nullopt) !=
                         (projekt_ ? std::optional<QString>(projekt_->id) : std::nullopt);
    if (projekt == projekt_) return;
    projekt_ = projekt;
    if (anderes) {
        // No sheet is loaded yet, so another project brings no sheets,
        // counts or bibliography with it.
        blaetter_.clear();
        belegt_.clear();
        verzeichnis_.reset();
    }
    emit projektGeaendert();
}

bool Schreibtisch::sichereAlles() { return true; }

void Schreibtisch::setzeNurLesen(bool nurLesen) {
    if (nurLesen == nurLesen_) return;
    nurLesen_ = nurLesen;
    emit nurLesenGeaendert();
}

void Schreibtisch::setzeBelegeNeu() {
    // With no sheet there is nothing to format: the run is done at once and
    // the work cites nothing.
    verzeichnis_.reset();
    belegt_.clear();
    const bool neu = !gelaufen_;
    gelaufen_ = true;
    if (neu) emit belegeGesetzt();
}

Schreibtisch::Stelle Schreibtisch::wiedereinstieg(bool) const { return {}; }

QVariantMap Schreibtisch::belegtFuerAnsicht() const {
    QVariantMap m;
    for (auto it = belegt_.cbegin(); it != belegt_.cend(); ++it) {
        QVariantMap je;
        for (auto b = it->cbegin(); b != it->cend(); ++b) je.insert(b.key(), *b);
        m.insert(it.key(), je);
    }
    return m;
}

bool Schreibtisch::darfBeenden(bool systemEndet) {
    const bool gesichert = sichereAlles();
    return gesichert || systemEndet || beendenOhneEinspruch_;
}

void Schreibtisch::merkeGesehen() {
    // No sheet is shown while no sheet is loaded.
}
