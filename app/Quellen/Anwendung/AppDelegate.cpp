#include "Anwendung/AppDelegate.hpp"

#include "Dienste/Aktualisierung.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Arbeitsplatz/Mitteilungen.hpp"
#include "Dienste/Probehaken.hpp"
#include "Arbeitsplatz/Schreibtisch.hpp"

AppDelegate::AppDelegate(QObject* eltern) : QObject(eltern) {}

void AppDelegate::oeffne() {
    if (entschieden_) return;
    Oeffnung* oeffnung = Arbeitsplatz::oeffne(this);
    connect(oeffnung, &Oeffnung::geoeffnet, this, [this, oeffnung](Arbeitsplatz* arbeitsplatz) {
        arbeitsplatz_ = arbeitsplatz;
        entschieden_ = true;
        oeffnung->deleteLater();
        emit entschieden();
    });
    connect(oeffnung, &Oeffnung::gescheitert, this, [this, oeffnung](const Startfehler& fehler) {
        startfehler_ = fehler;
        entschieden_ = true;
        oeffnung->deleteLater();
        emit entschieden();
    });
}

void AppDelegate::startGeschafft() {
    if (arbeitsplatz_) {
        // Notifications of new margin notes; outside the probe build their
        // clicks are heard.
        Mitteilungen::gemeinsam().setzeArbeitsplatz(arbeitsplatz_);
        if (!Probehaken::aktiv()) Mitteilungen::gemeinsam().hoereZu();
        if (const auto satz = Aktualisierung::satzNachDemUpdate()) {
            Arbeitsplatz::Hinweis hinweis;
            hinweis.text = *satz;
            hinweis.hilfe = *satz;
            arbeitsplatz_->zeige(hinweis, false);
        }
    }
    Probehaken::nachDemStart();
}

bool AppDelegate::darfBeenden(bool systemEndet) {
    if (!arbeitsplatz_) return true;
    return arbeitsplatz_->schreibtisch()->darfBeenden(systemEndet);
}

void AppDelegate::wirdBeendet() {
    if (!arbeitsplatz_) return;
    // Every step runs, whatever became of the one before.
    try {
        arbeitsplatz_->schreibtisch()->sichereAlles();
    } catch (...) {
    }
    try {
        arbeitsplatz_->schreibtisch()->merkeGesehen();
    } catch (...) {
    }
    try {
        arbeitsplatz_->gleicheAb(true);
    } catch (...) {
    }
    try {
        arbeitsplatz_->merkeWiedereinstieg(true);
    } catch (...) {
    }
}
