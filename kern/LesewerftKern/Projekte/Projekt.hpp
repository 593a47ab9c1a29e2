// The project record with its row in `projekt`, its language and the draft
// from which a new project is made.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"
#include "LesewerftKern/Projekte/Werkstatt.hpp"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace LesewerftKern {

enum class Sprache { de, en };
namespace Sprachen {
inline constexpr std::array<Sprache, 2> allCases = {Sprache::de, Sprache::en};
QString rawValue(Sprache s);
QString titel(Sprache s);
std::optional<Sprache> ausRawValue(const QString& text);
}  // namespace Sprachen

struct Projekt {
    QString id;
    QString titel;
    QString typ;
    QString frage;
    std::optional<QString> hochschule;
    QString zitierstil;
    std::optional<QDateTime> abgabe;
    QString kiRegel;
    QDateTime erstellt;
    std::optional<QString> werkstaetten;
    QString hinweise = QStringLiteral("anfrage");
    QString sprache = QStringLiteral("de");
    std::optional<std::int64_t> tagesziel;
    QString fach = QStringLiteral("pflege");
    QString datenbanken = QStringLiteral("pubmed,openalex");
    bool unabhaengig = false;

    static constexpr const char* databaseTableName = "projekt";
    static const QString themenfeld;
    static const QString stellungnahme;
    static const QString artikel;      // an article for a blog or a magazine
    static const QString fachartikel;  // a journal article

    bool istThemenfeld() const { return typ == themenfeld; }
    bool istStellungnahme() const { return typ == stellungnahme; }
    // Exact comparisons: "artikel" in lower case is neither.
    bool istArtikel() const { return typ == artikel; }
    bool istFachartikel() const { return typ == fachartikel; }
    // Articles go out without table of contents and the other lists.
    bool ohneVerzeichnisse() const { return typ == fachartikel || typ == artikel; }

    std::vector<Werkstatt> aktiveWerkstaetten() const { return Werkstaetten::aktive(werkstaetten); }
    void setze(Werkstatt werkstatt, bool aktiv) { werkstaetten = Werkstaetten::gesetzt(werkstaetten, werkstatt, aktiv); }
    Werkstatt landet(Werkstatt werkstatt) const { return Werkstaetten::landet(werkstaetten, werkstatt); }
    static QString roh(const std::set<Werkstatt>& menge) { return Werkstaetten::roh(menge); }

    // The record from the current row of a statement; a required column
    // missing or NULL fails with a database error.
    static Projekt ausZeile(const Anweisung& zeile);
    // Inserts the row (the columns the record does not carry keep the
    // table's defaults).
    void fuegeEin(Verbindung& v) const;
    // Writes the record's columns over its row; the other columns keep their
    // values. Fails with a database error when the row is gone.
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Projekt&) const = default;
};

struct Projektentwurf {
    QString titel;
    QString typ;
    QString frage;
    std::optional<QString> hochschule;
    QString zitierstil;
    std::optional<QDateTime> abgabe;
    QString kiRegel;
    std::set<Werkstatt> werkstaetten;
    std::optional<QString> fach;
};

}  // namespace LesewerftKern
