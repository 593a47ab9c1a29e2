// The section record: the chapters or larger parts into which a project's
// sheets are grouped, with the fixed ids of the special sections.
#pragma once

#include "LesewerftKern/Speicher/Verbindung.hpp"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace LesewerftKern {

struct Bereich {
    QString id;
    QString projektId;
    QString name;
    std::int64_t rang = 0;
    bool arbeit = false;
    bool abgeschlossen = false;
    QDateTime erstellt;
    std::optional<QDateTime> geloescht;
    std::optional<std::int64_t> ziel;
    QString zielMass = QStringLiteral("woerter");
    QString zielArt = QStringLiteral("mindestens");
    std::optional<QString> zielBis;
    std::optional<QString> zielTag;
    std::optional<std::int64_t> zielTagesanfang;

    static constexpr const char* databaseTableName = "bereich";

    // The record from the current row of a statement; a required column
    // missing or NULL fails with a database error.
    static Bereich ausZeile(const Anweisung& zeile);
    void fuegeEin(Verbindung& v) const;
    // Writes every field over the row with this id.
    void aktualisiere(Verbindung& v) const;

    bool operator==(const Bereich&) const = default;
};

// The ids of the special sections of a project.
QString arbeitsbereich(const QString& projekt);
QString studienplanbereich(const QString& projekt);
QString einreichungsbereich(const QString& projekt);

}  // namespace LesewerftKern
