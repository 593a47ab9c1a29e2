#include "Fenster/Fensterwachen.hpp"

#include "Fenster/Fensterstand.hpp"

void Wiedereinstiegswache::setzeStand(Fensterstand* stand) {
    if (stand_ == stand) return;
    if (stand_) disconnect(stand_, nullptr, this, nullptr);
    stand_ = stand;
    anlass_ = stand_ ? stand_->wiedereinstiegsAnlass() : QString();
    if (stand_)
        for (auto signal : {&Fensterstand::werkstattChanged, &Fensterstand::beiblattOffenChanged,
                            &Fensterstand::schreibreiterChanged, &Fensterstand::literaturreiterChanged,
                            &Fensterstand::literaturansichtChanged, &Fensterstand::sortierungChanged,
                            &Fensterstand::wegweiserZuChanged, &Fensterstand::ortGeaendert})
            connect(stand_, signal, this, &Wiedereinstiegswache::vormerken);
    emit standChanged();
}

void Wiedereinstiegswache::vormerken() {
    // Several fields change within one step (a project switch, a jump back):
    // the text is compared once, when the step is done.
    if (vorgemerkt_) return;
    vorgemerkt_ = true;
    QMetaObject::invokeMethod(this, &Wiedereinstiegswache::pruefe, Qt::QueuedConnection);
}

void Wiedereinstiegswache::pruefe() {
    vorgemerkt_ = false;
    if (!stand_) return;
    const QString jetzt = stand_->wiedereinstiegsAnlass();
    if (jetzt == anlass_) return;
    anlass_ = jetzt;
    if (auto* umfeld = stand_->umfeld()) umfeld->merkeWiedereinstieg(false);
}

void Schreibflaechenmelder::setzeStand(Fensterstand* stand) {
    if (stand_ == stand) return;
    if (stand_) disconnect(stand_, nullptr, this, nullptr);
    stand_ = stand;
    if (stand_) {
        connect(stand_, &Fensterstand::werkstattChanged, this, &Schreibflaechenmelder::pruefe);
        connect(stand_, &Fensterstand::lageGeaendert, this, &Schreibflaechenmelder::pruefe);
    }
    emit standChanged();
    pruefe();
}

void Schreibflaechenmelder::pruefe() {
    QObject* neu = nullptr;
    if (stand_) {
        const Fensterumfeld* umfeld = stand_->umfeld();
        if (umfeld && umfeld->projekt() && stand_->werkstatt() == LesewerftKern::Werkstatt::text &&
            umfeld->schreibtischHatBlaetter() && !umfeld->zeigtVerzeichnis() && umfeld->blattAufDemSchirm())
            neu = umfeld->schreibsteuerung();
    }
    if (steuerung_ == neu) return;
    steuerung_ = neu;
    emit schreibsteuerungChanged();
}

void Leistengriff::setzeStand(Fensterstand* stand) {
    if (stand_ == stand) return;
    stand_ = stand;
    anfang_.reset();
    emit standChanged();
}

void Leistengriff::setzeWegweiser(bool wegweiser) {
    if (wegweiser_ == wegweiser) return;
    wegweiser_ = wegweiser;
    anfang_.reset();
    emit wegweiserChanged();
}

void Leistengriff::ziehe(double versatz) {
    if (!stand_) return;
    if (!anfang_) anfang_ = wegweiser_ ? stand_->wegweiserbreite() : stand_->beiblattbreite();
    // The side panel lies at the right edge and grows when dragged left.
    if (wegweiser_)
        stand_->zieheWegweiser(*anfang_ + versatz);
    else
        stand_->zieheBeiblatt(*anfang_ - versatz);
}
