// The writing field of one sheet: it works on the text document of a QML
// `TextArea`, whose characters are the sheet's editing surface (the Markdown
// with one U+FFFC per citation, each carrying a citation mark as an image
// resource). After every change of the characters it reads the text with
// the kernel's reader that follows edits, gives the lines whose reading
// changed their paragraph style and inline faces and colours, keeps its
// citations current and reports the change once per turn of the event loop.
//
// What keeps typing fast on long sheets:
// - the document's own undo is off; the field keeps its own steps, so block
//   formats never land on the user's undo, typing coalesces and one
//   insertion of several characters is one step;
// - a block's format changes only when its line's style changes, so typing
//   never shifts the blocks below;
// - faces and colours are formats of the blocks' layouts, set for the blocks
//   in and near the view; the others are marked stale and set as they come
//   into view;
// - marks are images centred so that their top is the font's ascent, so a
//   line with a mark keeps the body's height and baseline; their size is in
//   the format, and a picture is drawn only when a mark is shown, once for
//   all marks that look alike (Markenbilder.hpp).
#pragma once

#include "Arbeitsplatz/Feldzugang.hpp"
#include "Schreiben/Schreibfeld/Marke.hpp"
#include "LesewerftKern/Blaetter/Blattlesen.hpp"
#include "Gestaltung/Satzstile.hpp"
#include "LesewerftKern/Belege/Abbildungszeilen.hpp"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickTextDocument>
#include <QRectF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>


class QTextDocument;
class QTextBlock;
class QTextBlockFormat;
class QTextCursor;
class QTextImageFormat;
class QQuickItem;
class QMimeData;
class Schreibsteuerung;

class Schreibfeld : public QObject, public Feldzugang {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString blatt READ blatt NOTIFY geladen)
    Q_PROPERTY(QFont grundschrift READ grundschrift NOTIFY geladen)
    Q_PROPERTY(int woerter READ woerter NOTIFY gelesen)
    Q_PROPERTY(int belegzahl READ belegzahl NOTIFY gelesen)
    Q_PROPERTY(bool setzt READ setzt WRITE setzeSetzt NOTIFY setztGeaendert)
    Q_PROPERTY(bool dunkel READ dunkel WRITE setzeDunkel NOTIFY dunkelGeaendert)
    Q_PROPERTY(double pixelverhaeltnis READ pixelverhaeltnis WRITE setzePixelverhaeltnis NOTIFY dunkelGeaendert)
    Q_PROPERTY(bool kannRueckgaengig READ kannRueckgaengig NOTIFY schritteGeaendert)
    Q_PROPERTY(bool kannWiederholen READ kannWiederholen NOTIFY schritteGeaendert)
    Q_PROPERTY(bool fuellt READ fuellt NOTIFY fuelltGeaendert)
    Q_PROPERTY(bool bearbeitbar READ bearbeitbar NOTIFY bearbeitbarGeaendert)
    Q_PROPERTY(QString name READ name NOTIFY nameGeaendert)
    Q_PROPERTY(double kopfraum READ kopfraum WRITE setzeKopfraum NOTIFY kopfraumGeaendert)
    // Column, typewriter line and margin room (Schreibspalte.hpp).
    Q_PROPERTY(bool schreibmaschine READ schreibmaschine WRITE setzeSchreibmaschine NOTIFY spalteGeaendert)
    Q_PROPERTY(QString lage READ lage WRITE setzeLage NOTIFY spalteGeaendert)
    Q_PROPERTY(bool nurBlatt READ nurBlatt WRITE setzeNurBlatt NOTIFY spalteGeaendert)
    Q_PROPERTY(bool randnamen READ randnamen NOTIFY spalteGeaendert)
    Q_PROPERTY(double spaltenbreite READ spaltenbreite NOTIFY spalteGeaendert)
    // The surfaces behind the text: the selection's rows in view and the
    // hovered mark (document coordinates).
    Q_PROPERTY(QVariantList auswahlrahmen READ auswahlrahmen NOTIFY auswahlrahmenGeaendert)
    Q_PROPERTY(QRectF markenrahmen READ markenrahmen NOTIFY markenrahmenGeaendert)

