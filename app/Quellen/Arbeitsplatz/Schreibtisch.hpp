// The writing desk: the one model of the writing workshop for the project
// the workspace has selected. It holds the project's sheets and sections,
// gives each sheet a writing field (through its editor controller), takes in
// every edit, brings the derived figures up to date at most every 100 ms
// (outline, figures and tables with their margin numbers, groups and move
// targets, word and page sums), saves changed sheets by the kernel's due
// rule on a 0.25-second timer, formats every citation of the work in a
// background run, and answers whether the application may end.
//
// Threads: the desk lives on the interface thread and never waits there for
// the library or a whole-sheet kernel pass. Library reads and writes run as
// tasks of the workspace's ordered library thread (`Rueckrufe::imHintergrund`),
// the citation run's formatting on the kernel pool (`Rueckrufe::rechne`);
// their continuations come back to the interface thread in the order the
// tasks were given, so "save everything, then act" holds for every later
// task. Only `darfBeenden` waits (at most 10 s) for the saves.
#pragma once

#include "Arbeitsplatz/Feldzugang.hpp"
#include "Arbeitsplatz/Schreibhinweis.hpp"
#include "Arbeitsplatz/Schreibsteuerung.hpp"
#include "LesewerftKern/Belege/Einschuebe.hpp"
#include "LesewerftKern/Belege/Laufstand.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Blattfilter.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Blaetter/Fassungen.hpp"
#include "LesewerftKern/Blaetter/Kalender.hpp"
#include "LesewerftKern/Blaetter/Tagesziel.hpp"
#include "LesewerftKern/Blaetter/Ziele.hpp"
#include "LesewerftKern/Grund/Textsuche.hpp"
#include "LesewerftKern/Personen/Personen.hpp"
#include "LesewerftKern/Projekte/Projekt.hpp"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// The observable figures of one sheet in the sheet list.
class Blattstand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Ein Blattstand gehört zum Schreibtisch.")
    Q_PROPERTY(int woerter READ woerter NOTIFY geaendert)
    Q_PROPERTY(QString ausschnitt READ ausschnitt NOTIFY geaendert)
    Q_PROPERTY(bool leer READ leer NOTIFY geaendert)
    Q_PROPERTY(int zielwert READ zielwert NOTIFY geaendert)

  public:
    explicit Blattstand(QObject* eltern = nullptr) : QObject(eltern) {}
    int woerter() const { return woerter_; }
    QString ausschnitt() const { return ausschnitt_; }
    bool leer() const { return leer_; }
    int zielwert() const { return zielwert_; }
    const std::optional<Rechenkern::Zielstand>& ziel() const { return ziel_; }
    // Each writes only a changed value.
    void setze(int woerter, const QString& ausschnitt, bool leer);
    void setzeZiel(const std::optional<Rechenkern::Zielstand>& ziel, std::optional<int> zielwert);

  signals:
    void geaendert();

  private:
    int woerter_ = 0;
    QString ausschnitt_;
    bool leer_ = false;
    int zielwert_ = 0;
    std::optional<Rechenkern::Zielstand> ziel_;
};

// The margin numbers of one sheet: by line text first (so a number stays on
// its line while text typed above has moved it), else by line start.
struct Randnummern {
    QHash<QString, QString> nachText;
    QHash<qsizetype, QString> nachStelle;
    QSet<QString> doppelt;
    void setze(const QString& nummer, const QString& zeile, qsizetype stelle);
    std::optional<QString> nummer(const QString& zeile, qsizetype stelle) const;
    bool operator==(const Randnummern&) const = default;
};

struct Bereichssumme {
    int woerter = 0;
    int seiten = 0;
    std::optional<int> heute;
    bool operator==(const Bereichssumme&) const = default;
};

