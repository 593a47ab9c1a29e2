// The library: the one object through which every read and write of the
// user's data goes. It owns the database (a file, or memory when no file is
// given) and knows the library folder with its subfolders.
//
// Access rule: a library method runs on the connection that `inEinemZug`
// has parked on the calling thread for this library, inside that block's one
// write transaction; otherwise a reading method runs in one read of its own
// and a writing method in one write transaction of its own.
#pragma once

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Grund/Kennungen.hpp"
#include "LesewerftKern/Speicher/Datenbank.hpp"
#include "LesewerftKern/Projekte/Etappen.hpp"
#include "LesewerftKern/Projekte/KIProtokoll.hpp"
#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Schlagwoerter/Schlagwortfarbe.hpp"
#include "LesewerftKern/Personen/Personen.hpp"
#include "LesewerftKern/Quellen/Markierung.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Bewertung/Bewertung.hpp"
#include "LesewerftKern/Bewertung/Steckbrief.hpp"
#include "LesewerftKern/Gesetz/Gesetzestext.hpp"
#include "LesewerftKern/Gesetz/Norm.hpp"
#include "LesewerftKern/Gesetz/Stellungnahme.hpp"
#include "LesewerftKern/Quellen/Sichtungsurteil.hpp"
#include "LesewerftKern/Quellen/Sichtungsstand.hpp"
#include "LesewerftKern/Quellen/Suchdienste.hpp"
#include "LesewerftKern/Notizen/Randnotizen.hpp"
#include "LesewerftKern/Blaetter/Bereiche.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"
#include "LesewerftKern/Blaetter/Fassungen.hpp"
#include "LesewerftKern/Blaetter/Tagesziel.hpp"
#include "LesewerftKern/Blaetter/Wiedereinstieg.hpp"
#include "LesewerftKern/Belege/Belegdokumente.hpp"
#include "LesewerftKern/Belege/Laufstand.hpp"
#include "LesewerftKern/Blaetter/Ziele.hpp"
#include "LesewerftKern/Leinwand/Leinwandinhalt.hpp"
#include "LesewerftKern/Belege/Belegverknuepfung.hpp"
#include "LesewerftKern/Belege/Stil.hpp"
#include "LesewerftKern/Ausgabe/Arbeitsausgabe.hpp"
#include "LesewerftKern/Einfuhr/Einfuhrplan.hpp"
#include "LesewerftKern/Einreichung/Einreichungsdokumente.hpp"
#include "LesewerftKern/Studie/Datentabelle.hpp"
#include "LesewerftKern/Studie/Fall.hpp"
#include "LesewerftKern/Studie/Interview.hpp"
#include "LesewerftKern/Studie/Kodierung.hpp"
#include "LesewerftKern/Studie/Studienplan.hpp"
#include "LesewerftKern/Sicherung/Dateischritte.hpp"
#include "LesewerftKern/Suchen/Prismazahlen.hpp"
#include "LesewerftKern/Suchen/Marken.hpp"
#include "LesewerftKern/Suchen/Nachsehen.hpp"
#include "LesewerftKern/Suchen/Suche.hpp"
#include "LesewerftKern/Suchen/Suchlauf.hpp"
#include "LesewerftKern/Suchen/Protokoll.hpp"
#include "LesewerftKern/Bibliothek/Dubletten.hpp"
#include "LesewerftKern/Bibliothek/Hereinholen.hpp"
#include "Rechenkern.hpp"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace LesewerftKern {

struct Netz;
struct Abrufer;
class Takt;
// Taking hits over (Suchen/Uebernahme.hpp, Quellen/Werkabgleich.hpp).
struct Dienstzahlen;
struct Eintragsvorlage;
struct Probeurteil;
struct Suchlauf;
struct Trefferbefund;
struct Trefferkennung;
struct Trefferliste;
struct Uebernahme;
struct Uebernahmevorlage;
using Trefferbefunde = QHash<Trefferkennung, Trefferbefund>;
using Trefferkennungen = QSet<Trefferkennung>;

class Bibliothek {
  public:
    using Abfrageuhr = std::function<void(const QString& sql, double sekunden)>;

    // Opens (or creates) the library on the file `pfad`, or in memory when
    // none. Brings the schema up to date from the core's "Schema" folder.
    Bibliothek(const std::optional<QString>& pfad, bool systemPapierkorb);
    // The same with the migrations of another folder.
    Bibliothek(const std::optional<QString>& pfad, bool systemPapierkorb, const QString& schemaOrdner);
    ~Bibliothek();
    Bibliothek(const Bibliothek&) = delete;
    Bibliothek& operator=(const Bibliothek&) = delete;

    // The query clock: set once, before a library is opened; a library keeps
    // the clock that was set when it opened.
    static Abfrageuhr abfrageuhr;
    // The hold clock, set the same way: hears, on the thread that held it, how
    // long each use of the library's one writer lasted (seconds).
    using Halteuhr = std::function<void(double sekunden)>;
    static Halteuhr halteuhr;

    // ---- Sheets
    // The living sheets of a project in list order.
    std::vector<Textblatt> blaetter(const QString& projekt);
    // The first sheets of a project without any: one per chapter heading of
    // its type's outline. Returns the living sheets in list order.
    std::vector<Textblatt> beginneMitGliederung(const QString& projekt, const QDateTime& jetzt);
    // One new sheet right after `nach` (in its place), or at the end of the
    // place that the project, `bereich` and `lage` give.
    Textblatt legeBlattAn(const QString& projekt, const std::optional<QString>& nach,
                          const std::optional<QString>& bereich, Lage lage, bool material, const QString& markdown,
                          const QDateTime& jetzt);
    // Stores the text of a sheet, keeps an automatic version of the text it
    // replaces when one is due, and brings the sheet's text state up to it.
    void sichere(const BlattId& blatt, const QString& markdown, const QDateTime& jetzt);
    // Takes over the text another person `von` wrote on device `geraet`: the
    // text state records the new runs as theirs; the replaced text is kept as
    // an automatic version.
    Blattwechsel uebernimm(const QString& blatt, const QString& markdown, const QString& von,
                           std::uint64_t geraet, const QDateTime& jetzt);
    // Appends the text at the end of the sheet, after one blank line.
    Blattwechsel haengeAn(const QString& blatt, const QString& markdown, const QDateTime& jetzt);
    // Makes a saved version the sheet's text again; the replaced text is kept
    // as an automatic version.
    Blattwechsel holeZurueck(const QString& fassung, const QDateTime& jetzt);
    // Moves the sheets, keeping their list order, in front of `vor` in the
    // place that the first sheet's project, `bereich` and `lage` give, or to
    // that place's end; every place that gains or loses sheets is renumbered.
    Blattwechsel verschiebe(const QStringList& blaetter, const std::optional<QString>& vor,
                            const std::optional<QString>& bereich, Lage lage);
    // Moves the sheets to the trash; the others of their places close the gaps.
    Blattwechsel loesche(const BlattIds& blaetter, const QDateTime& jetzt);
    Blattwechsel loesche(const BlattId& blatt, const QDateTime& jetzt);
    // Moves the sheets into the section, behind the sheets of their group
    // there; set-aside sheets become material sheets of its main group.
    Blattwechsel verschiebe(const QStringList& blaetter, const QString& inBereich);
    // Gives every sheet the keyword; `LeeresSchlagwort` when nothing is left
    // of it after cleaning.
    Blattwechsel schlagwortFuerAlle(const QString& schlagwort, const QStringList& blaetter);
    // Marks the sheets as material or as sheets of the work; set-aside sheets
    // taken back go to the end of the work section's main group.
    Blattwechsel setzeMaterial(const QStringList& blaetter, bool material);

