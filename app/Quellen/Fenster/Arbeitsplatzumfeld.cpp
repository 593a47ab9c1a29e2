#include "Fenster/Arbeitsplatzumfeld.hpp"

#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Fenster/Fensterstand.hpp"

Arbeitsplatzumfeld::Arbeitsplatzumfeld(Arbeitsplatz* arbeitsplatz, Fensterstand* stand)
    : QObject(stand), ap_(arbeitsplatz) {
    if (!ap_) return;
    for (auto signal : {&Arbeitsplatz::projekteGeaendert, &Arbeitsplatz::gewaehltesProjektGeaendert,
                        &Arbeitsplatz::eintraegeGeaendert, &Arbeitsplatz::anzeigenGeaendert,
                        &Arbeitsplatz::alleSchlagwoerterGeaendert})
        connect(ap_, signal, stand, &Fensterstand::umfeldGeaendert);
}

Arbeitsplatz* Arbeitsplatzumfeld::arbeitsplatz() const { return ap_; }

std::vector<LesewerftKern::Projekt> Arbeitsplatzumfeld::projekte() const {
    return ap_ ? ap_->projekte() : std::vector<LesewerftKern::Projekt>{};
}

std::optional<QString> Arbeitsplatzumfeld::gewaehltesProjekt() const {
    return ap_ ? ap_->gewaehltesProjekt() : std::nullopt;
}

void Arbeitsplatzumfeld::setzeGewaehltesProjekt(const std::optional<QString>& id) {
    if (ap_) ap_->setzeGewaehltesProjekt(id);
}

// The selected project's stored point, resolved by the workspace.
std::optional<Wiederlage> Arbeitsplatzumfeld::wiederlage() const { return ap_ ? ap_->wiederlage() : std::nullopt; }

std::vector<LesewerftKern::Eintragung> Arbeitsplatzumfeld::eintraege() const {
    return ap_ ? ap_->eintraege() : std::vector<LesewerftKern::Eintragung>{};
}

// Saved searches are not held by the workspace yet.
QStringList Arbeitsplatzumfeld::suchen() const { return {}; }

QStringList Arbeitsplatzumfeld::alleSchlagwoerter() const { return ap_ ? ap_->alleSchlagwoerter() : QStringList{}; }

std::optional<QString> Arbeitsplatzumfeld::anzeigetitel(const QString& quelleId) const {
    if (!ap_) return std::nullopt;
    const auto it = ap_->anzeigen().constFind(quelleId);
    if (it == ap_->anzeigen().constEnd()) return std::nullopt;
    return QString::fromStdString(it->titel);
}

// Among the entries the workspace holds; the library itself is read on the
// workspace's worker only.
bool Arbeitsplatzumfeld::gibtEs(const QString& quelleId) const {
    if (!ap_) return false;
    for (const auto& e : ap_->eintraege())
        if (e.quelle.id == quelleId) return true;
    return false;
}

void Arbeitsplatzumfeld::merkeWiedereinstieg(bool genau) {
    if (ap_) ap_->merkeWiedereinstieg(genau);
}

void Arbeitsplatzumfeld::setzeFehler(const QString& satz) {
    if (ap_) ap_->setzeFehler(satz);
}

// The writing desk holds its sheets' ids but no selection, no bibliography
// view and no editor yet.
std::optional<QString> Arbeitsplatzumfeld::gewaehltesBlatt() const { return std::nullopt; }
bool Arbeitsplatzumfeld::zeigtVerzeichnis() const { return false; }
bool Arbeitsplatzumfeld::schreibtischNurLesen() const { return ap_ && ap_->schreibtisch()->nurLesen(); }
bool Arbeitsplatzumfeld::schreibtischHatBlaetter() const { return ap_ && !ap_->schreibtisch()->blaetter().isEmpty(); }
bool Arbeitsplatzumfeld::blattAufDemSchirm() const { return false; }
QObject* Arbeitsplatzumfeld::schreibsteuerung() const { return nullptr; }
void Arbeitsplatzumfeld::oeffneBlatt(const QString&) {}
std::optional<QString> Arbeitsplatzumfeld::blattSchlagwort() const { return std::nullopt; }

void Arbeitsplatzumfeld::setzeBlattSchlagwort(const std::optional<QString>& wort) {
    if (wort && ap_) ap_->setzeFehler(QStringLiteral("Das Filtern der Blätter nach Schlagwort ist noch nicht gebaut."));
}

void Arbeitsplatzumfeld::setzeSuchwort(const QString& text) {
    if (!text.trimmed().isEmpty() && ap_)
        ap_->setzeFehler(QStringLiteral("Die Suche in den Blättern ist noch nicht gebaut."));
}

void Arbeitsplatzumfeld::oeffneErstenTreffer() {}

// The study data store holds no interviews, tables or analysis views yet.
std::optional<QString> Arbeitsplatzumfeld::gewaehltesInterview() const { return std::nullopt; }
std::optional<QString> Arbeitsplatzumfeld::gezeigteTabelle() const { return std::nullopt; }
Auswertungsblick Arbeitsplatzumfeld::auswertungsblick() const { return {}; }
std::optional<QString> Arbeitsplatzumfeld::tabellenname(const QString&) const { return std::nullopt; }
std::optional<QString> Arbeitsplatzumfeld::interviewkuerzel(const QString&) const { return std::nullopt; }

QString Arbeitsplatzumfeld::auswertungsname(const Auswertungsblick& blick) const {
    switch (blick.fall) {
    case Auswertungsblick::Fall::kategorie: return QStringLiteral("Kategorie");
    case Auswertungsblick::Fall::fall: return QStringLiteral("Interview");
    case Auswertungsblick::Fall::rechnung: return QStringLiteral("Berechnung");
    case Auswertungsblick::Fall::uebersicht: return QStringLiteral("Übersicht");
    case Auswertungsblick::Fall::ueberschneidungen: return QStringLiteral("Überschneidungen");
    case Auswertungsblick::Fall::uebereinstimmung: return QStringLiteral("Übereinstimmung");
    }
    return QStringLiteral("Übersicht");
}

void Arbeitsplatzumfeld::zeigeTabelle(const QString&) {}
void Arbeitsplatzumfeld::zeigeInterview(const QString&) {}
void Arbeitsplatzumfeld::zeigeAuswertung(const Auswertungsblick&) {}
