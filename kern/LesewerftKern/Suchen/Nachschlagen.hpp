// The MeSH look-up behind the entry fields of the search builder: the
// kernel's hits, trap note and term check for one typed text, gathered into
// one answer. Blocking kernel calls that read the tables on disk (the first
// look-up of a run also builds the kernel's word index): run them off the
// interface thread.
#pragma once

#include "Rechenkern.hpp"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace LesewerftKern {

struct Nachschlagergebnis {
    // The typed text the answer was computed for, untrimmed.
    QString fuer;
    // At most 8 hits, best first.
    QList<Rechenkern::Meshtreffer> treffer;
    // The sentence saying that the text is ambiguous in MeSH.
    std::optional<QString> falle;
    // The German message of a failed look-up.
    std::optional<QString> fehler;
    // The text as it would enter the search as a free word.
    std::optional<QString> wort;
    // Why the text cannot be taken as a free word.
    std::optional<QString> wortSatz;

    // The sentence shown and told instead of hits: the error when there is
    // one; none with hits or for a text of fewer than two characters;
    // otherwise the advice to try another word.
    std::optional<QString> ohneTreffer() const;
};

// The hits asked for per look-up.
inline constexpr std::uint32_t meshHoechstens = 8;

// Looks `text` up in the MeSH tables of `ordner` (the empty path when the
// folder is unknown, which fails like a missing folder). Never throws: the
// failures of the three kernel calls become the answer's sentences.
Nachschlagergebnis schlageNach(const QString& text, const QString& ordner);

// The same on the shared thread pool; the future carries the one answer.
QFuture<Nachschlagergebnis> schlageNachImHintergrund(const QString& text, const QString& ordner);

// The descriptor `kennung` (exactly as stored) with its broader and narrower
// terms and the trap note of its German name; none for an unknown one.
// Throws the kernel's error when the tables cannot be read.
std::optional<Rechenkern::Meshbegriff> meshBegriff(const QString& ordner, const QString& kennung);

}  // namespace LesewerftKern
