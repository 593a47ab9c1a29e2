// The patterns, word sets and small text helpers of the recognition of
// plain-text citations; used only inside it.
#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

// The patterns and word sets of the recognition, built once and only read
// afterwards. Patterns marked "whole" must cover the whole text they are
// matched against (they are anchored).
struct Belegmuster {
    QRegularExpression teilmuster;      // whole, case-insensitive
    QRegularExpression ebendamuster;    // whole, case-insensitive
    QRegularExpression kommaliste;      // whole
    QRegularExpression mitarbeiter;     // case-insensitive
    QRegularExpression namenzeichen;    // whole
    QRegularExpression jahrreihe;       // whole
    QRegularExpression weitereNamen;    // whole
    QRegularExpression kennungsmuster;
    QRegularExpression ohneKlammer;
    QRegularExpression namentrenner;
    QSet<QString> bindewort, namenwoerter, zwischenwoerter, zeitwoerter, keinName, einheiten;
};
const Belegmuster& belegmuster();

// A pattern in the one form the recognition uses: Unicode properties for
// "\p{..}", "\d", "\s" and "\b".
QRegularExpression muster(const QString& text, bool ohneGross = false);
// The same anchored at both ends, for whole matches.
QRegularExpression ganzesMuster(const QString& text, bool ohneGross = false);
// Whether a whole-match pattern matches the text (no match on failure).
bool passt(const QRegularExpression& ganz, const QString& text);
// Whether the group took part in the match.
inline bool hat(const QRegularExpressionMatch& m, int gruppe) { return m.capturedStart(gruppe) >= 0; }
// The text with every match of the pattern replaced by what `ersatz` makes of it.
QString ersetzeAlle(const QString& text, const QRegularExpression& rx,
                    const std::function<QString(const QRegularExpressionMatch&)>& ersatz);

// Helpers shared with the recognition.
// The text trimmed of spaces and tabs at both ends (not of line breaks).
QString randlos(const QString& text);
// Whether the text begins with an uppercase letter.
bool beginntGross(const QString& text);
// A text with case and diacritics folded, and for every unit of the folded
// text the start of the character it came from in the original (plus one
// last entry: the original's length).
struct Faltung {
    QString text;
    std::vector<qsizetype> herkunft;
};
Faltung gefaltet(const QString& text);
// The last occurrence of `gesucht` in the folded text, case and diacritics
// ignored, as the start and end in the original; none when there is none.
std::optional<std::pair<qsizetype, qsizetype>> letztesVorkommen(const Faltung& text, const QString& gesucht);

}  // namespace LesewerftKern
