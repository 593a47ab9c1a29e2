// The builder of one saved search as its view reads it: the rows of blocks
// and terms, the block names, the live PubMed counts of the search, its
// blocks and terms, and the limits; every edit goes through the desk's
// `aendere`, which stores the draft.
//
// Counting: every change of the strategy or of whether PubMed is asked
// builds the places and their query strings at once (a number counted
// before shows at once, an earlier one pale) and asks the store one second
// after the last change, on the desk's network pool; a newer change stops
// the pass that is under way.
#pragma once

#include "Arbeitsplatz/Suchtisch.hpp"

#include <QAbstractListModel>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class Arbeitsplatz;

// One counted place: the whole search (both absent), a block, or a term.
struct Zahlort {
    std::optional<std::int64_t> block;
    std::optional<std::int64_t> begriff;
    bool operator==(const Zahlort&) const = default;
};
size_t qHash(const Zahlort& o, size_t seed = 0) noexcept;

// One row of the blocks card.
struct Bauzeile {
    enum class Art { und, begriff, hinzufuegen };
    Art art = Art::begriff;
    std::int64_t block = 0;
    std::int64_t begriff = 0;
    bool operator==(const Bauzeile&) const = default;
};

// The rows of a strategy: per block "und" before every block but the first,
// its terms, then its entry row.
std::vector<Bauzeile> bauzeilen(const Rechenkern::Suchstrategie& s);

// The rows as a list model that keeps a row (and its field with the
// keyboard focus) while rows before or after it come and go: rows are
// identified by their key and changed in place.
class Bauzeilenliste : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : int(zeilen_.size()); }
    QVariant data(const QModelIndex& i, int rolle) const override;
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "daten"}}; }
    void setze(const QVariantList& neu);
    // How many rows were inserted and removed, for the tests.
    int eingefuegt = 0;
    int entfernt = 0;

  private:
    QVariantList zeilen_;
};

