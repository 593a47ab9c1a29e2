// A shared text document in memory: the structs of every client, the types
// they form, the integration of remote changes in the order every device
// agrees on, and the local edits of one client.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "urheber/strukturen.hpp"

namespace rechenkern::urheber {

// A remembered place in the item list of a type: an item and the number of
// visible text units before it. Positions are found by walking from the
// nearest one instead of from the start of the list.
struct Suchmarke {
    std::int32_t eintrag = keiner;
    std::uint64_t stelle = 0;
    std::uint64_t benutzt = 0;  // when it last served, to replace the longest unused
};

// A shared type: a list of items (text) and entries by key (map).
struct Typ {
    std::int32_t start = keiner;
    std::map<std::string, std::int32_t> eintraege;  // key -> current (rightmost) item
    std::uint64_t laenge = 0;
    std::int32_t eintrag = keiner;  // the item holding it; none for a root type
    std::string name;               // the name of a root type
    // Kept exact by local edits; emptied by anything else that changes the
    // list, since a marker off by one unit would put text in the wrong place.
    std::vector<Suchmarke> marken;
};

struct Zustand {
    std::map<std::uint64_t, std::uint64_t> uhren;  // client -> next clock
};

class Dokument {
  public:
    explicit Dokument(std::uint64_t client) : client_(client & hoechsteZahl) {}

    std::uint64_t client() const { return client_; }

    // Decodes and applies one update; what still waits for predecessors is
    // kept and written out again by sichere().
    void wendeAn(const std::vector<std::uint8_t>& update);
    void wendeAn(Aktualisierung a);
    // The whole document as one update, waiting changes included.
    std::vector<std::uint8_t> sichere() const;

    Zustand zustand() const;
    Loeschmenge loeschungen() const;  // ordered

    // Root types by name, created when missing.
    std::int32_t wurzel(const std::string& name);
    std::optional<std::int32_t> findeWurzel(const std::string& name) const;

    // Text in UTF-16 units; only string content counts.
    std::u16string text(std::int32_t typ) const;
    void fuegeEin(std::int32_t typ, std::uint64_t stelle, const std::u16string& s);
    void entferne(std::int32_t typ, std::uint64_t stelle, std::uint64_t laenge);

    // Map entries holding one general value; a text value is given back, any
    // other value as none.
    std::optional<std::string> textWert(std::int32_t typ, const std::string& schluessel) const;
    bool hatEintrag(std::int32_t typ, const std::string& schluessel) const;
    void setzeText(std::int32_t typ, const std::string& schluessel, const std::string& wert);

    // Positions are then always counted from the start of a list, as a
    // reference the markers are compared with in tests.
    void ohneSuchmarken() {
        suchmarken_ = false;
        for (Typ& t : typen_) t.marken.clear();
    }

    // Whether every marker of a type counts the units before its item right,
    // checked by counting from the start; tests use it after every edit.
    bool suchmarkenStimmen(std::int32_t typ) const;

    const Typ& typ(std::int32_t i) const { return typen_[static_cast<std::size_t>(i)]; }
    const Struktur& struktur(std::int32_t i) const { return alle_[static_cast<std::size_t>(i)]; }

  private:
    std::uint64_t uhr(std::uint64_t client) const;
    std::int32_t finde(const Kennung& k) const;  // index in alle_, or keiner
    std::size_t findeStelle(const std::vector<std::int32_t>& liste, std::uint64_t clock) const;
    std::int32_t teile(std::int32_t i, std::uint64_t ab);  // returns the right part
    std::int32_t sauberesEnde(const Kennung& k);
    std::int32_t sauberenAnfang(const Kennung& k);
    std::optional<std::uint64_t> fehlt(Struktur& s);
    void integriere(Struktur s, std::uint64_t versatz);
    void fuegeHinzu(Struktur&& s);
    // Deleting a counted item empties the markers of its type, unless the
    // caller keeps them right itself.
    void loesche(std::int32_t i, bool markenGepflegt = false);
    // The visible text item holding unit stelle - 1 (stelle > 0) and the units
    // before it; past the end none, with all units and the last item.
    struct Fund {
        std::int32_t eintrag = keiner;
        std::uint64_t vor = 0;
        std::int32_t letztes = keiner;
    };
    Fund findeEinheit(std::int32_t typ, std::uint64_t stelle) const;
    void merke(std::int32_t typ, std::int32_t eintrag, std::uint64_t stelle);
    void vergissMarken();
    void wendeLoeschungenAn(Loeschmenge& m);
    void integriereStrukturen(std::map<std::uint64_t, std::vector<Struktur>> refs);
    std::int32_t neuerEintrag(Struktur s);

    std::uint64_t client_;
    // A deque: growing it moves no struct, and references stay valid.
    std::deque<Struktur> alle_;
    std::map<std::uint64_t, std::vector<std::int32_t>> clients_;  // in clock order
    std::vector<Typ> typen_;
    std::map<std::string, std::int32_t> wurzeln_;
    // Changes still waiting for predecessors from other devices.
    std::map<std::uint64_t, std::vector<Struktur>> wartend_;
    Loeschmenge wartendeLoeschungen_;
    // Whether the waiting changes were found to name no future change of
    // this device since the last update.
    bool wartendeGeprueft_ = false;
    bool suchmarken_ = true;
    std::uint64_t markenZeit_ = 0;
};

}  // namespace rechenkern::urheber
