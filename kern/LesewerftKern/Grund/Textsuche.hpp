// Finding a word in sheet text as a reader sees it: markdown marks that do
// not show are neither searched nor break a match. Hits are ranges of UTF-16
// code units of the given text, ready to select in the editor.
#pragma once

#include <QString>

#include <vector>

namespace LesewerftKern::Textsuche {

// A half-open range [von, bis) of UTF-16 offsets.
struct Treffer {
    qsizetype von = 0;
    qsizetype bis = 0;
    bool operator==(const Treffer&) const = default;
};

// The hits of `wort` in `text`, left to right, never overlapping. `gross`:
// case matters; `ganzesWort`: whole words only.
std::vector<Treffer> treffer(const QString& text, const QString& wort, bool gross, bool ganzesWort);
int zahl(const QString& text, const QString& wort, bool gross, bool ganzesWort);

}  // namespace LesewerftKern::Textsuche
