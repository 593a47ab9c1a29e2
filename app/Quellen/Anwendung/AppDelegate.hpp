// Opens the workspace once per process and answers the moments of the
// process: launching has finished, may the application quit, it is about to
// end. Opening runs off the interface thread; `entschieden` tells when it is
// over, one way or the other.
#pragma once

#include "Arbeitsplatz/Startfehler.hpp"

#include <QObject>

#include <optional>

class Arbeitsplatz;

class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(QObject* eltern = nullptr);

    // Starts opening the workspace; never opened again in this process.
    void oeffne();
    bool entschiedenSchon() const { return entschieden_; }
    // The opened workspace; nullptr before opening ended or when it failed.
    Arbeitsplatz* arbeitsplatz() const { return arbeitsplatz_; }
    // Why opening failed; none before the end of opening or when it worked.
    const std::optional<Startfehler>& startfehler() const { return startfehler_; }

    // Launching has finished: the notice after an update, then the probe's
    // start actions.
    void startGeschafft();
    // May the application quit? Without a workspace at once; otherwise the
    // writing desk decides (`systemEndet`: the session is ending).
    bool darfBeenden(bool systemEndet);
    // The application ends: save, mark seen, sync, store the re-entry point.
    void wirdBeendet();

signals:
    void entschieden();

private:
    bool entschieden_ = false;
    Arbeitsplatz* arbeitsplatz_ = nullptr;
    std::optional<Startfehler> startfehler_;
};
