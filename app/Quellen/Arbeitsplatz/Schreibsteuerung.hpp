// The editor controller of one writing desk: it keeps one writing field per
// sheet (so that going back to a sheet keeps its layout, undo steps and
// caret), knows which one is shown, where its caret stands and whether it is
// scrolled, and hands new fields the typography and the provisional look of
// citation marks.
#pragma once

#include "Arbeitsplatz/Feldzugang.hpp"
#include "Gestaltung/Schrift.hpp"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

class Schreibsteuerung : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* gezeigt READ gezeigtesObjekt NOTIFY gezeigtGeaendert)
    Q_PROPERTY(bool gerollt READ gerollt NOTIFY gerolltGeaendert)
    Q_PROPERTY(int stelle READ stelle NOTIFY auswahlGeaendert)
    Q_PROPERTY(int auswahlLaenge READ auswahlLaenge NOTIFY auswahlGeaendert)
    Q_PROPERTY(bool imFenster READ imFenster NOTIFY gezeigtGeaendert)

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

    // The typography every new field is set in.
    Gestaltung::Schreibsatz satz = Gestaltung::Schreibsatz::vorgabe();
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

  signals:
    void gezeigtGeaendert();
    void gerolltGeaendert();
    void auswahlGeaendert();

  private:
    void folge(Feldzugang* feld);
    void loese(Feldzugang* feld);

    QHash<QString, Feldzugang*> felder_;
    std::vector<Feldzugang*> alle_;
    Feldzugang* gezeigt_ = nullptr;
    bool gerollt_ = false;
    bool imFenster_ = false;
    int stelle_ = 0;
    int auswahlLaenge_ = 0;
};
