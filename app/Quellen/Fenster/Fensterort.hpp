// One place of the main window: what is on screen, as the history keeps it.
#pragma once

#include "Fenster/Blatt.hpp"
#include "Arbeitsplatz/Literaturfilter.hpp"

#include "LesewerftKern/Projekte/Werkstatt.hpp"

#include <QString>

#include <optional>

// The view of the analysis workshop.
struct Auswertungsblick {
    enum class Fall { kategorie, fall, rechnung, uebersicht, ueberschneidungen, uebereinstimmung };
    Fall fall = Fall::uebersicht;
    QString id;  // for kategorie, fall and rechnung

    bool operator==(const Auswertungsblick& o) const {
        if (fall != o.fall) return false;
        return (fall == Fall::kategorie || fall == Fall::fall || fall == Fall::rechnung) ? id == o.id : true;
    }
};

struct Fensterort {
    std::optional<QString> projekt;
    LesewerftKern::Werkstatt werkstatt = LesewerftKern::Werkstatt::literatur;
    std::optional<QString> quelle;
    Leseart leseart = Leseart::pdf;
    std::optional<QString> blatt;
    Literaturfilter filter;
    std::optional<Suchort> suchort;
    bool papierkorb = false;
    bool evidenztabelle = false;
    bool sichten = false;
    Literaturreiter literaturreiter = Literaturreiter::angaben;
    Schreibreiter schreibreiter = Schreibreiter::blatt;
    std::optional<QString> interview;
    std::optional<QString> tabelle;
    Auswertungsblick auswertung;

    bool operator==(const Fensterort&) const = default;

    // Whether two places belong to one step of the history: reading mode,
    // tabs and everything of the filter but its screening states never make
    // a new step, nor does choosing a sheet where none was.
    bool gleicherSchritt(const Fensterort& o) const;

    // One line for the feedback and the trail of user steps, its parts
    // joined by " › ": "Projekt" or "Bibliothek", the workshop's title and
    // what the workshop shows.
    QString beschreibung() const;
};
