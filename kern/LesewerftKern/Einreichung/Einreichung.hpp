// The journal-submission record of an article project: its authors with
// affiliations, ORCID iDs, e-mail, the contact for the journal and their
// contributor roles (CRediT), the declarations journals ask for, the chosen
// reporting guideline and where each checklist item is reported. One row
// per project in table "einreichung".
#pragma once

#include "LesewerftKern/Einreichung/Berichtsleitlinien.hpp"

#include <QHashFunctions>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace LesewerftKern {

// The fourteen contributor roles of the CRediT taxonomy, in their order.
enum class Autorenrolle {
    conceptualization,
    dataCuration,
    formalAnalysis,
    fundingAcquisition,
    investigation,
    methodology,
    projectAdministration,
    resources,
    software,
    supervision,
    validation,
    visualization,
    writingOriginalDraft,
    writingReviewEditing
};
namespace Autorenrollen {
extern const std::array<Autorenrolle, 14> allCases;
QString rawValue(Autorenrolle r);
std::optional<Autorenrolle> ausRawValue(const QString& text);
// English for exactly "en", else German.
QString titel(Autorenrolle r, const QString& sprache);
}  // namespace Autorenrollen

enum class Einreichungserklaerung { interessen, finanzierung, ethik, daten, ki, dank };
namespace Einreichungserklaerungen {
inline constexpr std::array<Einreichungserklaerung, 6> allCases = {
    Einreichungserklaerung::interessen, Einreichungserklaerung::finanzierung, Einreichungserklaerung::ethik,
    Einreichungserklaerung::daten,      Einreichungserklaerung::ki,           Einreichungserklaerung::dank};
QString rawValue(Einreichungserklaerung e);
std::optional<Einreichungserklaerung> ausRawValue(const QString& text);
QString titel(Einreichungserklaerung e, const QString& sprache);
// Every declaration but the acknowledgements is required.
bool pflicht(Einreichungserklaerung e);
// A suggested wording; the bracketed words are for the user to replace.
QString vorschlag(Einreichungserklaerung e, const QString& sprache, bool mitMenschen, const QStringList& kiModelle);
}  // namespace Einreichungserklaerungen

struct Autorin {
    QString id;
    QString name;
    QString einrichtung;
    QString orcid;  // as entered; empty when none
    QString email;
    bool korrespondenz = false;
    QStringList rollen;  // raw values of roles, any order

    // An author with a new UUID as id.
    static Autorin neu(QString name = {}, QString einrichtung = {}, QString orcid = {}, QString email = {},
                       bool korrespondenz = false, QStringList rollen = {});
    // The known roles once each, in the canonical order.
    std::vector<Autorenrolle> rollenfolge() const;

    bool operator==(const Autorin&) const = default;
};

struct Einreichung {
    QString projekt;
    std::vector<Autorin> autoren;
    QMap<QString, QString> erklaerungen;  // declaration raw value → text
    QString leitlinie;                    // raw value of the guideline, empty for none
    Fundstellen fundstellen;              // item key → location

    static constexpr const char* databaseTableName = "einreichung";

    Einreichung() = default;
    explicit Einreichung(QString projekt) : projekt(std::move(projekt)) {}

    QString erklaerung(Einreichungserklaerung e) const;
    std::optional<Berichtsleitlinie> berichtsleitlinie() const;
    // What is still missing, as German sentences.
    QStringList offen() const;

    // The stored columns: compact JSON with sorted keys.
    QString autorenJson() const;
    QString erklaerungenJson() const;
    QString fundstellenJson() const;
    // The record from the stored columns; a database error (a mismatch)
    // when a column does not hold what it should.
    static Einreichung ausSpalten(const QString& projekt, const QString& autoren, const QString& erklaerungen,
                                  const QString& leitlinie, const QString& fundstellen);

    bool operator==(const Einreichung&) const = default;
};

size_t qHash(const Autorin& a, size_t seed = 0);
size_t qHash(const Einreichung& e, size_t seed = 0);

// The normalised ORCID iD ("0000-0002-1825-0097"), none when the text is no
// valid iD. Accepts the bare iD, with spaces, or as its web address.
std::optional<QString> orcid(const QString& text);
// The ORCID registry's host and the web address of an iD there.
extern const QString orcidHost;
QString orcidAdresse(const QString& normalisiert);

}  // namespace LesewerftKern
