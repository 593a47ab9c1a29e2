// The quick jump of one main window: the typed text, whether the jump is
// open, the hits with the selected one, and the stock of places and commands
// of the selected project, built each time the jump opens. Typing searches
// the same stock again after a pause; a jump closes the jump, goes to the
// hit's target and says so to the screen reader. Main thread only.
#pragma once

#include "Gestaltung/Grafik.hpp"

#include "Arbeitsplatz/Studientisch.hpp"

#include "LesewerftKern/Projekte/Werkstatt.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Quellen/Kurzlabel.hpp"

#include <QHash>

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class Arbeitsplatz;
class Fensterstand;
Q_MOC_INCLUDE("Arbeitsplatz/Arbeitsplatz.hpp")
Q_MOC_INCLUDE("Fenster/Fensterstand.hpp")

enum class Sprungbefehl { neuesBlatt, quellenHinzufuegen, exportieren, neuesProjekt, einstellungen };

// One hit: its kind with the target, and what its row shows.
struct Sprungtreffer {
    enum class Art { blatt, quelle, werkstatt, befehl, interview, tabelle, kategorie, rechnung, ki };
    Art art = Art::ki;
    // The target: an id, the raw value of a workshop, the name of a command;
    // empty for the question to the AI.
    QString ziel;
    QString titel;
    QString zusatz;
    QString zeichen;
    Gestaltung::Bereichsfarbe bereich = Gestaltung::Bereichsfarbe::uebersicht;

    // Same kind and target, same id.
    QString id() const;
    QVariantMap fuerAnsicht() const;
    bool operator==(const Sprungtreffer&) const = default;
};

// One entry of the stock: the hit and its folded title and search text.
struct Sprungkandidat {
    Sprungtreffer treffer;
    QString titel;
    QString alles;
};

