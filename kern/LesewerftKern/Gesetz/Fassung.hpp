// The working version of one provision while amending instructions or a new
// wording are applied: its paragraphs as an ordered list, each remembering
// where it came from, turned back into the provision's paragraphs at the end
// with the draft wording of each. A value: copying it keeps a state to go
// back to.
#pragma once

#include "LesewerftKern/Gesetz/Aenderungsbefehl.hpp"
#include "LesewerftKern/Gesetz/Norm.hpp"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace LesewerftKern {

struct Fassung {
    struct Stelle {
        std::optional<int> alt;  // position in the paragraphs built from; none when added
        std::optional<QString> nummer;
        QString text;
        bool weg = false;
        bool genannt = false;
        bool operator==(const Stelle&) const = default;
    };
    std::vector<Stelle> reihe;

    Fassung() = default;
    // Every paragraph with a current text, in order; texts in composed form.
    explicit Fassung(const std::vector<Normabsatz>& absaetze);

    std::vector<int> lebend() const;
    std::optional<int> stelle(const std::optional<QString>& nummer) const;
    std::optional<int> ziel(const std::optional<QString>& nummer, const QString& wort) const;
    // Where a new paragraph with this number goes.
    int platz(const std::optional<QString>& nummer) const;
    // A complete new wording of numbered blocks; with `fehlendAufgehoben` the
    // old paragraphs it leaves out are repealed.
    void fasse(const std::vector<Aenderungsbefehl::Block>& bloecke, bool fehlendAufgehoben);
    // The provision's paragraphs: current texts and proposals kept, draft
    // wordings from this version; with `ki` the changed ones unconfirmed.
    std::vector<Normabsatz> ergebnis(const std::vector<Normabsatz>& alt, bool ki) const;

    // Applies one read item addressed to paragraph `absatz`; false when it
    // is not understood (the version may then be partly changed).
    bool versuche(const Aenderungsbefehl::Lesung& lesung, const std::optional<QString>& absatz);

    bool operator==(const Fassung&) const = default;
};

// The occurrences of a word as whole words (edges not inside a run of letters
// and digits), overlapping ones included, as [von, bis) ranges.
std::vector<std::pair<qsizetype, qsizetype>> vorkommen(const QString& wort, const QString& text);

// What the amending article of a draft bill does to a provision's paragraphs.
struct Befehlslesung {
    std::vector<Normabsatz> absaetze;
    int verstanden = 0;
    QStringList unverstanden;
    bool operator==(const Befehlslesung&) const = default;
};

Befehlslesung wendeAn(const QString& text, const std::vector<Normabsatz>& absaetze);

}  // namespace LesewerftKern
