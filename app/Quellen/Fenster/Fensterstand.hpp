// The state of one main window: the workshop shown, the sheet presented,
// what the literature list shows, which source is read or screened, the
// search place, the panels and their widths, the history of places. The
// root view creates one per window; every screen of the window reads and
// changes it. Observers are told of an assignment only when the value
// differs; the after-change hooks that keep fields consistent run on every
// assignment. Lives on the main thread.
#pragma once

#include "LesewerftKern/Suchen/Bearbeitung.hpp"
#include "Fenster/Blatt.hpp"
#include "Fenster/Fensterort.hpp"
#include "Fenster/Fensterumfeld.hpp"
#include "Fenster/Stillewache.hpp"
#include "Arbeitsplatz/Literaturfilter.hpp"
#include "Fenster/Verlauf.hpp"
#include "Fenster/Wiederlage.hpp"

#include "LesewerftKern/Projekte/Werkstatt.hpp"
#include "LesewerftKern/Quellen/Sortierung.hpp"
#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class Arbeitsplatz;
class Arbeitsplatzumfeld;
Q_MOC_INCLUDE("Arbeitsplatz/Arbeitsplatz.hpp")

// A pending jump of the reader to a page or to a highlight (by id).
struct Lesesprung {
    std::optional<int> seite;
    std::optional<QString> markierung;
};

// A term selected in the search builder: the core's place of a term.
using Begriffsort = LesewerftKern::Begriffsort;

