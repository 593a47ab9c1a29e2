// The one application-wide model of the interface: it opens the library at
// start, holds the projects and the selected project with its sources, the
// notice and the error line with their undo offers, the citation styles and
// the five desks of the workshops, and carries out the user's actions.
//
// The model lives on the interface thread and never waits for the database:
// every library call runs on the model's own worker thread, one after the
// other in the order asked, and its result comes back as a queued call that
// updates the state there. A property notifies only when its value changed.
#pragma once

#include "Arbeitsplatz/KIFragen.hpp"
#include "Arbeitsplatz/Literaturfilter.hpp"
#include "Arbeitsplatz/Markierung.hpp"
#include "Arbeitsplatz/Startfehler.hpp"

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "Arbeitsplatz/Gesetzestisch.hpp"
#include "Arbeitsplatz/Leinwandtisch.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"
#include "Arbeitsplatz/Studientisch.hpp"
#include "Arbeitsplatz/Suchtisch.hpp"
#include "Arbeitsplatz/Uebersichtsdaten.hpp"

class Oeffnung;
struct Ladestand;
struct Ladeauftrag;
struct Anzeigespeicher;

using LesewerftKern::Stil;

class Arbeitsplatz : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Arbeitsplatz entsteht beim Start.")

    Q_PROPERTY(QVariantList projekte READ projekteFuerAnsicht NOTIFY projekteGeaendert)
    Q_PROPERTY(QString gewaehltesProjekt READ gewaehltesProjektText WRITE setzeGewaehltesProjektText NOTIFY
                   gewaehltesProjektGeaendert)
    Q_PROPERTY(QVariantMap projekt READ projektFuerAnsicht NOTIFY projektGeaendert)
    Q_PROPERTY(QString fehler READ fehlerText WRITE setzeFehlerText NOTIFY fehlerGeaendert)
    Q_PROPERTY(QVariantMap hinweis READ hinweisFuerAnsicht NOTIFY hinweisGeaendert)
    Q_PROPERTY(bool kannWiderrufen READ kannWiderrufen NOTIFY widerrufGeaendert)
    Q_PROPERTY(QString widerrufAktion READ widerrufAktion NOTIFY widerrufGeaendert)
    Q_PROPERTY(QObject* fensterstand READ fensterstand WRITE setzeFensterstand NOTIFY fensterstandGeaendert)
    Q_PROPERTY(QObject* pdfSteuerung READ pdfSteuerung WRITE setzePdfSteuerung NOTIFY pdfSteuerungGeaendert)
    Q_PROPERTY(bool beschaeftigt READ beschaeftigt NOTIFY beschaeftigtGeaendert)
    Q_PROPERTY(QVariantList eintraege READ eintraegeFuerAnsicht NOTIFY eintraegeGeaendert)
    Q_PROPERTY(QVariantList papierkorb READ papierkorbFuerAnsicht NOTIFY papierkorbGeaendert)
    Q_PROPERTY(QStringList alleSchlagwoerter READ alleSchlagwoerter NOTIFY alleSchlagwoerterGeaendert)
    Q_PROPERTY(QVariantList stile READ stileFuerAnsicht NOTIFY stileGeaendert)
    Q_PROPERTY(QVariantMap stil READ stilFuerAnsicht NOTIFY stilGeaendert)
    Q_PROPERTY(int stilfassung READ stilfassung NOTIFY stilfassungGeaendert)
    Q_PROPERTY(QVariantMap literatur READ literaturFuerAnsicht NOTIFY literaturGeaendert)
    Q_PROPERTY(Schreibtisch* schreibtisch READ schreibtisch CONSTANT)
    Q_PROPERTY(Leinwandtisch* leinwandtisch READ leinwandtisch CONSTANT)
    Q_PROPERTY(Studientisch* studientisch READ studientisch CONSTANT)
    Q_PROPERTY(Gesetzestisch* gesetzestisch READ gesetzestisch CONSTANT)
    Q_PROPERTY(Uebersichtsdaten* uebersicht READ uebersicht CONSTANT)
    // The saved searches of the selected project (Suchtisch.hpp).
    Q_PROPERTY(Suchtisch* suchtisch READ suchtisch CONSTANT)
    Q_PROPERTY(QVariantList suchen READ suchenFuerAnsicht NOTIFY suchenGeaendert)

  public:
    class Widerruf;
    // The one-line notice; it may offer one button.
    struct Hinweis {
        struct Handlung {
            QString titel;
            std::function<void()> tun;
        };
        QString text;
        std::optional<Handlung> handlung;
        std::optional<QString> hilfe;
        std::optional<QString> projekt;
        std::optional<QString> aktion;
        std::shared_ptr<Widerruf> widerruf;  // set by the workspace, never by the caller
        bool widerrufbar() const;
    };
    // A pending undo; spent once it ran or was forgotten.
    class Widerruf {
      public:
        bool verbraucht() const { return !tun_; }

      private:
        friend class Arbeitsplatz;
        std::function<void()> tun_;
        std::optional<QString> projekt_;
    };
    // The bibliography of the included sources in the project's style.
    struct Literatur {
        std::vector<Rechenkern::Eintrag> verzeichnis;
        QHash<QString, std::vector<Rechenkern::Textstueck>> kurzbelege;
        bool belegt = false;
    };
    using Literaturergebnis = std::variant<Literatur, std::exception_ptr>;

    // The text of the supervision refusal; an error line containing it is
    // turned into the supervisor notice.
    static const QString betreutAnfang;

    // Builds the workspace over an open library: styles, projects, the start
    // project and its first reload. The library is loaded on the worker.
    explicit Arbeitsplatz(std::shared_ptr<LesewerftKern::Bibliothek> bibliothek, QObject* eltern = nullptr);
    ~Arbeitsplatz() override;

    // ---- Opening at start (ArbeitsplatzOeffnen.cpp)
    using Startergebnis = std::variant<std::unique_ptr<Arbeitsplatz>, Startfehler>;
    // Starts opening on a worker thread and returns at once; the returned
    // object reports the outcome once, on the interface thread.
    static Oeffnung* oeffne(QObject* eltern = nullptr);
    // The same, all on the calling thread (the interface thread); the
    // workspace's first load still runs on its worker.
    static Startergebnis oeffneJetzt();
    // The database file: the setting "datenbank", else "bibliothek.sqlite"
    // in the data folder "Lesewerft" ("LesewerftProbe" for the probe
    // identity), created when missing. Throws the file error.
    static QString datenbankpfad();
    // Schedules the backup folder for the next start; none on success, else
    // the sentence to show.
    static std::optional<QString> merkeZurueckholen(const QString& ordner);

    // The folder "mesh" of the application's resources, none when the
    // application carries none. Found once per process.
    static std::optional<QString> meshOrdner();

    // ---- Library and projects
    LesewerftKern::Bibliothek& bibliothek() const { return *bibliothek_; }
    // The library shared with work that may outlive the workspace (network
    // work of the searches that waits for paced requests).
    std::shared_ptr<LesewerftKern::Bibliothek> geteilteBibliothek() const { return bibliothek_; }
    const std::vector<LesewerftKern::Projekt>& projekte() const { return projekte_; }
    const std::optional<QString>& gewaehltesProjekt() const { return gewaehltesProjekt_; }
    // Selecting another project saves the desk, drops the notices and undos
    // of other projects, reloads and switches every desk.
    void setzeGewaehltesProjekt(const std::optional<QString>& id);
    std::optional<LesewerftKern::Projekt> projekt() const;

    // ---- Error line, notices, undo (ArbeitsplatzHinweise.cpp)
    const std::optional<QString>& fehler() const { return fehler_; }
    void setzeFehler(const std::optional<QString>& satz);
    const std::optional<Hinweis>& hinweis() const { return hinweis_; }
    const std::optional<Hinweis>& wartenderHinweis() const { return wartenderHinweis_; }
    void zeige(std::optional<Hinweis> neu, bool hintanstellen = false);
    void vergissWiderrufen();
    bool darfAendern();
    std::size_t offeneWiderrufe() const;
    // The last error sentence shown, kept for feedback, and how many distinct
    // sentences were shown.
    static QString letzterFehler();
    int gezeigteFehler() const { return gezeigteFehler_; }
    // Whether the start-up build and its first reload are done.
    bool istAufgebaut() const { return aufgebaut_; }

    // ---- Reload (ArbeitsplatzLaden.cpp)
    // Brings the library-derived state up to date on the worker; `danach`
    // runs on the interface thread once the result is applied.
    Q_INVOKABLE void neuLaden() { neuLaden(std::function<void()>{}); }
    void neuLaden(std::function<void()> danach);
    void neuLaden(std::function<void()> danach, bool mitWiedereinstieg);
    const std::vector<LesewerftKern::Eintragung>& eintraege() const { return eintraege_; }
    const std::vector<LesewerftKern::Eintragung>& papierkorb() const { return papierkorb_; }
    const QHash<QString, Rechenkern::Anzeige>& anzeigen() const { return anzeigen_; }
    // The short label (first author and year) of a source's display record;
    // none when the source has no display record.
    std::optional<QString> kurzname(const QString& quelle) const;
    const QHash<QString, LesewerftKern::Teammitglied>& personen() const { return personen_; }
    const QHash<QString, int>& gehalten() const { return gehalten_; }
    QStringList alleSchlagwoerter() const { return alleSchlagwoerter_; }
    void rechneBetreuung();
    // How many reload results were applied.
    int ladungen() const { return ladungen_; }

    // ---- Literature situation (ArbeitsplatzLage.cpp)
    const Literaturlage& lage() const { return lage_; }
    void rechneLage();
    void rechneLage(const QString& quelle);
    void uebernimmLage(Literaturlage neu);
    void uebernimmUrteile(std::optional<QHash<QString, std::vector<LesewerftKern::Sichtungsurteil>>> urteile,
                          std::optional<LesewerftKern::Uebereinstimmung> uebereinstimmung);
    QString suchzeile(const LesewerftKern::Eintragung& eintrag, const QStringList& schlagwoerter) const;
    Q_INVOKABLE QVariant suchtrefferFuerAnsicht(const QString& text) { return suchtrefferListe(text); }
    std::optional<QSet<QString>> suchtreffer(const QString& text);
    // The summary line of a literature filter ("Mit PDF · ab 2015 — 12 von
    // 80"): the labels of its active facets, how many listed sources it shows
    // and how many it would show without its facets and search; none when
    // no facet is active.
    std::optional<QString> filterzeile(const Literaturfilter& filter);
    // The same for a window state (a `Fensterstand`); the empty text for none.
    Q_INVOKABLE QString filterzeileFuer(QObject* stand);
    void setzeBelegt(const QHash<QString, QHash<QString, int>>& belegt);
    void rechneLiteratur();
    const std::optional<Literaturergebnis>& eingeschlosseneLiteratur() const { return eingeschlosseneLiteratur_; }
    std::optional<Literaturergebnis> literatur() const;

    // ---- Project actions (ArbeitsplatzProjekte.cpp)
    void neuesProjekt(const LesewerftKern::Projektentwurf& entwurf);
    void speichere(const LesewerftKern::Projekt& projekt);
    void aendereProjekt(const std::function<void(LesewerftKern::Projekt&)>& aenderung);
    Q_INVOKABLE void loesche(const QString& projekt, bool mitQuellen);
    Q_INVOKABLE void neuesProjekt(const QVariantMap& entwurf);
    Q_INVOKABLE void speichere(const QVariantMap& projekt);
    // The deadline line of a project and the days until its deadline.
    static std::optional<QString> fristzeile(const LesewerftKern::Projekt& projekt, const QDate& heute);
    static std::optional<int> tageBisAbgabe(const LesewerftKern::Projekt& projekt, const QDate& heute);

    // ---- Journal submission (ArbeitsplatzEinreichung.cpp)
    // The selected project's submission record; none without a project.
    const std::optional<LesewerftKern::Einreichung>& einreichung() const { return einreichung_; }
    // An equal value is stored without notifying.
    void setzeEinreichung(std::optional<LesewerftKern::Einreichung> neu);
    // Applies the change to the selected project's record in the library,
    // then reads it back; `dann` runs after a success.
    void aendereEinreichung(std::function<void(LesewerftKern::Einreichung&)> aenderung,
                            std::function<void()> dann = {});
    // Saves the desk, continues the selected project as a journal article,
    // selects the new project and shows the notice; `dann` runs after that.
    void alsFachartikelWeiterfuehren(std::function<void()> dann = {});
    // The menu command: the same, then the window follows the selection
    // (`stand` is the window state, whose project and workshop change).
    Q_INVOKABLE void alsFachartikelWeiterfuehrenIm(QObject* stand);
    static const QString fachartikelHinweis;

    // ---- Re-entry (ArbeitsplatzAuswahl.cpp)
    // Stores where the user stands in the selected project, read from the
    // window state (its properties werkstatt, gelesen, beiblattOffen,
    // beiblattVorTabelle, literaturreiter, schreibreiter, literaturansicht,
    // sortierung, wegweiserZu) and the writing desk. Nothing without a
    // window, while a guided tour runs, or while the desk shows another
    // project; a failure is never shown.
    Q_INVOKABLE void merkeWiedereinstieg(bool genau);
    // The point read when the project was selected.
    const std::optional<LesewerftKern::Wiedereinstieg>& wiedereinstieg() const { return wiedereinstieg_; }
    // That point resolved against the project's sheets and sources.
    std::optional<LesewerftKern::Wiederlage> wiederlage() const;
    Q_INVOKABLE QVariantMap wiederlageFuerAnsicht() const;
    // Stores the reading position of a source's PDF (page index of a page
    // count) and shows it in the entry at once.
    Q_INVOKABLE void merkeLesestand(const QString& quelle, qint64 seite, qint64 seiten);
    // The PDF controller of the main window (its properties quelle, seite,
    // seiten are read when the point is stored exactly).
    QObject* pdfSteuerung() const { return pdfSteuerung_; }
    void setzePdfSteuerung(QObject* steuerung);
    // Synchronises the selected project with its shared folder; a project
    // that is not shared (every project, while sharing is not built) is left
    // alone.
    Q_INVOKABLE void gleicheAb(bool sofort);
    // Whether the project has sheets (with those in the trash); false when
    // the library cannot tell. A short read.
    Q_INVOKABLE bool hatBlaetter(const QString& projekt, bool samtPapierkorb);
    // Schedules a backup folder for the next start: "" when scheduled, else
    // the sentence to show.
    Q_INVOKABLE QString merkeZurueckholenText(const QString& ordner) {
        const QUrl url(ordner);
        return merkeZurueckholen(url.isLocalFile() ? url.toLocalFile() : ordner).value_or(QString());
    }
    Q_INVOKABLE void setzeBelegtAusAnsicht(const QVariantMap& belegt);

    // ---- Citation styles and copy-out (ArbeitsplatzStile.cpp)
    const std::vector<Stil>& stile() const { return stile_; }
    Stil stil() const;
    int stilfassung() const { return stilfassung_; }
    QString belegsprache() const;
    // The CSL text of a style: an own style ("eigen:") from the library's
    // style folder each time, a built-in one read once and kept.
    QString stilCsl(const Stil& stil);
    std::optional<Rechenkern::Belegweise> belegweiseDesStils();
    using Stueckergebnis = std::variant<std::vector<Rechenkern::Textstueck>, std::exception_ptr>;
    using Eintragsergebnis = std::variant<std::vector<Rechenkern::Eintrag>, std::exception_ptr>;
    // Formatting off the interface thread; the answer arrives there.
    void vorschau(const QString& cslJson, std::function<void(Stueckergebnis)> antwort);
    void zitat(const LesewerftKern::Quelle& quelle, std::function<void(Eintragsergebnis)> antwort);
    Stueckergebnis belegtext(const LesewerftKern::Quelle& quelle, const QString& seite);
    Q_INVOKABLE void kopiereVerzeichnis();
    // The highlight's text in quotation marks with its citation in the
    // project's style, as plain text, RTF and HTML on the clipboard; a
    // formatting failure goes to the error line.
    void kopiereMitBeleg(const Markierung& markierung);
    // The same for a view: a map with quelleId, seitenzahl and text.
    Q_INVOKABLE void kopiereMitBeleg(const QVariantMap& markierung);
    void kopiereInhaltsverzeichnis(const std::vector<std::pair<QString, QString>>& zeilen);
    Q_INVOKABLE void kopiereInhaltsverzeichnis(const QVariantList& zeilen);
    Q_INVOKABLE void ladeStil(const QString& datei);
    // Adds a style file to the library without choosing it for the project;
    // `stilGenommen` brings {kennung, titel}, or an empty map on failure.
    Q_INVOKABLE void nimmStil(const QUrl& datei);
    // An imported reference list as a material sheet of the project; the
    // answer is the sheet change (for the caller's undo), none on failure.
    void uebernimmLiteraturverzeichnis(const QStringList& verweise, const QString& herkunft,
                                       std::function<void(std::optional<LesewerftKern::Blattwechsel>)> antwort);
    // The plain text last handed to the clipboard (for the probe build and
    // tests without a display).
    QString letzteWeitergabe() const { return letzteWeitergabe_; }

    // ---- Source actions, export and backup (ArbeitsplatzQuellen.cpp)
    // Screening decisions for several sources, with a notice and undo;
    // `widerrufen` runs with the ids after an undo.
    void sichte(const QStringList& quellen, LesewerftKern::Sichtung als, const std::optional<QString>& grund,
                std::function<void(const QStringList&)> widerrufen = {});
    // One decision, a postponement or another step on the screening page;
    // `antwort` gets the state before it (none on failure).
    void sichteImSichten(const QString& quelle, LesewerftKern::Sichtung als, const std::optional<QString>& grund,
                         std::function<void(std::optional<LesewerftKern::Sichtungsstand>)> antwort = {});
    void stelleZurueck(const QString& quelle,
                       std::function<void(std::optional<LesewerftKern::Sichtungsstand>)> antwort = {});

    // ---- Independent double screening (ArbeitsplatzSichtungsurteile.cpp)
    // Every member's verdicts per source and the agreement of two screeners,
    // read for a project screened independently; empty and none otherwise.
    const QHash<QString, std::vector<LesewerftKern::Sichtungsurteil>>& urteile() const { return urteile_; }
    const std::optional<LesewerftKern::Uebereinstimmung>& uebereinstimmung() const { return uebereinstimmung_; }
    // This user's verdict on the screening page (nothing without a member
    // that is this user); `antwort` gets the state before it.
    void urteileImSichten(const QString& quelle, LesewerftKern::Sichtung als, const std::optional<QString>& grund,
                          std::function<void(std::optional<LesewerftKern::Sichtungsstand>)> antwort = {});
    // Withdraws this user's own verdict; a failure is said aloud too.
    void nimmUrteil(const QString& quelle);
    // Whether the members' verdicts on the source differ.
    bool uneins(const QString& quelle) const;
    // The sources a window's filter offers to screening: every screening
    // state, all other facets and the typed search still applied.
    std::vector<LesewerftKern::Eintragung> sichtungsauswahl(const Literaturfilter& filter);
    // The screening queue; in a project screened independently only what the
    // members disagree on and what this user has not judged yet.
    std::vector<LesewerftKern::Eintragung> reiheImSichten(const Literaturfilter& filter);
    void entferne(const QStringList& quellen, std::function<void(const QStringList&)> widerrufen = {});
    void loesche(const QStringList& quellen, std::function<void(const QStringList&)> widerrufen = {});
    void loescheEndgueltig(const QStringList& quellen);
    void vergiss(const QStringList& quellen);
    bool gibtEs(const QString& quelle);
    void fuegeHinzu(const QStringList& quellen, const QString& projekt);
    // `antwort` (optional) learns whether the keyword was saved.
    void vergib(const QString& schlagwort, const QStringList& an, std::function<void(bool)> antwort = {});
    void nimm(const QString& schlagwort, const QStringList& von);
    void notiere(const QString& notiz, const QString& quelle);
    // The sentence how many citations stay with the sources, none when none.
    std::optional<QString> bleibtSatz(const QStringList& quellen) const;
    static std::optional<QString> bleibtInBelegen(const std::vector<int>& zahlen);
    // RIS ("ris") or BibTeX ("bibtex") into a file, written whole or not at all.
    void exportiere(const std::vector<LesewerftKern::Quelle>& quellen, const QString& format, const QString& nach);
    // A complete backup into a new folder in `ordner`, made off the
    // interface thread; `fertig` runs when it is written or reported.
    void sichereBibliothek(const QString& ordner, std::function<void()> fertig = {});
    Q_INVOKABLE void sichereBibliothekNach(const QUrl& ordner);
    Q_INVOKABLE void sichteAlle(const QStringList& quellen, const QString& als);
    Q_INVOKABLE void entferneAusProjekt(const QStringList& quellen) { entferne(quellen); }
    Q_INVOKABLE void legeInPapierkorb(const QStringList& quellen) { loesche(quellen); }
    Q_INVOKABLE void vergibSchlagwort(const QString& schlagwort, const QStringList& an) { vergib(schlagwort, an); }
    Q_INVOKABLE void nimmSchlagwort(const QString& schlagwort, const QStringList& von) { nimm(schlagwort, von); }
    Q_INVOKABLE void exportiereNach(const QStringList& quellen, const QString& format, const QUrl& nach);
    // Shows a written file or folder in the file manager.
    static void zeigeImDateimanager(const QString& pfad);
    // The frame of the undoable changes of screening rows: runs `aenderung`
    // with the project id, keeps the rows before it for the undo, shows the
    // text with "Widerrufen" (or only stacks the undo) and reloads.
    void mitWiderrufen(const QStringList& quellen, const std::optional<QString>& text, const QString& aktion,
                       std::function<void(const QStringList&)> widerrufen,
                       std::function<void(LesewerftKern::Bibliothek&, const QString&)> aenderung);
    // One undoable step of the screening page for one source.
    void schrittImSichten(const QString& quelle, std::function<void(LesewerftKern::Bibliothek&, const QString&)> schritt,
                          std::function<void(std::optional<LesewerftKern::Sichtungsstand>)> antwort);

    // ---- The AI panel's question at each place
    const KIFragen& kiFragen() const { return kiFragen_; }
    // Replaces the state of that place; the other place stays.
    void setzeKIFrage(KIOrt ort, const KIFragestand& stand) {
        const auto it = kiFragen_.find(ort);
        if (it != kiFragen_.end() && it->second == stand) return;
        kiFragen_[ort] = stand;
        emit kiFragenGeaendert();
    }
    // ---- Appraisals, appraisal forms and extraction (ArbeitsplatzBewertung.cpp)
    // The chosen appraisal of each source of the project, its deleted ones,
    // the project's own columns with their values, and every form.
    const QHash<QString, LesewerftKern::Bewertung>& bewertungen() const { return bewertungen_; }
    const QHash<QString, std::vector<LesewerftKern::Bewertung>>& geloeschteBewertungen() const {
        return geloeschteBewertungen_;
    }
    const std::vector<LesewerftKern::Extraktionsspalte>& extraktionsspalten() const { return extraktionsspalten_; }
    const LesewerftKern::Extraktionswerte& extraktionswerte() const { return extraktionswerte_; }
    const std::vector<Rechenkern::Bogen>& boegen() const { return boegen_; }
    // One answer, or the overall verdict and its reason, of the source's
    // chosen appraisal; stored, then patched into the copy in place. A source
    // without a loaded appraisal is passed over.
    void beantworte(const Rechenkern::Antwort& antwort, const QString& quelle);
    void urteile(const std::optional<QString>& urteil, const QString& begruendung, const QString& quelle);
    // Moves the source's chosen appraisal to the trash, with a notice whose
    // undo restores it.
    void loescheBewertung(const QString& quelle);
    // The project's own columns of the evidence table: a new one at the end
    // (a blank name becomes "Neue Spalte"), a new name (a blank one changes
    // nothing), one cell (a blank value is removed).
    void legeSpalteAn(const QString& name);
    void benenneSpalte(const QString& spalte, const QString& name);
    void setzeWert(const QString& wert, const QString& spalte, const QString& quelle);
    // Reads the project's columns and values anew.
    void liesExtraktion();
    // Loads a form file into the library; the answer is the form with the
    // sentence about the version it replaces, or the failure. The forms are
    // read anew in either case.
    struct Bogenladung {
        Rechenkern::Bogen bogen;
        std::optional<QString> ersetzt;
    };
    using Bogenergebnis = std::variant<Bogenladung, std::exception_ptr>;
    void ladeBogen(const QUrl& datei, std::function<void(Bogenergebnis)> antwort = {});
    // Removes an own form; the answer is the removal's failure, if any.
    void entferneBogen(const QString& kennung, std::function<void(std::exception_ptr)> antwort = {});
    // Reads the forms anew.
    void liesBoegen();
    // The evidence table's rows, or one appraisal of a source, as plain text
    // and RTF on the clipboard, with a notice.
    void kopiereEvidenztabelle(const std::vector<Rechenkern::Tabellenzeile>& zeilen);
    void kopiereBewertung(const QString& quelle);
    // The sentence about an earlier version of a form being replaced.
    static std::optional<QString> ersetztSatz(const std::optional<QString>& geladen, const QString& neu);

    // ---- Desks, created on first use and kept
    Schreibtisch* schreibtisch();
    Leinwandtisch* leinwandtisch();
    Studientisch* studientisch();
    Gesetzestisch* gesetzestisch();
    Uebersichtsdaten* uebersicht();
    Suchtisch* suchtisch();
    QVariantList suchenFuerAnsicht() { return suchtisch()->suchenFuerAnsicht(); }

    // ---- For the views
    QVariantList projekteFuerAnsicht() const;
    QString gewaehltesProjektText() const { return gewaehltesProjekt_.value_or(QString()); }
    void setzeGewaehltesProjektText(const QString& id);
    QVariantMap projektFuerAnsicht() const;
    QString fehlerText() const { return fehler_.value_or(QString()); }
    void setzeFehlerText(const QString& satz);
    QVariantMap hinweisFuerAnsicht() const;
    bool kannWiderrufen() const;
    QString widerrufAktion() const;
    QObject* fensterstand() const { return fensterstand_; }
    void setzeFensterstand(QObject* stand);
    bool beschaeftigt() const { return laufend_ > 0; }
    QVariantList eintraegeFuerAnsicht() const;
    QVariantList papierkorbFuerAnsicht() const;
    QVariantList stileFuerAnsicht() const;
    QVariantMap stilFuerAnsicht() const;
    QVariantMap literaturFuerAnsicht() const;
    QVariant suchtrefferListe(const QString& text);
    static QVariantMap projektKarte(const LesewerftKern::Projekt& p);

    Q_INVOKABLE void schliesseFehler() { setzeFehler(std::nullopt); }
    Q_INVOKABLE void schliesseHinweis() { zeige(std::nullopt, false); }
    // The notice's button: first the notice goes, then its action runs.
    Q_INVOKABLE void fuehreHinweisAus();
    // The undo menu of the window.
    Q_INVOKABLE void widerrufe();

    // Time spent in the workspace's work, in nanoseconds, summed over every
    // workspace of the process: on the interface thread (applying results)
    // and off it (library and kernel work). For the benchmark.
    struct Zeiten {
        std::atomic<long long> imHauptfaden{0};
        std::atomic<long long> imHintergrund{0};
    };
    static Zeiten& zeiten();

    // Runs `arbeit` on the worker and `dann` with its result (or the error)
    // on the interface thread. Tasks run one at a time in the order given.
    template <class Arbeit, class Dann>
    void imHintergrund(Arbeit arbeit, Dann dann);
    // ---- Highlights, attached PDFs and text recognition
    // An attach that waits for the user because the source has a PDF.
    struct PdfRueckfrage {
        QString quelle;
        QUrl datei;
        int markierungen = 0;
        bool operator==(const PdfRueckfrage&) const = default;
    };
    // The recognition that runs: the source, the page being read, the pages.
    struct Texterkennung {
        QString quelle;
        int seite = 0;
        int von = 0;
        bool operator==(const Texterkennung&) const = default;
    };
    // The highlights of each source whose PDF has been looked at.
    const QHash<QString, std::vector<LesewerftKern::Markierung>>& markierungen() const { return markierungen_; }
    const std::optional<LesewerftKern::Markierung>& zitatRueckfrage() const { return zitatRueckfrage_; }
    void setzeZitatRueckfrage(std::optional<LesewerftKern::Markierung> m);
    const std::optional<PdfRueckfrage>& pdfRueckfrage() const { return pdfRueckfrage_; }
    void setzePdfRueckfrage(std::optional<PdfRueckfrage> r);
    const std::optional<Texterkennung>& texterkennung() const { return texterkennung_; }
    // Reads a source's highlights into `markierungen`.
    void ladeMarkierungen(const QString& quelle, std::function<void()> dann = {});
    // Saves a new or changed highlight; `fertig` hears whether it was saved.
    void merke(const LesewerftKern::Markierung& markierung, std::function<void(bool)> fertig = {});
    void faerbe(const LesewerftKern::Markierung& markierung, LesewerftKern::Schlagwortfarbe farbe);
    void loesche(const LesewerftKern::Markierung& markierung);
    // Attaches a PDF file to a source; asks (`pdfRueckfrage`) before a PDF
    // with placed highlights is replaced.
    void haengePdfAn(const QUrl& datei, const QString& an, bool ersetzen);
    // Gives the source's PDF a text layer on a thread of its own; one at a
    // time.
    void erkenneText(const QString& quelle);

    // ---- Duplicates, merging and the research state
    // Merges `weggelegt` into `behalten`; the notice offers "Widerrufen".
    Q_INVOKABLE void fuehreZusammen(const QString& behalten, const QString& weggelegt);
    // Later source id to the id of its twin among the entries.
    const QHash<QString, QString>& dubletten() const { return dubletten_; }
    const std::optional<Rechenkern::Recherchestand>& recherchestand() const { return recherchestand_; }
    // Fresh data waiting for the user's confirmation: the entry with the
    // identifier to fetch by, and what the merge would make of it.
    struct AngabenRueckfrage {
        LesewerftKern::Eintragung eintrag;
        Rechenkern::Frischung frischung;
    };
    const std::optional<AngabenRueckfrage>& angabenRueckfrage() const { return angabenRueckfrage_; }
    void setzeAngabenRueckfrage(std::optional<AngabenRueckfrage> r);

    // Runs `arbeit` on the worker with the library, `dann` afterwards; a
    // failure goes to the error line and `dann` is not called.
    void mitBibliothek(std::function<void(LesewerftKern::Bibliothek&)> arbeit, std::function<void()> dann = {});

  signals:
    void kiFragenGeaendert();
    void projekteGeaendert();
    void gewaehltesProjektGeaendert();
    void projektGeaendert();
    void fehlerGeaendert();
    void hinweisGeaendert();
    void widerrufGeaendert();
    void fensterstandGeaendert();
    void pdfSteuerungGeaendert();
    void beschaeftigtGeaendert();
    void eintraegeGeaendert();
    void papierkorbGeaendert();
    void anzeigenGeaendert();
    void personenGeaendert();
    void gehaltenGeaendert();
    void alleSchlagwoerterGeaendert();
    void lageGeaendert();
    void urteileGeaendert();
    void markierungenGeaendert();
    void zitatRueckfrageGeaendert();
    void pdfRueckfrageGeaendert();
    void texterkennungGeaendert();
    void dublettenGeaendert();
    void recherchestandGeaendert();
    void angabenRueckfrageGeaendert();
    void stileGeaendert();
    void stilGeaendert();
    void stilfassungGeaendert();
    void literaturGeaendert();
    // After every reload whose result was applied.
    void geladen();
    // Once, when the start-up build and its first reload are done.
    void aufgebaut();
    void stilGenommen(const QVariantMap& stil);
    void bewertungenGeaendert();
    void geloeschteBewertungenGeaendert();
    void extraktionGeaendert();
    void boegenGeaendert();
    void einreichungGeaendert();
    void suchenGeaendert();

  private:
    KIFragen kiFragen_;
    friend struct Ladestand;
    void baueAuf(const std::vector<Stil>& stile, std::optional<std::exception_ptr> stilfehler,
                 std::optional<std::vector<LesewerftKern::Projekt>> projekte, std::optional<std::exception_ptr> fehler);
    void nachDemWechsel();
    void wendeAn(Ladestand&& stand);
    void setzeProjekte(std::vector<LesewerftKern::Projekt> projekte);
    void setzeStile(std::vector<Stil> stile);
    void beginne();
    void ende();
    // Undo stack (see ArbeitsplatzHinweise.cpp).
    Hinweis aufDenStapel(Hinweis neu);
    std::pair<std::shared_ptr<Widerruf>, std::function<void()>> legeAufStapel(const QString& aktion,
                                                                             const std::optional<QString>& projekt,
                                                                             std::function<void()> tun);
    void vergissWiderrufe(const std::function<bool(const Widerruf&)>& wo);
    void entferneAusMenue(const Widerruf* ziel);
    void fehlerNachAenderung(const std::optional<QString>& alt);
    void meldeFehler(std::exception_ptr fehler);

    std::shared_ptr<LesewerftKern::Bibliothek> bibliothek_;
    QHash<QString, std::vector<LesewerftKern::Markierung>> markierungen_;
    std::optional<LesewerftKern::Markierung> zitatRueckfrage_;
    std::optional<PdfRueckfrage> pdfRueckfrage_;
    std::optional<Texterkennung> texterkennung_;
    QHash<QString, QString> dubletten_;
    std::optional<Rechenkern::Recherchestand> recherchestand_;
    std::optional<AngabenRueckfrage> angabenRueckfrage_;
    // Looks at a freshly attached PDF: another source with the same file or
    // identifier, or identifiers that allow fetching better data.
    void liesAngehaengtes(const QString& quelle);
    // Recognition blocks for minutes: it has a thread of its own, never the
    // library's worker.
    QThreadPool erkennen_;
    std::shared_ptr<std::atomic<bool>> erkennungAbbruch_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<LesewerftKern::Projekt> projekte_;
    std::optional<QString> gewaehltesProjekt_;
    QPointer<QObject> fensterstand_;
    QPointer<QObject> pdfSteuerung_;
    std::optional<LesewerftKern::Wiedereinstieg> wiedereinstieg_;

    std::vector<LesewerftKern::Eintragung> eintraege_;
    std::vector<LesewerftKern::Eintragung> papierkorb_;
    QHash<QString, int> gehalten_;
    QHash<QString, Rechenkern::Anzeige> anzeigen_;
    QHash<QString, LesewerftKern::Teammitglied> personen_;
    QSet<QString> betreuende_;
    QStringList alleSchlagwoerter_;
    Literaturlage lage_;
    QHash<QString, std::vector<LesewerftKern::Sichtungsurteil>> urteile_;
    std::optional<LesewerftKern::Uebereinstimmung> uebereinstimmung_;
    QHash<QString, QStringList> schlagwoerterDerEintraege_;
    int ladungen_ = 0;
    std::optional<std::pair<QString, QSet<QString>>> suche_;
    std::optional<Literaturergebnis> eingeschlosseneLiteratur_;
    QString literaturSchluessel_;
    std::optional<QString> literaturProjekt_;

    std::optional<QString> fehler_;
    int gezeigteFehler_ = 0;
    bool aufgebaut_ = false;
    std::vector<std::shared_ptr<Widerruf>> offeneWiderrufe_;
    std::optional<Hinweis> hinweis_;
    std::optional<Hinweis> wartenderHinweis_;
    struct Menueeintrag {
        std::weak_ptr<Widerruf> ziel;
        QString aktion;
    };
    std::vector<Menueeintrag> menue_;

    QHash<QString, LesewerftKern::Bewertung> bewertungen_;
    QHash<QString, std::vector<LesewerftKern::Bewertung>> geloeschteBewertungen_;
    std::vector<LesewerftKern::Extraktionsspalte> extraktionsspalten_;
    LesewerftKern::Extraktionswerte extraktionswerte_;
    std::vector<Rechenkern::Bogen> boegen_;
    std::optional<LesewerftKern::Einreichung> einreichung_;
    void uebernimmBewertungen(std::optional<QHash<QString, LesewerftKern::Bewertung>> gewaehlt,
                              std::optional<QHash<QString, std::vector<LesewerftKern::Bewertung>>> geloescht);
    void uebernimmExtraktion(std::optional<std::vector<LesewerftKern::Extraktionsspalte>> spalten,
                             std::optional<LesewerftKern::Extraktionswerte> werte);

    std::vector<Stil> stile_;
    int stilfassung_ = 0;
    QHash<QString, QString> stiltexte_;
    QString letzteWeitergabe_;

    Schreibtisch* schreibtisch_ = nullptr;
    Leinwandtisch* leinwandtisch_ = nullptr;
    Studientisch* studientisch_ = nullptr;
    Gesetzestisch* gesetzestisch_ = nullptr;
    Uebersichtsdaten* uebersicht_ = nullptr;
    Suchtisch* suchtisch_ = nullptr;

    int laufend_ = 0;
    std::shared_ptr<Ladeauftrag> wartenderAuftrag_;
    std::shared_ptr<Anzeigespeicher> anzeigespeicher_;
    QThreadPool faden_;
    // Kernel formatting that touches no library; may run beside the worker.
    QThreadPool rechnen_;
};

