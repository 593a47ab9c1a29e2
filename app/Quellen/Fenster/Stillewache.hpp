// Quiet mode of one main window: while the user types in a sheet the top
// bar fades out and the window state's `tippt` is set; a click, moving the
// pointer more than a little, coming near the top edge or changing the
// window's place brings everything back. The watcher listens to the window's
// events through an event filter that never takes an event away. It counts
// with the core's `Stille`. Main thread only.
#pragma once

#include "LesewerftKern/Ansicht/Stille.hpp"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class Fensterstand;

class Stillewache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gehört zum Fensterstand.")
    // Milliseconds of the running fade: 400 out, 150 in, 0 with reduced
    // motion.
    Q_PROPERTY(int dauer READ dauer NOTIFY dauerGeaendert)
    Q_PROPERTY(bool lauscht READ lauscht NOTIFY lauschtGeaendert)

  public:
    explicit Stillewache(Fensterstand* stand);
    ~Stillewache() override;

    // Listens to the window from now on (a second call changes nothing).
    Q_INVOKABLE void starte(QQuickWindow* fenster);
    // Stops listening.
    Q_INVOKABLE void halte();
    // Ends quiet mode.
    Q_INVOKABLE void wecke();
    // One event of the window; `ort` is its position in the window (origin
    // top left). Never consumes it.
    void nimm(QEvent* ereignis, QQuickWindow* fenster, QPointF ort);
    // The items of the window that fade: those marked `leistenteil`.
    static QList<QQuickItem*> leistenteile(QQuickWindow* fenster);

    const LesewerftKern::Stille& stille() const { return stille_; }
    bool lauscht() const { return !fenster_.isNull(); }
    int dauer() const { return dauer_; }
    // Whether a screen reader runs; the accessibility bridge's answer unless
    // set otherwise (tests).
    void setzeVorleserFrage(std::function<bool()> frage) { vorleser_ = std::move(frage); }

    // The filter on the window: passes every event on.
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

  signals:
    void dauerGeaendert();
    void lauschtGeaendert();

  private:
    void zeige(bool still, QQuickWindow* fenster);
    bool schreibfeldHatFokus(QQuickWindow* fenster) const;

    QPointer<Fensterstand> stand_;
    QPointer<QQuickWindow> fenster_;
    LesewerftKern::Stille stille_;
    std::optional<QPointF> letzterOrt_;
    int dauer_ = 0;
    std::function<bool()> vorleser_;
};
