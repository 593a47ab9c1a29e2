#include "AppDelegate.hpp"

#include "Aktualisierung.hpp"
#include "Probehaken.hpp"

#include <QTimer>

AppDelegate::AppDelegate(QObject* eltern) : QObject(eltern) {}

void AppDelegate::oeffne() {
    // The workspace is not part of this build yet: the window opens without it.
    QTimer::singleShot(0, this, [this] {
        entschieden_ = true;
        emit entschieden();
    });
}

void AppDelegate::startGeschafft() { Probehaken::nachDemStart(arbeitsplatz_); }

bool AppDelegate::darfBeenden(bool systemEndet) {
    Q_UNUSED(systemEndet);
    return true;
}

void AppDelegate::wirdBeendet() {}
