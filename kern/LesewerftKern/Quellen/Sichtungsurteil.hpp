// Independent double screening: each person's own verdict on a source in a
// project, the step that turns agreeing verdicts into the project's
// screening decision, and the agreement of the two persons who judged most.
#pragma once

#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace LesewerftKern {

struct Sichtungsurteil {
    QString projektId;
    QString quelleId;
    QString personId;
    Sichtung urteil = Sichtung::offen;
    std::optional<QString> grund;
    QDateTime zeit;

    static constexpr const char* databaseTableName = "sichtungsurteil";
    static Sichtungsurteil ausZeile(const Anweisung& zeile);
    bool operator==(const Sichtungsurteil&) const = default;
};

struct Uebereinstimmung {
    QStringList personen;  // the two compared, the one with more verdicts first
    int quellen = 0;
    int einig = 0;
    double kappa = 0;

    // "κ = 0,80, beachtlich: 9 von 10 Quellen gleich beurteilt."
    QString satz() const;
    // The Landis and Koch word for a kappa; English for a language code
    // beginning with "en", German otherwise.
    static QString stufe(double kappa, const QString& sprache);

    bool operator==(const Uebereinstimmung&) const = default;
};

// The agreement of the verdicts of one project. Kappa follows the usual
// two-category formula for the chance agreement, but a pair in which a
// verdict is `offen` still counts in the number of pairs and, when both are
// `offen`, as agreeing: with such pairs it is not textbook Cohen's kappa.
std::optional<Uebereinstimmung> uebereinstimmungAus(const std::vector<Sichtungsurteil>& urteile);

// Sets the screening state of every still open source of the project whose
// verdicts come from at least two persons and all say the same, in a project
// screened independently; decided rows are never touched. Runs on the
// caller's write transaction.
void entscheideEinige(Verbindung& v, const QString& projekt, const QDateTime& jetzt);

}  // namespace LesewerftKern
