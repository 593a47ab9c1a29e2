// Reviewer comments and the answers to them: pasted review text split into
// the editor's and each reviewer's numbered comments, the response document
// with every comment quoted and room for answer and change, how many
// comments of a response are answered, and the number of the next round.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <vector>

namespace LesewerftKern {

struct Gutachtende {
    enum class Art { herausgeber, gutachter, ohne };
    Art art = Art::ohne;
    int nummer = 0;  // the reviewer's number; 0 for the other kinds

    static Gutachtende herausgeber() { return {Art::herausgeber, 0}; }
    static Gutachtende gutachter(int n) { return {Art::gutachter, n}; }
    static Gutachtende ohne() { return {Art::ohne, 0}; }
    bool operator==(const Gutachtende&) const = default;
};

struct Gutachten {
    Gutachtende wer;
    QStringList kommentare;  // paragraphs inside one comment joined by a blank line
    bool operator==(const Gutachten&) const = default;
};

size_t qHash(const Gutachtende& g, size_t seed = 0);
size_t qHash(const Gutachten& g, size_t seed = 0);

// The word for a reviewer in German documents.
extern const QString gutachterwort;

std::vector<Gutachten> gutachten(const QString& text);
// English for exactly "en".
QString gutachtenantwort(const std::vector<Gutachten>& gutachten, const QString& sprache, int runde);

struct Antwortstand {
    int kommentare = 0;
    int beantwortet = 0;
    bool operator==(const Antwortstand&) const = default;
};
Antwortstand antwortstand(const QString& markdown);
int naechsteRunde(const QString& markdown);

// The lines of a text split at every line-break character on its own, so
// that CR LF leaves an empty line between the two.
QStringList gutachtenzeilen(const QString& text);
// The paragraphs of lines (hyphenated line ends joined without a space).
QStringList absaetze(const QStringList& zeilen);
// The comments of one block of lines.
QStringList kommentare(const QStringList& zeilen);

}  // namespace LesewerftKern