// A side-by-side view's state as the desk clears it on a project switch.
class PdfDaneben : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ding READ dingText NOTIFY geaendert)
    Q_PROPERTY(bool beiblattZurueck READ beiblattZurueck NOTIFY geaendert)
    Q_PROPERTY(bool fensterOffen READ fensterOffen NOTIFY geaendert)
  public:
    explicit PdfDaneben(QObject* eltern = nullptr) : QObject(eltern) {}
    // What is shown beside the sheet (a key), and what was shown last.
    std::optional<QString> ding;
    std::optional<QString> zuletzt;
    QString dingText() const { return ding.value_or(QString()); }
    bool beiblattZurueck() const { return beiblattZurueck_; }
    bool fensterOffen() const { return fensterOffen_; }
    void setzeFensterOffen(bool offen);
    // Nothing beside the sheet any more, the separate window closed.
    void leere();
  signals:
    void geaendert();
    void fensterSchliessen();

  private:
    bool beiblattZurueck_ = false;
    bool fensterOffen_ = false;
};

class Schreibtisch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Schreibtisch gehört zum Arbeitsplatz.")
    Q_PROPERTY(QString projektId READ projektId NOTIFY projektGeaendert)
    Q_PROPERTY(bool nurLesen READ nurLesen WRITE setzeNurLesen NOTIFY nurLesenGeaendert)
    Q_PROPERTY(bool gelaufen READ gelaufen NOTIFY belegeGesetzt)
    Q_PROPERTY(QVariantMap belegt READ belegtFuerAnsicht NOTIFY belegeGesetzt)
    Q_PROPERTY(bool beendenOhneEinspruch MEMBER beendenOhneEinspruch_ NOTIFY beendenOhneEinspruchGeaendert)
    // The sheet filter for the views: schlagwoerter (list), belege, ziel,
    // material (true, false or undefined), leer (bool), facetten (count).
    Q_PROPERTY(QVariantMap blattfilter READ blattfilterFuerAnsicht WRITE setzeBlattfilterAusAnsicht NOTIFY
                   blattfilterGeaendert)
    Q_PROPERTY(QString filterzeile READ filterzeileText NOTIFY blattfilterGeaendert)
    // Sheet id → that sheet's keywords.
    Q_PROPERTY(QVariantMap schlagwoerter READ schlagwoerterFuerAnsicht NOTIFY schlagwoerterGeaendert)
    Q_PROPERTY(QString gewaehlt READ gewaehltText NOTIFY gewaehltGeaendert)
    Q_PROPERTY(QStringList blaetter READ blaetter NOTIFY blaetterGeaendert)
    Q_PROPERTY(bool zeigtVerzeichnis READ zeigtVerzeichnis NOTIFY verzeichnisGeaendert)
    Q_PROPERTY(bool zeigtInhalt READ zeigtInhalt NOTIFY verzeichnisGeaendert)
    Q_PROPERTY(bool zeigtLiteratur READ zeigtLiteratur NOTIFY verzeichnisGeaendert)
    Q_PROPERTY(int getippt READ getippt NOTIFY getipptGeaendert)
    Q_PROPERTY(QStringList verweisluecken READ verweisluecken NOTIFY einschuebeGeaendert)
    Q_PROPERTY(bool pfadlinie READ pfadlinie NOTIFY pfadGeaendert)
    Q_PROPERTY(Schreibsteuerung* steuerung READ steuerung CONSTANT)
    Q_PROPERTY(bool tabelleLeer READ tabelleLeer NOTIFY tabelleLeerGeaendert)

  public:
    // What the desk may call back in the workspace; each holds it weakly.
    struct Rueckrufe {
        std::function<void(const QString& text)> zeige;
        std::function<void(const QString& satz)> fehler;
        std::function<void()> schlagwoerterGeaendert;
        std::function<QString()> stilCsl;
        std::function<std::optional<QString>(const QString& quelle)> kurzname;
        // Runs `arbeit` on a thread of its kind, then `dann` on the interface thread.
        using Auftrag = std::function<void(std::function<void()> arbeit, std::function<void()> dann)>;
        // On the ordered library thread. Without it the desk keeps a thread of its own.
        Auftrag imHintergrund;
        // The same on the kernel pool (formatting that touches no library).
        Auftrag rechne;
        // The count of open notes for this user as the launcher shows it;
        // none removes it.
        std::function<void(std::optional<int> anzahl)> zeigeImDock;
        // The citation run is pending or working (true), or neither (false).
        std::function<void(bool)> laufBeschaeftigt;
        // A notice with its button (an undo goes on the workspace's stack);
        // without it the desk hands the text alone to `zeige`.
        std::function<void(const Schreibhinweis&)> hinweis;
        // Puts the selected project on the first numbered built-in style when
        // its style is not numbered, and answers that style's title.
        std::function<std::optional<QString>()> aufNummernstil;
    };
    // Where the user stood in a sheet.
    struct Stelle {
        std::optional<QString> textblattId;
        std::optional<qint64> stelle;
        std::optional<double> rollstand;
    };
    struct Kopf {
        QString aus;
        Rechenkern::Blattkopf kopf;
        Rechenkern::Zaehlung zahl;
    };
    struct Offen {
        QString text;
        std::vector<Rechenkern::Beleg> belege;
        std::uint64_t erste = 0;
        std::uint64_t letzte = 0;
        // Saves of this text under way, and the first report after the
        // newest of them began (the new first unsaved edit if it succeeds).
        int imFlug = 0;
        std::optional<std::uint64_t> ersteNach;
    };
    struct Nachzug {
        QString text;
        Rechenkern::Blattbaum baum;
        std::vector<Rechenkern::Beleg> belege;
    };
    struct Ziel {
        std::optional<Rechenkern::Verschiebung> oben;
        std::optional<Rechenkern::Verschiebung> unten;
        int gruppe = 1;
    };
    struct Interviewbeleg {
        QString kuerzel;
        int von = 0;
        int bis = 0;
        int stelle = 0;
        int laenge = 0;
        bool operator==(const Interviewbeleg&) const = default;
    };
    struct Markenstelle {
        QString blatt;
        int von = 0;
        int laenge = 0;
    };

    Schreibtisch(LesewerftKern::Bibliothek& bibliothek, Rueckrufe rueckrufe, QObject* eltern = nullptr);
    ~Schreibtisch() override;

    // ---- Project and loading
    const std::optional<LesewerftKern::Projekt>& projekt() const { return projekt_; }
    QString projektId() const { return projekt_ ? projekt_->id : QString(); }
    // Shows the project (none: nothing); for the same project only the
    // record is taken over. Loading ends in a later turn (`geladen`).
    void wechsle(const std::optional<LesewerftKern::Projekt>& projekt, const std::optional<Stelle>& wieder);
    // The ids of the sheets in list order, and the records.
    QStringList blaetter() const { return blattIds_; }
    const std::vector<LesewerftKern::Textblatt>& textblaetter() const { return blaetter_; }
    const std::vector<LesewerftKern::Bereich>& bereiche() const { return bereiche_; }
    const QHash<QString, QStringList>& schlagwoerter() const { return schlagwoerter_; }
    const QHash<QString, LesewerftKern::Schlagwortfarbe>& farben() const { return farben_; }
    const QSet<QString>& ungeladen() const { return ungeladen_; }
    bool ladenGescheitert() const { return ladenGescheitert_; }
    const QHash<QString, Kopf>& koepfe() const { return koepfe_; }
    // The per-sheet figures, made on first request.
    Q_INVOKABLE Blattstand* stand(const QString& blatt);
    std::optional<LesewerftKern::Textblatt> gezeigtesBlatt() const;
    // Whether a load or a save is under way (for tests and the benchmark).
    bool beschaeftigt() const { return laufendeAuftraege_ > 0; }
    void ich(std::function<void(std::optional<LesewerftKern::Teammitglied>)> dann);
    bool nurLesen() const { return nurLesen_; }
    void setzeNurLesen(bool nurLesen);
    Schreibsteuerung* steuerung() const { return steuerung_; }
    PdfDaneben* daneben() const { return daneben_; }
    // The title of a sheet in notices and lists.
    QString titel(const QString& blatt) const;
    // The head the kernel needs of a sheet, from its record and a reading.
    static Rechenkern::Blattkopf kopf(const LesewerftKern::Textblatt& blatt, const Rechenkern::Blattbaum& baum);

    // ---- Fields and edits
    // The writing field of a sheet, made when the controller has none.
    Feldzugang* feld(const LesewerftKern::Textblatt& blatt);
    // The change report of every field.
    void geaendert(const QString& blatt, const QString& text, const Rechenkern::Blattbaum& baum,
                   const std::vector<Rechenkern::Beleg>& belege);
    // Brings the derived figures of queued edits up to date now.
    void ziehNach();
    // Reloads after the text of sheets was replaced from outside a field.
    void nachTextwechsel(const LesewerftKern::Blattwechsel& wechsel, std::function<void(bool)> dann = {});
    const QHash<QString, Offen>& offen() const { return offen_; }
    bool hatUngesichertes() const { return !offen_.isEmpty(); }
    int getippt() const { return getippt_; }
    // When the pending catch-up fires, in ms from its scheduling (tests).
    std::optional<int> nachzugIn() const { return nachzugIn_; }

    // ---- Saving and quitting
    // The uptime clock in ms (monotonic); tests put their own in.
    void setzeUhr(std::function<std::uint64_t()> uhr) { uhr_ = std::move(uhr); }
    std::uint64_t jetztMs() const { return uhr_(); }
    // One tick of the save timer (the timer calls it every 0.25 s).
    void takt();
    bool uhrLaeuft() const { return uhr25_.isActive(); }
    // Saves everything; `dann` hears, in a later turn, whether all was saved.
    void sichereAlles(std::function<void(bool)> dann = {});
    // Whether the application may end now (waits at most 10 s for saves).
    Q_INVOKABLE bool darfBeenden(bool systemEndet);
    // The refusal sentence for the unsaved items.
    static QString beendenSatz(QStringList blatttitel, const std::optional<QString>& anmerkungBlatt);
    // Where unsaved text goes when Lesewerft ends without saving it.
    QString ungesichertOrdner() const;
    // Time source for the 60-s window of a second quit (tests).
    void setzeWanduhr(std::function<QDateTime()> uhr) { wanduhr_ = std::move(uhr); }
    // How many saves reached the library (tests and the benchmark).
    int sicherungen() const { return sicherungen_; }

    // ---- Selection and showing
    std::optional<QString> gewaehlt() const { return gewaehlt_; }
    QString gewaehltText() const { return gewaehlt_.value_or(QString()); }
    const QSet<QString>& auswahl() const { return auswahl_; }
    const QSet<QString>& zu() const { return zu_; }
    Q_INVOKABLE void oeffne(const QString& blatt);
    void zeigeGewaehltesFeld();
    bool angezeigt(const QString& blatt) const;
    std::optional<QString> ort(const std::optional<QString>& blatt) const;
    Q_INVOKABLE void merkeGesehen();
    // The launcher's badge (the session bus's launcher entry); none removes
    // it. Without a session bus nothing happens.
    static void zeigeZahlImStarter(std::optional<int> anzahl);
    Stelle wiedereinstieg(bool genau) const;
    bool zeigtVerzeichnis() const { return zeigtVerzeichnis_; }
    bool zeigtInhalt() const { return zeigtInhalt_; }
    bool zeigtLiteratur() const { return zeigtVerzeichnis_ && !zeigtInhalt_; }

    // ---- Outline, numbering, sums, groups
    const std::vector<Rechenkern::Wegeintrag>& gliederung() const { return gliederung_; }
    const std::vector<Rechenkern::Wegeintrag>& zeilen() const { return zeilen_; }
    const std::vector<LesewerftKern::Einschubzeile>& einschuebe() const { return einschuebe_; }
    QStringList verweisluecken() const { return verweisluecken_; }
    const QHash<QString, Randnummern>& randnummern() const { return randnummern_; }
    const QHash<QString, Rechenkern::Zaehlung>& zaehlungen() const { return zaehlungen_; }
    const QHash<QString, Bereichssumme>& summen() const { return summen_; }
    const QHash<QString, Ziel>& ziele() const { return ziele_; }
    std::optional<int> woerterDerArbeit() const;
    static bool gleicheGliederung(const Rechenkern::Blattkopf& alt, const Rechenkern::Blattkopf& neu);
    static QString name(const Rechenkern::Wegeintrag& zeile);
    struct Pfad {
        QStringList glieder;
        QStringList ueberschriften;
    };
    Pfad pfad() const;
    bool pfadlinie() const;
    std::optional<QString> bilddatei(const LesewerftKern::Einschubzeile& zeile) const;
    std::optional<QString> eigenesKennwort(const LesewerftKern::Einschubzeile& zeile) const;
    // The label to use for a cross-reference to a target, with the action
    // that writes it into the target when the target has none of its own.
    struct Kennwort {
        QString kennung;
        std::function<void()> anhaengen;
    };
    std::optional<Kennwort> kennwort(const LesewerftKern::Einschubzeile& ziel);
    // Writes a label into the target's line in its writing field.
    void haenge(const QString& kennung, const LesewerftKern::Einschubzeile& ziel);
    QStringList gruppe(const QString& blatt) const;
    // After sheets were moved or marked: their groups open again and the
    // moved sheets that were selected before stay selected where visible.
    void zeigeAbschnitte(const QStringList& blaetter, const QSet<QString>& vorher);
    // The sidebar's list reads as empty for a moment and then takes over
    // the desk's selection.
    void erneuereTabelle();
    bool tabelleLeer() const { return tabelleLeer_; }
    QStringList zaehltMit(const QString& blatt) const;
    // Selects a range of a sheet and scrolls it into view.
    void setzeMarke(const QString& blatt, int von, int laenge, bool mittig);
    // The field and the item as found in the field's current text.
    std::optional<std::pair<Feldzugang*, LesewerftKern::Einschubzeile>> jetzt(const LesewerftKern::Einschubzeile& e);

    // ---- Citation run
    void setzeBelegeNeu();
    bool gelaufen() const { return gelaufen_; }
    const std::optional<std::vector<Rechenkern::Eintrag>>& verzeichnisDerArbeit() const { return verzeichnis_; }
    // Source id → sheet id → number of citations.
    const QHash<QString, QHash<QString, int>>& belegt() const { return belegt_; }
    QVariantMap belegtFuerAnsicht() const;
    const QHash<QString, std::vector<LesewerftKern::Markensatz>>& markensatz() const { return markensatz_; }
    const QHash<QString, std::vector<Rechenkern::Beleg>>& laufFolge() const { return laufFolge_; }
    const QHash<QString, QString>& aufgeloest() const { return aufgeloest_; }
    std::optional<int> belegzahl(const QString& quelle) const;
    int laeufe() const { return laeufe_; }
    int gestarteteLaeufe() const { return gestartet_; }
    bool laeuft() const { return laeuft_; }
    bool laufGeplant() const { return laufuhr_.isActive(); }
    std::optional<double> dokumentlaufMs() const { return dokumentlaufMs_; }
    // The provisional look of a mark before a run set it.
    LesewerftKern::Markensatz vorlaeufig(const Rechenkern::Beleg& beleg) const;

    // ---- List views and jumps
    void setzeVerzeichnis(bool an, bool inhalt);
    void zeigeBeleg(const QString& quelle, const QString& blatt);
    void zeigeZitat(const QString& blatt, const QString& kuerzel, int von, int bis);
    Q_INVOKABLE void zeigeZiel(const QString& kennung);
    std::optional<Markenstelle> marke() const;
    static std::vector<Interviewbeleg> interviewbelege(const QString& text);
    // Abbreviation → (first line, last line, sheet id) of every quotation.
    std::map<QString, std::vector<std::tuple<int, int, QString>>> interviewzitate() const;

    // Creates an empty sheet after `nach` (none: at the end), as material
    // when asked, and opens it.
    void neuesBlatt(const std::optional<QString>& nach, bool material);
    const LesewerftKern::Blattfilter& blattfilter() const { return blattfilter_; }
    void setzeBlattfilter(const LesewerftKern::Blattfilter& filter);
    // The summary of the active facets; none while no facet is active.
    std::optional<QString> filterzeile() const;
    QVariantMap blattfilterFuerAnsicht() const;
    void setzeBlattfilterAusAnsicht(const QVariantMap& filter);
    QString filterzeileText() const { return filterzeile().value_or(QString()); }
    QVariantMap schlagwoerterFuerAnsicht() const;

  signals:
    void projektGeaendert();
    void nurLesenGeaendert();
    void belegeGesetzt();
    void beendenOhneEinspruchGeaendert();
    void zeilenGeaendert();
    void blattfilterGeaendert();
    void schlagwoerterGeaendert();
    void blaetterGeaendert();
    void gewaehltGeaendert();
    void auswahlGeaendert();
    void verzeichnisGeaendert();
    void getipptGeaendert();
    void gliederungGeaendert();
    void einschuebeGeaendert();
    void summenGeaendert();
    void ungeladenGeaendert();
    void pfadGeaendert();
    void tabelleLeerGeaendert();
    // A load ended (true: it succeeded).
    void geladen(bool ok);
    // Find, goals and days, versions, collapsed groups, plain-text citations.
    void suchGeaendert();
    void trefferGeaendert();
    void zieleGeaendert();
    void tagesstandGeaendert();
    void entwuerfeGeaendert();
    void fassungenGeaendert();
    void zuGeaendert();
    void belegtextGeaendert();

  private:
    struct Ladeergebnis;
    void lade(std::function<void(bool)> dann = {});
    void wendeLadung(const std::shared_ptr<Ladeergebnis>& e, quint64 nummer, std::function<void(bool)> dann);
    void setzeStand(const QString& blatt, const Rechenkern::Blattkopf& kopf);
    void setzeGewaehlt(const std::optional<QString>& blatt);
    void zeigeFeldOhneLaden();
    std::optional<std::vector<LesewerftKern::Markensatz>> passenderSatz(const QString& blatt,
                                                                         const std::vector<Rechenkern::Beleg>& belege) const;
    std::vector<Rechenkern::Beleg> gelesenBelege(const LesewerftKern::Textblatt& b);
    void waehleGueltig(const std::optional<QString>& wunsch);
    void bereinigeAuswahl();
    void merkeAnfang(const QStringList& bereiche);
    void starteUhr();
    bool uhrNoetig() const;
    void sichere(const QString& blatt, std::function<void(bool)> dann);
    void schreibeUngesichert();
    void zeigeImDock();
    void rechneGliederung();
    void rechneEinschuebe();
    void rechneRandnummern(const std::vector<std::pair<QString, QString>>& texte,
                           const std::vector<LesewerftKern::Einschubzeile>& zeilen);
    void rechneAufbau();
    void rechneSummen();
    void laufe();
    struct Laufergebnis;
    void wendeLauf(const std::shared_ptr<Laufergebnis>& e);
    void nachDemLauf();
    void laufFehler(const QString& satz);
    void meldeLaufstand();
    std::vector<Rechenkern::Blattkopf> kopfliste() const;
    QString aktuellerText(const LesewerftKern::Textblatt& b) const;
    void imBibliotheksfaden(std::function<void()> arbeit, std::function<void()> dann);
    void imRechenfaden(std::function<void()> arbeit, std::function<void()> dann);
    void imFaden(const Rueckrufe::Auftrag& ausfuehren, QThreadPool& eigener, std::function<void()> arbeit,
                 std::function<void()> dann);
    void fehler(const QString& satz);
    const LesewerftKern::Textblatt* finde(const QString& blatt) const;
    QString sprache() const { return projekt_ ? projekt_->sprache : QStringLiteral("de"); }
    bool englisch() const;
    static void rolle(Feldzugang* feld, int von, int laenge, bool mittig, int versuche, QPointer<QObject> halter);
    // The margin notes are not kept by this desk yet.
    void sichereNotizstellen(const QString&) {}
