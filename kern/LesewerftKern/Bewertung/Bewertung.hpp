// The appraisal of a source with one appraisal form, and the pure functions
// around it: which forms to offer for a source, which study type to
// preselect, the texts by which the list search finds a profile and an
// appraisal, and how many included sources have a finished appraisal.
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"
#include "Rechenkern.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Bewertung {
    QString id;
    QString quelle;
    // The appraisal's own copy of its form.
    Rechenkern::Bogen bogen;
    bool gewaehlt = false;
    Rechenkern::Bewertungsinhalt inhalt;
    QDateTime geaendert;
    std::optional<QDateTime> geloescht;
    // Derived from `bogen` and `inhalt` by the kernel; never stored.
    Rechenkern::Auszaehlung auszaehlung;
    QStringList kurz;

    // Sets the content and computes the tally and the short verdict lines anew.
    void setzeInhalt(Rechenkern::Bewertungsinhalt neu);
    // The same with the form as `zumRechnen` gives it, made once for many
    // appraisals of one form.
    void setzeInhalt(Rechenkern::Bewertungsinhalt neu, const Rechenkern::Bogen& rechenbogen);
    // The form without what the tally and the short lines never read (its
    // text, the wording and hints of its questions, its notes): far less to
    // hand across to the kernel for each appraisal.
    static Rechenkern::Bogen zumRechnen(const Rechenkern::Bogen& bogen);

    bool operator==(const Bewertung&) const = default;
};

// The forms to offer for a source: all of `boegen` in order, then the form of
// each appraisal in `vorhandene` whose identifier is not yet listed, once.
std::vector<Rechenkern::Bogen> angebotene(const std::vector<Rechenkern::Bogen>& boegen,
                                          const std::vector<Bewertung>& vorhandene);

// The study type whose short name begins the trimmed design text (case
// ignored, accents counting); the longest such name wins, then the first.
std::optional<Rechenkern::Studienart> vorbelegteStudienart(const QString& design,
                                                           const std::vector<Rechenkern::Studienart>& arten);

// The texts the list search finds a source by: its five profile texts, then
// the appraisal's reasons and its overall reason; empty texts left out.
QStringList bewertungstexte(const Quelle& quelle, const std::optional<Bewertung>& bewertung);

struct Evidenzstand {
    int bewertet = 0;
    int eingeschlossen = 0;
    bool operator==(const Evidenzstand&) const = default;
};
// The included sources that are no law texts, and how many of them have a
// finished chosen appraisal.
Evidenzstand evidenzstand(const std::vector<Eintragung>& eintraege, const QHash<QString, Bewertung>& bewertungen);

}  // namespace LesewerftKern
