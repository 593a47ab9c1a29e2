// Reading the amending instructions of a draft bill as pasted from print:
// cutting the text into numbered items, reading one item into its frame and
// quoted words (or the new wording it introduces), joining lines broken for
// print, cutting a new wording into paragraph blocks, and reading a
// paragraph's number. Pure text functions: no state, no failure.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern::Aenderungsbefehl {

// An item: 1 for "1.", 2 for "a)", 3 for "aa)", 9 without a marker; the text
// without the marker.
struct Punkt {
    int ebene = 9;
    QString text;
    bool operator==(const Punkt&) const = default;
};

// The sentence with each quoted word as "⟦n⟧", the quoted words, and the new
// wording introduced by ": „" (then without quoted words).
struct Lesung {
    QString rahmen;
    QStringList woerter;
    std::optional<QString> fassung;
    bool operator==(const Lesung&) const = default;
};

// A paragraph block of a new wording: its number as written ("3", "3a") and
// its text, item lines apart by "\n".
struct Block {
    std::optional<QString> nummer;
    QString text;
    bool operator==(const Block&) const = default;
};

std::vector<Punkt> zerlege(const QString& text);
Lesung lies(const QString& punkt);
QString verbinde(const QString& text);
// Never empty: without numbered paragraphs one block without a number.
std::vector<Block> bloecke(const QString& fassung);
std::optional<QString> absatznummer(const QString& absatz);

}  // namespace LesewerftKern::Aenderungsbefehl
