// The main window's binding to its platform window: writing-only mode takes
// the window into full screen and back; a writing-only change without a
// full-screen switch holds the window's frame for a moment; the window's
// width is handed to the window state, which fits its panel widths to it.
#pragma once

#include "LesewerftKern/Ansicht/Blattvollbild.hpp"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace Huelle {

using Blattvollbild = LesewerftKern::Blattvollbild;

}  // namespace Huelle

class Blattfenster : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The window state: needs `nurBlatt`, `fensterbreite`, the width fits
    // `zieheWegweiser`/`zieheBeiblatt` and the signal `nurBlattModus(bool, bool)`.
    Q_PROPERTY(QObject* stand READ stand WRITE setzeStand NOTIFY standGeaendert)
    Q_PROPERTY(QWindow* fenster READ fenster WRITE setze NOTIFY fensterGeaendert)
    Q_PROPERTY(bool vollbildSelbst READ vollbildSelbst NOTIFY vollbildGeaendert)
    Q_PROPERTY(bool haeltRahmen READ haeltRahmen NOTIFY rahmenGeaendert)
public:
    explicit Blattfenster(QObject* eltern = nullptr);

    QObject* stand() const { return stand_; }
    void setzeStand(QObject* stand);
    QWindow* fenster() const { return fenster_; }
    // Binds a window (or none): the width goes to the window state at once.
    void setze(QWindow* fenster);
    bool vollbildSelbst() const { return vollbild_.selbst; }
    bool haeltRahmen() const;

    static constexpr int halteMs = 600;

public slots:
    // Writing-only mode was switched on or off; `still` (a quiet start)
    // holds no frame.
    void modus(bool an, bool still);

signals:
    void standGeaendert();
    void fensterGeaendert();
    void vollbildGeaendert();
    void rahmenGeaendert();
    // The writing line is to be put in place (the writing field listens).
    void schreibzeileRuecken();

private:
    void breiteGeaendert();
    void halteRahmen();
    void zustandGeaendert(Qt::WindowState zustand);
    void wechselEndet();
    bool istVollbild() const;
    void schalteVollbild();
    void reicheBreiteWeiter();

    QPointer<QObject> stand_;
    QPointer<QWindow> fenster_;
    Huelle::Blattvollbild vollbild_;
    std::optional<QRect> rahmen_;
    QDateTime haltenBis_;
    QList<QMetaObject::Connection> beobachter_;
    QMetaObject::Connection modusVerbindung_;
};
