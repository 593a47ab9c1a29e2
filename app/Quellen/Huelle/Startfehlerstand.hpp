// What the start-failure screen shows and does: why the library did not open,
// the ways out that fit, and what became of the one the user chose. The
// screen never opens the library itself; every way out that succeeds ends
// with the request to start Lesewerft again.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class Startfehler;

class Startfehlerstand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The start-failure state is made by the application when the library did not open.")
    Q_PROPERTY(QString symbol READ symbol NOTIFY geaendert)
    Q_PROPERTY(QString titel READ titel NOTIFY geaendert)
    Q_PROPERTY(QString zeile READ zeile NOTIFY geaendert)
    // One map per button in order: titel, stufe ("haupt", "neben", "text"),
    // weg ("angebot", "zurueckholen", "leer", "fertigstellen", "beenden")
    // and nummer (the offer's index for "angebot").
    Q_PROPERTY(QVariantList knoepfe READ knoepfe NOTIFY geaendert)
    Q_PROPERTY(bool erledigt READ istErledigt NOTIFY geaendert)

  public:
    // The kind of failure, as far as the screen tells kinds apart.
    enum class Art {
        anderes,     // any failure of opening the library file
        fehlt,       // the library file is gone; set-aside or daily copies lie beside it
        haengt,      // a restore was begun and not finished
        nurBeenden,  // no copy before a schema change, or a library of a newer version
    };

    // The failed start as the screen needs it.
    struct Lage {
        Art art = Art::anderes;
        // The sentence of the error that stopped the start.
        QString grundSatz;
        // `anderes`: the cause of that error in words; `haengt`: the sentence
        // of the error that left the restore half done.
        std::optional<QString> ursache;
        // Sentences of steps that failed before the stop, in order.
        QStringList saetze;
        // The database file, none when its place could not be determined.
        std::optional<QString> ort;
        // The day of the newest daily copy beside the library, when there is one.
        std::optional<QDate> juengsteTageskopie;
    };

    // One copy the screen offers to put in place of the library.
    struct Angebot {
        QString titel;
        QString datei;
        QDateTime stand;
        QString eingesetzt;
        bool operator==(const Angebot&) const = default;
    };

    struct Knopf {
        QString titel;
        QString stufe;
        QString weg;
        int nummer = -1;
        bool operator==(const Knopf&) const = default;
    };

    explicit Startfehlerstand(Lage lage, QObject* eltern = nullptr);
    // The screen for a failed start: its kind, sentences, the library's
    // place and the newest daily copy beside it.
    explicit Startfehlerstand(const Startfehler& fehler, QObject* eltern = nullptr);
    static Lage lageAus(const Startfehler& fehler);
    // The restore offers beside the database file: the newest set-aside
    // library that opens, and the newest daily copy (not test-opened).
    static std::vector<Angebot> angeboteNeben(const QString& ort);

    // A date in the screen's texts: day and full month name, no year.
    static QString tag(const QDate& datum);
    // The offers ordered newest first; equal times keep the given order.
    static std::vector<Angebot> geordnet(std::vector<Angebot> angebote);

    // Whether the offers are to be computed at all: not while a restore is
    // pending, not when only quitting is left, not without a place.
    bool brauchtAngebote() const;
    // Sets the offers once; later calls change nothing.
    void setzeAngebote(std::vector<Angebot> angebote);
    // When the screen comes up: the offers beside the library, when they
    // are to be computed and were not set before.
    Q_INVOKABLE void berechneAngebote();

    // The outcomes of a way out.
    void setzeErledigt(const QString& titel, const QString& text);
    void setzeGescheitert(const QString& satz);
    // A restore from an offer stopped half done.
    void setzeHaengtJetzt(const std::optional<QString>& ursache);

    QString symbol() const;
    QString titel() const;
    QString zeile() const;
    std::vector<Knopf> knopfliste() const;
    QVariantList knoepfe() const;
    bool istErledigt() const { return erledigt_.has_value(); }
    const Lage& lage() const { return lage_; }
    const std::optional<std::vector<Angebot>>& angebote() const { return angebote_; }

    // The button with that index was pressed.
    Q_INVOKABLE void waehle(int knopf);
    // The folder chosen after "Sicherung zurückholen …" (a local path or a
    // file URL); an empty text is a cancelled chooser and changes nothing.
    Q_INVOKABLE void zurueckholen(const QString& ordner);

  signals:
    void geaendert();
    // "Beenden": the application ends.
    void beenden();
    // "Sicherung zurückholen …": the view lets the user choose the folder
    // and answers with zurueckholen().
    void ordnerGefragt(const QString& knopf, const QString& nachricht);

  private:
    bool haengend() const;
    std::optional<QString> haengtUrsache() const;
    void setzeEin(const Angebot& angebot);
    void beginneLeer();
    void stelleFertig();

    Lage lage_;
    std::optional<std::vector<Angebot>> angebote_;
    struct Erledigt {
        QString titel;
        QString text;
    };
    std::optional<Erledigt> erledigt_;
    std::optional<QString> gescheitert_;
    // Set by a restore from an offer that stopped half done; holds its cause.
    std::optional<std::optional<QString>> haengtJetzt_;
};
