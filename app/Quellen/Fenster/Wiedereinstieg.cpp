// Re-entry into a project: the window takes the stored point of the
// selected project, condenses what it remembers into one occasion text, and
// closes the side panel on the first visit of a project's writing workshop.
#include "Fenster/Fensterstand.hpp"

#include "Dienste/Probehaken.hpp"
#include "Dienste/Vorgaben.hpp"

using LesewerftKern::Werkstatt;
namespace Werkstaetten = LesewerftKern::Werkstaetten;
namespace Sortierungen = LesewerftKern::Sortierungen;

void Fensterstand::steigeWiederEin(const std::optional<Wiederlage>& lage, bool mitWerkstatt) {
    if (!lage) return;
    // A workshop named at the probe's start stays.
    if (mitWerkstatt && !Probehaken::startwerkstattGenannt()) setzeWerkstatt(lage->werkstatt);
    // While a wide table holds the panel's state, the point goes there.
    if (beiblattVorTabelle_)
        setzeBeiblattVorTabelle(lage->beiblattOffen);
    else
        setzeBeiblattOffen(lage->beiblattOffen);
    // "ki" names a tab of both panels and sets both.
    if (const auto r = Schreibreiters::ausRawValue(lage->beiblattReiter)) setzeSchreibreiter(*r);
    if (const auto r = Literaturreiters::ausRawValue(lage->beiblattReiter)) setzeLiteraturreiter(*r);
    setzeLiteraturansicht(Literaturansichten::ausRawValue(lage->literaturansicht).value_or(Literaturansicht::liste));
    setzeSortierung(lage->sortierung);
    setzeWegweiserZu(lage->wegweiserZu);
    if (lage->quelleId) lies(*lage->quelleId, Leseart::pdf, literaturreiter_);
}

void Fensterstand::steigeWiederEin(bool mitWerkstatt) {
    if (umfeld_) steigeWiederEin(umfeld_->wiederlage(), mitWerkstatt);
}

QString Fensterstand::wiedereinstiegsAnlass() const {
    const auto blatt = umfeld_ ? umfeld_->gewaehltesBlatt() : std::nullopt;
    const QStringList zu(wegweiserZu_.begin(), wegweiserZu_.end());  // already in ascending order
    return QStringList{Werkstaetten::rawValue(werkstatt_),
                       blatt.value_or(QStringLiteral("-")),
                       beiblattOffen_ ? QStringLiteral("true") : QStringLiteral("false"),
                       Schreibreiters::rawValue(schreibreiter_),
                       Literaturreiters::rawValue(literaturreiter_),
                       Literaturansichten::rawValue(literaturansicht_),
                       Sortierungen::rawValue(sortierung_),
                       zu.join(QLatin1Char(','))}
        .join(QLatin1Char(' '));
}

Wiederlage Fensterstand::wiedereinstiegspunkt() const {
    Wiederlage lage;
    lage.werkstatt = werkstatt_;
    lage.quelleId = gelesen_;
    lage.beiblattOffen = beiblattVorTabelle_.value_or(beiblattOffen_);
    lage.beiblattReiter = werkstatt_ == Werkstatt::literatur ? Literaturreiters::rawValue(literaturreiter_)
                                                             : Schreibreiters::rawValue(schreibreiter_);
    lage.literaturansicht = Literaturansichten::rawValue(literaturansicht_);
    lage.sortierung = sortierung_;
    lage.wegweiserZu = wegweiserZu_;
    return lage;
}

void Fensterstand::schreibenErstmals(const std::optional<QString>& projektId) {
    if (Probehaken::aktiv()) return;
    if (werkstatt_ != Werkstatt::text || !projektId) return;
    const QString schluessel = QStringLiteral("schreibenGesehen");
    QStringList gesehen;
    if (const auto roh = Vorgaben::roh(schluessel);
        roh && (roh->typeId() == QMetaType::QVariantList || roh->typeId() == QMetaType::QStringList))
        for (const QVariant& v : roh->toList())
            if (v.typeId() == QMetaType::QString) gesehen.append(v.toString());
    if (gesehen.contains(*projektId)) return;
    gesehen.append(*projektId);
    Vorgaben::setze(schluessel, gesehen);
    setzeBeiblattOffen(false);
}

void Fensterstand::schreibenErstmals(const QString& projektId) {
    schreibenErstmals(projektId.isEmpty() ? std::nullopt : std::optional<QString>(projektId));
}

void Fensterstand::landeImNeuen(const std::function<void()>& aktion) {
    const auto vorher = umfeld_ ? umfeld_->gewaehltesProjekt() : std::nullopt;
    aktion();
    if (!umfeld_) return;
    const auto projekt = umfeld_->projekt();
    if (!projekt) return;
    if (vorher && *vorher == projekt->id) return;
    wechsle(projekt);
    setzeWerkstatt(Werkstatt::uebersicht);
}