    // ---- Undoing a sheet change (no redo)
    // Turns the change back; false, with nothing written, when a sheet that
    // the change altered has been altered again since.
    bool stelleWiederHer(const Blattwechsel& wechsel);
    // The same inside the caller's transaction on an open connection.
    static bool stelleWiederHer(Verbindung& v, const Blattwechsel& wechsel);
    // The sheet that blocks the undo, none when the undo would be carried out.
    std::optional<Textblatt> geaendertesBlatt(const Blattwechsel& wechsel);
    // Material and set-aside sheets have no goal: the call does nothing then.
    void setzeZiel(const QString& blatt, const std::optional<std::int64_t>& ziel);
    void setzeAnmerkung(const QString& blatt, const QString& text);
    void setzeZustaendig(const QString& blatt, const std::optional<QString>& person);
    bool hatBlaetter(const QString& projekt, bool samtPapierkorb);

    // ---- Sections
    // The project's live sections: the work section first, then by rank.
    std::vector<Bereich> bereiche(const QString& projekt);
    // The project's work section; `NichtGefunden` when its row is missing.
    Bereich arbeit(const QString& projekt);
    // A new section at the end, under the cleaned name; `LeererName` or
    // `BereichGibtEs` when the name is empty, reserved or taken.
    Bereich legeBereichAn(const QString& projekt, const QString& name, const QDateTime& jetzt);
    // The special section with the fixed `id`: made when missing (named
    // `sonst` when `name` is refused), taken out of the trash under its old
    // name, or left as it is. Returns `id`.
    QString sonderbereich(const QString& projekt, const QString& id, const QString& name, const QString& sonst,
                          const QDateTime& jetzt);
    // The section of the study-plan documents, made on demand.
    QString studienplan(const QString& projekt, const QDateTime& jetzt);
    // Renaming, closing (the work section never), deleting (the work section
    // never, nor one holding a live sheet) and restoring a section; an id
    // without a row does nothing.
    void benenne(const QString& bereich, const QString& name);
    void schliesseAb(const QString& bereich, bool abgeschlossen);
    void loescheBereich(const QString& bereich, const QDateTime& jetzt);
    void stelleBereichWiederHer(const QString& bereich);

    // ---- Material sheets and unnumbered headings
    // A new sheet of material at the end of the project's set-aside group.
    // With `vermerk`, the take-over is noted in the AI log in the same
    // transaction; when that fails (a database error "KI-Eintrag fehlt"), no
    // sheet is made.
    Materialanlage legeMaterialAn(const QString& projekt, const QString& markdown, const QDateTime& jetzt,
                                  const std::optional<KIVermerk>& vermerk);
    // Leaves the sheet's headings out of the numbering, or puts them back;
    // also for a sheet in the trash. No undo record.
    void setzeOhneNummer(const QString& blatt, bool ohneNummer);

    // ---- Splitting and merging sheets
    struct Teilung {
        Textblatt neu;
        Blattwechsel wechsel;
    };
    // Splits the sheet before the UTF-16 position `bei` of its markdown: a
    // new sheet right after it takes the rest of the text, a copy of its
    // keywords and the margin notes there. None when the position splits
    // nothing off (at or before the start, at or after the end).
    std::optional<Teilung> teile(const QString& blatt, std::int64_t bei, const QDateTime& jetzt);
    // Joins the sheet with the one after it in its place, the texts separated
    // by one line feed. None at the end of the place or before a sheet of the
    // other kind (material or work).
    std::optional<Blattwechsel> fuegeZusammen(const QString& blatt, const QDateTime& jetzt);
    // Joins two or more sheets of one project into the first of them in list
    // order, the texts separated by blank lines; the others go to the trash.
    // None for fewer than two distinct sheets; `VerschiedeneArten` when
    // material and sheets of the work are named together.
    std::optional<Blattwechsel> fuehreZusammen(const QStringList& blaetter, const QDateTime& jetzt);

    // ---- Linking recognised citations
    // Citations written as plain text in the project's sheets, linked to the
    // project's sources (those outside the trash). The set-aside sheets hold
    // the numbered reference list and are never rewritten.
    // Counts what a linking run would link and which texts would stay open;
    // writes nothing.
    Belegvorschau belegvorschau(const QString& projekt);
    // Writes the linked markdown of every sheet in which at least one citation
    // was linked; the undo record holds every living sheet of the places
    // touched. The counts are those of all sheets.
    Belegverknuepfung verknuepfeBelege(const QString& projekt, const QDateTime& jetzt);
    // The recognition over the given living sheets of a project (in list
    // order), on an open connection; set-aside sheets get no result.
    static std::vector<ErkanntesBlatt> erkannteBelege(Verbindung& v, const QString& projekt,
                                                      const std::vector<Textblatt>& blaetter);
    // The open texts of all sheets, each once (canonically equivalent texts
    // count as the same), in order of first occurrence.
    static QStringList offeneStellen(const std::vector<ErkanntesBlatt>& erkannt);

    // ---- The work written out
    // The output record of a project's work: the sheets of the section
    // `arbeit` (none when absent) that are neither material nor set aside,
    // the cited sources as CSL-JSON (each source once, where first cited),
    // the citation language, and with `notizen` every taken sheet's margin
    // notes. Reads only; runs on the thread's open connection when there is
    // one.
    Arbeitsausgabe arbeitsausgabe(const Projekt& projekt, const std::vector<Textblatt>& blaetter,
                                  const std::optional<QString>& arbeit, const QString& stilCsl, bool inFussnoten,
                                  bool notizen);

    // ---- Cited sources
    // What each distinct key stands for (source, item to format, state).
    QHash<QString, Belegquelle> belegquellen(const QStringList& kennungen, const std::optional<QString>& projekt);
    // Every key cited anywhere in the library's sheets.
    std::set<QString> belegteQuellen();
    // For each of the given source ids, how many sheet rows hold it; ids held
    // by no sheet are absent.
    QHash<QString, int> gehalteneBlaetter(const QStringList& quellen);
    // A citation run over the project's living sheets in the style (CSL
    // text): the sheets' citations, their documents and sources read in one
    // read, each document set by the kernel; a document whose run fails keeps
    // the marks of `vorher`.
    Laufstand belegelauf(const QString& projekt, const QString& stilCsl, const Laufstand& vorher,
                         const Kurzname& kurzname, const std::vector<Einschubzeile>& einschuebe);

    // ---- Authorship and seen marks
    // Who wrote which run of `markdown`, the sheet's current text.
    std::vector<Rechenkern::Urheberlauf> urheber(const QString& blatt, const QString& markdown);
    // Runs whose person is set where others wrote since the seen mark.
    std::vector<Rechenkern::Urheberlauf> neues(const QString& blatt, const QString& markdown);
    // Remembers what the sheet's stored state holds now.
    void merkeGesehen(const QString& blatt);

    // ---- Versions
    // Newest first.
    std::vector<Blattfassung> fassungen(const QString& blatt);
    // The sheet's current text as a version made by hand.
    Blattfassung sichereFassung(const QString& blatt, const QDateTime& jetzt);

    // ---- Manuscript import (call off the interface thread)
    // Whether the file was imported into the project before; none when no
    // sheet of an earlier import of it is living.
    std::optional<FruehereEinfuhr> fruehereEinfuhr(const QString& projekt, const QString& datei);
    // Writes the planned sheets in one transaction, with margin notes from
    // Word comments, replacing the living sheets of earlier imports of the
    // file when asked; moves the day's start counts by what was imported.
    Einfuhrwechsel fuehreEinfuhrAus(const QString& projekt, const QString& datei,
                                    const std::vector<Einfuhrblatt>& blaetter, bool ersetzen, const QDateTime& jetzt);
    // Undoes an import and the changes made with it, unless a sheet changed
    // since; false, with nothing written, then.
    bool widerrufe(const Einfuhrwechsel& einfuhr, const std::vector<Blattwechsel>& mit, const QDateTime& jetzt);

