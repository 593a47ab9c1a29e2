// The sheet record, its groups and places, the change record that sheet
// operations hand back for their undo, the pending text of a typed field,
// and the building blocks of all sheet operations: the list order, a living
// sheet, the rank writer and the joining of texts.
#pragma once

#include "LesewerftKern/Notizen/Randnotizen.hpp"
#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

enum class Lage { vorn, haupt, anhang, ablage };
namespace Lagen {
// Also the order of the groups in the list.
inline constexpr std::array<Lage, 4> allCases = {Lage::vorn, Lage::haupt, Lage::anhang, Lage::ablage};
QString rawValue(Lage l);
std::optional<Lage> ausRawValue(const QString& text);
QString etikett(Lage l);
QString handlung(Lage l);
QString ort(Lage l);
}  // namespace Lagen

struct Textblatt {
    QString id;
    QString projektId;
    std::optional<QString> bereichId;
    Lage lage = Lage::haupt;
    std::int64_t rang = 0;
    QString markdown;
    bool ohneNummer = false;
    bool material = false;
    std::optional<std::int64_t> ziel;
    QString zielMass = QStringLiteral("woerter");
    QString zielArt = QStringLiteral("mindestens");
    std::optional<QString> zielBis;
    std::optional<QString> zielTag;
    std::optional<std::int64_t> zielTagesanfang;
    QString anmerkung;
    std::optional<QString> zustaendig;
    QDateTime erstellt;
    QDateTime geaendert;
    std::optional<QDateTime> geloescht;

    static constexpr const char* databaseTableName = "textblatt";

    bool istMaterial() const { return material || lage == Lage::ablage; }

    // The record from the current row; a required column missing or NULL, or
    // a group that is none of the four, fails with a database error.
    static Textblatt ausZeile(const Anweisung& zeile);
    // Inserts the record's 19 columns; the text state is never written here.
    void fuegeEin(Verbindung& v) const;

    bool operator==(const Textblatt&) const = default;
};

// A section (none for set-aside sheets) and a group.
struct Platz {
    std::optional<QString> bereich;
    Lage lage = Lage::haupt;
    bool operator==(const Platz&) const = default;
};

// The place a sheet gets from its project, a requested section and group:
// set-aside sheets have no section; others the requested one, else the
// project's work section.
Platz platzNachRegel(const QString& projekt, const std::optional<QString>& bereich, Lage lage);

struct Schlagwortwechsel {
    QString blatt;
    QStringList vorher;
    QStringList nachher;
    bool operator==(const Schlagwortwechsel&) const = default;
};

struct Blattwechsel {
    std::vector<Textblatt> vorher;
    std::vector<Textblatt> nachher;
    std::vector<Schlagwortwechsel> schlagwortwechsel;
    std::vector<Randnotiz> notizen;
    bool operator==(const Blattwechsel&) const = default;
};

// The typed text of a sheet's field that is not yet saved. Times are
// milliseconds of the uptime clock.
// A new set-aside sheet of material as stored, with the undo record of the
// set-aside group it joined.
struct Materialanlage {
    Textblatt neu;
    Blattwechsel wechsel;
};

struct Feldentwurf {
    QString blatt;
    QString text;
    std::uint64_t erste = 0;
    std::uint64_t letzte = 0;
    bool wartet = false;

    struct Nach;
    // The pending text after one more keystroke.
    static Nach neu(const std::optional<Feldentwurf>& entwurf, const QString& blatt, const QString& text,
                    std::uint64_t jetzt);
    // Whether the pending text is due to be saved.
    bool faellig(std::uint64_t jetzt) const;

    bool operator==(const Feldentwurf&) const = default;
};

struct Feldentwurf::Nach {
    Feldentwurf entwurf;
    // The pending text of another sheet, to be saved first.
    std::optional<Feldentwurf> zuerst;
};

// The living sheets of a project in list order.
std::vector<Textblatt> lebende(Verbindung& v, const QString& projekt);
// The sheet with that id when it is living; `BlattFehlt` otherwise.
Textblatt lebendig(Verbindung& v, const QString& id);
// Puts the sheets, in the given order, into one place with ranks 0, 1, 2, ...;
// rows that already fit are not written.
void schreibeRaenge(Verbindung& v, const std::vector<Textblatt>& blaetter, const std::optional<QString>& bereich,
                    Lage lage);

// The sheets regrouped by section: those without a section first, then each
// section's in the order of first appearance.
std::vector<Textblatt> listenreihe(const std::vector<Textblatt>& blaetter);
// The group keys of the sheet list: none first, then the given sections.
std::vector<std::optional<QString>> abschnitte(const QStringList& bereiche);
// The texts joined with a blank line between them; empty texts left out.
QString zusammengefuehrt(const QStringList& texte);
QString ohneZeilenendeAmSchluss(const QString& text);

// This device's number (1 when none is stored) and the own person's id (the
// empty text when none is marked).
std::uint64_t geraet(Verbindung& v);
QString ichKennung(Verbindung& v);

// Fails with `PlatzhalterImText` when the text holds the citation placeholder
// of the edit surface: stored markdown never does, since its citation would
// be lost.
void pruefeText(const QString& markdown);
// The stored place of a sheet.
inline Platz platzVon(const Textblatt& t) { return Platz{t.bereichId, t.lage}; }
// The living sheets of the project that share the sheet's place, itself
// included, in list order.
std::vector<Textblatt> blaetterDesPlatzes(Verbindung& v, const Textblatt& blatt);
// The rows of the ids in the given order, deleted ones too; an id without a
// row is skipped.
std::vector<Textblatt> zeilen(Verbindung& v, const QStringList& ids);
// The ids of the sheets, in their order.
QStringList kennungen(const std::vector<Textblatt>& blaetter);
// The one project of the named sheets, none for no ids; `BlattFehlt` when one
// is missing or in the trash, or when they belong to several projects.
std::optional<QString> einesProjekts(Verbindung& v, const QStringList& blaetter);
// The keyword names of a sheet, in German order.
QStringList schlagwoerterVon(Verbindung& v, const QString& blatt);

// The length in UTF-16 code units of the edit text the kernel makes of the
// markdown, in which every citation is one unit: the measure of margin-note
// positions.
std::int64_t editlaenge(const QString& markdown);
// Moves the margin notes of `blatt` at or after `ab` to the sheet `ziel`,
// their positions shifted by `versatz` (never below 0). Returns the moved
// notes as they were, for the undo.
std::vector<Randnotiz> verlege(Verbindung& v, const QString& blatt, std::int64_t ab, const QString& ziel,
                               std::int64_t versatz);
// Joins the sheets into the first: it takes `text`, the joined sheet notes,
// the keywords of all, and the margin notes of each sheet named in
// `versatz`, shifted by that sheet's offset; the others go to the trash, and
// every place involved is renumbered from `alle`, the living sheets they
// were read from. `blaetter` is never empty.
Blattwechsel vereinige(Verbindung& v, const std::vector<Textblatt>& blaetter, const QString& text,
                       const std::vector<Textblatt>& alle,
                       const std::vector<std::pair<QString, std::int64_t>>& versatz, const QDateTime& jetzt);

}  // namespace LesewerftKern
