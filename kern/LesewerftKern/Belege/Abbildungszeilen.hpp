// Figures and tables are plain lines of a sheet's Markdown: a figure is one
// line in image syntax with an optional attribute block (label, width); a
// table is a run of pipe rows with a caption line above or below it; a source
// or note line may follow either. These functions read and rewrite one such
// line (without its line break). Offsets are UTF-16 code units of the line,
// ranges half open.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace LesewerftKern {

// A half-open range [von, bis) of UTF-16 offsets.
struct Spanne {
    qsizetype von = 0;
    qsizetype bis = 0;
    bool operator==(const Spanne&) const = default;
};

struct Abbildungszeile {
    Spanne beschriftung;             // where the caption lies in the line
    QString datei;                   // the image reference, trimmed
    std::optional<int> breite;       // display width in percent, 1 to 100
    std::optional<QString> kennung;  // "abb:…", without the "#"
    bool operator==(const Abbildungszeile&) const = default;
};

// The placeholder caption of new figures and tables; a caption equal to it
// counts as none.
QString beschriftungsvorgabe();

// The figure line, none for any other line.
std::optional<Abbildungszeile> abbildungszeile(const QString& zeile);
// The attribute block for a label and a width: "{#label width=N%}", the empty
// text when both are absent.
QString angaben(const std::optional<QString>& kennung, const std::optional<int>& breite);
// The line without a trailing attribute block and trailing whitespace.
QString ohneAngaben(const QString& zeile);
// The figure line with its width set (or removed); none when it is no figure line.
std::optional<QString> mitBreite(const QString& zeile, const std::optional<int>& breite);
// The figure, heading or table caption line with `kennung` attached in
// place of any label it had; none for any other line.
std::optional<QString> mitKennung(const QString& zeile, const QString& kennung);
// The cells of a table row, none when the line is no table row.
std::optional<std::vector<Spanne>> tabellenzellen(const QString& zeile);
// Whether the line is a table's separator row ("|---|:--:|").
bool istTrennzeile(const QString& zeile);
// Where the caption lies in a table caption line; none for any other line.
std::optional<Spanne> tabellenbeschriftung(const QString& zeile);
// The label "tab:…" of a table caption line, none when it has none.
std::optional<QString> tabellenkennung(const QString& zeile);
// The text of a source or note line, trimmed; none for any other line.
std::optional<QString> quellenzeile(const QString& zeile);
// The label "kap:…" of a heading line, none otherwise.
std::optional<QString> kapitelkennung(const QString& zeile);

}  // namespace LesewerftKern
