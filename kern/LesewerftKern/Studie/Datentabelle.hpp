// A data table as a value: a grid of text cells whose first row holds the
// column headers, and its Markdown form.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace LesewerftKern {

struct Datentabelle {
    QString id;
    QString projekt;
    QString name;
    std::vector<QStringList> zellen;  // row 0: the headers
    QString quelle;                   // the file the cells were read from
    std::int64_t rang = 0;
    QDateTime erstellt;
    // Column index in decimal digits → cell text → label.
    QHash<QString, QHash<QString, QString>> wertelabels;

    static constexpr const char* databaseTableName = "datentabelle";
    // The table as Markdown: `tabellenMarkdown` with the name as title and
    // the first row as header.
    QString markdown() const;
    bool operator==(const Datentabelle&) const = default;
};

// "Tabelle: <titel>" and, with a header row, an empty line, the header, a
// separator and the rows, each line ended by a line feed; bars in cells are
// escaped, line feeds become spaces.
QString tabellenMarkdown(const QString& titel, const std::optional<QStringList>& kopf,
                         const std::vector<QStringList>& zeilen);

}  // namespace LesewerftKern
