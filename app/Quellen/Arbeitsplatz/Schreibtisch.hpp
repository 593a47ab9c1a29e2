// The writing desk as the workspace holds it: the project it shows, whether
// it is read-only, saving everything, the citation run and its counts. Its
// own subsystem fills in the sheets; until then it behaves as the desk does
// with no sheet loaded.
#pragma once

#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Blaetter/Blattfilter.hpp"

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
    // The sheet filter for the views: schlagwoerter (list), belege, ziel,
    // material (true, false or undefined), leer (bool), facetten (count).
    Q_PROPERTY(QVariantMap blattfilter READ blattfilterFuerAnsicht WRITE setzeBlattfilterAusAnsicht NOTIFY
                   blattfilterGeaendert)
    Q_PROPERTY(QString filterzeile READ filterzeileText NOTIFY blattfilterGeaendert)
    // Sheet id → that sheet's keywords.
    Q_PROPERTY(QVariantMap schlagwoerter READ schlagwoerterFuerAnsicht NOTIFY schlagwoerterGeaendert)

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

    // The sheet navigator's rows: one per sheet, in outline order.
    const std::vector<Rechenkern::Wegeintrag>& zeilen() const { return zeilen_; }
    // Selects the sheet and shows its writing field; an id the desk does
    // not hold changes nothing.
    Q_INVOKABLE void oeffne(const QString& blatt);
    // Creates an empty sheet after `nach` (none: at the end), as material
    // when asked, and opens it.
    void neuesBlatt(const std::optional<QString>& nach, bool material);
    const LesewerftKern::Blattfilter& blattfilter() const { return blattfilter_; }
    void setzeBlattfilter(const LesewerftKern::Blattfilter& filter);
    const QHash<QString, QStringList>& schlagwoerter() const { return schlagwoerter_; }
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
    std::vector<Rechenkern::Wegeintrag> zeilen_;
    LesewerftKern::Blattfilter blattfilter_;
    QHash<QString, QStringList> schlagwoerter_;
};
