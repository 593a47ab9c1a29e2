// What the window state reads and changes of the workspace and its desks.
// The workspace hands the window one object of this kind; everything the
// window does with the library goes through it.
#pragma once

#include "Fenster/Fensterort.hpp"
#include "Fenster/Wiederlage.hpp"

#include "LesewerftKern/Projekte/Projekt.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Fensterumfeld {
public:
    virtual ~Fensterumfeld() = default;

    // All projects of the library.
    virtual std::vector<LesewerftKern::Projekt> projekte() const = 0;
    // The id of the selected project; none: the library without a project.
    virtual std::optional<QString> gewaehltesProjekt() const = 0;
    virtual void setzeGewaehltesProjekt(const std::optional<QString>& id) = 0;
    // The stored re-entry point of the selected project, resolved.
    virtual std::optional<Wiederlage> wiederlage() const = 0;
    // The entries of the selected project (or of the library without one).
    virtual std::vector<LesewerftKern::Eintragung> eintraege() const = 0;
    // The ids of the selected project's saved searches.
    virtual QStringList suchen() const = 0;
    // Every keyword used in the library.
    virtual QStringList alleSchlagwoerter() const = 0;
    // The title of a source's display record, when the workspace holds one.
    virtual std::optional<QString> anzeigetitel(const QString& quelleId) const = 0;
    // Whether a source with this id is among the library's entries.
    virtual bool gibtEs(const QString& quelleId) const = 0;
    // Stores the selected project's re-entry point (exactly: with the PDF
    // reading position).
    virtual void merkeWiedereinstieg(bool genau) = 0;
    // The window's error line.
    virtual void setzeFehler(const QString& satz) = 0;

    // The writing desk: its selected sheet, whether it shows the
    // bibliography instead of a sheet, and opening a sheet by id.
    virtual std::optional<QString> gewaehltesBlatt() const = 0;
    virtual bool zeigtVerzeichnis() const = 0;
    virtual bool schreibtischNurLesen() const = 0;
    // Whether the desk holds at least one sheet and has one on screen, and
    // its editor controller (owned by the desk).
    virtual bool schreibtischHatBlaetter() const = 0;
    virtual bool blattAufDemSchirm() const = 0;
    virtual QObject* schreibsteuerung() const = 0;
    virtual void oeffneBlatt(const QString& id) = 0;
    // The desk's sheet-list keyword (the one chosen keyword) and find word.
    virtual std::optional<QString> blattSchlagwort() const = 0;
    virtual void setzeBlattSchlagwort(const std::optional<QString>& wort) = 0;
    virtual void setzeSuchwort(const QString& text) = 0;
    virtual void oeffneErstenTreffer() = 0;

    // The study data store: selected interview, table shown, analysis view.
    virtual std::optional<QString> gewaehltesInterview() const = 0;
    virtual std::optional<QString> gezeigteTabelle() const = 0;
    virtual Auswertungsblick auswertungsblick() const = 0;
    // Whether the store still has this table or interview, and its display
    // name (the table's name, the interview's short code); none when gone.
    virtual std::optional<QString> tabellenname(const QString& id) const = 0;
    virtual std::optional<QString> interviewkuerzel(const QString& id) const = 0;
    // The display name of an analysis view, never empty.
    virtual QString auswertungsname(const Auswertungsblick& blick) const = 0;
    // Shows a table (playback stopped), an interview, an analysis view.
    virtual void zeigeTabelle(const QString& id) = 0;
    virtual void zeigeInterview(const QString& id) = 0;
    virtual void zeigeAuswertung(const Auswertungsblick& blick) = 0;

    // Derived from the above.
    std::optional<LesewerftKern::Projekt> projekt() const {
        const auto id = gewaehltesProjekt();
        if (!id) return std::nullopt;
        for (const auto& p : projekte())
            if (p.id == *id) return p;
        return std::nullopt;
    }
    std::optional<LesewerftKern::Eintragung> gelesen(const std::optional<QString>& id) const {
        if (!id) return std::nullopt;
        for (const auto& e : eintraege())
            if (e.quelle.id == *id) return e;
        return std::nullopt;
    }
};