#include "Arbeitsplatz/SchreibtischWerk.hpp"

    LesewerftKern::Bibliothek& bibliothek_;
    Rueckrufe rueckrufe_;
    Schreibsteuerung* steuerung_;
    PdfDaneben* daneben_;
    QThreadPool eigenerFaden_;
    QThreadPool eigenesRechnen_;
    int laufendeAuftraege_ = 0;
    std::function<std::uint64_t()> uhr_;
    std::function<QDateTime()> wanduhr_;

    std::optional<LesewerftKern::Projekt> projekt_;
    std::vector<LesewerftKern::Textblatt> blaetter_;
    QStringList blattIds_;
    std::vector<LesewerftKern::Bereich> bereiche_;
    QHash<QString, QStringList> schlagwoerter_;
    QHash<QString, LesewerftKern::Schlagwortfarbe> farben_;
    QHash<QString, Kopf> koepfe_;
    QHash<QString, Blattstand*> staende_;
    QSet<QString> ungeladen_;
    bool ladenGescheitert_ = false;
    quint64 ladung_ = 0;

    std::vector<Rechenkern::Wegeintrag> gliederung_;
    std::vector<Rechenkern::Wegeintrag> zeilen_;
    std::vector<LesewerftKern::Einschubzeile> einschuebe_;
    QStringList verweisluecken_;
    QHash<QString, Randnummern> randnummern_;
    QStringList verweisstand_;
    std::vector<std::optional<QString>> bilddateien_;
    QHash<QString, Rechenkern::Zaehlung> zaehlungen_;
    QHash<QString, Bereichssumme> summen_;
    QHash<QString, Ziel> ziele_;
    QStringList aufbauAus_;
    bool tabelleLeer_ = false;

    std::optional<QString> gewaehlt_;
    QSet<QString> auswahl_;
    QSet<QString> zu_;
    bool zeigtVerzeichnis_ = false;
    bool zeigtInhalt_ = false;
    QHash<QString, QString> gemerkt_;
    bool startblattGenommen_ = false;

    QHash<QString, Offen> offen_;
    QTimer uhr25_;
    QHash<QString, Nachzug> nachzug_;
    QTimer nachzugsuhr_;
    std::optional<int> nachzugIn_;
    std::uint64_t nachzugZuletzt_ = 0;
    bool nachzugJe_ = false;
    int getippt_ = 0;
    std::optional<QString> sicherungsfehler_;
    bool beendenOhneEinspruch_ = false;
    std::optional<QDateTime> beendenAbgelehnt_;
    bool nurLesen_ = false;
    int sicherungen_ = 0;
    QHash<QString, qint64> anfang_;
    QString anfangTag_;

    // citation run
    std::optional<std::vector<Rechenkern::Eintrag>> verzeichnis_;
    QHash<QString, QHash<QString, int>> belegt_;
    LesewerftKern::Blattfilter blattfilter_;
    QHash<QString, std::vector<LesewerftKern::Markensatz>> markensatz_;
    QHash<QString, std::vector<Rechenkern::Beleg>> laufFolge_;
    QHash<QString, QString> aufgeloest_;
    QHash<QString, Rechenkern::Zaehlung> belegzahl_;
    bool gelaufen_ = false;
    LesewerftKern::Laufstand lauf_;
    QHash<QString, std::vector<Rechenkern::Beleg>> folge_;
    QHash<QString, std::pair<QString, std::vector<Rechenkern::Beleg>>> gelesen_;
    QTimer laufuhr_;
    bool laeuft_ = false;
    bool laufGemeldet_ = false;
    quint64 gewuenscht_ = 0;
    std::optional<QString> lauffehler_;
    int laeufe_ = 0;
    int gestartet_ = 0;
    std::optional<double> dokumentlaufMs_;
};
