// What one reload read from the library on the worker, before it is applied
// on the interface thread. A field left empty was not reached: its stage
// stopped at an earlier failure, and the workspace keeps its value.
#pragma once

#include "Arbeitsplatz.hpp"

#include <mutex>

struct Ladestand {
    std::optional<QString> fuer;
    QStringList fehler;
    std::optional<std::vector<LesewerftKern::Projekt>> projekte;
    std::optional<std::vector<LesewerftKern::Eintragung>> eintraege;
    std::optional<std::vector<LesewerftKern::Eintragung>> papierkorb;
    std::optional<QHash<QString, int>> gehalten;
    std::optional<QHash<QString, LesewerftKern::Teammitglied>> personen;
    QHash<QString, Rechenkern::Anzeige> neueAnzeigen;
    std::optional<QStringList> alleSchlagwoerter;
    std::optional<QHash<QString, QStringList>> schlagwoerter;
    // Read only for a reload that follows a change of the selection.
    bool mitWiedereinstieg = false;
    std::optional<LesewerftKern::Wiedereinstieg> wiedereinstieg;
};

// A reload asked for and not yet begun takes later requests along.
struct Ladeauftrag {
    std::mutex m;
    std::optional<QString> projekt;
    bool begonnen = false;
    bool mitWiedereinstieg = false;
    std::vector<std::function<void()>> danach;
};

// The CSL-JSON each display record was computed from; used on the worker
// only, so that an unchanged source is never computed again.
struct Anzeigespeicher {
    QHash<QString, QString> aus;
};

// Reads one reload's state for the project (none: the whole library).
Ladestand ladeStand(LesewerftKern::Bibliothek& bibliothek, const std::optional<QString>& projekt,
                    Anzeigespeicher& speicher, bool mitWiedereinstieg);