    // ---- Writing persons
    // This user first, then by name.
    std::vector<Teammitglied> personen();
    std::optional<Teammitglied> ich();
    Teammitglied setzeIch(const QString& name);
    // The person with that name (case of A to Z ignored, never this user),
    // created when missing.
    Teammitglied person(const QString& namens);
    // The same on a connection the caller holds; none for an empty name.
    static std::optional<Teammitglied> person(Verbindung& v, const QString& namens);
    // The person of an author named in an imported comment: this user for a
    // blank name, for "Randnotiz" (the name a writer gives notes without a
    // person) and for this user's own name in any case; otherwise `person`.
    static std::optional<QString> kommentarperson(Verbindung& v, const QString& autor);

    // ---- Margin notes and replies
    // The sheet's notes by position, then by time of writing.
    std::vector<Randnotiz> randnotizen(const QString& blatt);
    // The replies to the sheet's notes by note id, oldest first; only notes
    // with a reply have a key.
    QHash<QString, std::vector<Notizantwort>> antworten(const QString& blatt);
    // The open notes addressed to this user on the project's living sheets,
    // oldest first; none when there is no row for this user.
    std::vector<Randnotiz> offeneFuerMich(const QString& projekt);
    // Writes each note, rewriting its row when the id is known, else adding
    // it; all or nothing.
    void sichere(const std::vector<Randnotiz>& notizen);
    void sichere(const Notizantwort& antwort);
    // Deleting a note takes its replies with it; a missing row is no failure.
    // Named apart from the deletion of a source, which takes one id too.
    void loescheNotiz(const QString& notiz);
    void loescheAntwort(const QString& antwort);

    // ---- Search protocol
    // The protocol of a project, built afresh by the kernel from its runs in
    // the order of time and insertion, with the number of sources taken over
    // from suggestions and the caller's count of grey literature.
    Rechenkern::Suchprotokoll suchprotokoll(const QString& projekt, std::int64_t graueLiteratur,
                                            const QTimeZone& zeitzone);
    // What the protocol is built from, read in one read.
    Protokollgrundlage protokollgrundlage(const QString& projekt, const QTimeZone& zeitzone);
    // Enters a search the user ran in a database the application cannot
    // query, dated 12:00 of its day in the zone; `Pflichtangabe` before any
    // write when the run is not `gueltig`.
    Suchlauf trageEin(const Aussenlauf& lauf, const QString& projekt, const QTimeZone& zeitzone);
    // Deletes a removable entry (an outside search, or a hand search no
    // source names) and returns its row; none, with nothing changed, for any
    // other run or an unknown id. Named apart from `entferne(quellen, aus)`.
    std::optional<Suchlauf> entferneEintrag(const QString& lauf);
    // Puts a removed entry back with its id, kind, time and counts; nothing
    // happens when its id exists again or its project is gone.
    void stelleWiederHer(const Suchlauf& lauf);

    // ---- Hand searches
    // Enters a hand search at the place `wo` (trimmed; `Pflichtangabe` when
    // blank), dated 12:00 of the day of `am` in the zone.
    Handsuche trageHandsucheEin(const QString& wo, const QDateTime& am, const QString& projekt,
                                const QTimeZone& zeitzone);
    // The project's hand searches, newest first (the later entered first on
    // the same day), each with its number of source assignments.
    std::vector<Handsuche> handsuchen(const QString& projekt);

    // ---- Test articles and the cross-check
    // Every search of the project (one in the trash too) with its test
    // articles, by short name; a search without any has no key. Sources in
    // the trash or no longer in the project are left out, their rows stay.
    QHash<QString, std::vector<Pruefstueck>> pruefstuecke(const QString& projekt);
    // The included sources of the search's project that are not yet its test
    // articles, by short name.
    std::vector<Pruefstueck> moeglichePruefstuecke(const QString& suche);
    // Makes the source a test article of the search; nothing for a search in
    // the trash, a source outside its project, or a pair that exists.
    void fuegePruefstueckHinzu(const QString& quelle, const QString& suche, const QDateTime& jetzt);
    // Ends the role, the remembered PMID with it; a missing pair is no error.
    void entfernePruefstueck(const QString& quelle, const QString& suche);
    // Asks PubMed, through the PubMed pacer of `netz`, whether the search's
    // current strategy finds its test articles. Blocks while it asks: call it
    // off the main thread. Never throws; a failure is in `fehler`, and then
    // nothing of the run is remembered.
    Gegenprobe gegenprobe(const Suche& suche, const Netz& netz);

    const QString& zug() const { return zug_; }
    const std::optional<QString>& datei() const { return datei_; }
    bool systemPapierkorb() const { return systemPapierkorb_; }
    const QString& ordner() const { return ordner_; }
    const QString& anhaenge() const { return anhaenge_; }
    const QString& stile() const { return stile_; }
    const QString& boegenablage() const { return boegenablage_; }
    const QString& abbildungen() const { return abbildungen_; }
    const QString& aufnahmen() const { return aufnahmen_; }
    QString sicherungen() const;

    // The connection that an outer call parked on this thread for this
    // library, or none.
    Verbindung* offen() const;

    // Runs `body` so that every library call made inside it on this thread
    // shares one write transaction; a failure anywhere rolls all of it back.
    template <class F>
    auto inEinemZug(F&& body) -> decltype(body()) {
        if (offen()) return body();
        auto zugang = db_->schreiber();
        Verbindung& v = zugang.verbindung();
        Nachher nachher(zug_);
        if constexpr (std::is_void_v<decltype(body())>) {
            inTransaktion(v, true, [&] {
                Parken geparkt(zug_, &v);
                body();
            });
            nachher.ausfuehren();
        } else {
            auto ergebnis = inTransaktion(v, true, [&]() -> decltype(body()) {
                Parken geparkt(zug_, &v);
                return body();
            });
            nachher.ausfuehren();
            return ergebnis;
        }
    }

    // Runs `schritt` once the database work it follows is committed: at once
    // outside a block, after the block's commit inside one, and never when
    // the block rolls back. For file work that must not outlive a rollback.
    void nachDemZug(std::function<void()> schritt);

    // The reading pattern: on the parked connection, else in a read of its own.
    template <class F>
    auto lies(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        if (Verbindung* v = offen()) return f(*v);
        auto zugang = db_->leser();
        Verbindung& v = zugang.verbindung();
        return inTransaktion(v, false, [&]() -> decltype(f(v)) { return f(v); });
    }

    // The writing pattern: on the parked connection inside the caller's
    // transaction, else in a write transaction of its own.
    template <class F>
    auto schreibe(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        if (Verbindung* v = offen()) return f(*v);
        auto zugang = db_->schreiber();
        Verbindung& v = zugang.verbindung();
        return inTransaktion(v, true, [&]() -> decltype(f(v)) { return f(v); });
    }

    // For the few methods that always open their own access: they fail when
    // called inside a block on the same thread, where a write would wait for
    // the connection the block holds and a read would miss its changes.
    template <class F>
    auto liesEigens(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        pruefeAusserhalbEinesZugs();
        return lies(std::forward<F>(f));
    }
    template <class F>
    auto schreibeEigens(F&& f) -> decltype(f(std::declval<Verbindung&>())) {
        pruefeAusserhalbEinesZugs();
        return schreibe(std::forward<F>(f));
    }

    // A complete copy of the database into the new file `ziel`.
    void kopiereDatenbank(const QString& ziel);

