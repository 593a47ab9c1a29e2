// The five reporting guidelines offered for a journal submission: their
// items (German item texts, German and English section and topic names), the
// key under which an item's location in the manuscript is stored, how many
// items have a location, and the checklist as Markdown in German or English.
#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QMap>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>
#include <vector>

namespace LesewerftKern {

enum class Berichtsleitlinie { prisma2020, coreq, srqr, strobe, consort2025 };

struct Leitlinienpunkt {
    QString nummer;     // as the guideline prints it: "1", "10a", "S12"
    QString abschnitt;  // German section name
    QString section;    // English section name
    QString thema;      // German topic
    QString topic;      // English topic, as in the published checklist
    QString inhalt;     // what the item asks for, in German

    bool operator==(const Leitlinienpunkt&) const = default;
};

size_t qHash(const Leitlinienpunkt& p, size_t seed = 0);

// Locations keyed by `schluessel`, as the submission record stores them.
using Fundstellen = QMap<QString, QString>;

namespace Berichtsleitlinien {
inline constexpr std::array<Berichtsleitlinie, 5> allCases = {
    Berichtsleitlinie::prisma2020, Berichtsleitlinie::coreq, Berichtsleitlinie::srqr, Berichtsleitlinie::strobe,
    Berichtsleitlinie::consort2025};
QString rawValue(Berichtsleitlinie l);
std::optional<Berichtsleitlinie> ausRawValue(const QString& text);

QString titel(Berichtsleitlinie l);
QString wofuer(Berichtsleitlinie l);
QString nachweis(Berichtsleitlinie l);
// The guideline's page in the public library of reporting guidelines.
QUrl adresse(Berichtsleitlinie l);
// The items in table order; built once per process.
const std::vector<Leitlinienpunkt>& punkte(Berichtsleitlinie l);
// Raw value + ":" + number: the stored key of an item's location.
QString schluessel(Berichtsleitlinie l, const Leitlinienpunkt& punkt);
// The items whose location holds more than blanks.
int erledigt(Berichtsleitlinie l, const Fundstellen& fundstellen);
// The checklist as Markdown; English for exactly "en".
QString checkliste(Berichtsleitlinie l, const Fundstellen& fundstellen, const QString& sprache);
}  // namespace Berichtsleitlinien

}  // namespace LesewerftKern
