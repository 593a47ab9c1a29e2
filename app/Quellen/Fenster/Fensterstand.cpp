#include "Fenster/Fensterstand.hpp"
#include "Fenster/Stillewache.hpp"

#include "Dienste/Ansage.hpp"
#include "Fenster/Arbeitsplatzumfeld.hpp"
#include "Dienste/Probehaken.hpp"
#include "Dienste/Vorgaben.hpp"

#include "LesewerftKern/Schlagwoerter/Schlagwoerter.hpp"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

using LesewerftKern::Eintragung;
using LesewerftKern::Projekt;
using LesewerftKern::Sortierung;
using LesewerftKern::Werkstatt;
namespace Werkstaetten = LesewerftKern::Werkstaetten;
namespace Sortierungen = LesewerftKern::Sortierungen;

namespace {

const QString sortierungSchluessel = QStringLiteral("sortierung");
const QString wegweiserSchluessel = QStringLiteral("wegweiserbreite");
const QString beiblattSchluessel = QStringLiteral("beiblattbreite");
constexpr double ohneFenster = 1320;
constexpr double mindestbreite = 300;
constexpr double wegweiserHoechstens = 440;
constexpr double beiblattHoechstens = 480;
constexpr double flaecheMindestens = 500;

// The sort order stored as the default; `hinzugefuegt` when missing or
// unknown (stored names compare exactly).
Sortierung gespeicherteSortierung() {
    return Sortierungen::ausRawValue(Vorgaben::text(sortierungSchluessel, QString())).value_or(Sortierung::hinzugefuegt);
}

// The width a panel gets: the wish, at least 300, at most what the window
// leaves and the panel's own bound, in whole points (halves away from zero).
double gepasst(double wunsch, double andere, double fenster, double hoechstens) {
    const double raum = fenster - andere - flaecheMindestens;
    const double oben = std::clamp(raum, mindestbreite, hoechstens);
    return std::round(std::min(oben, std::max(wunsch, mindestbreite)));
}

std::optional<double> breiteAus(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

Fensterstand::Fensterstand(QObject* eltern) : QObject(eltern), stillewache_(new Stillewache(this)) {
    sortierung_ = gespeicherteSortierung();
    literaturansicht_ = Literaturansichten::ausRawValue(Vorgaben::text(QStringLiteral("literaturansichtStart"),
                                                                       QStringLiteral("liste")))
                            .value_or(Literaturansicht::liste);
    beiblattOffen_ = Vorgaben::wahrheit(QStringLiteral("beiblattStart"), true);
    wegweiserOffen_ = Vorgaben::wahrheit(QStringLiteral("wegweiserStart"), true);
    if (Probehaken::aktiv()) {
        wegweiserbreite_ = mindestbreite;
        beiblattbreite_ = mindestbreite;
        nimmStartoptionen();
    } else {
        wegweiserbreite_ = Vorgaben::leistenbreite(wegweiserSchluessel, wegweiserHoechstens);
        beiblattbreite_ = Vorgaben::leistenbreite(beiblattSchluessel, beiblattHoechstens);
    }

    suchtakt_.setSingleShot(true);
    suchtakt_.setInterval(suchverzug);
    connect(&suchtakt_, &QTimer::timeout, this, [this] {
        if (sucheingabe_) setzeSuchfeld(*sucheingabe_);
    });

    // Every field a place is made of tells the history.
    for (auto signal : {&Fensterstand::werkstattChanged, &Fensterstand::gelesenChanged, &Fensterstand::leseartChanged,
                        &Fensterstand::filterChanged, &Fensterstand::suchortChanged,
                        &Fensterstand::papierkorbOffenChanged, &Fensterstand::evidenztabelleOffenChanged,
                        &Fensterstand::sichtenChanged, &Fensterstand::literaturreiterChanged,
                        &Fensterstand::schreibreiterChanged})
        connect(this, signal, this, &Fensterstand::ortGeaendert);
    connect(this, &Fensterstand::ortGeaendert, this, &Fensterstand::ortVormerken);
    for (auto signal : {&Fensterstand::ortGeaendert, &Fensterstand::nurBlattChanged, &Fensterstand::blattChanged,
                        &Fensterstand::wegweiserOffenChanged, &Fensterstand::bibliothekOhneProjektChanged,
                        &Fensterstand::schlagwortsucheChanged})
        connect(this, signal, this, &Fensterstand::lageGeaendert);
}

Fensterstand::~Fensterstand() = default;

// The probe's start options put a new window into a prepared state.
void Fensterstand::nimmStartoptionen() {
    werkstatt_ = Werkstaetten::ausRawValue(Probehaken::startwerkstatt()).value_or(Werkstatt::literatur);
    literaturreiter_ = Literaturreiters::ausRawValue(Probehaken::startreiter()).value_or(Literaturreiter::angaben);
    schreibreiter_ = Schreibreiters::ausRawValue(Probehaken::startschreibreiter()).value_or(Schreibreiter::blatt);
    abgabeteil_ = Probehaken::startabgabeteil();
    if (Probehaken::startliteraturansichtGesetzt())
        literaturansicht_ =
            Literaturansichten::ausRawValue(Probehaken::startliteraturansicht()).value_or(Literaturansicht::liste);
    beiblattOffen_ = beiblattOffen_ && Probehaken::startbeiblatt();
    sichten_ = Probehaken::startsichten();
    evidenztabelleOffen_ = Probehaken::startevidenztabelle();
    if (Probehaken::startpapierkorb()) {
        papierkorbOffen_ = true;
        bibliothekOhneProjekt_ = true;
    }
    if (const auto farbe = Probehaken::markierfarbe()) markierfarbe_ = LesewerftKern::Schlagwortfarben::ausRawValue(*farbe);
    const QVariantMap f = Probehaken::startfilter();
    filter_.suchtext = f.value(QStringLiteral("suche")).toString();
    if (const auto s = LesewerftKern::Sichtungen::ausRawValue(f.value(QStringLiteral("sichtung")).toString())) filter_.setzeSichtung(*s);
    if (f.contains(QStringLiteral("merkmal")))
        filter_.setze(LesewerftKern::Merkmale::ausRawValue(f.value(QStringLiteral("merkmal")).toString()));
    if (f.contains(QStringLiteral("schlagwort")))
        filter_.setzeSchlagwort(f.value(QStringLiteral("schlagwort")).toString());
    if (const auto art = LesewerftKern::Trefferarten::ausRawValue(f.value(QStringLiteral("art")).toString()))
        filter_.arten = {*art};
}

void Fensterstand::setzeUmfeld(Fensterumfeld* umfeld) {
    umfeld_ = umfeld;
    umfeldGeaendert();
}

Arbeitsplatz* Fensterstand::arbeitsplatz() const {
    return arbeitsplatzumfeld_ ? arbeitsplatzumfeld_->arbeitsplatz() : nullptr;
}

void Fensterstand::setzeArbeitsplatz(Arbeitsplatz* arbeitsplatz) {
    if (arbeitsplatz == this->arbeitsplatz()) return;
    Arbeitsplatzumfeld* alt = arbeitsplatzumfeld_;
    arbeitsplatzumfeld_ = arbeitsplatz ? new Arbeitsplatzumfeld(arbeitsplatz, this) : nullptr;
    setzeUmfeld(arbeitsplatzumfeld_);
    delete alt;
    emit arbeitsplatzChanged();
}

void Fensterstand::umfeldGeaendert() {
    emit ortGeaendert();
    emit verlaufChanged();  // menus re-read what they may choose
}

// --- fields -----------------------------------------------------------------

void Fensterstand::setzeWerkstattWert(const QString& w) {
    if (const auto v = LesewerftKern::Werkstaetten::ausRawValue(w)) setzeWerkstatt(*v);
}

void Fensterstand::setzeWerkstatt(LesewerftKern::Werkstatt wert) {
    const bool anders = werkstatt_ != wert;
    werkstatt_ = wert;
    if (anders) {
        emit werkstattChanged();
        stillewache_->wecke();
    }
    nachWerkstatt();
}

void Fensterstand::setzeZurueckZumBlattWert(const QString& w) { setzeZurueckZumBlatt(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzeZurueckZumBlatt(const std::optional<QString>& wert) {
    if (zurueckZumBlatt_ == wert) return;
    zurueckZumBlatt_ = wert;
    emit zurueckZumBlattChanged();
}

void Fensterstand::setzeSchlagwortsucheWert(const QVariant& w) { setzeSchlagwortsuche((w.isValid() && !w.isNull()) ? std::optional<QString>(w.toString()) : std::optional<QString>()); }

void Fensterstand::setzeSchlagwortsuche(const std::optional<QString>& wert) {
    if (schlagwortsuche_ == wert) return;
    schlagwortsuche_ = wert;
    emit schlagwortsucheChanged();
}

void Fensterstand::setzeAuswahlWert(const QStringList& w) { setzeAuswahl(std::set<QString>(w.begin(), w.end())); }

void Fensterstand::setzeAuswahl(const std::set<QString>& wert) {
    if (auswahl_ == wert) return;
    auswahl_ = wert;
    emit auswahlChanged();
}

void Fensterstand::setzeSortierungWert(const QString& w) {
    if (const auto v = LesewerftKern::Sortierungen::ausRawValue(w)) setzeSortierung(*v);
}

void Fensterstand::setzeSortierung(LesewerftKern::Sortierung wert) {
    const bool anders = sortierung_ != wert;
    sortierung_ = wert;
    if (anders) emit sortierungChanged();
    nachSortierung();
}

void Fensterstand::setzeMitProjekt(bool wert) {
    if (mitProjekt_ == wert) return;
    mitProjekt_ = wert;
    emit mitProjektChanged();
}

void Fensterstand::setzeLiteraturansichtWert(const QString& w) {
    if (const auto v = Literaturansichten::ausRawValue(w)) setzeLiteraturansicht(*v);
}

void Fensterstand::setzeLiteraturansicht(Literaturansicht wert) {
    if (literaturansicht_ == wert) return;
    literaturansicht_ = wert;
    emit literaturansichtChanged();
}

void Fensterstand::setzeWegweiserZuWert(const QStringList& w) { setzeWegweiserZu(std::set<QString>(w.begin(), w.end())); }

void Fensterstand::setzeWegweiserZu(const std::set<QString>& wert) {
    if (wegweiserZu_ == wert) return;
    wegweiserZu_ = wert;
    emit wegweiserZuChanged();
}

void Fensterstand::setzeFilterkarte(bool wert) {
    if (filterkarte_ == wert) return;
    filterkarte_ = wert;
    emit filterkarteChanged();
}

void Fensterstand::setzeSichten(bool wert) {
    if (sichten_ == wert) return;
    sichten_ = wert;
    emit sichtenChanged();
}

void Fensterstand::setzeSichtungsquelleWert(const QString& w) { setzeSichtungsquelle(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzeSichtungsquelle(const std::optional<QString>& wert) {
    const bool anders = sichtungsquelle_ != wert;
    sichtungsquelle_ = wert;
    if (anders) emit sichtungsquelleChanged();
    nachSichtungsquelle();
}

void Fensterstand::setzeGelesenWert(const QString& w) { setzeGelesen(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzeGelesen(const std::optional<QString>& wert) {
    if (gelesen_ == wert) return;
    gelesen_ = wert;
    emit gelesenChanged();
}

void Fensterstand::setzeLeseartWert(const QString& w) {
    if (const auto v = leseartAusName(w)) setzeLeseart(*v);
}

void Fensterstand::setzeLeseart(Leseart wert) {
    if (leseart_ == wert) return;
    leseart_ = wert;
    emit leseartChanged();
}

void Fensterstand::setzeLiteraturreiterWert(const QString& w) {
    if (const auto v = Literaturreiters::ausRawValue(w)) setzeLiteraturreiter(*v);
}

void Fensterstand::setzeLiteraturreiter(Literaturreiter wert) {
    if (literaturreiter_ == wert) return;
    literaturreiter_ = wert;
    emit literaturreiterChanged();
}

void Fensterstand::setzeMarkierfarbeWert(const QString& w) {
    const auto v = w.isEmpty() ? std::optional<LesewerftKern::Schlagwortfarbe>() : LesewerftKern::Schlagwortfarben::ausRawValue(w);
    if (!w.isEmpty() && !v) return;
    setzeMarkierfarbe(v);
}

void Fensterstand::setzeMarkierfarbe(const std::optional<LesewerftKern::Schlagwortfarbe>& wert) {
    if (markierfarbe_ == wert) return;
    markierfarbe_ = wert;
    emit markierfarbeChanged();
}

void Fensterstand::setzeAbgabeteil(const QString& wert) {
    if (abgabeteil_ == wert) return;
    abgabeteil_ = wert;
    emit abgabeteilChanged();
}

void Fensterstand::setzePdfZielWert(const QString& w) { setzePdfZiel(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzePdfZiel(const std::optional<QString>& wert) {
    if (pdfZiel_ == wert) return;
    pdfZiel_ = wert;
    emit pdfZielChanged();
}

void Fensterstand::setzePdfWahlOffen(bool wert) {
    if (pdfWahlOffen_ == wert) return;
    pdfWahlOffen_ = wert;
    emit pdfWahlOffenChanged();
}

void Fensterstand::setzePapierkorbOffen(bool wert) {
    if (papierkorbOffen_ == wert) return;
    papierkorbOffen_ = wert;
    emit papierkorbOffenChanged();
}

void Fensterstand::setzePapierkorbAuswahlWert(const QStringList& w) { setzePapierkorbAuswahl(std::set<QString>(w.begin(), w.end())); }

void Fensterstand::setzePapierkorbAuswahl(const std::set<QString>& wert) {
    if (papierkorbAuswahl_ == wert) return;
    papierkorbAuswahl_ = wert;
    emit papierkorbAuswahlChanged();
}

void Fensterstand::setzeEvidenztabelleOffen(bool wert) {
    const bool anders = evidenztabelleOffen_ != wert;
    evidenztabelleOffen_ = wert;
    if (anders) emit evidenztabelleOffenChanged();
    nachEvidenztabelleOffen();
}

void Fensterstand::setzeLeereQuellenZeigen(bool wert) {
    if (leereQuellenZeigen_ == wert) return;
    leereQuellenZeigen_ = wert;
    emit leereQuellenZeigenChanged();
}

void Fensterstand::setzeLetzteSucheWert(const QString& w) { setzeLetzteSuche(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzeLetzteSuche(const std::optional<QString>& wert) {
    if (letzteSuche_ == wert) return;
    letzteSuche_ = wert;
    emit letzteSucheChanged();
}

void Fensterstand::setzeSuchreiterWert(const QString& w) {
    if (const auto v = suchreiterAusName(w)) setzeSuchreiter(*v);
}

void Fensterstand::setzeSuchreiter(Suchreiter wert) {
    if (suchreiter_ == wert) return;
    suchreiter_ = wert;
    emit suchreiterChanged();
}

void Fensterstand::setzeSuchauswahlWert(const QString& w) { setzeSuchauswahl(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzeSuchauswahl(const std::optional<QString>& wert) {
    if (suchauswahl_ == wert) return;
    suchauswahl_ = wert;
    emit suchauswahlChanged();
}

void Fensterstand::setzeVorschlagsauswahlWert(const QString& w) { setzeVorschlagsauswahl(w.isEmpty() ? std::optional<QString>() : std::optional<QString>(w)); }

void Fensterstand::setzeVorschlagsauswahl(const std::optional<QString>& wert) {
    if (vorschlagsauswahl_ == wert) return;
    vorschlagsauswahl_ = wert;
    emit vorschlagsauswahlChanged();
}

void Fensterstand::setzeZurueckholen(const QUrl& wert) {
    if (zurueckholen_ == wert) return;
    zurueckholen_ = wert;
    emit zurueckholenChanged();
}

void Fensterstand::setzeBeiblattOffen(bool wert) {
    const auto alt = beiblattOffen_;
    beiblattOffen_ = wert;
    if (alt != wert) emit beiblattOffenChanged();
    nachBeiblattOffen(alt);
}

void Fensterstand::setzeWegweiserOffen(bool wert) {
    const auto alt = wegweiserOffen_;
    wegweiserOffen_ = wert;
    if (alt != wert) emit wegweiserOffenChanged();
    nachWegweiserOffen(alt);
}

void Fensterstand::setzeNurBlatt(bool wert) {
    const auto alt = nurBlatt_;
    nurBlatt_ = wert;
    if (alt != wert) {
        emit nurBlattChanged();
        stillewache_->wecke();
    }
    nachNurBlatt(alt);
}

void Fensterstand::setzeTippt(bool wert) {
    if (tippt_ == wert) return;
    tippt_ = wert;
    emit tipptChanged();
}

void Fensterstand::setzeSuchfeldVerborgen(bool wert) {
    if (suchfeldVerborgen_ == wert) return;
    suchfeldVerborgen_ = wert;
    emit suchfeldVerborgenChanged();
}

void Fensterstand::setzeSuchanlass(int wert) {
    if (suchanlass_ == wert) return;
    suchanlass_ = wert;
    emit suchanlassChanged();
}

void Fensterstand::setzeFensterbreite(double wert) {
    if (fensterbreite_ == wert) return;
    fensterbreite_ = wert;
    emit fensterbreiteChanged();
}

void Fensterstand::setzeFrageFokussieren(bool wert) {
    if (frageFokussieren_ == wert) return;
    frageFokussieren_ = wert;
    emit frageFokussierenChanged();
}

void Fensterstand::setzeTagesverlauf(bool wert) {
    if (tagesverlauf_ == wert) return;
    tagesverlauf_ = wert;
    emit tagesverlaufChanged();
}

void Fensterstand::setzeSchreibreiterWert(const QString& w) {
    if (const auto v = Schreibreiters::ausRawValue(w)) setzeSchreibreiter(*v);
}

void Fensterstand::setzeSchreibreiter(Schreibreiter wert) {
    if (schreibreiter_ == wert) return;
    schreibreiter_ = wert;
    emit schreibreiterChanged();
}

void Fensterstand::setzeFundEigene(bool wert) {
    if (fundEigene_ == wert) return;
    fundEigene_ = wert;
    emit fundEigeneChanged();
}

void Fensterstand::setzeBlattfeldWert(const QString& w) {
    const auto v = w.isEmpty() ? std::optional<Blattfeld>() : blattfeldAusName(w);
    if (!w.isEmpty() && !v) return;
    setzeBlattfeld(v);
}

void Fensterstand::setzeBlattfeld(const std::optional<Blattfeld>& wert) {
    const bool anders = blattfeld_ != wert;
    blattfeld_ = wert;
    if (anders) emit blattfeldChanged();
    nachBlattfeld();
}

void Fensterstand::setzeBibliothekOhneProjekt(bool wert) {
    if (bibliothekOhneProjekt_ == wert) return;
    bibliothekOhneProjekt_ = wert;
    emit bibliothekOhneProjektChanged();
}

void Fensterstand::setzeLeseSprung(const std::optional<Lesesprung>& sprung) {
    leseSprung_ = sprung;
    emit leseSprungChanged();
}

QVariant Fensterstand::leseSprungWert() const {
    if (!leseSprung_) return {};
    QVariantMap m;
    m.insert(QStringLiteral("seite"), leseSprung_->seite ? QVariant(*leseSprung_->seite) : QVariant());
    m.insert(QStringLiteral("markierung"), leseSprung_->markierung ? QVariant(*leseSprung_->markierung) : QVariant());
    return m;
}

void Fensterstand::setzeFilter(const Literaturfilter& filter) {
    const bool anders = !(filter_ == filter);
    filter_ = filter;
    if (anders) emit filterChanged();
    nachFilter();
}

void Fensterstand::aendereFilter(const std::function<void(Literaturfilter&)>& aenderung) {
    aenderung(filter_);
    emit filterChanged();
    nachFilter();
}

void Fensterstand::setzeSuchtext(const QString& text) {
    aendereFilter([&](Literaturfilter& f) { f.suchtext = text; });
}

std::optional<QString> Fensterstand::einzelauswahl() const {
    if (auswahl_.size() == 1) return *auswahl_.begin();
    return std::nullopt;
}

void Fensterstand::setzeBlatt(const std::optional<Blatt>& blatt) {
    // The import runner's sheet is shown from the runner's own state and is
    // never held here.
    if (blatt && blatt->fall() == Blatt::Fall::einfuhr) return;
    const auto alt = blatt_;
    blatt_ = blatt;
    if (!(alt == blatt)) emit blattChanged();
    nachBlatt(alt);
}

QVariant Fensterstand::blattText() const {
    if (!blatt_) return {};
    if (const auto t = blatt_->text()) return *t;
    const QStringList liste = blatt_->texte();
    if (!liste.isEmpty()) return liste;
    return {};
}

bool Fensterstand::zeigeBlatt(const QString& fall, const QVariant& text) {
    const auto blatt = Blatt::ausName(fall, text);
    if (!blatt) return false;
    setzeBlatt(blatt);
    return true;
}

void Fensterstand::parkeVolltext(const Blatt& blatt, std::function<bool()> gibtEs) {
    volltextWartet_.emplace(blatt, std::move(gibtEs));
}

void Fensterstand::setzeSuchort(const std::optional<Suchort>& ort) {
    if (suchort_ == ort) return;
    suchort_ = ort;
    emit suchortChanged();
}

void Fensterstand::setzeTrefferlauf(QObject* lauf) {
    if (trefferlauf_ && trefferlauf_ != lauf && trefferlauf_->parent() == this) trefferlauf_->deleteLater();
    if (lauf && !lauf->parent()) lauf->setParent(this);
    trefferlauf_ = lauf;
    emit trefferlaufChanged();
}

void Fensterstand::setzeBegriffsauswahl(const std::optional<Begriffsort>& ort) {
    const bool anders = begriffsauswahl_ != ort;
    begriffsauswahl_ = ort;
    if (anders) emit begriffsauswahlChanged();
    nachBegriffsauswahl();
}

QVariant Fensterstand::begriffsauswahlWert() const {
    if (!begriffsauswahl_) return {};
    return QVariantMap{{QStringLiteral("block"), qint64(begriffsauswahl_->block)},
                       {QStringLiteral("begriff"), qint64(begriffsauswahl_->begriff)},
                       {QStringLiteral("text"), begriffsauswahl_->text}};
}

void Fensterstand::setzeBegriffsauswahlWert(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull()) {
        setzeBegriffsauswahl(std::nullopt);
        return;
    }
    const QVariantMap m = wert.toMap();
    setzeBegriffsauswahl(Begriffsort{m.value(QStringLiteral("block")).toInt(), m.value(QStringLiteral("begriff")).toInt(),
                                     m.value(QStringLiteral("text")).toString()});
}

void Fensterstand::setzeBeiblattVorTabelle(const std::optional<bool>& wert) {
    if (beiblattVorTabelle_ == wert) return;
    beiblattVorTabelle_ = wert;
    emit beiblattVorTabelleChanged();
}

void Fensterstand::setzeBeiblattbreite(double breite) {
    const double alt = beiblattbreite_;
    beiblattbreite_ = breite;
    if (alt != breite) emit beiblattbreiteChanged();
    nachBeiblattbreite(alt);
}

// --- after-change hooks -----------------------------------------------------

void Fensterstand::nachWerkstatt() {
    if (werkstatt_ != Werkstatt::literatur) setzeZurueckZumBlatt(std::nullopt);
}

void Fensterstand::nachFilter() {
    if (schlagwortsuche_ && !LesewerftKern::passt(filter_.schlagwortliste(), *schlagwortsuche_))
        setzeSchlagwortsuche(std::nullopt);
}

void Fensterstand::nachSortierung() {
    // While a project is shown its order belongs to the project.
    if (!mitProjekt_) Vorgaben::setze(sortierungSchluessel, Sortierungen::rawValue(sortierung_));
}

void Fensterstand::nachSichtungsquelle() {
    if (sichtungsquelle_ && auswahl_ != std::set<QString>{*sichtungsquelle_}) setzeAuswahl({*sichtungsquelle_});
}

void Fensterstand::nachBlatt(const std::optional<Blatt>& alt) {
    if (blatt_ && !(alt == blatt_)) emit spurSchritt(QStringLiteral("Blatt: ") + blatt_->name());
    if (!blatt_ && volltextWartet_) {
        auto wartend = std::move(*volltextWartet_);
        volltextWartet_.reset();
        if (wartend.second && wartend.second()) setzeBlatt(wartend.first);
    }
}

void Fensterstand::nachEvidenztabelleOffen() {
    if (!evidenztabelleOffen_) setzeLeereQuellenZeigen(false);
}

void Fensterstand::nachBegriffsauswahl() {
    if (begriffsauswahl_) {
        if (suchreiter_ != Suchreiter::begriff) setzeSuchreiter(Suchreiter::begriff);
    } else if (suchreiter_ == Suchreiter::begriff) {
        setzeSuchreiter(Suchreiter::suchstring);
    }
}

void Fensterstand::nachBeiblattOffen(bool alt) {
    if (alt == beiblattOffen_) return;
    if (beiblattOffen_) {
        zieheBeiblatt(std::nullopt);
        zieheWegweiser(std::nullopt);
    }
    emit suchfeldRichten();
}

void Fensterstand::nachWegweiserOffen(bool alt) {
    if (!alt && wegweiserOffen_) {
        zieheBeiblatt(std::nullopt);
        zieheWegweiser(std::nullopt);
    }
}

void Fensterstand::nachNurBlatt(bool alt) {
    if (alt != nurBlatt_) emit nurBlattModus(nurBlatt_, stillerStart_);
}

void Fensterstand::nachBeiblattbreite(double alt) {
    if (alt != beiblattbreite_) emit suchfeldRichten();
}

void Fensterstand::nachBlattfeld() {
    if (!blattfeld_) return;
    setzeNurBlatt(false);
    setzeBeiblattOffen(true);
    if (schreibreiter_ != Schreibreiter::blatt) setzeSchreibreiter(Schreibreiter::blatt);
}

// --- panel widths -----------------------------------------------------------

double Fensterstand::fensterbreiteOderVorgabe() const { return fensterbreite_ > 0 ? fensterbreite_ : ohneFenster; }

void Fensterstand::zieheWegweiser(std::optional<double> breite) {
    const double andere = (beiblattOffen_ && !nurBlatt_) ? beiblattbreite_ : 0;
    const double neu =
        gepasst(breite.value_or(wegweiserbreite_), andere, fensterbreiteOderVorgabe(), wegweiserHoechstens);
    if (neu == wegweiserbreite_) return;
    wegweiserbreite_ = neu;
    emit wegweiserbreiteChanged();
    if (!Probehaken::aktiv()) Vorgaben::setze(wegweiserSchluessel, neu);
}

void Fensterstand::zieheBeiblatt(std::optional<double> breite) {
    const double andere = wegweiserOffen_ ? wegweiserbreite_ : 0;
    const double neu = gepasst(breite.value_or(beiblattbreite_), andere, fensterbreiteOderVorgabe(), beiblattHoechstens);
    if (neu == beiblattbreite_) return;
    setzeBeiblattbreite(neu);
    if (!Probehaken::aktiv()) Vorgaben::setze(beiblattSchluessel, neu);
}

void Fensterstand::zieheWegweiser(const QVariant& breite) { zieheWegweiser(breiteAus(breite)); }
void Fensterstand::zieheBeiblatt(const QVariant& breite) { zieheBeiblatt(breiteAus(breite)); }

void Fensterstand::tabelleZeigt(bool zeigt) {
    if (zeigt) {
        if (beiblattVorTabelle_) return;
        setzeBeiblattVorTabelle(beiblattOffen_);
        setzeBeiblattOffen(false);
    } else {
        if (!beiblattVorTabelle_) return;
        const bool vorher = *beiblattVorTabelle_;
        setzeBeiblattVorTabelle(std::nullopt);
        setzeBeiblattOffen(vorher);
    }
}