    // ---- A source's PDF and its highlights
    // The source's PDF file when `pdf_seit` is set and the file is there;
    // never throws.
    std::optional<QString> pdf(const QString& quelle);
    // Attaches the bytes as the source's PDF, replacing one only with
    // `ersetzen`: `KeinPdf` without "%PDF" in the first 1024 bytes,
    // `PdfSchonDa` when one is attached. Every highlight of the source is
    // detached and the reading position forgotten. The file is wholly old or
    // wholly new at every moment, and the rows always describe the file that
    // is there: the new file takes the name in one rename inside the write
    // transaction, and a failure puts the old one back.
    void haengePdfAn(const QByteArray& daten, const QString& an, bool ersetzen);
    // The same from a file; a place that is no local file is `KeinPdf`.
    void haengePdfAn(const QUrl& datei, const QString& an, bool ersetzen);
    // Removes the source's PDF; its highlights stay, detached.
    void entfernePdf(const QString& quelle);
    // Replaces the source's PDF file by `daten` and sets `pdf_seit` to
    // `jetzt`; the highlights keep their places (for the same pages with a
    // text layer added). The source must have a PDF.
    void ersetzePdfDateiMitTextebene(const QString& quelle, const QByteArray& daten, const QDateTime& jetzt);

    // Gives the source's PDF an invisible text layer on its pages without
    // text (recognition up to 60 s per page) and puts it in place of the
    // file; the highlights keep their places. Blocks the calling thread for
    // the whole recognition: never the interface's nor the workspace's
    // library thread. `Lesefehler` with the sentence for the user.
    void legeTextebeneAn(const QString& quelle, const std::function<void(int, int)>& fortschritt,
                         const std::atomic<bool>* abbruch = nullptr);

    void merke(const Markierung& markierung);
    void loescheMarkierung(const QString& markierung);
    void faerbe(const QString& markierung, Schlagwortfarbe farbe);
    // Per source, its highlights in reading order; sources without none have
    // no entry.
    QHash<QString, std::vector<Markierung>> markierungen(const QStringList& quellen);
    std::vector<Markierung> markierungen(const QString& quelle);

    // Seam for crash tests: called with the number of each step of replacing
    // a PDF file (1 temporary written, 2 old one kept aside, 3 renamed, 4
    // committed, 5 old one put away). Unset in the application.
    static std::function<void(int schritt)> pdfSchritt;

    // ---- Independent double screening
    // Records this user's verdict (replacing an earlier one) and decides the
    // sources on which verdicts now agree; `KeinIch` when no person is this
    // user, with nothing written.
    void urteile(const QString& quelle, const QString& projekt, Sichtung als, const std::optional<QString>& grund,
                 const QDateTime& jetzt);
    // Withdraws this user's verdict; the source's state stays.
    void nimmUrteil(const QString& quelle, const QString& projekt);
    // Per source, its verdicts in time order.
    QHash<QString, std::vector<Sichtungsurteil>> urteile(const QString& projekt);
    // The open sources whose verdicts differ, in id order.
    QStringList uneinig(const QString& projekt);
    std::optional<Uebereinstimmung> uebereinstimmung(const QString& projekt);

    // ---- Reading position of a source's PDF
    // Stores page and page count when 0 <= seite < seiten and the source has
    // a PDF; otherwise nothing changes.
    void merkeLesestand(const QString& quelle, std::int64_t seite, std::int64_t seiten, const QDateTime& jetzt);

    // ---- Re-entry points, one per project
    // Stores the point, replacing the project's earlier one.
    void merke(const Wiedereinstieg& punkt);
    std::optional<Wiedereinstieg> wiedereinstieg(const QString& projekt);

    // ---- Canvases of a project, their cards and arrows
    // The project's canvases by rank.
    std::vector<Leinwaende::Leinwand> leinwaende(const QString& projekt);
    // A new canvas at the end of the project's list, its title trimmed.
    Leinwaende::Leinwand legeLeinwandAn(const QString& projekt, const QString& titel);
    // Renaming or deleting a canvas that has no row changes nothing.
    void benenneLeinwand(const QString& leinwand, const QString& titel);
    void loescheLeinwand(const QString& leinwand);
    // Cards in the order they were first placed, then the arrows; one read.
    Leinwaende::Leinwandinhalt inhalt(const QString& leinwand);
    // Stores an edit as the difference between the content before and after
    // it: only what changed is written, all of it or nothing.
    void gleiche(const Leinwaende::Leinwandinhalt& alt, const Leinwaende::Leinwandinhalt& neu);

    // ---- Writing goals of sheets and sections
    // Sets or clears a sheet's goal; `BlattFehlt` for a missing sheet;
    // material and set-aside sheets keep theirs unchanged.
    void setzeZielangabe(const QString& blatt, const std::optional<Ziel>& ziel,
                         const Kalender& kalender = Kalender::aktuell());
    // Sets or clears a section's goal; a missing section is no failure; the
    // section of the work keeps no deadline.
    void setzeZielangabeBereich(const QString& bereich, const std::optional<Ziel>& ziel,
                                const Kalender& kalender = Kalender::aktuell());
    // Remembers the goal's value at the start of day `tag` (the first call
    // of a day counts) and answers the remembered value.
    std::int64_t merkeZieltag(const QString& blatt, const QString& tag, std::int64_t wert);
    std::int64_t merkeZieltagBereich(const QString& bereich, const QString& tag, std::int64_t wert);

    // ---- Daily writing log and day starts of sections
    // Records the work's word total of day `tag` and answers the row written.
    Schreibtag merkeSchreibtag(const QString& projekt, const QString& tag, std::int64_t woerter);
    // The project's log, oldest first.
    std::vector<Schreibtag> schreibtage(const QString& projekt);
    // The first total of the day stays.
    void merkeTagesanfang(const QString& bereich, const QString& tag, std::int64_t woerter);
    std::optional<std::int64_t> tagesanfang(const QString& bereich, const QString& tag);

    // ---- Own citation styles, one CSL file each in "Stile"
    // Imports a CSL file the user chose, named after the file.
    Stil ladeStil(const QUrl& datei);
    // Checks the CSL text with the kernel and stores it as the own style
    // `name` (written atomically; an existing one is replaced).
    Stil ladeStil(const QString& csl, const QString& name);
    // The own styles that read and pass the check, by title.
    std::vector<Stil> eigeneStile();
    // The CSL text of an own style ("eigen:" optional); `StilFehlt`.
    QString stilCsl(const QString& eigen);

    // ---- Figure files in "Abbildungen"
    // Stores an image file (or the first page of a PDF) as a figure file and
    // returns its name for the figure line; the same bytes under the same
    // name are stored once. An image that cannot be read is a `Lesefehler`.
    QString legeAbbildungAb(const QUrl& datei);
    // The same for image bytes; `name` as the source was called ("Abbildung"
    // when it had none).
    QString legeAbbildungAb(const QByteArray& daten, const QString& name);

    // ---- Backups
    // Today's copy of the database in "Sicherungen" ("bibliothek-<day>.sqlite"),
    // made when there is none for that day and kept only once it passed the
    // integrity check; then the copies beyond the newest `behalte` (at least
    // one) are removed. Returns today's copy, none for a library in memory.
    std::optional<QString> tagessicherung(const QDateTime& heute, int behalte);
    // A complete backup (database and the library's folders) as a new folder
    // "Lesewerft Sicherung <day>" in `ordner`, forced to disk before it takes
    // its name. Returns the new folder.
    QString sichere(const QString& ordner, const Sicherung::Dateischritte& schritte = {});

    // Puts a file or folder that the library no longer needs out of the way:
    // into the system's trash when `systemPapierkorb` is on, else deleted.
    // Never fails.
    void raeumeWeg(const QString& datei) const;

