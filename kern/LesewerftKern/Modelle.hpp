// The project and source records with their rows in `projekt` and `quelle`,
// the screening decision and the in-memory entry of a source in a project.
#pragma once

#include "Verbindung.hpp"
#include "Werkstatt.hpp"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <variant>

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

    bool istThemenfeld() const { return typ == themenfeld; }
    bool istStellungnahme() const { return typ == stellungnahme; }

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

struct Quelle {
    QString id;
    QString cslJson;
    std::optional<QString> doi;
    std::optional<QString> pmid;
    std::optional<QString> openalex;
    std::optional<QString> titelSchluessel;
    std::optional<QString> herkunft;
    bool zurueckgezogen = false;
    std::optional<QDateTime> rueckzugGeprueft;
    QDateTime hinzugefuegt;
    std::optional<QDateTime> pdfSeit;
    QString notiz;
    std::optional<QDateTime> geloescht;
    QString studieDesign;
    QString studieTeilnehmende;
    QString studieErgebnis;
    QString studieSetting;
    QString studieMassnahme;
    QString studieHerkunft = QStringLiteral("{}");
    std::optional<std::int64_t> lesestandSeite;
    std::optional<std::int64_t> lesestandSeiten;
    std::optional<QDateTime> lesestandZeit;
    std::optional<QString> zusammengefuehrtIn;

    static constexpr const char* databaseTableName = "quelle";

    // Never to be sent to an AI: sources from these two databases.
    bool nieAnKI() const {
        return herkunft && (*herkunft == QLatin1String("cinahl") || *herkunft == QLatin1String("ebsco"));
    }

    static Quelle ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Quelle&) const = default;
};

enum class Sichtung { offen, eingeschlossen, ausgeschlossen };
namespace Sichtungen {
inline constexpr std::array<Sichtung, 3> allCases = {Sichtung::offen, Sichtung::eingeschlossen,
                                                     Sichtung::ausgeschlossen};
QString rawValue(Sichtung s);
QString titel(Sichtung s);
std::optional<Sichtung> ausRawValue(const QString& text);
}  // namespace Sichtungen

struct Eintragung {
    Quelle quelle;
    std::optional<Sichtung> sichtung;
    std::optional<QString> grund;
    std::optional<QDateTime> gesichtet;
    std::optional<QDateTime> zurueckgestellt;

    const QString& id() const { return quelle.id; }
    bool operator==(const Eintragung&) const = default;
};

// The outcome of adding a source; each case carries the source as written.
struct Hinzufuegung {
    struct Neu { Quelle quelle; bool operator==(const Neu&) const = default; };
    struct SchonDa { Quelle quelle; bool operator==(const SchonDa&) const = default; };
    struct Zurueckgelegt { Quelle quelle; bool operator==(const Zurueckgelegt&) const = default; };
    std::variant<Neu, SchonDa, Zurueckgelegt> fall;

    const Quelle& quelle() const;
    bool operator==(const Hinzufuegung&) const = default;
};

}  // namespace LesewerftKern
