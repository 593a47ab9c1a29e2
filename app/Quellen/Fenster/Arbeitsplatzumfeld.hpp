// The window state's view of the workspace `Arbeitsplatz`: projects and the
// selected project, the entries and keywords, the error line, the re-entry
// store, and the desks as far as they are built. It tells the window state
// whenever one of these changes.
#pragma once

#include "Fenster/Fensterumfeld.hpp"

#include <QObject>
#include <QPointer>

class Arbeitsplatz;
class Fensterstand;

class Arbeitsplatzumfeld : public QObject, public Fensterumfeld {
    Q_OBJECT

public:
    Arbeitsplatzumfeld(Arbeitsplatz* arbeitsplatz, Fensterstand* stand);

    Arbeitsplatz* arbeitsplatz() const;

    std::vector<LesewerftKern::Projekt> projekte() const override;
    std::optional<QString> gewaehltesProjekt() const override;
    void setzeGewaehltesProjekt(const std::optional<QString>& id) override;
    std::optional<Wiederlage> wiederlage() const override;
    std::vector<LesewerftKern::Eintragung> eintraege() const override;
    QStringList suchen() const override;
    QStringList alleSchlagwoerter() const override;
    std::optional<QString> anzeigetitel(const QString& quelleId) const override;
    bool gibtEs(const QString& quelleId) const override;
    void merkeWiedereinstieg(bool genau) override;
    void setzeFehler(const QString& satz) override;

    std::optional<QString> gewaehltesBlatt() const override;
    bool zeigtVerzeichnis() const override;
    bool schreibtischNurLesen() const override;
    bool schreibtischHatBlaetter() const override;
    bool blattAufDemSchirm() const override;
    QObject* schreibsteuerung() const override;
    void oeffneBlatt(const QString& id) override;
    std::optional<QString> blattSchlagwort() const override;
    void setzeBlattSchlagwort(const std::optional<QString>& wort) override;
    void setzeSuchwort(const QString& text) override;
    void oeffneErstenTreffer() override;

    std::optional<QString> gewaehltesInterview() const override;
    std::optional<QString> gezeigteTabelle() const override;
    Auswertungsblick auswertungsblick() const override;
    std::optional<QString> tabellenname(const QString& id) const override;
    std::optional<QString> interviewkuerzel(const QString& id) const override;
    QString auswertungsname(const Auswertungsblick& blick) const override;
    void zeigeTabelle(const QString& id) override;
    void zeigeInterview(const QString& id) override;
    void zeigeAuswertung(const Auswertungsblick& blick) override;

private:
    QPointer<Arbeitsplatz> ap_;
};