class Fensterstand : public QObject, public Filterhalter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString werkstatt READ werkstattWert WRITE setzeWerkstattWert NOTIFY werkstattChanged)
    Q_PROPERTY(QString zurueckZumBlatt READ zurueckZumBlattWert WRITE setzeZurueckZumBlattWert NOTIFY zurueckZumBlattChanged)
    Q_PROPERTY(QVariant schlagwortsuche READ schlagwortsucheWert WRITE setzeSchlagwortsucheWert NOTIFY schlagwortsucheChanged)
    Q_PROPERTY(QStringList auswahl READ auswahlWert WRITE setzeAuswahlWert NOTIFY auswahlChanged)
    Q_PROPERTY(QString sortierung READ sortierungWert WRITE setzeSortierungWert NOTIFY sortierungChanged)
    Q_PROPERTY(bool mitProjekt READ mitProjekt WRITE setzeMitProjekt NOTIFY mitProjektChanged)
    Q_PROPERTY(QString literaturansicht READ literaturansichtWert WRITE setzeLiteraturansichtWert NOTIFY literaturansichtChanged)
    Q_PROPERTY(QStringList wegweiserZu READ wegweiserZuWert WRITE setzeWegweiserZuWert NOTIFY wegweiserZuChanged)
    Q_PROPERTY(bool filterkarte READ filterkarte WRITE setzeFilterkarte NOTIFY filterkarteChanged)
    Q_PROPERTY(bool sichten READ sichten WRITE setzeSichten NOTIFY sichtenChanged)
    Q_PROPERTY(QString sichtungsquelle READ sichtungsquelleWert WRITE setzeSichtungsquelleWert NOTIFY sichtungsquelleChanged)
    Q_PROPERTY(QString gelesen READ gelesenWert WRITE setzeGelesenWert NOTIFY gelesenChanged)
    Q_PROPERTY(QString leseart READ leseartWert WRITE setzeLeseartWert NOTIFY leseartChanged)
    Q_PROPERTY(QString literaturreiter READ literaturreiterWert WRITE setzeLiteraturreiterWert NOTIFY literaturreiterChanged)
    Q_PROPERTY(QString markierfarbe READ markierfarbeWert WRITE setzeMarkierfarbeWert NOTIFY markierfarbeChanged)
    Q_PROPERTY(QString abgabeteil READ abgabeteil WRITE setzeAbgabeteil NOTIFY abgabeteilChanged)
    Q_PROPERTY(QString pdfZiel READ pdfZielWert WRITE setzePdfZielWert NOTIFY pdfZielChanged)
    Q_PROPERTY(bool pdfWahlOffen READ pdfWahlOffen WRITE setzePdfWahlOffen NOTIFY pdfWahlOffenChanged)
    Q_PROPERTY(bool papierkorbOffen READ papierkorbOffen WRITE setzePapierkorbOffen NOTIFY papierkorbOffenChanged)
    Q_PROPERTY(QStringList papierkorbAuswahl READ papierkorbAuswahlWert WRITE setzePapierkorbAuswahlWert NOTIFY papierkorbAuswahlChanged)
    Q_PROPERTY(bool evidenztabelleOffen READ evidenztabelleOffen WRITE setzeEvidenztabelleOffen NOTIFY evidenztabelleOffenChanged)
    Q_PROPERTY(bool leereQuellenZeigen READ leereQuellenZeigen WRITE setzeLeereQuellenZeigen NOTIFY leereQuellenZeigenChanged)
    Q_PROPERTY(QString letzteSuche READ letzteSucheWert WRITE setzeLetzteSucheWert NOTIFY letzteSucheChanged)
    Q_PROPERTY(QString suchreiter READ suchreiterWert WRITE setzeSuchreiterWert NOTIFY suchreiterChanged)
    Q_PROPERTY(QString suchauswahl READ suchauswahlWert WRITE setzeSuchauswahlWert NOTIFY suchauswahlChanged)
    Q_PROPERTY(QString vorschlagsauswahl READ vorschlagsauswahlWert WRITE setzeVorschlagsauswahlWert NOTIFY vorschlagsauswahlChanged)
    Q_PROPERTY(QUrl zurueckholen READ zurueckholen WRITE setzeZurueckholen NOTIFY zurueckholenChanged)
    Q_PROPERTY(bool beiblattOffen READ beiblattOffen WRITE setzeBeiblattOffen NOTIFY beiblattOffenChanged)
    Q_PROPERTY(bool wegweiserOffen READ wegweiserOffen WRITE setzeWegweiserOffen NOTIFY wegweiserOffenChanged)
    Q_PROPERTY(bool nurBlatt READ nurBlatt WRITE setzeNurBlatt NOTIFY nurBlattChanged)
    Q_PROPERTY(bool tippt READ tippt WRITE setzeTippt NOTIFY tipptChanged)
    // The window's quiet-mode watcher, made with the window state.
    Q_PROPERTY(Stillewache* stillewache READ stillewache CONSTANT)
    Q_PROPERTY(bool suchfeldVerborgen READ suchfeldVerborgen WRITE setzeSuchfeldVerborgen NOTIFY suchfeldVerborgenChanged)
    Q_PROPERTY(int suchanlass READ suchanlass WRITE setzeSuchanlass NOTIFY suchanlassChanged)
    Q_PROPERTY(double fensterbreite READ fensterbreite WRITE setzeFensterbreite NOTIFY fensterbreiteChanged)
    Q_PROPERTY(bool frageFokussieren READ frageFokussieren WRITE setzeFrageFokussieren NOTIFY frageFokussierenChanged)
    Q_PROPERTY(bool tagesverlauf READ tagesverlauf WRITE setzeTagesverlauf NOTIFY tagesverlaufChanged)
    Q_PROPERTY(QString schreibreiter READ schreibreiterWert WRITE setzeSchreibreiterWert NOTIFY schreibreiterChanged)
    Q_PROPERTY(bool fundEigene READ fundEigene WRITE setzeFundEigene NOTIFY fundEigeneChanged)
    Q_PROPERTY(QString blattfeld READ blattfeldWert WRITE setzeBlattfeldWert NOTIFY blattfeldChanged)
    Q_PROPERTY(bool bibliothekOhneProjekt READ bibliothekOhneProjekt WRITE setzeBibliothekOhneProjekt NOTIFY bibliothekOhneProjektChanged)
    Q_PROPERTY(Arbeitsplatz* arbeitsplatz READ arbeitsplatz WRITE setzeArbeitsplatz NOTIFY arbeitsplatzChanged)
    Q_PROPERTY(QVariant leseSprung READ leseSprungWert NOTIFY leseSprungChanged)
    Q_PROPERTY(QString suchtext READ suchtext WRITE setzeSuchtext NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterSchlagwoerter READ filterSchlagwoerter NOTIFY filterChanged)
    Q_PROPERTY(QString einzelauswahl READ einzelauswahlWert NOTIFY auswahlChanged)
    Q_PROPERTY(QString blattFall READ blattFall NOTIFY blattChanged)
    Q_PROPERTY(QVariant blattText READ blattText NOTIFY blattChanged)
    Q_PROPERTY(QString suchortFall READ suchortFall NOTIFY suchortChanged)
    Q_PROPERTY(QString suchortId READ suchortId NOTIFY suchortChanged)
    Q_PROPERTY(QObject* trefferlauf READ trefferlauf NOTIFY trefferlaufChanged)
    Q_PROPERTY(QVariant begriffsauswahl READ begriffsauswahlWert WRITE setzeBegriffsauswahlWert NOTIFY begriffsauswahlChanged)
    Q_PROPERTY(QVariant beiblattVorTabelle READ beiblattVorTabelleWert NOTIFY beiblattVorTabelleChanged)
    Q_PROPERTY(double wegweiserbreite READ wegweiserbreite NOTIFY wegweiserbreiteChanged)
    Q_PROPERTY(double beiblattbreite READ beiblattbreite NOTIFY beiblattbreiteChanged)
    Q_PROPERTY(QVariant sucheingabe READ sucheingabeWert NOTIFY sucheingabeChanged)
    Q_PROPERTY(bool kannZurueck READ kannZurueck NOTIFY verlaufChanged)
    Q_PROPERTY(bool kannVor READ kannVor NOTIFY verlaufChanged)
    Q_PROPERTY(int verlaufStelle READ verlaufStelle NOTIFY verlaufChanged)
    Q_PROPERTY(int verlaufLaenge READ verlaufLaenge NOTIFY verlaufChanged)
    // Derived answers for the shell and the menus, told on every change of
    // what they may depend on.
    Q_PROPERTY(bool liestPdf READ liestPdf NOTIFY lageGeaendert)
    Q_PROPERTY(QVariant nurBlattGrund READ nurBlattGrundWert NOTIFY lageGeaendert)
    Q_PROPERTY(bool filterbar READ filterbar NOTIFY lageGeaendert)
    // The text the window search field shows while nothing typed is pending.
    Q_PROPERTY(QString suchfeldText READ suchfeld NOTIFY lageGeaendert)
    // The workshops that get number shortcuts, and those that can be chosen
    // now (none while a sheet is presented), as stored names.
    Q_PROPERTY(QStringList kurzwahlWerkstaetten READ kurzwahl NOTIFY lageGeaendert)
    Q_PROPERTY(QStringList waehlbareWerkstaetten READ waehlbareWerkstaetten NOTIFY lageGeaendert)

