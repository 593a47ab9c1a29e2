// The study profile of a source: five texts on the source row, each with the
// place in the PDF where it was found; the tests for an empty or incomplete
// profile, the sentence about sources with empty profiles, and the rows of
// the evidence table for the kernel. Also a project's own columns of that
// table.
#pragma once

#include "LesewerftKern/Bewertung/Bewertung.hpp"
#include "LesewerftKern/Quellen/Quelle.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"
#include "Rechenkern.hpp"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace LesewerftKern {

enum class Steckbrieffeld { design, setting, teilnehmende, massnahme, ergebnis };

namespace Steckbrieffelder {
inline constexpr std::array<Steckbrieffeld, 5> allCases = {Steckbrieffeld::design, Steckbrieffeld::setting,
                                                           Steckbrieffeld::teilnehmende, Steckbrieffeld::massnahme,
                                                           Steckbrieffeld::ergebnis};
// The stored key ("design", …, "ergebnis").
QString rawValue(Steckbrieffeld f);
std::optional<Steckbrieffeld> ausRawValue(const QString& text);
// The name shown ("Design", …, "Maßnahme", "Ergebnis").
QString titel(Steckbrieffeld f);
// The column of `quelle`: "studie_" and the raw value.
QString spalte(Steckbrieffeld f);
const QString& wert(const Quelle& q, Steckbrieffeld f);
QString& wert(Quelle& q, Steckbrieffeld f);
}  // namespace Steckbrieffelder

// Where in the PDF a profile field's text was found: the page index from 0
// and the page's printed label (empty when it has none). In JSON an object
// with "seite" and "seitenzahl".
struct Profilstelle {
    std::int64_t seite = 0;
    QString seitenzahl;
    // "S. " and the printed label, or the page number counted from 1.
    QString kurz() const;
    bool operator==(const Profilstelle&) const = default;
    auto operator<=>(const Profilstelle&) const = default;
};

// The places by raw key, as the column `studie_herkunft` holds them; a text
// that does not decode as such an object gives no places. Keys that name no
// field are kept, so that a rewrite carries them along.
std::map<QString, Profilstelle> herkunftRoh(const QString& text);
// The places as compact JSON with sorted keys.
QString herkunftText(const std::map<QString, Profilstelle>& stellen);

Rechenkern::Steckbrief steckbrief(const Quelle& q);
std::map<Steckbrieffeld, Profilstelle> fundstellen(const Quelle& q);
// All five texts blank (white space and line breaks only).
bool steckbriefLeer(const Quelle& q);
// The still blank fields of a partly filled profile; empty for a full and for
// an untouched profile.
std::vector<Steckbrieffeld> fehlendeFelder(const Quelle& q);
// The sentence about `anzahl` included sources whose profile is empty, when
// the evidence table shows `gezeigt` rows; none below one.
std::optional<QString> leereQuellenSatz(int anzahl, int gezeigt);

// A project's own column of the evidence table.
struct Extraktionsspalte {
    QString id;
    QString projekt;
    QString name;
    std::int64_t rang = 0;

    static constexpr const char* databaseTableName = "extraktionsspalte";
    static Extraktionsspalte ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    bool operator==(const Extraktionsspalte&) const = default;
};

// Values of the own columns: source id to (column id to text).
using Extraktionswerte = QHash<QString, QHash<QString, QString>>;

// The evidence table's rows for the kernel: the included sources that are no
// law texts, in order, with citation, profile, short verdict lines of the
// chosen appraisal and the own columns' values in column order.
std::vector<Rechenkern::Tabellenzeile> evidenzzeilen(const std::vector<Eintragung>& eintraege,
                                                     const QHash<QString, Bewertung>& bewertungen,
                                                     const QHash<QString, std::vector<Rechenkern::Textstueck>>& belege,
                                                     const std::vector<Extraktionsspalte>& spalten,
                                                     const Extraktionswerte& werte);

}  // namespace LesewerftKern