    // ---- Saved searches
    // A new search of the project: the empty strategy of the structure
    // `aufbau` ("frei" when unknown) and the project's services. Fails with
    // the database error "Suche fehlt" when the project does not exist.
    Suche legeSucheAn(const QString& titel, const QString& aufbau, const QString& projekt);
    // The project's live searches, most recently changed first; rows whose
    // draft the kernel cannot read are left out.
    std::vector<Suche> suchen(const QString& projekt);
    static std::vector<Suche> suchen(const QString& projekt, Verbindung& in);
    // Saves the draft, the title unless it is blank, and the services when
    // given, of a live search; an unknown or deleted search is left alone.
    void sichere(const Rechenkern::Suchstrategie& strategie, const QString& titel,
                 const std::optional<QList<Suchdienst>>& dienste, const QString& suche);
    // The same on an open connection; true when the search was saved.
    static bool sichere(const Rechenkern::Suchstrategie& strategie, const QString& titel,
                        const std::optional<QList<Suchdienst>>& dienste, const QString& suche, Verbindung& in);
    // Deletes softly (the first deletion time stays) and restores; versions
    // and runs are kept either way.
    void loescheSuche(const QString& suche);
    void stelleSucheWiederHer(const QString& suche);
    // The readable versions of the search by ascending number.
    std::vector<Suchfassung> suchfassungen(const QString& suche);
    // The newest run of each service among the runs of the search's versions.
    QHash<QString, Suchlauf> letzteLaeufe(const QString& suche);
    // The project's live sources imported from university-only databases,
    // per origin, in catalogue order.
    std::vector<Hochschulimport> hochschulimporte(const QString& projekt);
    // Re-checks a live search that has been run over the services of its
    // newest run and records the result; the number of new hits. 0 for a
    // search that cannot be re-checked; a `Nachsehfehler` when a service did
    // not answer completely (nothing is recorded then).
    std::int64_t sieheNach(const QString& suche, const Netz& netz, const QDateTime& jetzt);
    // Takes the hits of a re-check over as an update of the search: its runs
    // are marked as updates. Nothing is written, and nothing returned, when
    // a newer version of the search has been saved since the re-check.
    std::vector<Suchlauf> uebernimmAktualisierung(const Trefferliste& liste, const QString& projekt,
                                                  const Trefferkennungen& ohne, const QDateTime& jetzt);
    // The automatic re-check of the project: re-checks each due search
    // (`pruefe` is told the search before and none after it) and makes the
    // citation suggestions through `schlageVor` when due. What succeeded;
    // a failed search or suggestion is only left out.
    Faelligkeit sieheVonSelbstNach(const QString& projekt, const Netz& netz, const QDateTime& jetzt,
                                   const QTimeZone& zeitzone,
                                   const std::function<void(const std::optional<QString>&)>& pruefe,
                                   const std::function<void()>& schlageVor);

    // ---- Re-check of saved searches
    // The order of a re-check of a live search that has been run; none
    // otherwise (never run, no version, unreadable version).
    std::optional<Nachsehauftrag> nachsehauftrag(const QString& suche);
    // Records a complete re-check on a live search: its time, its new hits
    // and their kinds. False, with nothing written, for anything else.
    bool merkeNachgesehen(const QString& suche, const Trefferliste& liste, const std::vector<Dienstzahlen>& zahlen,
                          const QDateTime& jetzt);
    // What the automatic re-check of the project would do now: the searches
    // not run or re-checked on the local day of `jetzt`, and the citation
    // suggestions, once per project and local day.
    Faelligkeit vonSelbstFaellig(const QString& projekt, const QDateTime& jetzt, const QTimeZone& zeitzone);
    // The same, marking the attempt for the local day when anything is due.
    Faelligkeit beginneVonSelbst(const QString& projekt, const QDateTime& jetzt, const QTimeZone& zeitzone);

    // ---- Journal submission (Einreichungen.cpp)
    // The project's record, or the empty one when it has no row.
    Einreichung einreichung(const QString& projekt);
    // Applies the change to the record in one write; a change that leaves
    // the record as it was writes nothing.
    void aendereEinreichung(const QString& projekt, const std::function<void(Einreichung&)>& aenderung);
    // The project's live submission document of that kind, or a new sheet
    // with `markdown` in its submission section; all in one transaction.
    Textblatt legeAn(Einreichungsdokument art, const QString& projekt, const QString& markdown,
                     const QDateTime& jetzt);
    // A new journal-article project from this one, with its sources, an
    // outline and the work's text in a section "Aus der Arbeit"; all or
    // nothing. `BlattFehlt` when the project is gone.
    Projekt fuehreAlsFachartikelWeiter(const QString& projekt, const QDateTime& jetzt);

    // ---- Projects; each always opens its own access.
    Projekt legeProjektAn(const Projektentwurf& entwurf);
    // The same with a given catalogue of subject areas.
    Projekt legeProjektAn(const Projektentwurf& entwurf, const std::vector<Rechenkern::Fachgebiet>& faecher);
    // All projects, newest first.
    std::vector<Projekt> projekte();
    void aendere(const Projekt& projekt);
    // Deletes the project; with `mitQuellen` first moves to the trash every
    // source that belongs to it alone, and returns their ids.
    QStringList loesche(const ProjektId& projekt, bool mitQuellen);

    // ---- Milestones
    std::vector<Etappe> etappen(const QString& projekt);
    Etappe legeEtappeAn(const QString& projekt, const QString& titel, const QString& tag);
    void aendere(const Etappe& etappe);
    void loescheEtappe(const QString& id);

    // ---- Adding sources
    // Adds one CSL-JSON entry on the connection of a write transaction the
    // caller holds: finds the same work (with `abgleich`), completes it and
    // takes it back from the trash, or stores a new source (with `id` when
    // given). The flag says whether the link to the project is new.
    std::pair<Hinzufuegung, bool> fuegeHinzu(const QString& cslJson, const std::optional<QString>& herkunft,
                                             const std::optional<ProjektId>& projekt, const std::optional<Weg>& weg,
                                             Verbindung& in, bool abgleich, const std::optional<QuellenId>& id);
    // The same in a write of its own, always matching.
    Hinzufuegung fuegeHinzu(const QString& cslJson, const std::optional<QString>& herkunft,
                            const std::optional<ProjektId>& projekt, const std::optional<Weg>& weg);
    // Links an existing source to a project without a way.
    void fuegeHinzu(const QuellenId& quelle, const ProjektId& projekt);
    // Takes the source with this DOI or PMID back from the trash and links it;
    // false when there is none (an ISBN is never looked up).
    bool verknuepfeVorhandene(const Rechenkern::Kennung& kennung, const std::optional<QString>& projekt,
                              const std::optional<Weg>& weg);
    // Changes a source's entry; `stand` is the entry as the caller last read
    // it, and the change is refused when the stored one differs.
    Quelle aendere(const QuellenId& quelle, const QString& cslJson, const std::optional<QString>& stand);

    // ---- Entries and screening
    // A project's sources outside the trash with their screening state; all
    // sources outside the trash without a project.
    std::vector<Eintragung> eintraege(const std::optional<QString>& projekt);
    void sichte(const QStringList& quellen, const QString& projekt, Sichtung als, const std::optional<QString>& grund,
                const QDateTime& jetzt);
    void stelleZurueck(const QString& quelle, const QString& projekt, const QDateTime& jetzt);
    // The sources leave the project; they stay in the library.
    void entferne(const QStringList& quellen, const QString& aus);
    Sichtungsstand sichtungsstand(const QStringList& quellen, const QString& projekt);
    // Runs the change and returns the rows of these sources before and after.
    Sichtungsstand widerrufbar(const QStringList& quellen, const QString& projekt,
                               const std::function<void()>& aenderung);
    void stelleWiederHer(const Sichtungsstand& stand);

    // ---- Retraction marks
    void setzeRueckzug(const QString& quelle, bool zurueckgezogen, const QDateTime& geprueft);
    std::vector<Quelle> zurRueckzugspruefung(const QDateTime& geprueftVor);

