// What the writing desk and its editor controller know of a writing field:
// the text of one sheet as the user edits it (one U+FFFC per citation), its
// kernel reading, its citations, its change counters and where it stands.
// The field itself lives with the writing workshop; the desk sits below it
// and reaches it only through this face, and makes new fields through the
// maker that the workshop registers (`Feldzugang::macher`).
#pragma once

#include "LesewerftKern/Belege/Laufstand.hpp"
#include "LesewerftKern/Blaetter/Blattlesen.hpp"
#include "Gestaltung/Schrift.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QObject;

class Feldzugang {
  public:
    virtual ~Feldzugang() = default;

    // A caret offset and scroll position the field takes once it is laid out.
    struct Feldlage {
        qint64 stelle = 0;
        double rollstand = 0;
        bool operator==(const Feldlage&) const = default;
    };
    // One citation mark with its place in the text.
    struct Markenort {
        int stelle = 0;
        Rechenkern::Beleg beleg;
    };

    // What a new field starts with.
    struct Anfang {
        QString blatt;
        // The stored Markdown, read by the field; else the display text and
        // its citations (the text's U+FFFC in order), taken as they are.
        std::optional<QString> markdown;
        QString text;
        std::vector<Rechenkern::Beleg> belege;
        QString sprache;
        QString name;
        Gestaltung::Schreibsatz satz = Gestaltung::Schreibsatz::vorgabe();
        std::optional<std::vector<LesewerftKern::Markensatz>> markensatz;
        std::function<LesewerftKern::Markensatz(const Rechenkern::Beleg&)> vorlaeufig;
    };
    using Macher = std::function<Feldzugang*(const Anfang&)>;
    // Set by the writing workshop when the application starts; without it
    // the desk makes no fields.
    static Macher& macher() {
        static Macher m;
        return m;
    }

    // The object behind the field (for views and for lifetime checks).
    virtual QObject* qobjekt() = 0;
    virtual QString blatt() const = 0;
    // The text as last read (the field's string).
    virtual const QString& letzterText() const = 0;
    virtual const Rechenkern::Blattbaum& baum() const = 0;
    virtual const std::vector<Rechenkern::Beleg>& belege() const = 0;
    // Change counter and the counter last reported.
    virtual int stand() const = 0;
    virtual int gemeldet() const = 0;
    // An input method is composing.
    virtual bool setzt() const = 0;
    // Drops an unfinished composition.
    virtual void beendeEingabe() = 0;

    virtual QString sprache() const = 0;
    virtual void setzeSprache(const QString& sprache) = 0;
    virtual QString name() const = 0;
    virtual void setzeName(const QString& name) = 0;
    virtual bool bearbeitbar() const = 0;
    virtual void setzeBearbeitbar(bool ja) = 0;

    // The look of each mark after a citation run (ignored when the count
    // differs from the citations).
    virtual void setzeMarken(const std::vector<LesewerftKern::Markensatz>& saetze) = 0;
    // The marks in [von, bis) with their places, in text order.
    virtual std::vector<Markenort> marken(int von, int bis) const = 0;

    // Replaces [von, bis) by plain text as one undoable edit that is read and
    // reported like typing; false when the range is not in the text.
    virtual bool ersetzeText(int von, int bis, const QString& text) = 0;

    // A named undo step that gathers every edit made until it is closed, so
    // that one undo takes back all of them ("Ersetzen", "Alle ersetzen").
    virtual void beginneSchritt(const QString& name) = 0;
    virtual void schliesseSchritt() = 0;
    // The name of the step an undo would take back (empty for typing).
    virtual QString letzterSchritt() const = 0;
    virtual bool kannRueckgaengig() const = 0;
    virtual void rueckgaengig() = 0;

    // The selected range (start, length) and selecting one.
    virtual std::pair<int, int> auswahl() const = 0;
    virtual void markiere(int von, int laenge) = 0;

    virtual std::optional<Feldlage> wiederlage() const = 0;
    virtual void setzeWiederlage(const std::optional<Feldlage>& lage) = 0;
    virtual double rollstand() const = 0;
    virtual double genauerRollstand() const = 0;
    virtual double kopfraum() const = 0;
    // Whether the field hangs in a window.
    virtual bool imFenster() const = 0;
    // Scrolls [von, von + laenge) into view; centred as the desk asks.
    virtual void rolleZu(int von, int laenge, bool mittig) = 0;

    // A long sheet still going into the document; finishing it at once.
    virtual bool fuellt() const = 0;
    virtual void fuelleFertig() = 0;

    // The margin must be drawn again (its numbers changed).
    virtual void zeichneRandNeu() = 0;
    // The margin number of a line, asked of the desk.
    std::function<std::optional<QString>(const QString& zeile, int stelle)> randnummer;

    // Cuts the ties to the desk: pending changes count as reported, the
    // callbacks and the undo steps go.
    virtual void vergessen() = 0;

    // What the editor controller asks of a field for its commands: a kernel
    // edit as one undoable step (the kernel's selection after it), the
    // reading's line at an offset, another typography (restyles the whole
    // text), a split at the caret, and the keyboard focus (false when the
    // field hangs in no window).
    virtual void wende(const Rechenkern::Aenderung& aenderung) = 0;
    virtual std::optional<Rechenkern::Zeile> zeile(int an) const = 0;
    virtual void setzeSatz(const Gestaltung::Schreibsatz& satz) = 0;
    virtual void teile() = 0;
    virtual bool nimmFokus() = 0;
    // Whole lines at the selection (a line break before and after where
    // needed) as one undoable step, then [wahlVon, wahlVon + wahlLaenge) of
    // `text` selected; false when the selection lies beyond the text.
    virtual bool setzeZeilenEin(const QString& text, int wahlVon, int wahlLaenge) = 0;
    // Sets (none: removes) the width of the figure line at an offset; false
    // when no figure line is there.
    virtual bool abbildungsbreite(std::optional<int> breite, int an) = 0;

    // Change report: sheet id, text, reading, citations.
    std::function<void(const QString&, const QString&, const Rechenkern::Blattbaum&,
                       const std::vector<Rechenkern::Beleg>&)>
        beiAenderung;
    // Split request: sheet id, offset.
    std::function<void(const QString&, int)> beiTeilen;
    // Selection change: start, end.
    std::function<void(int, int)> beiAuswahl;

    // Reports unreported changes now (not while composing).
    void meldeJetzt() {
        if (stand() <= gemeldet() || setzt()) return;
        melde();
    }

  protected:
    virtual void melde() = 0;
};