public:
    // Reads the start values from the settings; writes nothing.
    explicit Fensterstand(QObject* eltern = nullptr);
    ~Fensterstand() override;

    // The workspace the window works on; none: no workspace (no project,
    // nothing to open). Not owned.
    void setzeUmfeld(Fensterumfeld* umfeld);
    // The workspace of the application: the window works on it from now on.
    Arbeitsplatz* arbeitsplatz() const;
    void setzeArbeitsplatz(Arbeitsplatz* arbeitsplatz);
    Fensterumfeld* umfeld() const { return umfeld_; }
    Stillewache* stillewache() const { return stillewache_; }
    // The workspace tells the window that something the current place or
    // the menus depend on changed (selected project, project list, the
    // desk's sheet, the study store's view).
    Q_INVOKABLE void umfeldGeaendert();

    // A hit run is created by whoever owns the hit list; without a maker the
    // window cannot show hits.
    void setzeTrefferlaufBauer(std::function<QObject*()> bauer) { trefferlaufBauer_ = std::move(bauer); }

    // --- fields ---
    LesewerftKern::Werkstatt werkstatt() const { return werkstatt_; }
    void setzeWerkstatt(LesewerftKern::Werkstatt wert);
    QString werkstattWert() const { return LesewerftKern::Werkstaetten::rawValue(werkstatt_); }
    void setzeWerkstattWert(const QString& w);
    const std::optional<QString>& zurueckZumBlatt() const { return zurueckZumBlatt_; }
    void setzeZurueckZumBlatt(const std::optional<QString>& wert);
    QString zurueckZumBlattWert() const { return zurueckZumBlatt_.value_or(QString()); }
    void setzeZurueckZumBlattWert(const QString& w);
    const std::optional<QString>& schlagwortsuche() const { return schlagwortsuche_; }
    void setzeSchlagwortsuche(const std::optional<QString>& wert);
    QVariant schlagwortsucheWert() const { return schlagwortsuche_ ? QVariant(*schlagwortsuche_) : QVariant(); }
    void setzeSchlagwortsucheWert(const QVariant& w);
    const std::set<QString>& auswahl() const { return auswahl_; }
    void setzeAuswahl(const std::set<QString>& wert);
    QStringList auswahlWert() const { return QStringList(auswahl_.begin(), auswahl_.end()); }
    void setzeAuswahlWert(const QStringList& w);
    LesewerftKern::Sortierung sortierung() const { return sortierung_; }
    void setzeSortierung(LesewerftKern::Sortierung wert);
    QString sortierungWert() const { return LesewerftKern::Sortierungen::rawValue(sortierung_); }
    void setzeSortierungWert(const QString& w);
    bool mitProjekt() const { return mitProjekt_; }
    void setzeMitProjekt(bool wert);
    Literaturansicht literaturansicht() const { return literaturansicht_; }
    void setzeLiteraturansicht(Literaturansicht wert);
    QString literaturansichtWert() const { return Literaturansichten::rawValue(literaturansicht_); }
    void setzeLiteraturansichtWert(const QString& w);
    const std::set<QString>& wegweiserZu() const { return wegweiserZu_; }
    void setzeWegweiserZu(const std::set<QString>& wert);
    QStringList wegweiserZuWert() const { return QStringList(wegweiserZu_.begin(), wegweiserZu_.end()); }
    void setzeWegweiserZuWert(const QStringList& w);
    bool filterkarte() const { return filterkarte_; }
    void setzeFilterkarte(bool wert);
    bool sichten() const { return sichten_; }
    void setzeSichten(bool wert);
    const std::optional<QString>& sichtungsquelle() const { return sichtungsquelle_; }
    void setzeSichtungsquelle(const std::optional<QString>& wert);
    QString sichtungsquelleWert() const { return sichtungsquelle_.value_or(QString()); }
    void setzeSichtungsquelleWert(const QString& w);
    const std::optional<QString>& gelesen() const { return gelesen_; }
    void setzeGelesen(const std::optional<QString>& wert);
    QString gelesenWert() const { return gelesen_.value_or(QString()); }
    void setzeGelesenWert(const QString& w);
    Leseart leseart() const { return leseart_; }
    void setzeLeseart(Leseart wert);
    QString leseartWert() const { return name(leseart_); }
    void setzeLeseartWert(const QString& w);
    Literaturreiter literaturreiter() const { return literaturreiter_; }
    void setzeLiteraturreiter(Literaturreiter wert);
    QString literaturreiterWert() const { return Literaturreiters::rawValue(literaturreiter_); }
    void setzeLiteraturreiterWert(const QString& w);
    const std::optional<LesewerftKern::Schlagwortfarbe>& markierfarbe() const { return markierfarbe_; }
    void setzeMarkierfarbe(const std::optional<LesewerftKern::Schlagwortfarbe>& wert);
    QString markierfarbeWert() const { return markierfarbe_ ? LesewerftKern::Schlagwortfarben::rawValue(*markierfarbe_) : QString(); }
    void setzeMarkierfarbeWert(const QString& w);
    QString abgabeteil() const { return abgabeteil_; }
    void setzeAbgabeteil(const QString& wert);
    const std::optional<QString>& pdfZiel() const { return pdfZiel_; }
    void setzePdfZiel(const std::optional<QString>& wert);
    QString pdfZielWert() const { return pdfZiel_.value_or(QString()); }
    void setzePdfZielWert(const QString& w);
    bool pdfWahlOffen() const { return pdfWahlOffen_; }
    void setzePdfWahlOffen(bool wert);
    bool papierkorbOffen() const { return papierkorbOffen_; }
    void setzePapierkorbOffen(bool wert);
    const std::set<QString>& papierkorbAuswahl() const { return papierkorbAuswahl_; }
    void setzePapierkorbAuswahl(const std::set<QString>& wert);
    QStringList papierkorbAuswahlWert() const { return QStringList(papierkorbAuswahl_.begin(), papierkorbAuswahl_.end()); }
    void setzePapierkorbAuswahlWert(const QStringList& w);
    bool evidenztabelleOffen() const { return evidenztabelleOffen_; }
    void setzeEvidenztabelleOffen(bool wert);
    bool leereQuellenZeigen() const { return leereQuellenZeigen_; }
    void setzeLeereQuellenZeigen(bool wert);
    const std::optional<QString>& letzteSuche() const { return letzteSuche_; }
    void setzeLetzteSuche(const std::optional<QString>& wert);
    QString letzteSucheWert() const { return letzteSuche_.value_or(QString()); }
    void setzeLetzteSucheWert(const QString& w);
    Suchreiter suchreiter() const { return suchreiter_; }
    void setzeSuchreiter(Suchreiter wert);
    QString suchreiterWert() const { return name(suchreiter_); }
    void setzeSuchreiterWert(const QString& w);
    const std::optional<QString>& suchauswahl() const { return suchauswahl_; }
    void setzeSuchauswahl(const std::optional<QString>& wert);
    QString suchauswahlWert() const { return suchauswahl_.value_or(QString()); }
    void setzeSuchauswahlWert(const QString& w);
    const std::optional<QString>& vorschlagsauswahl() const { return vorschlagsauswahl_; }
    void setzeVorschlagsauswahl(const std::optional<QString>& wert);
    QString vorschlagsauswahlWert() const { return vorschlagsauswahl_.value_or(QString()); }
    void setzeVorschlagsauswahlWert(const QString& w);
    QUrl zurueckholen() const { return zurueckholen_; }
    void setzeZurueckholen(const QUrl& wert);
    bool beiblattOffen() const { return beiblattOffen_; }
    void setzeBeiblattOffen(bool wert);
    bool wegweiserOffen() const { return wegweiserOffen_; }
    void setzeWegweiserOffen(bool wert);
    bool nurBlatt() const { return nurBlatt_; }
    void setzeNurBlatt(bool wert);
    bool tippt() const { return tippt_; }
    void setzeTippt(bool wert);
    bool suchfeldVerborgen() const { return suchfeldVerborgen_; }
    void setzeSuchfeldVerborgen(bool wert);
    int suchanlass() const { return suchanlass_; }
    void setzeSuchanlass(int wert);
    double fensterbreite() const { return fensterbreite_; }
    void setzeFensterbreite(double wert);
    bool frageFokussieren() const { return frageFokussieren_; }
    void setzeFrageFokussieren(bool wert);
    bool tagesverlauf() const { return tagesverlauf_; }
    void setzeTagesverlauf(bool wert);
    Schreibreiter schreibreiter() const { return schreibreiter_; }
    void setzeSchreibreiter(Schreibreiter wert);
    QString schreibreiterWert() const { return Schreibreiters::rawValue(schreibreiter_); }
    void setzeSchreibreiterWert(const QString& w);
    bool fundEigene() const { return fundEigene_; }
    void setzeFundEigene(bool wert);
    const std::optional<Blattfeld>& blattfeld() const { return blattfeld_; }
    void setzeBlattfeld(const std::optional<Blattfeld>& wert);
    QString blattfeldWert() const { return blattfeld_ ? name(*blattfeld_) : QString(); }
    void setzeBlattfeldWert(const QString& w);
    bool bibliothekOhneProjekt() const { return bibliothekOhneProjekt_; }
    void setzeBibliothekOhneProjekt(bool wert);

    const std::optional<Lesesprung>& leseSprung() const { return leseSprung_; }
    void setzeLeseSprung(const std::optional<Lesesprung>& sprung);
    QVariant leseSprungWert() const;

    const Literaturfilter& filter() const override { return filter_; }
    void setzeFilter(const Literaturfilter& filter);
    // A change in place: always tells and runs the hook.
    void aendereFilter(const std::function<void(Literaturfilter&)>& aenderung);
    QString suchtext() const { return filter_.suchtext; }
    void setzeSuchtext(const QString& text);
    QStringList filterSchlagwoerter() const { return filter_.schlagwortliste(); }

    std::optional<QString> einzelauswahl() const;
    QString einzelauswahlWert() const { return einzelauswahl().value_or(QString()); }

    const std::optional<Blatt>& blatt() const { return blatt_; }
    void setzeBlatt(const std::optional<Blatt>& blatt);
    QString blattFall() const { return blatt_ ? blatt_->name() : QString(); }
    QVariant blattText() const;
    // Opens the sheet of that case name (with its text payload, where the
    // case has one); an unknown name or a payload the view cannot give
    // changes nothing and answers false.
    Q_INVOKABLE bool zeigeBlatt(const QString& fall, const QVariant& text = QVariant());
    Q_INVOKABLE void schliesseBlatt() { setzeBlatt(std::nullopt); }
    // Parks a full-text sheet until the presented sheet is closed; `gibtEs`
    // is asked then whether its source still exists.
    void parkeVolltext(const Blatt& blatt, std::function<bool()> gibtEs);
    bool volltextWartet() const { return volltextWartet_.has_value(); }

    const std::optional<Suchort>& suchort() const { return suchort_; }
    void setzeSuchort(const std::optional<Suchort>& ort);
    QString suchortFall() const { return suchort_ ? Suchort::name(suchort_->fall) : QString(); }
    QString suchortId() const { return suchort_ ? suchort_->id : QString(); }

    QObject* trefferlauf() const { return trefferlauf_.data(); }
    void setzeTrefferlauf(QObject* lauf);

    const std::optional<Begriffsort>& begriffsauswahl() const { return begriffsauswahl_; }
    void setzeBegriffsauswahl(const std::optional<Begriffsort>& ort);
    QVariant begriffsauswahlWert() const;
    void setzeBegriffsauswahlWert(const QVariant& wert);

    const std::optional<bool>& beiblattVorTabelle() const { return beiblattVorTabelle_; }
    void setzeBeiblattVorTabelle(const std::optional<bool>& wert);
    QVariant beiblattVorTabelleWert() const { return beiblattVorTabelle_ ? QVariant(*beiblattVorTabelle_) : QVariant(); }

    double wegweiserbreite() const { return wegweiserbreite_; }
    double beiblattbreite() const { return beiblattbreite_; }
    void setzeBeiblattbreite(double breite);

    const std::optional<QString>& sucheingabe() const { return sucheingabe_; }
    QVariant sucheingabeWert() const { return sucheingabe_ ? QVariant(*sucheingabe_) : QVariant(); }

    // --- panel widths ---
    // Fits the navigator (side panel) to the wished width, or re-applies the
    // current one: at least 300, at most 440 (480) and what the window
    // leaves; whole points; stored in the settings when it changed.
    void zieheWegweiser(std::optional<double> breite);
    void zieheBeiblatt(std::optional<double> breite);
    void zieheWegweiser(double breite) { zieheWegweiser(std::optional<double>(breite)); }
    void zieheBeiblatt(double breite) { zieheBeiblatt(std::optional<double>(breite)); }
    Q_INVOKABLE void zieheWegweiser(const QVariant& breite);
    Q_INVOKABLE void zieheBeiblatt(const QVariant& breite);
    // A wide table fills the main area (true) or left it (false): the side
    // panel closes meanwhile and comes back afterwards.
    Q_INVOKABLE void tabelleZeigt(bool zeigt);

    // --- operations ---
    void lies(const QString& id, Leseart leseart, std::optional<Literaturreiter> reiter = std::nullopt);
    Q_INVOKABLE void lies(const QString& id, const QString& leseart, const QString& reiter = QString());
    Q_INVOKABLE void waehleZurueckgelegte(const QStringList& ids);
    void oeffne(const Suchort& ort);
    Q_INVOKABLE void oeffneSuchort(const QString& fall, const QString& id = QString());
    Q_INVOKABLE void schliesseSuche();
    void oeffneSichten(const std::optional<QString>& bei);
    Q_INVOKABLE void oeffneSichten(const QString& bei = QString());
    Q_INVOKABLE bool schalteKurzblick();
    void zeigeImPdf(const QString& id, std::optional<int> seite, const std::optional<QString>& markierung,
                    const QString& vonBlatt);
    Q_INVOKABLE void holeVolltext(const QString& quelleId);
    Q_INVOKABLE void holeVolltexte(const QStringList& quelleIds);
    void wechsle(const std::optional<LesewerftKern::Projekt>& projekt);
    // Follows the workspace's selected project (after it changed elsewhere).
    Q_INVOKABLE void wechsle();
    void oeffneProjekt(const std::optional<QString>& id);
    void oeffneProjekt(const QString& id) { oeffneProjekt(std::optional<QString>(id)); }
    Q_INVOKABLE void oeffneProjekt(const QVariant& id);
    bool liestPdf() const;
    std::optional<Leseart> zeigt(const LesewerftKern::Eintragung& eintrag) const;
    bool filterbar() const;
    std::optional<QString> nurBlattGrund() const;
    QVariant nurBlattGrundWert() const;
    // The leseart a view shows for an entry: its data when it has no PDF.
    static Leseart leseart(const LesewerftKern::Eintragung& eintrag);

    // --- window search field ---
    Q_INVOKABLE QString suchfeld() const;
    Q_INVOKABLE void tippeSuchfeld(const QString& text);
    Q_INVOKABLE void setzeSuchfeld(const QString& text);
    Q_INVOKABLE bool sucheAbschicken();
    static constexpr int suchverzug = 100;  // ms after the last keystroke

    // --- re-entry ---
    void steigeWiederEin(const std::optional<Wiederlage>& lage, bool mitWerkstatt);
    // With the workspace's point of the selected project.
    Q_INVOKABLE void steigeWiederEin(bool mitWerkstatt);
    Q_INVOKABLE QString wiedereinstiegsAnlass() const;
    // The point the workspace stores for the selected project, taken from
    // the window: the side panel as a wide table holds it, the tab of the
    // panel the workshop shows. Sheet, caret and scroll position are the
    // writing desk's and stay empty here.
    Wiederlage wiedereinstiegspunkt() const;
    void schreibenErstmals(const std::optional<QString>& projektId);
    Q_INVOKABLE void schreibenErstmals(const QString& projektId);
    void landeImNeuen(const std::function<void()>& aktion);

    // --- history ---
    Fensterort ort() const;
    void merkeOrt(const Fensterort& alt, const Fensterort& neu);
    // The shell calls this once when the window's content is first shown;
    // from then on every change of the current place is recorded one turn
    // of the event loop later, so that a jump is one change.
    Q_INVOKABLE void inhaltGezeigt();
    // Records the current place now when it differs from the last recorded.
    void pruefeOrt();
    Q_INVOKABLE void zurueck();
    Q_INVOKABLE void vor();
    const Verlauf<Fensterort>& verlauf() const { return verlauf_; }
    bool kannZurueck() const { return verlauf_.kannZurueck(); }
    bool kannVor() const { return verlauf_.kannVor(); }
    int verlaufStelle() const { return verlauf_.stelle; }
    int verlaufLaenge() const { return int(verlauf_.orte.size()); }
    // What the data workshops show, for the announcement.
    QString gezeigt(LesewerftKern::Werkstatt werkstatt) const;
    QString ansage(const Fensterort& ort) const;

    // --- workshops (Go-to menu, workshop switcher) ---
    bool kannWaehlen(LesewerftKern::Werkstatt werkstatt) const;
    Q_INVOKABLE bool kannWaehlen(const QString& werkstatt) const;
    void waehle(LesewerftKern::Werkstatt werkstatt);
    Q_INVOKABLE void waehle(const QString& werkstatt);
    static std::vector<LesewerftKern::Werkstatt> kurzwahl(const Fensterumfeld* umfeld);
    Q_INVOKABLE QStringList kurzwahl() const;
    QStringList waehlbareWerkstaetten() const;
    Q_INVOKABLE static QString werkstattTitel(const QString& werkstatt);