    // ---- Keywords
    QString vergib(const QString& schlagwort, const QStringList& an);
    QString vergibBlaettern(const QString& schlagwort, const QStringList& anBlaetter);
    QStringList nimm(const QString& schlagwort, const QStringList& von);
    QStringList nimmVonBlaettern(const QString& schlagwort, const QStringList& vonBlaettern);
    QHash<QString, QStringList> schlagwoerter(const QStringList& quellen);
    QHash<QString, QStringList> blattschlagwoerter(const QString& projekt);
    QStringList alleSchlagwoerter();
    QStringList schlagwortreihe();
    QHash<QString, Schlagwortfarbe> farben();
    void setzeFarbe(Schlagwortfarbe farbe, const QString& schlagwort);
    void notiere(const QString& notiz, const QString& quelle);

    // ---- Source trash
    void loesche(const QuellenIds& quellen);
    void loesche(const QuellenId& quelle);
    void legeZurueck(const QStringList& quellen);
    void loescheEndgueltig(const QStringList& quellen, const QDateTime& jetzt);
    // Most recently deleted first.
    std::vector<Quelle> papierkorb();
    // Removes what was deleted before the date and is not held by a sheet;
    // returns how many sources went.
    int leerePapierkorb(const QDateTime& vor);

    // ---- PRISMA
    // The PRISMA 2020 flow counts of a project, each database run labelled
    // as the search protocol lists it; `grau` holds the ids of the sources
    // that count as grey literature. Only reads; throws what building the
    // protocol or a statement throws.
    Prismazahlen prismazahlen(const QString& projekt, const QSet<QString>& grau);
    // The PRISMA 2020 flow counts of a project with its database runs'
    // labels given (run id to label; a run without one counts under
    // "Datenbank"); `grau` holds the ids of the sources that count as grey
    // literature. Only reads; throws database errors.
    Prismazahlen prismazahlen(const QString& projekt, const QSet<QString>& grau,
                              const QHash<QString, QString>& etiketten);

    // ---- Further files of a source, in "Anhaenge/<id>"
    QStringList weitereDateien(const QString& quelle) const;
    QString legeDateiBei(const QUrl& datei, const QString& zu) const;
    // Named apart from `entferne(quellen, aus)`: a braced list of one id would
    // otherwise choose this overload and remove a file.
    void entferneDatei(const QString& datei, const QString& von) const;
    // Moves every further file of `von` to `zu`; never fails.
    void nimmDateien(const QString& von, const QString& zu) const;

    // ---- Taking hits over
    // Takes the hits of a run over into the project: a version of the search
    // when its strategy text is new, one run row per complete service result,
    // and every hit not in `ohne` added through the duplicate rule. All or
    // nothing; a search that is deleted or not the project's writes nothing
    // and gives empty results. The kernel work on the hits is done before the
    // write transaction starts.
    std::vector<Suchlauf> uebernimm(const Trefferliste& liste, const QString& projekt, const Trefferkennungen& ohne,
                                    const QDateTime& jetzt);
    // The same inside the transaction of the caller's connection.
    Uebernahme uebernimm(const Trefferliste& liste, const QString& projekt, const Trefferkennungen& ohne,
                         const QDateTime& jetzt, Verbindung& in);
    // The same for a list already made ready (`bereiteVor`): only the
    // database work remains.
    std::vector<Suchlauf> uebernimm(const Uebernahmevorlage& vorlage, const QString& projekt,
                                    const Trefferkennungen& ohne, const QDateTime& jetzt);
    Uebernahme uebernimm(const Uebernahmevorlage& vorlage, const QString& projekt, const Trefferkennungen& ohne,
                         const QDateTime& jetzt, Verbindung& in);
    // What the take-over with nothing left out would make of every hit and
    // how many hits each service would bring, judged on a read snapshot: the
    // writer is never held, nothing is written.
    Probeurteil beurteile(const Uebernahmevorlage& vorlage, const QString& projekt);
    Trefferbefunde trefferbefunde(const Trefferliste& liste, const QString& projekt);
    std::vector<Dienstzahlen> vorschau(const Trefferliste& liste, const QString& projekt);
    // The project's runs of every kind, oldest first.
    std::vector<Suchlauf> suchlaeufe(const QString& projekt);
    // How each source with a recorded way came into the project, as one
    // sentence per source id.
    QHash<QString, QString> wege(const QString& projekt);
    // Adds one prepared entry on the writer's connection: the duplicate rule
    // and the writing of `fuegeHinzu`, without the kernel work.
    std::pair<Hinzufuegung, bool> fuegeHinzu(const Eintragsvorlage& vorlage, const std::optional<QString>& projekt,
                                             const std::optional<Weg>& weg, Verbindung& in, bool abgleich);

    // ---- Appraisal forms: built-in and own, the own ones as files in "Boegen"
    // The built-in forms, then the own ones.
    std::vector<Rechenkern::Bogen> boegen();
    // The readable own forms named "<kennung>.bogen.json", without those that
    // take a built-in identifier, by name in the file manager's order. A
    // missing folder gives none; a folder that cannot be listed throws.
    std::vector<Rechenkern::Bogen> eigeneBoegen();
    // Checks the form file and copies its text atomically into the folder,
    // replacing one of the same identifier.
    Rechenkern::Bogen ladeBogen(const QUrl& datei);
    // The version of the own form with this identifier, none without one.
    std::optional<QString> geladeneFassung(const QString& kennung);
    // Removes the own form's file; appraisals keep their copy.
    void entferneBogen(const QString& kennung);

