// What one reload read from the library on the worker, before it is applied
// on the interface thread. A field left empty was not reached: its stage
// stopped at an earlier failure, and the workspace keeps its value.
#pragma once

#include "Arbeitsplatz/Arbeitsplatz.hpp"

#include <mutex>

struct Ladestand {
    std::optional<QString> fuer;
    QStringList fehler;
    std::optional<std::vector<LesewerftKern::Projekt>> projekte;
    std::optional<std::vector<LesewerftKern::Eintragung>> eintraege;
    std::optional<std::vector<LesewerftKern::Eintragung>> papierkorb;
    std::optional<QHash<QString, int>> gehalten;
    std::optional<QHash<QString, LesewerftKern::Teammitglied>> personen;
    // The submission record: reached (outer) and none without a project.
    std::optional<std::optional<LesewerftKern::Einreichung>> einreichung;
    // The research state (none without a project) and the suspected
    // duplicates among the entries.
    std::optional<std::optional<Rechenkern::Recherchestand>> recherchestand;
    std::optional<QHash<QString, QString>> dubletten;
    QHash<QString, Rechenkern::Anzeige> neueAnzeigen;
    std::optional<QStringList> alleSchlagwoerter;
    std::optional<QHash<QString, QStringList>> schlagwoerter;
    // The literature situation of the entries (its citation counts stay the
    // workspace's own).
    std::optional<Literaturlage> lage;
    // Stage 2: appraisals of the listed sources, the project's own columns.
    std::optional<QHash<QString, LesewerftKern::Bewertung>> bewertungen;
    std::optional<QHash<QString, std::vector<LesewerftKern::Bewertung>>> geloeschteBewertungen;
    std::optional<std::vector<LesewerftKern::Extraktionsspalte>> extraktionsspalten;
    std::optional<LesewerftKern::Extraktionswerte> extraktionswerte;
    // Independent double screening: every verdict and the agreement.
    std::optional<QHash<QString, std::vector<LesewerftKern::Sichtungsurteil>>> urteile;
    std::optional<LesewerftKern::Uebereinstimmung> uebereinstimmung;
    // The worker found the entries, the trash and the situation as it
    // delivered them last time for this project: nothing to compare.
    bool eintraegeWieZuletzt = false;
    bool korbWieZuletzt = false;
    bool lageWieZuletzt = false;
    // The last delivery was for the same project: what differs from it is
    // new to the workspace too, without comparing again.
    bool gleichesProjekt = false;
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
    QHash<QString, Rechenkern::Anzeige> anzeigen;
    // What the last reload delivered, and for which project.
    bool geliefert = false;
    std::optional<QString> projekt;
    std::vector<LesewerftKern::Eintragung> eintraege;
    std::vector<LesewerftKern::Eintragung> papierkorb;
    Literaturlage lage;
};

// The literature situation of entries and trash from display records and
// keywords; its citation counts are left empty. Runs on any thread.
Literaturlage berechneLage(const std::vector<LesewerftKern::Eintragung>& eintraege,
                           const std::vector<LesewerftKern::Eintragung>& papierkorb,
                           const QHash<QString, Rechenkern::Anzeige>& anzeigen,
                           const QHash<QString, QStringList>& schlagwoerter,
                           const QHash<QString, std::vector<LesewerftKern::Markierung>>& markierungen = {},
                           const QHash<QString, LesewerftKern::Bewertung>& bewertungen = {});
// The search line of one entry: with the text and note of each highlight,
// the study profile and the reasons of the chosen appraisal.
QString suchzeileVon(const LesewerftKern::Eintragung& eintrag, const Rechenkern::Anzeige* anzeige,
                     const QStringList& schlagwoerter,
                     const std::vector<LesewerftKern::Markierung>& markierungen = {},
                     const LesewerftKern::Bewertung* bewertung = nullptr);

// Reads the project's own columns and their values (none without a
// project); a failure of the columns skips the values.
void ladeExtraktion(LesewerftKern::Bibliothek& bibliothek, const std::optional<QString>& projekt,
                    std::optional<std::vector<LesewerftKern::Extraktionsspalte>>& spalten,
                    std::optional<LesewerftKern::Extraktionswerte>& werte, QStringList& fehler);

// Reads one reload's state for the project (none: the whole library).
Ladestand ladeStand(LesewerftKern::Bibliothek& bibliothek, const std::optional<QString>& projekt,
                    Anzeigespeicher& speicher, bool mitWiedereinstieg);
