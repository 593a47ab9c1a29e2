// The pieces an update is made of: identifiers, item contents, structs as
// they are read from or written to an update, and delete sets.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "urheber/kodierung.hpp"

namespace rechenkern::urheber {

struct Kennung {
    std::uint64_t client = 0;
    std::uint64_t clock = 0;
    bool operator==(const Kennung&) const = default;
};

// What an item holds, by its number in the update format.
enum class Inhaltsart : std::uint8_t {
    Geloescht = 1,
    Json = 2,
    Binaer = 3,
    Text = 4,
    Einbettung = 5,
    Format = 6,
    Typ = 7,
    Beliebig = 8,
    Dokument = 9,
};

// The item contents this kernel never reads are carried on byte for byte, so
// that a state written by another program loses nothing here.
struct Inhalt {
    Inhaltsart art = Inhaltsart::Geloescht;
    std::uint64_t geloescht = 0;          // Geloescht: its length
    std::u16string text;                  // Text
    std::vector<std::string> elemente;    // Json: JSON texts; Beliebig: each value's encoded bytes
    std::string wert;                     // Binaer: bytes; Einbettung, Format: JSON; Dokument: encoded options
    std::string schluessel;               // Format: key; Typ: element or hook name; Dokument: guid
    std::uint64_t typart = 0;             // Typ: the kind of shared type

    std::uint64_t laenge() const;
    // Counted in the positions of its parent; deletions and formats are not.
    bool zaehlt() const { return art != Inhaltsart::Geloescht && art != Inhaltsart::Format; }
    // Cuts off and returns everything from `ab` on (0 < ab < laenge()).
    Inhalt teile(std::uint64_t ab);
    // Appends `rechts` when both are of a kind that can be joined.
    bool haengeAn(const Inhalt& rechts);
};

enum class Strukturart : std::uint8_t { Gc, Luecke, Eintrag };

inline constexpr std::int32_t keiner = -1;

// One struct: a garbage-collected range, a gap in a waiting update (Skip), or
// an item. The decoded origin and parent fields describe where it goes; the
// links are filled when the item is placed in a document.
struct Struktur {
    Strukturart art = Strukturart::Eintrag;
    Kennung id;
    std::uint64_t laenge = 0;
    std::optional<Kennung> herkunft;        // origin: the item left of it when it was made
    std::optional<Kennung> rechteHerkunft;  // right origin
    std::optional<std::string> elternName;  // parent: a root type by name ...
    std::optional<Kennung> elternKennung;   // ... or the item holding the type
    std::optional<std::string> unterschluessel;  // parentSub: the key in a map
    Inhalt inhalt;

    std::int32_t links = keiner;
    std::int32_t rechts = keiner;
    std::int32_t eltern = keiner;  // index of the type in the document
    std::int32_t haeltTyp = keiner;  // the type this item holds, if any
    bool geloescht = false;

    Kennung letzteKennung() const { return {id.client, id.clock + laenge - 1}; }
};

// Deleted clock ranges per client.
struct Loeschmenge {
    struct Bereich {
        std::uint64_t clock;
        std::uint64_t laenge;
    };
    std::map<std::uint64_t, std::vector<Bereich>> clients;

    void fuegeHinzu(std::uint64_t client, std::uint64_t clock, std::uint64_t laenge);
    void ordne();  // sorts each client's ranges and joins overlapping or touching ones
    bool enthaelt(const Kennung& k) const;  // needs ordne() first
    void schreibe(Schreiber& s) const;
    static Loeschmenge lies(Leser& l);
};

// A decoded update: its structs per client in clock order, then its delete set.
struct Aktualisierung {
    std::map<std::uint64_t, std::vector<Struktur>> strukturen;
    Loeschmenge loeschungen;
};

Aktualisierung liesAktualisierung(const std::vector<std::uint8_t>& daten);

void liesInhalt(Leser& l, Inhaltsart art, Inhalt& inhalt);
void schreibeInhalt(Schreiber& s, const Inhalt& inhalt, std::uint64_t ab);

}  // namespace rechenkern::urheber
