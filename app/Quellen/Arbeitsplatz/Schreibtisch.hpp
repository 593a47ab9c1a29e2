// The writing desk as the workspace holds it: the project it shows, whether
// it is read-only, saving everything, the citation run and its counts. Its
// own subsystem fills in the sheets; until then it behaves as the desk does
// with no sheet loaded.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class Schreibtisch : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Der Schreibtisch gehört zum Arbeitsplatz.")
    Q_PROPERTY(QString projektId READ projektId NOTIFY projektGeaendert)
    Q_PROPERTY(bool nurLesen READ nurLesen WRITE setzeNurLesen NOTIFY nurLesenGeaendert)
    Q_PROPERTY(bool gelaufen READ gelaufen NOTIFY belegeGesetzt)
    Q_PROPERTY(QVariantMap belegt READ belegtFuerAnsicht NOTIFY belegeGesetzt)
    Q_PROPERTY(bool beendenOhneEinspruch MEMBER beendenOhneEinspruch_ NOTIFY beendenOhneEinspruchGeaendert)

  public:
    // What the desk may call back in the workspace; each holds it weakly.
    struct Rueckrufe {
        std::function<void(const QString& text)> zeige;
        std::function<void(const QString& satz)> fehler;
        std::function<void()> schlagwoerterGeaendert;
        std::function<QString()> stilCsl;
        std::function<std::optional<QString>(const QString& quelle)> kurzname;
    };
    // Where the user stood in a sheet.
    struct Stelle {
        std::optional<QString> textblattId;
        std::optional<qint64> stelle;
        std::optional<double> rollstand;
    };

    Schreibtisch(LesewerftKern::Bibliothek& bibliothek, Rueckrufe rueckrufe, QObject* eltern = nullptr);

    const std::optional<LesewerftKern::Projekt>& projekt() const { return projekt_; }
    QString projektId() const { return projekt_ ? projekt_->id : QString(); }
    // Shows the project (none: nothing). For the same project only the
    // record is taken over; no sheet changes.
    void wechsle(const std::optional<LesewerftKern::Projekt>& projekt, const std::optional<Stelle>& wieder);
    // Saves every sheet; true when everything is saved.
    bool sichereAlles();
    bool hatUngesichertes() const { return false; }
    bool nurLesen() const { return nurLesen_; }
    void setzeNurLesen(bool nurLesen);
    // Formats every citation of the work anew.
    void setzeBelegeNeu();
    // Whether the first citation run finished.
    bool gelaufen() const { return gelaufen_; }
    // The bibliography of the sources cited in the work, none while no
    // sheet cites anything.
    const std::optional<std::vector<Rechenkern::Eintrag>>& verzeichnisDerArbeit() const { return verzeichnis_; }
    // Source id → sheet id → number of citations.
    const QHash<QString, QHash<QString, int>>& belegt() const { return belegt_; }
    // The ids of the sheets in the desk's order.
    const QStringList& blaetter() const { return blaetter_; }
    Stelle wiedereinstieg(bool genau) const;
    QVariantMap belegtFuerAnsicht() const;
    // Whether the application may end now: everything is saved first; with
    // nothing unsaved, or when the system ends, the answer is yes.
    Q_INVOKABLE bool darfBeenden(bool systemEndet);
    // Marks the sheet on screen as seen.
    Q_INVOKABLE void merkeGesehen();

  signals:
    void projektGeaendert();
    void nurLesenGeaendert();
    void belegeGesetzt();
    void beendenOhneEinspruchGeaendert();

  private:
    LesewerftKern::Bibliothek& bibliothek_;
    Rueckrufe rueckrufe_;
    std::optional<LesewerftKern::Projekt> projekt_;
    bool nurLesen_ = false;
    bool beendenOhneEinspruch_ = false;
    bool gelaufen_ = false;
    std::optional<std::vector<Rechenkern::Eintrag>> verzeichnis_;
    QHash<QString, QHash<QString, int>> belegt_;
    QStringList blaetter_;
};
