// The editing operations with which every screen changes a search strategy,
// and the places by which a screen or an undo step names a term or a block.
// A place is taken when a row is drawn and tested again when the operation
// runs: an operation that no longer fits does nothing and says so only
// through its result.
#pragma once

#include "Rechenkern.hpp"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace LesewerftKern {

// Used as a block index, the excluded-terms list of the limits.
inline constexpr std::int64_t ohneBlock = std::numeric_limits<std::int64_t>::min();

// A term: its block, its index there and its text when the place was taken.
struct Begriffsort {
    std::int64_t block = 0;
    std::int64_t begriff = 0;
    QString text;
    bool operator==(const Begriffsort&) const = default;
};

// A block that can be recognised after edits: its index, the number of
// blocks, the structure key and the block's title when the place was taken.
struct Blockort {
    std::int64_t block = 0;
    std::int64_t bloecke = 0;
    QString aufbau;
    QString titel;

    Blockort() = default;
    Blockort(std::int64_t block, std::int64_t bloecke, QString aufbau, QString titel)
        : block(block), bloecke(bloecke), aufbau(std::move(aufbau)), titel(std::move(titel)) {}
    // The place of block `block` of the strategy as it is now.
    Blockort(const Rechenkern::Suchstrategie& strategie, std::int64_t block);

    bool operator==(const Blockort&) const = default;
};

inline size_t qHash(const Begriffsort& o, size_t seed = 0) noexcept { return qHashMulti(seed, o.block, o.begriff, o.text); }
inline size_t qHash(const Blockort& o, size_t seed = 0) noexcept {
    return qHashMulti(seed, o.block, o.bloecke, o.aufbau, o.titel);
}

// The name under which a term is shown: a MeSH term's German name when it
// has one, else its text.
QString anzeigename(const Rechenkern::Suchbegriff& begriff);

// The term at the place when it still has exactly the place's text.
std::optional<Rechenkern::Suchbegriff> begriff(const Rechenkern::Suchstrategie& s, const Begriffsort& ort);
// Whether a term of the same kind and the same text, letter case aside,
// stands in the block (or, with `ohneBlock`, among the excluded terms).
bool steht(const Rechenkern::Suchstrategie& s, const Rechenkern::Suchbegriff& begriff, std::int64_t block);
// Inserts the term at `stelle` (clamped; at the end without one) unless it
// stands there already or the block does not exist. The excluded terms take
// it at their end.
bool fuegeEin(Rechenkern::Suchstrategie& s, const Rechenkern::Suchbegriff& begriff, std::int64_t block,
              std::optional<std::int64_t> stelle = std::nullopt);
// The same into a block recognised by its place.
bool fuegeEin(Rechenkern::Suchstrategie& s, const Rechenkern::Suchbegriff& begriff, const Blockort& ort,
              std::optional<std::int64_t> stelle);
// Removes the term at the place and returns it.
std::optional<Rechenkern::Suchbegriff> entferne(Rechenkern::Suchstrategie& s, const Begriffsort& ort);
void schalte(Rechenkern::Suchstrategie& s, const Begriffsort& ort, bool aktiv);
// Whether the strategy still has the block the place was taken for.
bool istNoch(const Rechenkern::Suchstrategie& s, const Blockort& ort);
// Removes an empty block; the last block is never removed.
bool entferneBlock(Rechenkern::Suchstrategie& s, std::int64_t block);
// Appends an empty block titled "Block <n>".
void haengeBlockAn(Rechenkern::Suchstrategie& s);

}  // namespace LesewerftKern