public:
    explicit Schreibfeld(QObject* eltern = nullptr);
    ~Schreibfeld() override;

    // Puts the sheet's stored Markdown into the document (its former content
    // is replaced). `saetze` gives the marks their look when it holds one
    // entry per citation; otherwise each citation gets an empty look.
    void lade(QTextDocument* dokument, const QString& blatt, const QString& markdown,
              const std::optional<std::vector<Markenwerte>>& saetze = std::nullopt,
              const Gestaltung::Schreibsatz& satz = Gestaltung::Schreibsatz::vorgabe());
    Q_INVOKABLE void lade(QQuickTextDocument* dokument, const QString& blatt, const QString& markdown);

    // The same with the display text and its citations as they are (the
    // unsaved text of a sheet goes in without a trip through Markdown).
    void ladeFlaeche(QTextDocument* dokument, const QString& blatt, const QString& flaeche,
                     const std::vector<Rechenkern::Beleg>& belege,
                     const std::optional<std::vector<Markenwerte>>& saetze = std::nullopt,
                     const Gestaltung::Schreibsatz& satz = Gestaltung::Schreibsatz::vorgabe());
    // Moves the field into a view's document (the view that shows it).
    Q_INVOKABLE void haenge(QQuickTextDocument* dokument);

    QObject* qobjekt() override { return this; }
    QString blatt() const override { return blatt_; }
    QFont grundschrift() const { return stile_.grund().schrift; }
    const Rechenkern::Blattbaum& baum() const override { return baum_; }
    const std::vector<Rechenkern::Beleg>& belege() const override { return belege_; }
    const QString& letzterText() const override { return letzterText_; }
    int stand() const override { return stand_; }
    int gemeldet() const override { return gemeldet_; }
    void beendeEingabe() override;
    QString sprache() const override { return sprache_; }
    void setzeSprache(const QString& sprache) override { sprache_ = sprache; }
    QString name() const override { return name_; }
    void setzeName(const QString& name) override;
    bool bearbeitbar() const override { return bearbeitbar_; }
    void setzeBearbeitbar(bool ja) override;
    void setzeMarken(const std::vector<LesewerftKern::Markensatz>& saetze) override;
    std::vector<Markenort> marken(int von, int bis) const override;
    bool ersetzeText(int von, int bis, const QString& text) override { return ersetze(von, bis, text); }
    std::pair<int, int> auswahl() const override { return auswahl_; }
    void markiere(int von, int laenge) override;
    // The view reports the selection it shows.
    Q_INVOKABLE void meldeAuswahl(int von, int bis);
    std::optional<Feldlage> wiederlage() const override { return wiederlage_; }
    void setzeWiederlage(const std::optional<Feldlage>& lage) override { wiederlage_ = lage; }
    // The view reports its scroll position; the pending one is then applied.
    Q_INVOKABLE void meldeRollstand(double y);
    double rollstand() const override { return rollstand_; }
    double genauerRollstand() const override;
    double kopfraum() const override { return kopfraum_; }
    void setzeKopfraum(double k);
    bool imFenster() const override;
    void rolleZu(int von, int laenge, bool mittig) override;
    void zeichneRandNeu() override { emit randNeu(); }
    // The look of a mark before a citation run set it.
    std::function<LesewerftKern::Markensatz(const Rechenkern::Beleg&)> vorlaeufig;
    static Markenwerte werte(const LesewerftKern::Markensatz& satz);
    int woerter() const { return int(baum_.woerter); }
    int belegzahl() const { return int(belege_.size()); }
    int leserlaeufe() const { return leserlaeufe_; }
    double leserzeit() const { return leserzeit_; }
    const Satzstile& stile() const { return stile_; }

    // While the input method composes, the report waits.
    bool setzt() const override { return setzt_; }
    void setzeSetzt(bool s);
    bool dunkel() const { return dunkel_; }
    void setzeDunkel(bool d);
    double pixelverhaeltnis() const { return pixelverhaeltnis_; }
    void setzePixelverhaeltnis(double v);

    // Replaces [von, bis) by `text` as one undoable step; every U+FFFC of
    // `text` takes the next of `marken` (one without is dropped). False when
    // the range does not lie in the text.
    bool ersetze(int von, int bis, const QString& text, const std::vector<std::shared_ptr<Marke>>& marken = {});
    // Applies an edit the kernel computed, keeping the marks it moves, and
    // selects what the kernel chose (through `beiAuswahl`).
    void wende(const Rechenkern::Aenderung& aenderung) override;
    // The look of every mark after a citation run; ignored when the number
    // of entries differs from the number of citations.
    void setzeMarken(const std::vector<Markenwerte>& saetze);

    std::shared_ptr<Marke> marke(int an) const;
    // The offset of the mark under a point in the document's coordinates.
    Q_INVOKABLE int markeUnter(QPointF punkt) const;
    Q_INVOKABLE QRectF rahmen(int an) const;
    // The line of the reading that holds an offset.
    std::optional<Rechenkern::Zeile> zeile(int an) const override;

    Q_INVOKABLE void rueckgaengig() override;
    Q_INVOKABLE void wiederholen();
    bool kannRueckgaengig() const override { return !rueck_.empty(); }
    void beginneSchritt(const QString& name) override;
    void schliesseSchritt() override;
    QString letzterSchritt() const override { return rueck_.empty() ? QString() : rueck_.back().name; }
    bool kannWiederholen() const { return !vor_.empty(); }
    // Ends the coalescing of typing, e.g. when the caret moves away.
    Q_INVOKABLE void brichSchritt();
    // Ends it when the caret is no longer where typing would go on.
    Q_INVOKABLE void brichSchrittWennFern(int schreibmarke);

    // The part of the document in view (document coordinates): its stale
    // blocks and those up to one view above and below get their faces.
    Q_INVOKABLE void sichtbar(double oben, double hoehe);
    Q_INVOKABLE void melde() override;
    // Drops a pending report and the undo steps and detaches the callbacks.
    Q_INVOKABLE void vergessen() override;

    // Whether every block's faces are set and which are stale (for tests).
    int veralteteBloecke() const;

    // A long sheet is put into the document in parts over several turns of
    // the event loop; while that lasts, `fuellt` is true and the document
    // holds the text's first lines only (the reading is of the whole text).
    bool fuellt() const override { return rest_ > 0; }
    // Puts the rest in at once, e.g. before the view selects everything.
    Q_INVOKABLE void fuelleFertig() override;
    // The longest part put in after the first, in ms (for the benchmark).
    double laengsterTeil() const { return laengsterTeil_; }

    // ---- Commands, keys and pointer (Schreibbefehle.cpp)
    // A command of the keys: "zeilenwechsel" (Return), "tab", "rueckTab"
    // (Umschalt+Tab), "escape". True when the field took it; otherwise
    // the text area does what it does by itself.
    Q_INVOKABLE bool befehl(const QString& name);
    // Tab, Umschalt+Tab and Return inside a pipe table.
    bool tabellentaste(const QString& befehl);
    // A key was pressed (the quick look waits for the pointer again).
    Q_INVOKABLE void getippt();
    // A space with exactly one mark selected opens its quick look and is
    // not typed; true when it was taken.
    Q_INVOKABLE bool leertaste();
    // The next (or previous) citation from the caret, selected and spoken.
    Q_INVOKABLE bool naechsterBeleg(bool zurueck);
    // A press at a point of the document with these modifiers and this
    // click count: 0 leaves it to the text area, 1 takes it for the mark
    // under it (a click opens its card on release), 2 took it (a
    // cross-reference was followed).
    Q_INVOKABLE int druck(QPointF punkt, int modifiers, int klicks);
    // A press taken for a mark was released without a drag.
    Q_INVOKABLE void klickAufMarke(int stelle);
    // The pointer over the document (none: it left the field).
    Q_INVOKABLE void zeigerBei(QPointF punkt, bool drin);
    // The mark at the caret: the selected one, else the one after the
    // caret, else the one before it; none for a longer selection.
    std::optional<std::pair<int, std::shared_ptr<Marke>>> markeAnDerSchreibmarke() const;
    // The action "Beleg bearbeiten" offered at a mark: opens the card of the
    // mark at the caret; true when a card is open afterwards.
    Q_INVOKABLE bool belegBearbeiten();
    // Replaces the mark at `an` by one for `neu` that keeps the old look
    // until the next citation run (none: removes it), as one undoable step;
    // false when no mark is there or its citation is no longer `alt`.
    bool ersetzeMarke(int an, const std::optional<Rechenkern::Beleg>& neu, const Rechenkern::Beleg& alt);
    // The sheet's split at the caret, reported first.
    Q_INVOKABLE void teile() override;
    bool nimmFokus() override;
    // Another typography: every line restyled, every mark remade.
    void setzeSatz(const Gestaltung::Schreibsatz& satz) override;
    // What Escape does when nothing else takes it (the host sets it).
    std::function<void()> beiEscape;
    QVariantList auswahlrahmen() const { return auswahlrahmen_; }
    QRectF markenrahmen() const { return markenrahmen_; }
    // Lays the selection surface out for the part of the document in view.
    Q_INVOKABLE void legeAuswahl();

    // ---- Figures and tables (Schreibeinschuebe.cpp)
    bool setzeZeilenEin(const QString& text, int wahlVon, int wahlLaenge) override;
    bool abbildungsbreite(std::optional<int> breite, int an) override;
    Q_INVOKABLE bool abbildungsbreiteBei(int breite, int an) {
        return abbildungsbreite(breite > 0 ? std::optional<int>(breite) : std::nullopt, an);
    }
    // The figure line at an offset: its range (without the line feed) and
    // its reading; none when the line is no figure line.
    std::optional<std::pair<std::pair<int, int>, LesewerftKern::Abbildungszeile>> abbildung(int an) const;
    // The widths the menus offer: title and width in percent (0: as the
    // picture is).
    Q_INVOKABLE static QVariantList abbildungsbreiten();
    // Inserts the picture of pasted or dropped data (PNG, else TIFF, else
    // any image) as a figure; false when there is none or no controller.
    bool setzeBildEin(const QMimeData* daten);
    // The same for the clipboard (a paste that holds a picture).
    Q_INVOKABLE bool fuegeBildEin();
    // The room below a figure line for its picture (0 when it has none).
    double abbildungsraum(const QString& zeile) const;

    // ---- Column, typewriter line, scroll anchor (Schreibspalte.cpp)
    bool schreibmaschine() const { return schreibmaschine_; }
    void setzeSchreibmaschine(bool an);
    QString lage() const { return lage_; }
    void setzeLage(const QString& lage);
    bool nurBlatt() const { return nurBlatt_; }
    void setzeNurBlatt(bool an);
    bool randnamen() const { return randnamen_; }
    double spaltenbreite() const { return spaltenbreite_; }
    // The column for a view of this width and visible height: paddings of
    // the text area (links, rechts, oben, unten), the column width.
    Q_INVOKABLE QVariantMap legeSpalte(double breite, double sichthoehe);
    // Where the view should stand so that a caret line whose middle is at
    // `mitte` (content coordinates) sits on the typewriter line.
    Q_INVOKABLE double schreibzeilenstand(double mitte, double sichthoehe, double inhaltshoehe) const;
    // The block at the view's top and the distance into it; then, after
    // blocks above changed height, the scroll position that keeps it there.
    Q_INVOKABLE void merkeAnker(double oben);
    Q_INVOKABLE double ankerstand() const;
    // Takes a pending restore: the caret placed (filling the sheet first
    // when it lies beyond), the scroll position returned (-1: none).
    Q_INVOKABLE double nimmWiederlage();
    // The room above and below the text, kept in the document's margins.
    Q_INVOKABLE void setzeRaender(double oben, double unten);

