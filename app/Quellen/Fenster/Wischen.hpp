// Two-finger swipes on the trackpad open and close the window's navigator
// and side panel, one panel per swipe. Qt hands such swipes over as wheel
// events with pixel deltas: with scroll phases where the platform gives
// them, without phases on X11, where a quiet gap ends a gesture. Momentum
// events after the fingers are lifted never count.
#pragma once

#include "LesewerftKern/Ansicht/Wischen.hpp"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <limits>
#include <optional>
#include <utility>

class Fensterstand;
Q_MOC_INCLUDE("Fenster/Fensterstand.hpp")
class QQuickWindow;
class QWheelEvent;

using LesewerftKern::seitenleisten;
using LesewerftKern::Wischerkennung;
using LesewerftKern::Wischrichtung;
using LesewerftKern::Wischsperre;
QString name(Wischrichtung r);

class Wischen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Fensterstand* stand READ stand WRITE setzeStand NOTIFY standChanged)
    Q_PROPERTY(QWindow* fenster READ fenster WRITE setzeFenster NOTIFY fensterChanged)
    Q_PROPERTY(bool aus READ aus WRITE setzeAus NOTIFY ausChanged)

public:
    // Without phases, a gesture ends after this quiet time (ms).
    static constexpr int ruheLuecke = 200;

    explicit Wischen(QObject* eltern = nullptr);

    Fensterstand* stand() const { return stand_; }
    void setzeStand(Fensterstand* stand);
    QWindow* fenster() const { return fenster_; }
    // Binds the window whose wheel events are taken (or none); the events
    // still reach the views unchanged.
    void setzeFenster(QWindow* fenster);
    bool aus() const { return aus_; }
    void setzeAus(bool aus);

    // Takes one wheel event at its position in the window.
    void nimm(const QWheelEvent& ereignis);
    // Applies a recognised direction to the panels.
    void wische(Wischrichtung richtung);
    // Whether the view under the point can still scroll sideways in the
    // direction of `dx`.
    static bool rolltWaagrecht(QQuickWindow* fenster, QPointF punkt, double dx);

    // The clock of the lock, in seconds (monotonic); replaceable for tests.
    void setzeUhr(std::function<double()> uhr) { uhr_ = std::move(uhr); }

signals:
    void standChanged();
    void fensterChanged();
    void ausChanged();

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    void gib(Wischerkennung::Phase phase, double dx, double dy, bool rollt);

    QPointer<QWindow> fenster_;
    QPointer<Fensterstand> stand_;
    Wischerkennung erkennung_;
    Wischsperre sperre_;
    bool aus_ = false;
    bool phaselosLaeuft_ = false;
    QTimer luecke_;
    std::function<double()> uhr_;
};
