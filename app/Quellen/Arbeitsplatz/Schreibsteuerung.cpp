#include "Arbeitsplatz/Schreibsteuerung.hpp"

#include <algorithm>

Schreibsteuerung::Schreibsteuerung(QObject* eltern) : QObject(eltern) {}

Schreibsteuerung::~Schreibsteuerung() {
    for (Feldzugang* f : alle_) loese(f);
}

Feldzugang* Schreibsteuerung::feld(Feldzugang::Anfang anfang) {
    if (Feldzugang* da = felder_.value(anfang.blatt, nullptr)) {
        da->setzeSprache(anfang.sprache);
        if (da->name() != anfang.name) da->setzeName(anfang.name);
        return da;
    }
    if (!Feldzugang::macher()) return nullptr;
    if (!anfang.vorlaeufig) anfang.vorlaeufig = vorlaeufig;
    anfang.satz = satz_;
    Feldzugang* neu = Feldzugang::macher()(anfang);
    if (!neu) return nullptr;
    // the controller owns the field until it forgets it
    neu->qobjekt()->setParent(this);
    QPointer<Schreibsteuerung> selbst(this);
    QPointer<QObject> objekt(neu->qobjekt());
    neu->beiAuswahl = [selbst, objekt, neu](int, int) {
        if (selbst && objekt && selbst->gezeigt_ == neu) selbst->folge(neu);
    };
    felder_.insert(anfang.blatt, neu);
    alle_.push_back(neu);
    return neu;
}

Feldzugang* Schreibsteuerung::vorhandenes(const QString& blatt) const { return felder_.value(blatt, nullptr); }

void Schreibsteuerung::zeige(Feldzugang* feld, bool imFenster) {
    if (!feld || felder_.value(feld->blatt(), nullptr) != feld) return;
    // an "@" field of another sheet closes without inserting; a card of
    // another sheet closes with its changes taken
    if (belegfeld_ && belegfeld_->blatt != feld->blatt()) setzeBelegfeld(std::nullopt);
    if (kartenstand_ && kartenstand_->blatt != feld->blatt()) schliesseKarte(true, false);
    if (satzOffen_.remove(feld)) feld->setzeSatz(satz_);
    const bool fenster = imFenster || (gezeigt_ == feld && imFenster_);
    const bool neu = gezeigt_ != feld || imFenster_ != fenster;
    gezeigt_ = feld;
    imFenster_ = fenster;
    if (neu) emit gezeigtGeaendert();
    folge(feld);
    rollt(feld, feld->rollstand() > 0.5);
}

void Schreibsteuerung::rollt(Feldzugang* feld, bool gerollt) {
    if (feld != gezeigt_ || gerollt_ == gerollt) return;
    gerollt_ = gerollt;
    emit gerolltGeaendert();
}

void Schreibsteuerung::folge(Feldzugang* feld) {
    const auto [von, laenge] = feld->auswahl();
    if (von != stelle_ || laenge != auswahlLaenge_) {
        stelle_ = von;
        auswahlLaenge_ = laenge;
        emit auswahlGeaendert();
    }
    // only a change of kind or level at the caret is news (the Format
    // menu and the kind choice redraw on it)
    const std::optional<Rechenkern::Zeile> z = feld->zeile(von);
    if (z.has_value() != zeile_.has_value() || (z && (z->art != zeile_->art || z->stufe != zeile_->stufe)))
        setzeZeile(z);
    planeBelegNah(feld);
}

void Schreibsteuerung::setzeZeile(const std::optional<Rechenkern::Zeile>& z) {
    zeile_ = z;
    emit zeileGeaendert();
}

void Schreibsteuerung::loese(Feldzugang* feld) {
    satzOffen_.remove(feld);
    feld->vergessen();
    feld->beiAenderung = nullptr;
    feld->beiTeilen = nullptr;
    feld->beiAuswahl = nullptr;
    feld->randnummer = nullptr;
    // a view may still hold the object for this turn
    feld->qobjekt()->deleteLater();
}

void Schreibsteuerung::vergiss(const QString& blatt) {
    Feldzugang* feld = felder_.take(blatt);
    if (!feld) return;
    if (belegfeld_ && belegfeld_->blatt == blatt) setzeBelegfeld(std::nullopt);
    // the card's changes go with the field
    if (kartenstand_ && kartenstand_->blatt == blatt) setzeKarte(std::nullopt);
    alle_.erase(std::remove(alle_.begin(), alle_.end(), feld), alle_.end());
    if (gezeigt_ == feld) {
        gezeigt_ = nullptr;
        imFenster_ = false;
        const bool warGerollt = gerollt_;
        gerollt_ = false;
        const bool stelleNeu = stelle_ != 0;
        stelle_ = 0;
        emit gezeigtGeaendert();
        if (warGerollt) emit gerolltGeaendert();
        if (stelleNeu) emit auswahlGeaendert();
        if (zeile_) setzeZeile(std::nullopt);
    }
    loese(feld);
}

void Schreibsteuerung::vergissAlle() {
    if (belegfeld_) setzeBelegfeld(std::nullopt);
    if (kartenstand_) setzeKarte(std::nullopt);
    const std::vector<Feldzugang*> alte = std::move(alle_);
    alle_.clear();
    felder_.clear();
    const bool warGezeigt = gezeigt_ != nullptr;
    gezeigt_ = nullptr;
    imFenster_ = false;
    const bool warGerollt = gerollt_;
    gerollt_ = false;
    const bool stelleNeu = stelle_ != 0;
    stelle_ = 0;
    if (warGezeigt) emit gezeigtGeaendert();
    if (warGerollt) emit gerolltGeaendert();
    if (stelleNeu) emit auswahlGeaendert();
    if (zeile_) setzeZeile(std::nullopt);
    for (Feldzugang* f : alte) loese(f);
}

void Schreibsteuerung::schliesseEingaben() {
    for (Feldzugang* f : alle_) f->beendeEingabe();
}