// Reports the outcome of opening once, on the interface thread.
class Oeffnung : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Eine Öffnung entsteht mit Arbeitsplatz.oeffne().")
    Q_PROPERTY(bool fertig READ fertig NOTIFY fertigGeworden)
    Q_PROPERTY(Arbeitsplatz* arbeitsplatz READ arbeitsplatz NOTIFY fertigGeworden)
    Q_PROPERTY(Startfehler startfehler READ startfehler NOTIFY fertigGeworden)

  public:
    explicit Oeffnung(QObject* eltern = nullptr) : QObject(eltern) {}
    bool fertig() const { return fertig_; }
    Arbeitsplatz* arbeitsplatz() const { return arbeitsplatz_; }
    Startfehler startfehler() const { return startfehler_.value_or(Startfehler{}); }
    bool gescheitertWert() const { return startfehler_.has_value(); }

  signals:
    void geoeffnet(Arbeitsplatz* arbeitsplatz);
    void gescheitert(const Startfehler& fehler);
    void fertigGeworden();

  private:
    friend class Arbeitsplatz;
    bool fertig_ = false;
    QPointer<Arbeitsplatz> arbeitsplatz_;
    std::optional<Startfehler> startfehler_;
};

template <class Arbeit, class Dann>
void Arbeitsplatz::imHintergrund(Arbeit arbeit, Dann dann) {
    using Ergebnis = decltype(arbeit());
    beginne();
    auto auftrag = std::make_shared<std::pair<Arbeit, Dann>>(std::move(arbeit), std::move(dann));
    faden_.start([this, auftrag] {
        const auto anfang = std::chrono::steady_clock::now();
        auto gemessen = [anfang](std::atomic<long long>& summe) {
            summe += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - anfang).count();
        };
        if constexpr (std::is_void_v<Ergebnis>) {
            std::exception_ptr fehler;
            try {
                auftrag->first();
            } catch (...) {
                fehler = std::current_exception();
            }
            gemessen(zeiten().imHintergrund);
            QMetaObject::invokeMethod(
                this,
                [this, auftrag, fehler] {
                    const auto start = std::chrono::steady_clock::now();
                    auftrag->second(fehler);
                    zeiten().imHauptfaden += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 std::chrono::steady_clock::now() - start)
                                                 .count();
                    ende();
                },
                Qt::QueuedConnection);
        } else {
            auto ergebnis = std::make_shared<std::variant<Ergebnis, std::exception_ptr>>(std::exception_ptr{});
            try {
                ergebnis->template emplace<0>(auftrag->first());
            } catch (...) {
                *ergebnis = std::current_exception();
            }
            gemessen(zeiten().imHintergrund);
            QMetaObject::invokeMethod(
                this,
                [this, auftrag, ergebnis] {
                    const auto start = std::chrono::steady_clock::now();
                    auftrag->second(std::move(*ergebnis));
                    zeiten().imHauptfaden += std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                 std::chrono::steady_clock::now() - start)
                                                 .count();
                    ende();
                },
                Qt::QueuedConnection);
        }
    });
}
