// The editor controller of one writing desk: it keeps one writing field per
// sheet (so that going back to a sheet keeps its layout, undo steps and
// caret), knows which one is shown, where its caret stands and whether it is
// scrolled, and hands new fields the typography and the provisional look of
// citation marks.
#pragma once

#include "Arbeitsplatz/Belegstand.hpp"
#include "Arbeitsplatz/Feldzugang.hpp"
#include "Gestaltung/Schrift.hpp"
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Schreibsteuerung : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* gezeigt READ gezeigtesObjekt NOTIFY gezeigtGeaendert)
    Q_PROPERTY(bool gerollt READ gerollt NOTIFY gerolltGeaendert)
    Q_PROPERTY(int stelle READ stelle NOTIFY auswahlGeaendert)
    Q_PROPERTY(int auswahlLaenge READ auswahlLaenge NOTIFY auswahlGeaendert)
    Q_PROPERTY(bool imFenster READ imFenster NOTIFY gezeigtGeaendert)
    // The paragraph kind at the caret (-1: none) and its level.
    Q_PROPERTY(int absatzart READ absatzart NOTIFY zeileGeaendert)
    Q_PROPERTY(int absatzstufe READ absatzstufe NOTIFY zeileGeaendert)
    Q_PROPERTY(bool belegfeldOffen READ belegfeldOffen NOTIFY belegstandGeaendert)
    Q_PROPERTY(bool karteOffen READ karteOffen NOTIFY belegstandGeaendert)
    Q_PROPERTY(bool kurzblickOffen READ kurzblickOffen NOTIFY belegstandGeaendert)
    Q_PROPERTY(bool belegNah READ belegNah NOTIFY belegstandGeaendert)

  public:
    explicit Schreibsteuerung(QObject* eltern = nullptr);
    ~Schreibsteuerung() override;

    // The cached field of each sheet, and every cached field in order of
    // creation.
    const QHash<QString, Feldzugang*>& felder() const { return felder_; }
    const std::vector<Feldzugang*>& alle() const { return alle_; }
    Feldzugang* gezeigt() const { return gezeigt_; }
    QObject* gezeigtesObjekt() const { return gezeigt_ ? gezeigt_->qobjekt() : nullptr; }
    bool gerollt() const { return gerollt_; }
    bool imFenster() const { return imFenster_; }
    int stelle() const { return stelle_; }
    int auswahlLaenge() const { return auswahlLaenge_; }

    // The typography every field is set in; `wende` changes it for the
    // shown field at once and for every other one when it is shown.
    const Gestaltung::Schreibsatz& satz() const { return satz_; }
    void wende(const Gestaltung::Schreibsatz& satz);
    // Duration (ms, the shown field restyled) and field count of the last
    // change of typography.
    struct Wendezeit {
        double ms = 0;
        int felder = 0;
    };
    const std::optional<Wendezeit>& wendezeit() const { return wendezeit_; }
    // The provisional look of a citation before a citation run set it; the
    // desk replaces the empty one it starts with.
    std::function<LesewerftKern::Markensatz(const Rechenkern::Beleg&)> vorlaeufig =
        [](const Rechenkern::Beleg&) { return LesewerftKern::Markensatz{}; };

    // The cached field of the sheet, made from `anfang` on first use; a
    // cached field keeps its own text and only takes the language and name.
    // None when no maker is registered.
    Feldzugang* feld(Feldzugang::Anfang anfang);
    Feldzugang* vorhandenes(const QString& blatt) const;
    // Makes a cached field the shown one.
    void zeige(Feldzugang* feld, bool imFenster);
    // Records whether the shown field is scrolled away from its top.
    void rollt(Feldzugang* feld, bool gerollt);
    void vergiss(const QString& blatt);
    void vergissAlle();
    // Ends unfinished input-method compositions in every field.
    void schliesseEingaben();

    // ---- Commands on the shown field (nothing without one)
    // The line of the reading at the caret of the shown field.
    const std::optional<Rechenkern::Zeile>& zeile() const { return zeile_; }
    int absatzart() const { return zeile_ ? int(zeile_->art) : -1; }
    int absatzstufe() const { return zeile_ ? int(zeile_->stufe) : 0; }
    // Paragraph kind and level at the caret, inline markup over the
    // selection, list indent: the kernel computes the edit, the field makes
    // it one undoable step.
    Q_INVOKABLE void setzeAbsatzart(int art, int stufe);
    void setze(Rechenkern::Absatzart art, std::uint8_t stufe);
    void fuehreAus(Rechenkern::Auszeichnung art);
    Q_INVOKABLE void fuehreAusNummer(int art) { fuehreAus(Rechenkern::Auszeichnung(art)); }
    Q_INVOKABLE void ruecke(bool tiefer);
    Q_INVOKABLE void teileHier();
    // Gives the shown field the keyboard focus once it is in a window,
    // trying on the next `versuche` turns of the event loop.
    Q_INVOKABLE void nimmFokus(int versuche = 10);
    // The text of a sheet's cached field, and the selected text of the
    // shown one (none for an empty selection).
    std::optional<QString> text(const QString& blatt) const;
    std::optional<QString> gewaehlterText() const;
    // Shows the target of a cross-reference (its sheet, the caret there).
    void zeigeZiel(const QString& kennung);

    // ---- The citing state the field and the citing views share (see
    // Belegstand.hpp: the citing views record what they were asked)
    const std::optional<Belegfeld>& belegfeld() const { return belegfeld_; }
    const std::optional<Kartenstand>& kartenstand() const { return kartenstand_; }
    const std::optional<Kurzblickstand>& kurzblick() const { return kurzblick_; }
    bool belegfeldOffen() const { return belegfeld_.has_value(); }
    bool karteOffen() const { return kartenstand_.has_value(); }
    bool kurzblickOffen() const { return kurzblick_.has_value(); }
    bool belegNah() const { return belegNah_; }
    Schwebe& schwebe() { return schwebe_; }
    void setzeBelegfeld(const std::optional<Belegfeld>& b);
    void setzeKurzblick(const std::optional<Kurzblickstand>& k);
    // Every call of the citing entry points, in order (what the citing
    // views will take over).
    const std::vector<Belegaufruf>& belegaufrufe() const { return belegaufrufe_; }

    void nachAt(Feldzugang* feld);
    bool belegtaste(Feldzugang* feld, const QString& befehl);
    void belegfeldBearbeitet(Feldzugang* feld, int von, int laenge, int delta);
    void belegfeldAuswahl(Feldzugang* feld);
    // Opens the card of the mark at an offset of the shown field.
    void oeffneKarte(int an);
    void schliesseKarte(bool bestaetigen, bool zumText);
    void escapeInKarte();
    void oeffneKurzblick(int an, bool mitMaus);
    void schliesseKurzblick();
    void zeigerUeberMarke(std::optional<int> stelle, Feldzugang* feld, QPointF ort);
    void getipptOhneZeiger();
    void planeBelegNah(Feldzugang* feld);
    void karteNachLauf(Feldzugang* feld);

    // ---- Figures and tables (SchreibsteuerungAbbildungen.cpp)
    // What the desk hands in: the library that stores figure files, the
    // window's error line and its notices.
    LesewerftKern::Bibliothek* bibliothek = nullptr;
    std::function<void(const QString&)> fehler;
    std::function<void(const QString&)> hinweis;
    // The width of the figure line at the caret (none: as the picture is).
    void abbildungsbreite(std::optional<int> breite);
    Q_INVOKABLE void abbildungsbreiteAusMenue(int breite) {
        abbildungsbreite(breite > 0 ? std::optional<int>(breite) : std::nullopt);
    }
    // Asks the view for the open panel (`abbildungWaehlen`); the chosen
    // files then go to `setzeAbbildungenEinAusWahl`.
    Q_INVOKABLE void abbildungEinfuegen();
    Q_INVOKABLE void setzeAbbildungenEinAusWahl(const QList<QUrl>& dateien);
    Q_INVOKABLE void tabelleEinfuegen();
    // Stores the files (or the data) as figures off the interface thread and
    // then inserts one figure block each into the field, its first caption
    // selected; a file that cannot be stored puts its sentence into the
    // error line and the others still go in. False when nothing can start
    // (no library, no field); `abbildungenEingesetzt` tells the outcome.
    bool setzeAbbildungenEin(const QList<QUrl>& dateien, Feldzugang* feld);
    bool setzeAbbildungEin(const QByteArray& daten, Feldzugang* feld, const std::optional<QString>& beschriftung);

  signals:
    void abbildungWaehlen();
    void abbildungenEingesetzt(bool eingesetzt);
    void gezeigtGeaendert();
    void gerolltGeaendert();
    void auswahlGeaendert();
    void zeileGeaendert();
    void satzGeaendert();
    // The shown field is set in the new typography (the others follow when
    // they are shown).
    void satzGewendet();
    void belegstandGeaendert();

  private:
    using Ablageschritt = std::function<QString(LesewerftKern::Bibliothek&)>;
    bool setzeEin(Feldzugang* feld, std::vector<Ablageschritt> schritte, const QString& beschriftung);
    void folge(Feldzugang* feld);
    void loese(Feldzugang* feld);
    void merkeAufruf(const QString& was, int stelle = -1, const QString& blatt = {});
    void setzeKarte(const std::optional<Kartenstand>& k);
    void setzeZeile(const std::optional<Rechenkern::Zeile>& z);

    Gestaltung::Schreibsatz satz_ = Gestaltung::Schreibsatz::vorgabe();
    std::optional<Wendezeit> wendezeit_;
    // Cached fields still in an earlier typography (restyled when shown).
    QSet<Feldzugang*> satzOffen_;
    std::optional<Rechenkern::Zeile> zeile_;
    std::optional<Belegfeld> belegfeld_;
    std::optional<Kartenstand> kartenstand_;
    std::optional<Kurzblickstand> kurzblick_;
    bool belegNah_ = false;
    Schwebe schwebe_;
    std::vector<Belegaufruf> belegaufrufe_;

    QHash<QString, Feldzugang*> felder_;
    std::vector<Feldzugang*> alle_;
    Feldzugang* gezeigt_ = nullptr;
    bool gerollt_ = false;
    bool imFenster_ = false;
    int stelle_ = 0;
    int auswahlLaenge_ = 0;
};