class Sprung : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setzeText NOTIFY textGeaendert)
    Q_PROPERTY(bool offen READ offen NOTIFY offenGeaendert)
    Q_PROPERTY(QVariantList treffer READ trefferFuerAnsicht NOTIFY trefferGeaendert)
    Q_PROPERTY(int gewaehlt READ gewaehlt WRITE setzeGewaehlt NOTIFY gewaehltGeaendert)
    Q_PROPERTY(int fokusWunsch READ fokusWunsch NOTIFY fokusWunschGeaendert)
    Q_PROPERTY(QVariant lage READ lageWert NOTIFY lageGeaendert)
    Q_PROPERTY(bool ueberListe READ ueberListe WRITE setzeUeberListe NOTIFY ueberListeGeaendert)
    Q_PROPERTY(bool kompakt READ kompakt NOTIFY kompaktGeaendert)
    Q_PROPERTY(Arbeitsplatz* arbeitsplatz READ arbeitsplatz WRITE setzeArbeitsplatz NOTIFY verbunden)
    Q_PROPERTY(Fensterstand* stand READ stand WRITE setzeStand NOTIFY verbunden)
    Q_PROPERTY(QQuickItem* feld READ feld WRITE setzeFeld NOTIFY verbunden)
    // The menu commands' table (an object answering gebaut(name) and
    // anzeige(name)): which commands are built and their key texts.
    Q_PROPERTY(QObject* befehle READ befehle WRITE setzeBefehle NOTIFY verbunden)
    Q_PROPERTY(int suchlaeufe READ suchlaeufe NOTIFY trefferGeaendert)
    // The window the jump belongs to: there the jump's key reaches the menu
    // command also from inside a text field.
    Q_PROPERTY(QQuickWindow* fenster READ fenster WRITE setzeFenster NOTIFY verbunden)

  public:
    // The typing pause after which the text is searched, in ms.
    static constexpr int pause = 80;

    explicit Sprung(QObject* eltern = nullptr);
    ~Sprung() override;

    const QString& text() const { return text_; }
    // Stores the text and restarts the typing pause; opens nothing.
    void setzeText(const QString& text);
    bool offen() const { return offen_; }
    const std::vector<Sprungtreffer>& treffer() const { return treffer_; }
    int gewaehlt() const { return gewaehlt_; }
    void setzeGewaehlt(int nr);
    int fokusWunsch() const { return fokusWunsch_; }
    const std::optional<QPointF>& lage() const { return lage_; }
    void setzeLage(const std::optional<QPointF>& lage);
    QVariant lageWert() const { return lage_ ? QVariant(*lage_) : QVariant(); }
    bool ueberListe() const { return ueberListe_; }
    void setzeUeberListe(bool wert);
    bool kompakt() const { return kompakt_; }
    Arbeitsplatz* arbeitsplatz() const { return arbeitsplatz_; }
    void setzeArbeitsplatz(Arbeitsplatz* a);
    Fensterstand* stand() const { return stand_; }
    void setzeStand(Fensterstand* s);
    QQuickItem* feld() const { return feld_; }
    void setzeFeld(QQuickItem* f);
    QObject* befehle() const { return befehle_; }
    void setzeBefehle(QObject* b);
    QQuickWindow* fenster() const { return fenster_; }
    void setzeFenster(QQuickWindow* f);
    const std::vector<Sprungkandidat>& bestand() const { return bestand_; }
    // How many searches ran since the model was made.
    int suchlaeufe() const { return suchlaeufe_; }
    bool klickwaechterLaeuft() const { return klickwaechter_; }

    Q_INVOKABLE void oeffne();
    Q_INVOKABLE void suche();
    Q_INVOKABLE void holeFokus();
    Q_INVOKABLE void bewege(int schritt);
    Q_INVOKABLE void springe();
    void springe(const Sprungtreffer& treffer);
    Q_INVOKABLE void springeZu(int nr);
    Q_INVOKABLE void schliesse();
    Q_INVOKABLE void stelle(bool kompakt);
    // Where the hit list hangs: below the field anchor, its right edge on the
    // anchor's right edge, in the coordinates of `schicht`; nothing when an
    // anchor is missing or the two lie in different windows.
    Q_INVOKABLE void miss(QQuickItem* schicht);
    Q_INVOKABLE QVariantMap bericht() const;
    QVariantList trefferFuerAnsicht() const;

    // Whether a question to the AI may be offered now.
    bool kiErlaubt() const;
    // The hits of the text in the stock: rank, then stock order; at most 10
    // for a typed text, of them at most 6 sources; the question to the AI
    // when nothing matches and `ki` is true.
    static std::vector<Sprungtreffer> suche(const QString& text, const std::vector<Sprungkandidat>& bestand, bool ki);
    // The stock of the selected project.
    std::vector<Sprungkandidat> baueBestand() const;
    // What the stock is built from: the project's active workshops (none:
    // no project, literature alone), the navigator's rows, the study store,
    // the source entries with their display records, and the commands
    // offered with their key texts, in the commands' order.
    struct Bestandsquellen {
        std::optional<std::vector<LesewerftKern::Werkstatt>> werkstaetten;
        const std::vector<Rechenkern::Wegeintrag>* zeilen = nullptr;
        const std::vector<::Interview>* interviews = nullptr;
        const std::vector<::Datentabelle>* tabellen = nullptr;
        const std::vector<::Kategorie>* kategorien = nullptr;
        const std::vector<Rechnung>* rechnungen = nullptr;
        std::function<QStringList(const Rechnung&)> kopf;
        const std::vector<LesewerftKern::Eintragung>* eintraege = nullptr;
        const QHash<QString, Rechenkern::Anzeige>* anzeigen = nullptr;
        std::vector<std::pair<Sprungbefehl, QString>> befehle;
    };
    static std::vector<Sprungkandidat> baueBestand(const Bestandsquellen& quellen);
    // Every symbol name a hit can carry.
    static QStringList zeichennamen();
    static QString titel(Sprungbefehl befehl);
    static QString name(Sprungbefehl befehl);

  signals:
    void textGeaendert();
    void offenGeaendert();
    void trefferGeaendert();
    void gewaehltGeaendert();
    void fokusWunschGeaendert();
    void lageGeaendert();
    void ueberListeGeaendert();
    void kompaktGeaendert();
    void verbunden();
    // The settings command asks the window to open the settings.
    void einstellungenGewuenscht();

  protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

  private:
    bool befehlGebaut(Sprungbefehl befehl) const;
    QString tastentext(const QString& befehl) const;
    QString tu(Sprungbefehl befehl);
    void wacheUeberKlicks();
    void endeKlickwaechter();
    void setzeTreffer(std::vector<Sprungtreffer> treffer);
    void richteFilter();
    bool sprungtaste(QObject* ziel, QEvent* ereignis) const;
    bool klick(QObject* ziel, QEvent* ereignis);

    QString text_;
    bool offen_ = false;
    std::vector<Sprungtreffer> treffer_;
    int gewaehlt_ = 0;
    int fokusWunsch_ = 0;
    std::optional<QPointF> lage_;
    bool ueberListe_ = false;
    bool kompakt_ = false;
    QPointer<Arbeitsplatz> arbeitsplatz_;
    QPointer<Fensterstand> stand_;
    QPointer<QQuickItem> feld_;
    QPointer<QObject> befehle_;
    QPointer<QQuickWindow> fenster_;
    bool filtert_ = false;
    std::vector<Sprungkandidat> bestand_;
    bool klickwaechter_ = false;
    QTimer tipppause_;
    int suchlaeufe_ = 0;
};