    // ---- Appraisals
    // Makes the form the chosen one of the source: its live appraisal of the
    // form goes on (keeping its copy and answers), else a new one begins.
    Bewertung waehle(const Rechenkern::Bogen& bogen, const QString& fuer,
                     const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
    // The chosen live appraisal of each listed source that has one.
    QHash<QString, Bewertung> gewaehlteBewertungen(const QStringList& quellen);
    // The live appraisals of a source: the chosen one first, then the most
    // recently changed first.
    std::vector<Bewertung> alleBewertungen(const QString& quelle);
    // Stores one answer of a live appraisal; nothing for a deleted or gone one.
    void beantworte(const Rechenkern::Antwort& antwort, const QString& in,
                    const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
    // Stores the overall verdict and its reason of a live appraisal.
    void urteile(const std::optional<QString>& urteil, const QString& begruendung, const QString& in,
                 const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
    // Moves the chosen appraisal of the source to the trash; returns it as it
    // was, none when there was none.
    std::optional<Bewertung> loescheBewertung(const QString& quelle,
                                              const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
    // The deleted appraisals of the sources, most recently deleted first.
    QHash<QString, std::vector<Bewertung>> geloeschteBewertungen(const QStringList& quellen);
    std::vector<Bewertung> geloeschteBewertungen(const QString& quelle);
    // Brings a deleted appraisal back as the chosen one of its source; a live
    // appraisal of the same form goes to the trash when it holds anything and
    // is removed when it holds nothing. Only the id is used.
    void stelleWiederHer(const Bewertung& bewertung, const QDateTime& jetzt = QDateTime::currentDateTimeUtc());
    // Removes for good the appraisals deleted at least `tage` days ago.
    void raeumeGeloeschteBewertungen(int tage, const QDateTime& jetzt = QDateTime::currentDateTime());

    // ---- Study profile of a source
    // Writes one field, with or without its place, and returns the source as
    // stored; none when it is gone. With `stand`, refuses with
    // `SteckbriefVeraendert` and writes nothing when the stored text differs
    // or the source is gone or in the trash.
    std::optional<Quelle> setze(Steckbrieffeld feld, const QString& text, const std::optional<Profilstelle>& stelle,
                                const QString& quelle, const std::optional<QString>& stand);
    // Writes all five fields at once, without places and without a check.
    void setze(const Rechenkern::Steckbrief& steckbrief, const QString& quelle);

    // ---- Own columns of the evidence table and their values
    std::vector<Extraktionsspalte> extraktionsspalten(const QString& projekt);
    Extraktionswerte extraktionswerte(const QString& projekt);
    Extraktionsspalte legeSpalteAn(const QString& projekt, const QString& name);
    void benenneSpalte(const QString& spalte, const QString& name);
    // Deletes the column with every value written in it.
    void loescheSpalte(const QString& spalte);
    // Stores the text as given, or deletes the value when it is blank.
    void setzeWert(const QString& wert, const QString& spalte, const QString& quelle);

    // ---- Duplicates and merging
    // The existing source that is the same work as the new entry or PDF:
    // same file, same DOI, same PMID, or same title and year by the kernel's
    // rule; merges are followed to the kept source. Never reports `ausser`.
    // Only reads; fails with the kernel's error for an unreadable entry.
    std::optional<Dublettenfund> dublette(const std::optional<QString>& cslJson, const std::optional<QByteArray>& pdf,
                                          const std::optional<QString>& projekt, const std::optional<QString>& ausser);
    // The search body on a connection the caller holds, with the keys
    // already computed.
    std::optional<Dublettenfund> dublette(Verbindung& v, const std::optional<Rechenkern::Dublettenschluessel>& schluessel,
                                          const std::optional<QByteArray>& pdf, const std::optional<QString>& projekt,
                                          const std::optional<QString>& ausser);
    // Later source id to the id of the earlier source of the same work.
    static QHash<QString, QString> dubletten(const std::vector<Eintragung>& in);
    QHash<QString, QString> dubletten(const std::optional<QString>& projekt);
    // Hits of the project's runs not taken over, and duplicates merged.
    std::pair<std::int64_t, std::int64_t> recherchezahlen(const QString& projekt);
    // The entry without the DOI, PMID and OpenAlex id that a source holds.
    static QString ohneVergebeneKennungen(const QString& cslJson, Verbindung& v);
    // Stores the entry as a new source beside its duplicate.
    Quelle legeNeuAn(const QString& cslJson, const std::optional<QString>& herkunft,
                     const std::optional<QString>& projekt, const std::optional<Weg>& weg);
    // Takes the source back from the trash and links it to the project;
    // refuses inside a block, since the link is a write of its own.
    void holeZurueck(const QString& id, const std::optional<QString>& projekt);
    // Merges `weggelegt` into `behalten`; the record takes it back.
    Zusammenfuehrung fuehreZusammen(const QString& behalten, const QString& weggelegt, const QDateTime& jetzt);
    // Undoes the merge; `BehalteneGeaendert` when either source changed since.
    void stelleWiederHer(const Zusammenfuehrung& zusammenfuehrung);
    // Finishes the PDF moves that committed merges or undos still owe.
    void beendeDateiwanderungen();
    // Seam for crash tests: called with 1 once a merge or undo that moves a
    // PDF has committed and before the file moves. Unset in the application.
    static std::function<void(int schritt)> wanderSchritt;

    // ---- Bringing sources in from outside services. Each blocks while it
    // asks: call them on a worker thread, never the interface's or the
    // workspace's library thread.
    using Ergebnis = Dateiergebnis;
    // One identifier: the source already held, else the fetched record added
    // and checked for a retraction. Never fails.
    Zeilenstand holeHerein(const Rechenkern::Kennung& kennung, const std::optional<QString>& projekt,
                           const Abrufer& abrufer, Takt& takt, const std::optional<Weg>& weg);
    // The identifiers one after another; `stand` hears each row twice.
    void holeHerein(const std::vector<Rechenkern::Kennung>& kennungen, const std::optional<QString>& projekt,
                    const Abrufer& abrufer, Takt& takt, const std::optional<Weg>& weg,
                    const std::function<void(int, const Zeilenstand&)>& stand);
    // Replaces every entry with a PMID by PubMed's record, in batches of 200.
    static Pubmedergaenzung ergaenzeAusPubmed(std::vector<QString>& eintraege, const Abrufer& abrufer, Takt& takt);
    // Imports one reference file; without client and pacer MEDLINE entries
    // are not completed. Never fails.
    Ergebnis importiere(const QUrl& datei, const std::optional<QString>& projekt, const Abrufer* abrufer, Takt* takt,
                        const std::function<void(std::int64_t, std::int64_t)>& fortschritt);
    // True for a retraction that is new to the source.
    bool pruefeRueckzug(const Quelle& quelle, const Abrufer& abrufer, Takt& takt);
    // Checks every due source; stops at a service error or without network.
    void pruefeRueckzuege(const QDateTime& geprueftVor, const Abrufer& abrufer, Takt& takt,
                          const std::function<void()>& neuerRueckzug);
    // The fetched record merged over the stored entry; nothing is stored.
    Rechenkern::Frischung frischeAngaben(const Quelle& fuer, const Abrufer& abrufer, Takt& takt);
    // Fetches and stores the abstract as plain text; none when none came.
    std::optional<QString> holeAbstract(const Quelle& fuer, const Abrufer& abrufer, Takt& takt);

    // ---- Interviews and their transcripts (a transcript: the interview's
    // paragraphs by rank; a paragraph's line number is its place there)
    // A new interview with the next short name ("I" and one more than the
    // highest number after a first character) and rank.
    Interview legeInterviewAn(const QString& projekt, const std::optional<QDateTime>& datum, const QDateTime& jetzt);
    // By rank, then creation.
    std::vector<Interview> interviews(const QString& projekt);
    // Reads the row, applies the change and writes the whole row back; an
    // id without a row does nothing.
    void aendereInterview(const QString& interview, const std::function<void(Interview&)>& aenderung);
    // Deletes the interview with its transcript, codings, case values and
    // summaries, then its recording file.
    void loescheInterview(const QString& interview);
    // The recording's file when the interview has one that exists.
    std::optional<QString> aufnahme(const QString& interview);
    // Copies the audio file into "Aufnahmen" as "<id>.<extension in lower
    // case>" and records it; a failed copy keeps the old recording.
    void setzeAufnahme(const QString& interview, const QString& datei, const std::optional<std::int64_t>& dauerMs);
    std::vector<Interviewabsatz> absaetze(const QString& interview);
    // Replaces the whole transcript (its codings go with it) by new
    // paragraphs ranked 1.0, 2.0, …
    void setzeTranskript(const QString& interview, const std::vector<Absatzentwurf>& entwuerfe);
    // How many codings start or end in the interview's paragraphs: asked
    // before a coded transcript is replaced.
    std::int64_t kodierzahl(const QString& interview);

    // ---- Editing transcript paragraphs; codings keep covering the same text
    void aendereAbsatz(const QString& absatz, const std::optional<QString>& text,
                       const std::optional<QString>& sprecher);
    // Replaces the paragraph by the parts: it keeps the first, the others
    // get ranks between it and its successor and times in proportion to the
    // parts' lengths; codings that ended in it end at the last part.
    void teile(const QString& absatz, const std::vector<Absatzentwurf>& teile);
    // Appends the paragraph to the one before it (its codings move there)
    // and deletes it; nothing for the first paragraph.
    void fuehreZusammen(const QString& absatz);

    // ---- Transcripts as text and Word job
    // "# Transkript I2", the facts line and numbered paragraph lines; the
    // empty text for an unknown interview.
    QString transkript(const QString& interview);
    Arbeitsausgabe transkriptausgabe(const QString& projekt, const QStringList& interviews, const QString& stilCsl,
                                     const QDateTime& jetzt);

    // ---- Codes
    Kategorie legeKategorieAn(const QString& projekt, const QString& name, const std::optional<QString>& ober,
                              bool induktiv, const QDateTime& jetzt);
    void aendereKategorie(const QString& kategorie, const std::function<void(Kategorie&)>& aenderung);
    // With its direct sub-codes and every coding of them.
    void loescheKategorie(const QString& kategorie);
    // Tree order: each top-level code followed by its sub-codes.
    std::vector<Kategorie> kategorien(const QString& projekt);

    // ---- Codings; `nur` is the coder filter (see `zaehltFuer`)
    Kodierung kodiere(const QString& von, const QString& bis, const QString& kategorie,
                      const std::optional<QString>& person, const QDateTime& jetzt);
    // A new anchor replaces the other anchors of the code that count for
    // `nur`; clearing touches only this coding.
    void setzeAnker(const QString& kodierung, bool anker, const std::optional<QString>& nur);
    // Removes the coding and the duplicates of its passage that count for
    // `nur`.
    void entferneKodierung(const QString& kodierung, const std::optional<QString>& nur);
    // Each coded passage once per code (its earliest coding), by first line.
    std::vector<Kodierung> kodierungen(const QString& interview, const std::optional<QString>& nur);

    // ---- Coded segments and counts
    // Every segment of the code, every coder, by interview rank and lines.
    std::vector<Kodierstelle> kodierstellen(const QString& kategorie);
    // The segments counting for `nur`, one per interview and line range.
    std::vector<Kodierstelle> fundstellen(const QString& kategorie, const std::optional<QString>& nur);
    Kodierzahlen kodierzahlen(const QString& projekt, const std::optional<QString>& nur);

    // ---- Codebook (read in one read)
    QString codebuch(const QString& projekt, const std::optional<QString>& nur);
    Arbeitsausgabe codebuchausgabe(const QString& projekt, const QString& stilCsl, const std::optional<QString>& nur,
                                   const QDateTime& jetzt);

    // ---- Pseudonyms
    // Replaces each actual name as a whole word (longest first) in
    // postscripts, paragraph texts and speakers, case values and summaries,
    // and keeps the pairs; the number of replacements. One transaction.
    std::int64_t pseudonymisiere(const QString& projekt, const std::vector<std::pair<QString, QString>>& paare);
    // By actual name.
    std::vector<Pseudonym> pseudonyme(const QString& projekt);
    // Where one of the actual names still stands as a whole word in a text
    // that pseudonymising leaves alone (codes, short names).
    std::vector<Namensrest> restnamen(const QString& projekt, const QStringList& echt);

    // ---- Case characteristics, values and the sample table
    Fallmerkmal legeFallmerkmalAn(const QString& projekt, const QString& name, const QDateTime& jetzt);
    // A blank name changes nothing.
    void benenneFallmerkmal(const QString& fallmerkmal, const QString& name);
    void loescheFallmerkmal(const QString& fallmerkmal);
    std::vector<Fallmerkmal> fallmerkmale(const QString& projekt);
    // Sets the trimmed value, or clears it when blank.
    void setzeFallwert(const QString& wert, const QString& merkmal, const QString& interview);
    Fallwerte fallwerte(const QString& projekt);
    // "Merkmale der Teilnehmenden": one row per interview, never stored.
    Datentabelle stichprobe(const QString& projekt, const QDateTime& jetzt);

    // ---- Summaries and the case report (read in one read)
    void setzeZusammenfassung(const QString& text, const QString& projekt, const std::optional<QString>& interview,
                              const std::optional<QString>& kategorie);
    Zusammenfassungen zusammenfassungen(const QString& projekt);
    QString fallbericht(const QString& projekt);
    Arbeitsausgabe fallberichtausgabe(const QString& projekt, const QString& stilCsl, const QDateTime& jetzt);

    // ---- Overlaps of codes and the comparison of two coders (each read in
    // one read)
    std::vector<Ueberschneidung> ueberschneidungen(const QString& projekt, const std::optional<QString>& nur);
    // None with fewer than two coders or no interview both coded.
    std::optional<Kodiervergleich> kodiervergleich(const QString& projekt);
    // Keeps coder `wie`'s version of the difference for `statt` as well.
    void klaere(const Abweichung& abweichung, const QString& wie, const QString& statt, const QDateTime& jetzt);

    // ---- Study-plan documents
    std::map<Plandokument, Textblatt> plandokumente(const QString& projekt);
    // The project's planning sheet of the kind, made from its template when
    // there is none.
    Textblatt legeAn(Plandokument art, const Projekt& projekt, const QDateTime& jetzt);
    Arbeitsausgabe planausgabe(const Textblatt& blatt, const QString& stilCsl);
    Arbeitsausgabe planausgabe(const QString& markdown, const QString& projekt, const QString& stilCsl,
                               const QDateTime& jetzt);
    // ---- Provisions of a project (statement on a draft bill)
    // Ordered by rank, then id.
    std::vector<Norm> normen(const QString& projekt);
    // Copies the chosen provisions of the law into the project, in the law's
    // order after the project's highest rank, skipping a provision the
    // project already holds for the same law; the law itself becomes an
    // included source of the project first (two writes of their own, so the
    // source stays when the provisions then fail). The provisions created.
    std::vector<Norm> legeNormenAn(const QString& projekt, const Gesetzestext& gesetz, const QString& kennung,
                                   const std::vector<Normtext>& auswahl, const QDateTime& jetzt);
    // Reads, changes and writes back the provision in one write; nothing
    // when there is none.
    void aendere(const NormId& norm, const std::function<void(Norm&)>& aenderung);
    void loesche(const NormId& norm);
    // The provision's sheet of the statement among the project's main
    // sheets, found by its heading; else a new one with the provision's
    // section, after the last section of a provision (or the chapter on the
    // single provisions). Finding and creating are one write.
    Normblatt legeNormblattAn(const QString& projekt, const Norm& norm);

  private:
    class Nachher {
      public:
        explicit Nachher(const QString& zug);
        ~Nachher();
        void ausfuehren();

      private:
        std::string zug_;
    };
    static QString rueckzugspruefung();
    void loescheMitVerweisen(const std::vector<Quelle>& quellen, Verbindung& v);
    void raeumeAnhaengeWeg(const QStringList& ids);
    QString dateiordner(const QString& quelle) const;
    // The PDF file of a source, none when the id cannot name a file.
    std::optional<QString> pdfDatei(const QString& quelle) const;
    // Puts the file `<id>.pdf` in place of the old one with `zeilen` run
    // inside the same write transaction; see haengePdfAn.
    void wechslePdfDatei(const QString& quelle, const QByteArray& daten, const QDateTime& seit,
                         const std::function<void(Verbindung&)>& zeilen);
    // Ends what a killed replacement of the source's PDF left behind.
    void raeumePdfWechselAuf(const QString& quelle);
    // The same for every source with such leftovers; at opening.
    void raeumeAllePdfWechselAuf();

    class Parken {
      public:
        Parken(const QString& zug, Verbindung* v);
        ~Parken();

      private:
        std::string zug_;
    };
    void oeffne(const std::optional<QString>& pfad, const QString& schemaOrdner);
    void pruefeAusserhalbEinesZugs() const;

    QString zug_;
    std::string zugSchluessel_;
    std::optional<QString> datei_;
    bool systemPapierkorb_;
    QString ordner_, anhaenge_, stile_, boegenablage_, abbildungen_, aufnahmen_;
    std::unique_ptr<Datenbank> db_;
};

// Moves the day-start counts of the project's work section, writing day and
// section goal on day `tag` by the shift, never below 0.
void verschiebeTagesanfaenge(Verbindung& v, const QString& projekt, const QString& tag,
                             const Einfuhrwechsel::Verschiebung& um);

}  // namespace LesewerftKern