signals:
    void geladen();
    void gelesen();
    void geaendert(const QString& blatt);
    void setztGeaendert();
    void dunkelGeaendert();
    void schritteGeaendert();
    void fuelltGeaendert();
    // The whole sheet is in the document.
    void gefuellt();
    // The field asks its view to select [von, bis).
    void auswaehlen(int von, int bis);
    // The view drops an unfinished composition.
    void eingabeBeenden();
    void bearbeitbarGeaendert();
    void nameGeaendert();
    void kopfraumGeaendert();
    // The margin numbers changed.
    void randNeu();
    void spalteGeaendert();
    void auswahlrahmenGeaendert();
    void markenrahmenGeaendert();
    // The typography changed (the view takes the new base font).
    void satzGeaendert();

private:
    struct Schritt {
        int stelle = 0;
        QString alt;
        QString neu;
        std::vector<std::shared_ptr<Marke>> altMarken;
        std::vector<std::shared_ptr<Marke>> neuMarken;
        bool tippen = false;
        // A named step holds the edits it gathered, in the order made.
        QString name;
        std::vector<Schritt> teile;
    };

    void schreibe(QTextCursor& c, int von, int bis);
    void stileNeueBloecke(int erster);
    int imDokument() const;
    void planeFuellen(int ms);
    void fuelleWeiter(int zeichen);
    void erneuereUtf8(int stelle, int entfernt, const QString& neu);
    void inhaltGeaendert(int stelle, int entfernt, int hinzu);
    void verarbeite(int stelle, const QString& alt, const QString& neu);
    QString textIn(int von, int bis) const;
    std::vector<std::shared_ptr<Marke>> markenIn(int von, int bis) const;
    void fuegeEin(int stelle, int bis, const QString& text, const std::vector<std::shared_ptr<Marke>>& marken);
    void merke(Schritt s);
    void wendeSchritt(const Schritt& s, bool zurueck);
    QString ressource(const std::shared_ptr<Marke>& m);
    QTextImageFormat bildformat(const std::shared_ptr<Marke>& m);
    void neuGezeichnet();
    void merkeKommentare();
    std::vector<const Rechenkern::Bereich*> kommentareVor(int stelle) const;

    // Restyling: block formats for the changed lines, faces where in view.
    static std::pair<int, int> veraendert(const Rechenkern::Blattbaum& alt, const Rechenkern::Blattbaum& neu, int l,
                                          int laenge, int delta);
    void setze(int von, int bis);
    void faerbe(const QTextBlock& block);
    bool nahe(const QTextBlock& block) const;
    void planeMelden();
    void waehle(int von, int bis);
    void faerbeNach();

    QQuickItem* textqobjekt() const;
    QTextBlockFormat blockformat(std::size_t k) const;

    QPointer<QTextDocument> dokument_;
    QString sprache_ = QStringLiteral("de");
    QString name_;
    bool bearbeitbar_ = true;
    std::pair<int, int> auswahl_{0, 0};
    std::optional<Feldlage> wiederlage_;
    double rollstand_ = 0;
    double kopfraum_ = 0;
    QString blatt_;
    Satzstile stile_;
    std::shared_ptr<Rechenkern::Blattleser> leser_;
    Rechenkern::Blattbaum baum_;
    std::vector<Rechenkern::Beleg> belege_;
    QString letzterText_;
    // The same text in UTF-8, as the kernel reads it.
    std::string utf8_;
    // The marks in text order and where their characters are.
    std::vector<std::shared_ptr<Marke>> marken_;
    std::vector<int> markenstellen_;
    std::unordered_map<QString, std::shared_ptr<Marke>> namen_;
    std::unordered_map<const Marke*, QString> ressourcen_;
    // Indices of the comments among the reading's ranges.
    std::vector<std::size_t> kommentare_;
    // The marks of an insertion the field makes itself, in order.
    const std::vector<std::shared_ptr<Marke>>* einsatz_ = nullptr;
    int einsatzVon_ = 0;
    quint64 naechsteMarke_ = 1;

    std::vector<Schritt> rueck_;
    std::vector<Schritt> vor_;
    bool schrittOffen_ = false;
    bool imSchritt_ = false;
    // The named step being gathered.
    std::optional<Schritt> gruppe_;

    bool bereit_ = false;
    bool eigeneFormate_ = false;
    bool laedt_ = false;
    bool setzt_ = false;
    bool dunkel_ = false;
    double pixelverhaeltnis_ = 2;
    bool meldenGeplant_ = false;
    int stand_ = 0;
    int gemeldet_ = 0;
    int leserlaeufe_ = 0;
    double leserzeit_ = 0;
    int nachVon_ = -1;
    int nachBis_ = -1;
    double sichtOben_ = 0;
    double sichtHoehe_ = 1200;
    // Characters at the end of the text not yet in the document; which load
    // the pending parts belong to; the size of the next part.
    int rest_ = 0;
    int fuellung_ = 0;
    int teilgroesse_ = 4000;
    QElapsedTimer eingabe_;
    double laengsterTeil_ = 0;

    // Commands, pointer, surfaces, column.
    Schreibsteuerung* steuerung() const;
    void nachAuswahl();
    void selektiere(int von, int laenge);
    bool losgeloest_ = false;
    QVariantList auswahlrahmen_;
    QRectF markenrahmen_;
    int angesagt_ = -1;
    bool schreibmaschine_ = false;
    QString lage_ = QStringLiteral("mitte");
    bool nurBlatt_ = false;
    bool randnamen_ = false;
    double spaltenbreite_ = 0;
    double spaltenAussen_ = 0;
    double raumOben_ = 48;
    double raumUnten_ = 48;
    int ankerBlock_ = -1;
    double ankerAbstand_ = 0;
    double ankerOben_ = 0;
};
