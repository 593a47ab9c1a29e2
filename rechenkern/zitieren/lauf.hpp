// One processor run: citations in document order with numbering, positions,
// disambiguation and collapsing, and the bibliography of the cited works.
#pragma once

#include "zitieren/ausgabe.hpp"
#include "zitieren/daten.hpp"
#include "zitieren/darstellung.hpp"
#include "zitieren/sprache.hpp"
#include "zitieren/stil.hpp"

#include <unicode/coll.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rechenkern::csl {

struct Zitatposten {
    std::string id;
    std::string locator;
    std::string label = "page";  // the locator's term; empty: printed without label
    bool versteckt = false;      // counts for the run, renders nothing
    bool prosa = false;          // author in the sentence, the rest in brackets
    bool autorUnterdrueckt = false;
    bool nurAutor = false;
    std::string prefix, suffix;
    // A position the caller settled itself (first, subsequent, ibid,
    // ibid-with-locator); empty: the run works it out.
    std::string position;
};

struct Zitat {
    std::vector<Zitatposten> posten;
    int notiz = 0;  // note number; 0: none
};

struct Verzeichniseintrag {
    std::string id;
    bool hatErstesFeld = false;
    Ausgabe erstesFeld;
    Ausgabe inhalt;
};

struct Ergebnis {
    std::vector<Ausgabe> zitate;
    bool hatVerzeichnis = false;
    std::vector<Verzeichniseintrag> verzeichnis;
};

// The locale chain for a style and a language.
Sprachkette sprachkette(const Stil& stil, const std::string& code, const std::map<std::string, Sprache>& dateien);

// The formatting attributes of a layout element.
Format layoutformat(const Knoten& layout);

class Prozessor {
  public:
    Prozessor(const Stil& stil, Sprachkette sprache, const std::vector<Posten>& posten);

    Ergebnis lauf(const std::vector<Zitat>& zitate, bool mitVerzeichnis);
    const Sprachkette& sprache() const { return sprache_; }
    const Posten* posten(const std::string& id) const;
    // What the last run settled for a cited work: its number and what tells
    // it apart from others; nullptr for a work the run did not cite.
    const Zitierstand* stand(const std::string& id) const;

  private:
    struct Stand {
        Zitierstand basis;  // per work: number, disambiguation
        bool zitiert = false;
        int ersteNotiz = 0;
    };
    // One cite of a citation with what it carries into rendering.
    struct Cite {
        const Zitatposten* ein;
        Zitierstand z;
    };
    struct Gerendert {
        Ausgabe a;
        std::string autor;  // the rendered names, for grouping
        const Cite* cite;
    };
    // What positions depend on across the citations of a run.
    struct Verlauf {
        struct Frueher {
            std::string id;
            std::string locator;
            std::string label;
        };
        std::map<std::string, int> letzteNotiz;
        // The previous citation in the text and in the notes: "ibid."
        // refers back within the same stream.
        std::vector<Frueher> vorigesZitat, vorigesImText;
        // All cites of the note that holds the previous citation; from
        // another note "ibid." needs that whole note to be one cite.
        std::vector<Frueher> vorigeNotiz;
        int vorigeNotizNummer = -1;
        int zaehler = 0;
    };
    // A citation's parts before joining, each with the delimiter before it.
    struct Teile {
        std::vector<Ausgabe> teile;
        std::vector<std::string> trenner;
    };

    const Stil& stil_;
    Sprachkette sprache_;
    const std::vector<Posten>& posten_;
    std::map<std::string, std::size_t> index_;
    std::map<std::string, Stand> staende_;
    std::vector<std::string> reihe_;  // works in order of first citation
    bool implizitesSuffix_ = true;
    std::unique_ptr<icu::Collator> sammler_;

    // Phase 1 (nummerierung.cpp): order of first citation and numbers.
    void nummeriere(const std::vector<Zitat>& zitate);
    // Phase 2 (disambiguierung.cpp).
    void disambiguiere();
    std::string zitatschluessel(const std::string& id);
    void erweitere_vornamen(const std::vector<std::string>& ids);
    // Phase 3 (zitat.cpp): one citation, positions to the joined text.
    Ausgabe setze_zitat(const Zitat& zitat, Verlauf& verlauf);
    std::vector<Cite> positioniere(const Zitat& zitat, Verlauf& verlauf);
    std::vector<Gerendert> rendere(const std::vector<Cite>& cites);
    Teile nummernbereiche(std::vector<Gerendert>& r);
    Teile jahre_zusammen(std::vector<Gerendert>& r, const std::string& collapse);
    Teile nach_namen(std::vector<Gerendert>& r);
    // Phase 4 (verzeichnis.cpp): the bibliography.
    void verzeichnis(Ergebnis& e);

    // Sorting (sortierung.cpp).
    std::vector<std::string> sortiert(std::vector<std::string> ids, const Knoten* bereich);
    // One work's values for the keys of a sort, computed once before sorting.
    struct Sortwert {
        bool leer = false;
        bool zahl = false;
        long zahlwert = 0;
        std::string text;  // the collation key's bytes
    };
    using Sortwerte = std::vector<Sortwert>;
    Sortwerte sortwerte(const Posten& p, const Knoten& sort, const Knoten* bereich, const Zitierstand& z);
    static int vergleiche(const Sortwerte& a, const Sortwerte& b, const Knoten& sort);
    std::string schluessel(const Posten& p, const Knoten& key, const Knoten* bereich, const Zitierstand& z,
                           bool& leer, bool& zahl, long& zahlwert);
};

}  // namespace rechenkern::csl