signals:
    void werkstattChanged();
    void zurueckZumBlattChanged();
    void schlagwortsucheChanged();
    void auswahlChanged();
    void sortierungChanged();
    void mitProjektChanged();
    void literaturansichtChanged();
    void wegweiserZuChanged();
    void filterkarteChanged();
    void sichtenChanged();
    void sichtungsquelleChanged();
    void gelesenChanged();
    void leseartChanged();
    void literaturreiterChanged();
    void markierfarbeChanged();
    void abgabeteilChanged();
    void pdfZielChanged();
    void pdfWahlOffenChanged();
    void papierkorbOffenChanged();
    void papierkorbAuswahlChanged();
    void evidenztabelleOffenChanged();
    void leereQuellenZeigenChanged();
    void letzteSucheChanged();
    void suchreiterChanged();
    void suchauswahlChanged();
    void vorschlagsauswahlChanged();
    void zurueckholenChanged();
    void beiblattOffenChanged();
    void wegweiserOffenChanged();
    void nurBlattChanged();
    void tipptChanged();
    void suchfeldVerborgenChanged();
    void suchanlassChanged();
    void fensterbreiteChanged();
    void frageFokussierenChanged();
    void tagesverlaufChanged();
    void schreibreiterChanged();
    void fundEigeneChanged();
    void blattfeldChanged();
    void bibliothekOhneProjektChanged();
    void arbeitsplatzChanged();
    void leseSprungChanged();
    void filterChanged();
    void blattChanged();
    void suchortChanged();
    void trefferlaufChanged();
    void begriffsauswahlChanged();
    void beiblattVorTabelleChanged();
    void wegweiserbreiteChanged();
    void beiblattbreiteChanged();
    void sucheingabeChanged();
    void verlaufChanged();
    // A field of the current place changed.
    void ortGeaendert();
    // Something the derived answers (liestPdf, nurBlattGrund, filterbar)
    // read changed.
    void lageGeaendert();
    // The window binding re-fits the search field.
    void suchfeldRichten();
    // The window binding follows writing-only mode (`still`: at start).
    void nurBlattModus(bool an, bool still);
    // A step for the trail of user steps ("Blatt: …", "Ort: …").
    void spurSchritt(const QString& schritt);
    // A sentence for the window's error line.
    void fehlerMeldung(const QString& satz);