class Baukastenmodell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* arbeitsplatz READ arbeitsplatzObjekt WRITE setzeArbeitsplatz NOTIFY quelleGeaendert)
    Q_PROPERTY(QString suche READ sucheId WRITE setzeSuche NOTIFY quelleGeaendert)
    Q_PROPERTY(bool vorhanden READ vorhanden NOTIFY sucheGeaendert)
    Q_PROPERTY(QString titel READ titel NOTIFY sucheGeaendert)
    Q_PROPERTY(QString aufbau READ aufbau NOTIFY sucheGeaendert)
    Q_PROPERTY(QVariantList aufbauten READ aufbauten CONSTANT)
    Q_PROPERTY(QVariantList zeilen READ zeilen NOTIFY sucheGeaendert)
    Q_PROPERTY(QAbstractListModel* zeilenliste READ zeilenliste CONSTANT)
    Q_PROPERTY(int bloecke READ bloecke NOTIFY sucheGeaendert)
    Q_PROPERTY(QString statuszeile READ statuszeile NOTIFY staendeGeaendert)
    Q_PROPERTY(QString statushilfe READ statushilfe NOTIFY staendeGeaendert)
    Q_PROPERTY(bool uebernommen READ uebernommen NOTIFY sucheGeaendert)
    Q_PROPERTY(QString pfadsatz READ pfadsatz NOTIFY zahlenGeaendert)
    Q_PROPERTY(QString satz READ satz NOTIFY zahlenGeaendert)
    Q_PROPERTY(bool zaehltAn READ zaehltAn NOTIFY zahlenGeaendert)
    Q_PROPERTY(QString zeichenschluessel READ zeichenschluessel NOTIFY sucheGeaendert)
    // Limits.
    Q_PROPERTY(QString eingrenzungKurz READ eingrenzungKurz NOTIFY sucheGeaendert)
    Q_PROPERTY(QString eingrenzungText READ eingrenzungText NOTIFY sucheGeaendert)
    Q_PROPERTY(QVariantMap wahlen READ wahlen CONSTANT)
    Q_PROPERTY(QVariantList ohne READ ohne NOTIFY sucheGeaendert)
    Q_PROPERTY(bool genauerOffen READ genauerOffen NOTIFY genauerGeaendert)

  public:
    explicit Baukastenmodell(QObject* eltern = nullptr);
    ~Baukastenmodell() override;

    QObject* arbeitsplatzObjekt() const;
    void setzeArbeitsplatz(QObject* ap);
    QString sucheId() const { return sucheId_; }
    void setzeSuche(const QString& id);

    const LesewerftKern::Suche* suche() const;
    bool vorhanden() const { return suche() != nullptr; }
    QString titel() const;
    QString aufbau() const;
    static QVariantList aufbauten();
    QVariantList zeilen() const;
    Bauzeilenliste* zeilenliste() { return &zeilenliste_; }
    int bloecke() const;
    QString statuszeile() const;
    QString statushilfe() const;
    bool uebernommen() const;
    QString zeichenschluessel() const;

    // The display name of block b: its structure's question while it
    // carries the structure's name, else its title.
    QString name(std::int64_t block) const;
    // "b|blocks|aufbau": the identity of a block's fields.
    QString gezeichnet(std::int64_t block) const;

    // ---- Edits (each through the desk's `aendere`)
    Q_INVOKABLE void setzeTitel(const QString& text);
    Q_INVOKABLE void waehleAufbau(const QString& kennung, QObject* stand = nullptr);
    Q_INVOKABLE void haengeBlockAn();
    Q_INVOKABLE void schalteBegriff(int block, int begriff, const QString& text, bool an);
    // Renames block b, only while the strategy still has the block count
    // and structure the row was drawn for.
    Q_INVOKABLE void benenneBlock(int block, int bloeckeBeimZeichnen, const QString& aufbauBeimZeichnen,
                                  const QString& text);
    Q_INVOKABLE void entferneBlock(int block, int bloeckeBeimZeichnen, const QString& aufbauBeimZeichnen);
    Q_INVOKABLE void entferneBegriff(int block, int begriff, const QString& text, QObject* stand = nullptr);

    // ---- Counts
    // The display of a count place (block/term -1 for absent): text, zahl,
    // blass, fehler, ansage (for `name`).
    Q_INVOKABLE QVariantMap zahl(int block, int begriff, const QString& name) const;
    LesewerftKern::Zahlanzeige anzeige(const Zahlort& ort) const;
    QString pfadsatz() const;
    QString satz() const { return satz_.value_or(QString()); }
    bool zaehltAn() const { return zaehlt_; }
    const QHash<Zahlort, QString>& stellen() const { return stellen_; }
    const QHash<Zahlort, QString>& vorige() const { return vorige_; }
    // Test seams: the pause before counting, and what counts (by default
    // the desk's store over the application's network).
    using Zaehlen = std::function<void(const std::vector<Rechenkern::Zaehlstelle>&, std::stop_token)>;
    void setzeZaehlen(Zaehlen z) { zaehlen_ = std::move(z); }
    void setzePause(int ms) { pause_.setInterval(ms); }

    // ---- Limits
    QString eingrenzungKurz() const;
    QString eingrenzungText() const;
    static QVariantMap wahlen();
    QVariantList ohne() const;
    Q_INVOKABLE QString grenzanzeige(bool von) const;
    // A typed end of the time span: true when accepted and stored.
    Q_INVOKABLE bool setzeGrenze(bool von, const QString& text);
    // Presets of the last n years; the announcement of the change is made.
    Q_INVOKABLE void schalteJahre(int jahre, bool an);
    Q_INVOKABLE bool jahreAn(int jahre) const;
    // Option lists: "sprachen", "studientypen", "laender", "alter".
    Q_INVOKABLE void schalteWahl(const QString& liste, const QString& kennung, bool an);
    Q_INVOKABLE bool wahlAn(const QString& liste, const QString& kennung) const;
    // Flags "nurMitAbstract", "nurFrei"; free fields "weitereLaender",
    // "autoren", "zeitschriften".
    Q_INVOKABLE bool schalter(const QString& name) const;
    Q_INVOKABLE void setzeSchalter(const QString& name, bool an);
    Q_INVOKABLE QString freitext(const QString& name) const;
    Q_INVOKABLE void setzeFreitext(const QString& name, const QString& text);
    Q_INVOKABLE void schalteOhne(int stelle, const QVariantMap& wie, bool an);
    Q_INVOKABLE void entferneOhne(int stelle, const QVariantMap& wie);
    Q_INVOKABLE void zuruecksetzen();
    bool genauerOffen() const;
    Q_INVOKABLE void schalteGenauer();
    Q_INVOKABLE void suchstringAnsehen(QObject* stand);
    // Injected day for the presets (tests); the current moment otherwise.
    void setzeHeute(std::function<QDateTime()> heute) { heute_ = std::move(heute); }

  signals:
    void quelleGeaendert();
    void sucheGeaendert();
    void staendeGeaendert();
    void zahlenGeaendert();
    void genauerGeaendert();

  private:
    void verbinde();
    void beiAenderung();
    void zaehleNachPause();
    bool aendere(const std::function<void(LesewerftKern::Suche&)>& a);
    bool eingrenze(const std::function<void(Rechenkern::Eingrenzung&)>& a);
    bool effektivZaehlt(const LesewerftKern::Suche& s) const;

    Bauzeilenliste zeilenliste_;
    QPointer<Arbeitsplatz> ap_;
    QPointer<Suchtisch> tisch_;
    QString sucheId_;
    QList<QMetaObject::Connection> verbindungen_;
    // What the last pass was built for.
    std::optional<std::pair<Rechenkern::Suchstrategie, bool>> anlass_;
    std::optional<Rechenkern::Suchstrategie> zeilenFuer_;
    QHash<Zahlort, QString> stellen_;
    QHash<Zahlort, QString> vorige_;
    std::vector<Rechenkern::Zaehlstelle> liste_;
    std::optional<QString> satz_;
    bool zaehlt_ = false;
    QTimer pause_;
    std::shared_ptr<std::stop_source> halt_;
    Zaehlen zaehlen_;
    std::function<QDateTime()> heute_;
    mutable std::optional<std::pair<QString, QStringList>> namenFuer_;
    mutable QStringList namen_;
};
