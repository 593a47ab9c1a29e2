// The application object: prepares settings, crash notes and fonts before any
// window exists, opens the workspace through its delegate, creates the
// windows with the menu bar, and runs the one way out of the process (asking
// the desks first). `Anwendung` is its face for the views.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class AppDelegate;
class Startfehler;
class QQmlApplicationEngine;
class QQmlEngine;
class QJSEngine;
class QSocketNotifier;

class LesewerftApp : public QObject {
    Q_OBJECT

public:
    // `probe`: the probe build; `argumente`: its launch arguments (the
    // ordinary build passes none and reads none).
    LesewerftApp(bool probe, const QStringList& argumente);
    ~LesewerftApp() override;

    static LesewerftApp* instanz();

    // Opens the workspace and then the windows.
    void starte();
    AppDelegate& delegat() { return *delegat_; }
    QQmlApplicationEngine& engine() { return *engine_; }
    QQuickWindow* hauptfenster() const { return haupt_; }
    QQuickWindow* ueberblickfenster() const { return ueberblick_; }
    // The window that shows why the library did not open, when it did not.
    QQuickWindow* startfehlerfenster() const { return startfehler_; }

    // The one way to quit: asks the desks, then ends the event loop.
    void beende();
    void zeigeUeberblick();
    bool systemEndet() const { return systemEndet_; }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

signals:
    // The windows of the start are there (main window or start failure).
    void fensterDa();

private:
    void zeigeFenster();
    void zeigeStartfehler(const Startfehler& fehler);
    // Gives the window the menu bar; `mitHauptfenster`: it acts on this window.
    QObject* menueleiste(QQuickWindow* fenster, bool mitHauptfenster);
    void richteSignaleEin();

    AppDelegate* delegat_ = nullptr;
    QQmlApplicationEngine* engine_ = nullptr;
    QPointer<QQuickWindow> haupt_;
    QPointer<QQuickWindow> ueberblick_;
    QPointer<QQuickWindow> startfehler_;
    QSocketNotifier* signalwaechter_ = nullptr;
    bool beendetWird_ = false;
    bool systemEndet_ = false;
};

// The application as the views see it.
class Anwendung : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fassung READ fassung CONSTANT)

public:
    static Anwendung* create(QQmlEngine*, QJSEngine*);

    // Quits the application (asking the desks first).
    Q_INVOKABLE void beende();
    // Opens the overview window, or brings it forward.
    Q_INVOKABLE void zeigeUeberblick();
    QString fassung() const;

signals:
    void ueberblickGewuenscht();

private:
    Anwendung() = default;
};