private:
    void nachWerkstatt();
    void nachSortierung();
    void nachSichtungsquelle();
    void nachEvidenztabelleOffen();
    void nachBeiblattOffen(bool alt);
    void nachWegweiserOffen(bool alt);
    void nachNurBlatt(bool alt);
    void nachBlattfeld();
    void nachFilter();
    void nachBeiblattbreite(double alt);
    void nachBlatt(const std::optional<Blatt>& alt);
    void nachBegriffsauswahl();

    void schliesseLeser() { setzeGelesen(std::nullopt); }
    void schliesseSichten() { setzeSichten(false); }
    void schliessePapierkorb() { setzePapierkorbOffen(false); }
    void schliesseEvidenztabelle() { setzeEvidenztabelleOffen(false); }
    void landeInLiteratur();
    void stoppeTrefferlauf();
    void meldeFehlend(const QString& satz);
    bool schreibt() const;
    double fensterbreiteOderVorgabe() const;
    bool gibtEs(const Fensterort& ort) const;
    bool gibtEs(const Suchort& ort) const;
    void gehe(const Fensterort& ort);
    void ortVormerken();

    Fensterumfeld* umfeld_ = nullptr;
    Stillewache* stillewache_;
    Arbeitsplatzumfeld* arbeitsplatzumfeld_ = nullptr;
    std::function<QObject*()> trefferlaufBauer_;

    void nimmStartoptionen();
    LesewerftKern::Werkstatt werkstatt_ = LesewerftKern::Werkstatt::literatur;
    std::optional<QString> zurueckZumBlatt_ = std::nullopt;
    std::optional<QString> schlagwortsuche_ = std::nullopt;
    std::set<QString> auswahl_{};
    LesewerftKern::Sortierung sortierung_ = LesewerftKern::Sortierung::hinzugefuegt;
    bool mitProjekt_ = false;
    Literaturansicht literaturansicht_ = Literaturansicht::liste;
    std::set<QString> wegweiserZu_{};
    bool filterkarte_ = false;
    bool sichten_ = false;
    std::optional<QString> sichtungsquelle_ = std::nullopt;
    std::optional<QString> gelesen_ = std::nullopt;
    Leseart leseart_ = Leseart::pdf;
    Literaturreiter literaturreiter_ = Literaturreiter::angaben;
    std::optional<LesewerftKern::Schlagwortfarbe> markierfarbe_ = std::nullopt;
    QString abgabeteil_ = QStringLiteral("literaturverzeichnis");
    std::optional<QString> pdfZiel_ = std::nullopt;
    bool pdfWahlOffen_ = false;
    bool papierkorbOffen_ = false;
    std::set<QString> papierkorbAuswahl_{};
    bool evidenztabelleOffen_ = false;
    bool leereQuellenZeigen_ = false;
    std::optional<QString> letzteSuche_ = std::nullopt;
    Suchreiter suchreiter_ = Suchreiter::suchstring;
    std::optional<QString> suchauswahl_ = std::nullopt;
    std::optional<QString> vorschlagsauswahl_ = std::nullopt;
    QUrl zurueckholen_{};
    bool beiblattOffen_ = true;
    bool wegweiserOffen_ = true;
    bool nurBlatt_ = false;
    bool tippt_ = false;
    bool suchfeldVerborgen_ = false;
    int suchanlass_ = 0;
    double fensterbreite_ = 0;
    bool frageFokussieren_ = false;
    bool tagesverlauf_ = false;
    Schreibreiter schreibreiter_ = Schreibreiter::blatt;
    bool fundEigene_ = false;
    std::optional<Blattfeld> blattfeld_ = std::nullopt;
    bool bibliothekOhneProjekt_ = false;
    std::optional<Lesesprung> leseSprung_;
    Literaturfilter filter_;
    std::optional<Blatt> blatt_;
    std::optional<std::pair<Blatt, std::function<bool()>>> volltextWartet_;
    std::optional<Suchort> suchort_;
    QPointer<QObject> trefferlauf_;
    std::optional<Begriffsort> begriffsauswahl_;
    std::optional<bool> beiblattVorTabelle_;
    double wegweiserbreite_ = 300;
    double beiblattbreite_ = 300;
    bool stillerStart_ = false;
    Verlauf<Fensterort> verlauf_{100};
    std::optional<Fensterort> springtZu_;
    std::optional<Fensterort> gemerkt_;
    bool verfolgt_ = false;
    bool pruefungVorgemerkt_ = false;
    std::optional<QString> sucheingabe_;
    QTimer suchtakt_;
};
