// Two small helpers of the window's shell that draw nothing of substance:
// the re-entry guard, which has the workspace store the project's re-entry
// point whenever the remembered parts of the window change, and the panel
// grip's logic, which resizes a panel by dragging its inner edge.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Fensterstand;
Q_MOC_INCLUDE("Fenster/Fensterstand.hpp")

class Wiedereinstiegswache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Fensterstand* stand READ stand WRITE setzeStand NOTIFY standChanged)

public:
    explicit Wiedereinstiegswache(QObject* eltern = nullptr) : QObject(eltern) {}

    Fensterstand* stand() const { return stand_; }
    // Takes the occasion text as it is now; only later changes store.
    void setzeStand(Fensterstand* stand);
    // Compares the occasion text with the last one and stores on a change.
    void pruefe();

signals:
    void standChanged();

private:
    void vormerken();

    QPointer<Fensterstand> stand_;
    QString anlass_;
    bool vorgemerkt_ = false;
};

// Tells the menus which editor controller belongs to the window: the
// writing desk's while a sheet is on screen in the writing workshop of a
// selected project, otherwise none, which disables the editing commands.
class Schreibflaechenmelder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Fensterstand* stand READ stand WRITE setzeStand NOTIFY standChanged)
    Q_PROPERTY(QObject* schreibsteuerung READ schreibsteuerung NOTIFY schreibsteuerungChanged)

public:
    explicit Schreibflaechenmelder(QObject* eltern = nullptr) : QObject(eltern) {}

    Fensterstand* stand() const { return stand_; }
    void setzeStand(Fensterstand* stand);
    QObject* schreibsteuerung() const { return steuerung_; }
    // Reads the conditions again.
    void pruefe();

signals:
    void standChanged();
    void schreibsteuerungChanged();

private:
    QPointer<Fensterstand> stand_;
    QPointer<QObject> steuerung_;
};

class Leistengriff : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Fensterstand* stand READ stand WRITE setzeStand NOTIFY standChanged)
    Q_PROPERTY(bool wegweiser READ wegweiser WRITE setzeWegweiser NOTIFY wegweiserChanged)

public:
    explicit Leistengriff(QObject* eltern = nullptr) : QObject(eltern) {}

    Fensterstand* stand() const { return stand_; }
    void setzeStand(Fensterstand* stand);
    bool wegweiser() const { return wegweiser_; }
    void setzeWegweiser(bool wegweiser);

    // One change of the drag: `versatz` is the horizontal translation since
    // the drag began. The width is always measured from the start, so the
    // panel follows the pointer without drift where the limits held it.
    Q_INVOKABLE void ziehe(double versatz);
    // The drag ended.
    Q_INVOKABLE void ende() { anfang_.reset(); }

signals:
    void standChanged();
    void wegweiserChanged();

private:
    QPointer<Fensterstand> stand_;
    bool wegweiser_ = true;
    std::optional<double> anfang_;
};
