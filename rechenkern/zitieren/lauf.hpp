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
    Ausgabe ganz;  // the whole entry as rendered
};

struct Ergebnis {
    std::vector<Ausgabe> zitate;
    bool hatVerzeichnis = false;
    std::vector<Verzeichniseintrag> verzeichnis;
};

// The locale chain for a style and a language.
Sprachkette sprachkette(const Stil& stil, const std::string& code, const std::map<std::string, Sprache>& dateien);

class Prozessor {
  public:
    Prozessor(const Stil& stil, Sprachkette sprache, const std::vector<Posten>& posten);

    Ergebnis lauf(const std::vector<Zitat>& zitate, bool mitVerzeichnis);
    const Sprachkette& sprache() const { return sprache_; }
    const Posten* posten(const std::string& id) const;

  private:
    struct Stand {
        Zitierstand basis;  // per work: number, disambiguation
        bool zitiert = false;
        int ersteNotiz = 0;
    };

    const Stil& stil_;
    Sprachkette sprache_;
    const std::vector<Posten>& posten_;
    std::map<std::string, std::size_t> index_;
    std::map<std::string, Stand> staende_;
    std::vector<std::string> reihe_;  // works in order of first citation
    bool implizitesSuffix_ = true;
    std::unique_ptr<icu::Collator> sammler_;

    Ausgabe darstellen(const Posten& p, const Zitierstand& z, const Knoten* bereich, Modus modus,
                       const Knoten& layout, Darsteller** aussen = nullptr);
    std::vector<std::string> sortiert(std::vector<std::string> ids, const Knoten* bereich, bool zitat);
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
    void disambiguiere();
    std::string zitatschluessel(const std::string& id);
};

}  // namespace rechenkern::csl
