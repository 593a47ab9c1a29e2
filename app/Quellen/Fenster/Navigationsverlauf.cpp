// The window's history of places and the choice of workshop: the current
// place, recording changes as steps, going back and forward to places that
// still exist, and the workshops the Go-to menu offers by number.
#include "Fenster/Fensterstand.hpp"

#include "Dienste/Ansage.hpp"

using LesewerftKern::Werkstatt;
namespace Werkstaetten = LesewerftKern::Werkstaetten;

Fensterort Fensterstand::ort() const {
    Fensterort o;
    o.projekt = umfeld_ ? umfeld_->gewaehltesProjekt() : std::nullopt;
    o.werkstatt = werkstatt_;
    o.quelle = gelesen_;
    o.leseart = leseart_;
    o.blatt = umfeld_ ? umfeld_->gewaehltesBlatt() : std::nullopt;
    o.filter = filter_;
    // The hits of a search are kept as the search itself.
    o.suchort = suchort_;
    if (o.suchort && o.suchort->fall == Suchort::Fall::treffer) o.suchort = Suchort::suche(o.suchort->id);
    o.papierkorb = papierkorbOffen_;
    o.evidenztabelle = evidenztabelleOffen_;
    o.sichten = sichten_;
    o.literaturreiter = literaturreiter_;
    o.schreibreiter = schreibreiter_;
    if (umfeld_) {
        o.interview = umfeld_->gewaehltesInterview();
        o.tabelle = umfeld_->gezeigteTabelle();
        o.auswertung = umfeld_->auswertungsblick();
    }
    return o;
}

void Fensterstand::merkeOrt(const Fensterort& alt, const Fensterort& neu) {
    if (springtZu_) {
        const Fensterort ziel = *springtZu_;
        springtZu_.reset();
        if (neu.gleicherSchritt(ziel)) {
            verlauf_.merke(neu, false);
            emit verlaufChanged();
            return;
        }
    }
    verlauf_.merke(neu, !neu.gleicherSchritt(alt));
    emit verlaufChanged();
}

void Fensterstand::inhaltGezeigt() {
    verfolgt_ = true;
    const Fensterort jetzt = ort();
    gemerkt_ = jetzt;
    merkeOrt(jetzt, jetzt);
    emit spurSchritt(QStringLiteral("Ort: ") + jetzt.beschreibung());
}

void Fensterstand::ortVormerken() {
    if (!verfolgt_ || pruefungVorgemerkt_) return;
    pruefungVorgemerkt_ = true;
    QMetaObject::invokeMethod(this, &Fensterstand::pruefeOrt, Qt::QueuedConnection);
}

void Fensterstand::pruefeOrt() {
    pruefungVorgemerkt_ = false;
    if (!verfolgt_) return;
    const Fensterort jetzt = ort();
    if (gemerkt_ && *gemerkt_ == jetzt) return;
    const Fensterort alt = gemerkt_.value_or(jetzt);
    gemerkt_ = jetzt;
    merkeOrt(alt, jetzt);
    emit spurSchritt(QStringLiteral("Ort: ") + jetzt.beschreibung());
}

bool Fensterstand::gibtEs(const Fensterort& o) const {
    if (o.projekt) {
        if (!umfeld_) return false;
        for (const auto& p : umfeld_->projekte())
            if (p.id == *o.projekt) return true;
        return false;
    }
    return (umfeld_ && !umfeld_->projekte().empty()) || bibliothekOhneProjekt_;
}

bool Fensterstand::gibtEs(const Suchort& o) const {
    if (o.fall == Suchort::Fall::alle || o.fall == Suchort::Fall::vorschlaege) return true;
    return umfeld_ && umfeld_->suchen().contains(o.id);
}

void Fensterstand::zurueck() {
    if (!verlauf_.kannZurueck()) return;
    const Fensterort* ziel = verlauf_.zurueck([this](const Fensterort& o) { return gibtEs(o); });
    const std::optional<Fensterort> gefunden = ziel ? std::optional<Fensterort>(*ziel) : std::nullopt;
    emit verlaufChanged();
    if (gefunden) gehe(*gefunden);
}

void Fensterstand::vor() {
    if (!verlauf_.kannVor()) return;
    const Fensterort* ziel = verlauf_.vor([this](const Fensterort& o) { return gibtEs(o); });
    const std::optional<Fensterort> gefunden = ziel ? std::optional<Fensterort>(*ziel) : std::nullopt;
    emit verlaufChanged();
    if (gefunden) gehe(*gefunden);
}

