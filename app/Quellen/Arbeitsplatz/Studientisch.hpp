// The data and analysis model as the workspace holds it: the project it
// shows, its interviews, tables, categories and calculations, and what the
// two workshops show. Its own subsystem loads the project's content; until
// then the lists are empty and nothing can be shown.
#pragma once

#include "Arbeitsplatz/Projekttisch.hpp"
#include "Arbeitsplatz/Studiendaten.hpp"

#include <optional>
#include <variant>
#include <vector>

class Studientisch : public Projekttisch {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Gehört zum Arbeitsplatz.")
    Q_PROPERTY(QString gezeigteTabelle READ gezeigteTabelleText NOTIFY gezeigteTabelleGeaendert)

  public:
    using Projekttisch::Projekttisch;

    // A view of the analysis workshop.
    struct Blick {
        enum class Fall { kategorie, fall, rechnung, uebersicht, ueberschneidungen, uebereinstimmung };
        Fall fall = Fall::uebersicht;
        QString id;  // for kategorie, fall and rechnung
        bool operator==(const Blick&) const = default;
    };

    const std::vector<::Interview>& interviews() const { return interviews_; }
    const std::vector<::Datentabelle>& tabellen() const { return tabellen_; }
    const std::vector<::Kategorie>& kategorien() const { return kategorien_; }
    const std::vector<Rechnung>& rechnungen() const { return rechnungen_; }
    // The column headers of the table behind a calculation; empty while the
    // table is not loaded.
    QStringList kopf(const Rechnung&) const { return {}; }

    // Selects and shows an interview (none: no interview); only an interview
    // of the list can be shown.
    void zeige(const std::optional<QString>& interview) {
        halte();
        if (interview && !gibtEs(interviews_, *interview)) return;
        if (interview == gezeigtesInterview_) return;
        gezeigtesInterview_ = interview;
        emit gezeigtGeaendert();
    }
    // Shows a view of the analysis workshop; a view of a category or
    // calculation the store does not hold changes nothing.
    void zeige(const Blick& blick) {
        if (blick.fall == Blick::Fall::kategorie && !gibtEs(kategorien_, blick.id)) return;
        if (blick.fall == Blick::Fall::rechnung && !gibtEs(rechnungen_, blick.id)) return;
        if (blick == blick_) return;
        blick_ = blick;
        emit gezeigtGeaendert();
    }
    // Stops the playback of a recording; nothing plays while none is loaded.
    void halte() {}
    const std::optional<QString>& gezeigteTabelle() const { return gezeigteTabelle_; }
    void setzeGezeigteTabelle(const std::optional<QString>& id) {
        if (id && !gibtEs(tabellen_, *id)) return;
        if (id == gezeigteTabelle_) return;
        gezeigteTabelle_ = id;
        emit gezeigteTabelleGeaendert();
    }
    QString gezeigteTabelleText() const { return gezeigteTabelle_.value_or(QString()); }
    const std::optional<QString>& gezeigtesInterview() const { return gezeigtesInterview_; }
    const Blick& blick() const { return blick_; }

  signals:
    void gezeigteTabelleGeaendert();
    void gezeigtGeaendert();

  private:
    template <class T>
    static bool gibtEs(const std::vector<T>& liste, const QString& id) {
        for (const T& t : liste)
            if (t.id == id) return true;
        return false;
    }
    std::vector<::Interview> interviews_;
    std::vector<::Datentabelle> tabellen_;
    std::vector<::Kategorie> kategorien_;
    std::vector<Rechnung> rechnungen_;
    std::optional<QString> gezeigteTabelle_;
    std::optional<QString> gezeigtesInterview_;
    Blick blick_;
};