void Fensterstand::gehe(const Fensterort& o) {
    springtZu_ = o;
    setzeNurBlatt(false);
    if (umfeld_ && o.projekt != umfeld_->gewaehltesProjekt()) oeffneProjekt(o.projekt);
    const auto projekt = umfeld_ ? umfeld_->projekt() : std::nullopt;
    setzeWerkstatt(projekt ? projekt->landet(o.werkstatt) : Werkstatt::literatur);
    setzeFilter(o.filter);
    setzePapierkorbOffen(o.papierkorb);
    setzeEvidenztabelleOffen(o.evidenztabelle);
    setzeSichten(o.sichten);
    if (o.suchort && gibtEs(*o.suchort)) {
        if (suchort_ != o.suchort) oeffne(*o.suchort);
    } else {
        schliesseSuche();
    }
    if (const auto eintrag = umfeld_ ? umfeld_->gelesen(o.quelle) : std::nullopt) {
        lies(eintrag->quelle.id, o.leseart, o.literaturreiter);
    } else {
        setzeGelesen(std::nullopt);
        setzeLiteraturreiter(o.literaturreiter);
    }
    setzeSchreibreiter(o.schreibreiter);
    if (umfeld_ && o.blatt && umfeld_->gewaehltesBlatt() != o.blatt) umfeld_->oeffneBlatt(*o.blatt);
    if (umfeld_ && werkstatt_ == Werkstatt::daten) {
        if (o.tabelle && umfeld_->tabellenname(*o.tabelle)) {
            if (umfeld_->gezeigteTabelle() != o.tabelle) umfeld_->zeigeTabelle(*o.tabelle);
        } else if (o.interview && umfeld_->interviewkuerzel(*o.interview)) {
            if (!(umfeld_->gewaehltesInterview() == o.interview && !umfeld_->gezeigteTabelle()))
                umfeld_->zeigeInterview(*o.interview);
        }
    }
    if (umfeld_ && werkstatt_ == Werkstatt::auswertung && !(umfeld_->auswertungsblick() == o.auswertung))
        umfeld_->zeigeAuswertung(o.auswertung);
    Ansage::gemeinsam().sage(ansage(o));
}

QString Fensterstand::gezeigt(Werkstatt werkstatt) const {
    if (!umfeld_) return {};
    if (werkstatt == Werkstatt::auswertung) return umfeld_->auswertungsname(umfeld_->auswertungsblick());
    if (werkstatt == Werkstatt::daten) {
        if (const auto t = umfeld_->gezeigteTabelle())
            if (const auto name = umfeld_->tabellenname(*t)) return *name;
        if (const auto i = umfeld_->gewaehltesInterview())
            if (const auto kuerzel = umfeld_->interviewkuerzel(*i)) return *kuerzel;
    }
    return {};
}

QString Fensterstand::ansage(const Fensterort& o) const {
    const bool mitProjekt = umfeld_ && umfeld_->projekt();
    const QString name = mitProjekt ? Werkstaetten::titel(o.werkstatt) : QStringLiteral("Bibliothek");
    if (o.werkstatt == Werkstatt::literatur && o.quelle && umfeld_)
        if (const auto titel = umfeld_->anzeigetitel(*o.quelle)) return name + QStringLiteral(", ") + *titel;
    const QString was = gezeigt(o.werkstatt);
    return was.isEmpty() ? name : name + QStringLiteral(", ") + was;
}

// --- workshops ---------------------------------------------------------------

bool Fensterstand::kannWaehlen(Werkstatt werkstatt) const {
    if (blatt_ || !umfeld_) return false;
    const auto projekt = umfeld_->projekt();
    if (!projekt) return false;
    const auto aktive = projekt->aktiveWerkstaetten();
    return std::find(aktive.begin(), aktive.end(), werkstatt) != aktive.end();
}

bool Fensterstand::kannWaehlen(const QString& werkstatt) const {
    const auto w = Werkstaetten::ausRawValue(werkstatt);
    return w && kannWaehlen(*w);
}

void Fensterstand::waehle(Werkstatt werkstatt) {
    if (!kannWaehlen(werkstatt)) return;
    setzeWerkstatt(werkstatt);
    Ansage::gemeinsam().sage(Werkstaetten::titel(werkstatt));
}

void Fensterstand::waehle(const QString& werkstatt) {
    if (const auto w = Werkstaetten::ausRawValue(werkstatt)) waehle(*w);
}

std::vector<Werkstatt> Fensterstand::kurzwahl(const Fensterumfeld* umfeld) {
    if (!umfeld) return {};
    const auto projekt = umfeld->projekt();
    if (!projekt) return {};
    auto aktive = projekt->aktiveWerkstaetten();
    if (aktive.size() > 9) aktive.resize(9);
    return aktive;
}

QStringList Fensterstand::kurzwahl() const {
    QStringList namen;
    for (const Werkstatt w : kurzwahl(umfeld_)) namen.append(Werkstaetten::rawValue(w));
    return namen;
}

QStringList Fensterstand::waehlbareWerkstaetten() const {
    QStringList namen;
    if (!umfeld_ || blatt_) return namen;
    if (const auto projekt = umfeld_->projekt())
        for (const Werkstatt w : projekt->aktiveWerkstaetten()) namen.append(Werkstaetten::rawValue(w));
    return namen;
}

QString Fensterstand::werkstattTitel(const QString& werkstatt) {
    const auto w = Werkstaetten::ausRawValue(werkstatt);
    return w ? Werkstaetten::titel(*w) : QString();
}
