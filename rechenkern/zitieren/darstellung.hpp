// Rendering one cited work through a style's layout: text, number, label,
// date, names, group and choose.
#pragma once

#include "zitieren/ausgabe.hpp"
#include "zitieren/daten.hpp"
#include "zitieren/sprache.hpp"
#include "zitieren/stil.hpp"

#include <map>
#include <set>
#include <string>

namespace rechenkern::csl {

// What one cite carries into rendering.
struct Zitierstand {
    std::string position = "first";  // first, subsequent, ibid, ibid-with-locator
    bool nahe = false;               // near-note
    std::string locator;
    std::string label;        // the locator's term; empty: no label word
    int nummer = 0;           // citation-number
    int ersteNotiz = 0;       // first-reference-note-number
    std::string jahrSuffix;
    int zusatzNamen = 0;      // names added to et-al-use-first
    std::map<std::string, int> vornamen;  // name key -> given-name level (1 initials, 2 full)
    // How many of the style's disambiguate conditions hold, counted in the
    // order rendering meets them; ALLE: every one.
    int disambiguieren = 0;
    static constexpr int ALLE = 1 << 20;
    bool autorUnterdrueckt = false;  // render without the first names element
    bool nurAutor = false;           // render only the first names element
};

enum class Modus { Zitat, Verzeichnis, Sortierung };

// Encloses the delimiters between the names and name parts of a sort key.
// Other punctuation does not count in a sort key, these delimiters do:
// "Dale, Zippy" sorts before "Dalebout, Arnie", "Doe, J. F., & Roe" before
// "Doe, J., & Poe" and "Doe, John ; Roe" before "Doe, John F. ; Poe".
inline constexpr char SORTIERTRENNER = '\x1F';
std::string sortiertrenner(const std::string& trenner);

struct Autorersatz {
    std::string text;   // subsequent-author-substitute
    std::string regel;  // complete-all, complete-each, partial-each, partial-first
    int gleicheNamen = 0;  // leading names equal to the previous entry's
};

class Darsteller {
  public:
    Darsteller(const Stil& stil, const Sprachkette& sprache, const Posten& posten, const Zitierstand& stand,
               const Knoten* bereich, Modus modus);

    Ausgabe layout(const Knoten& layout);
    Ausgabe element(const Knoten& k);
    Ausgabe makro(const std::string& name);

    // Overrides of the et-al options from a sort key.
    int sortNamenMin = -1, sortNamenErste = -1, sortNamenLetzte = -1;
    const Autorersatz* autorersatz = nullptr;
    bool implizitesSuffix = true;  // the style never renders year-suffix itself

    // Filled while rendering: the names of the first names element.
    std::vector<Name> ersteNamen;
    std::string ersteNamenText;
    // The names shown, of every names element, in order.
    std::vector<Name> sichtbareNamen;

    // The disambiguate conditions rendering has met so far.
    int disambiguierTests() const { return disambiguierTests_; }

    static std::string name_schluessel(const Name& n);
    static std::string suffixtext(int index);  // 0 -> "a"

  private:
    const Stil& stil_;
    const Sprachkette& sprache_;
    const Posten& p_;
    const Zitierstand& z_;
    const Knoten* bereich_;
    Modus modus_;
    std::set<std::string> unterdrueckt_;
    std::set<std::string> benutzt_;
    int aufgerufen_ = 0, gefuellt_ = 0;
    bool ersteNamenFertig_ = false;
    bool imErsatz_ = false;
    bool namenErsetzen_ = false;  // print the lists of the names element as the author substitute
    int namesTiefe_ = 0;
    bool datumGesetzt_ = false;
    int disambiguierTests_ = 0;
    std::string gruppenTrenner_;  // the delimiter of the innermost group

    // `begriff`: the text is a locale term, in the locale's language.
    void textfall(Ausgabe& a, const std::string& fall, bool begriff = false) const;
    std::string erbe(const Knoten* eigen, const std::string& attr, const std::string& geerbt,
                     const std::string& vorgabe) const;
    Ausgabe dekoriere(Ausgabe inhalt, const Knoten& k, bool affixe = true);
    Ausgabe kinder(const Knoten& k, const std::string& trenner);
    Ausgabe text(const Knoten& k);
    Ausgabe zahl(const Knoten& k);
    Ausgabe label(const Knoten& k);
    Ausgabe datum(const Knoten& k);
    Ausgabe gruppe_(const Knoten& k);
    Ausgabe waehle(const Knoten& k);
    Ausgabe namen(const Knoten& k, const Knoten* erbeVon = nullptr);
    Ausgabe namenliste(const std::vector<Name>& liste, const Knoten* name, const Knoten* etal, bool& abgekuerzt,
                       int& gezeigt);
    Ausgabe ein_name(const Name& n, const Knoten* name, bool umgekehrt);
    Ausgabe namenlabel(const Knoten& k, const std::string& rolle, std::size_t anzahl);
    bool bedingung(const Knoten& k);
    std::string variable(const std::string& name, const std::string& form);
    std::string seitenbereich(const std::string& seite, const std::string& vorgabe = "") const;
    std::string trigraph() const;
    Ausgabe datumsteil(const Knoten& teil, const Datumsteil& d, const std::string& name, bool ohnePrefix,
                       bool ohneSuffix);
    std::string zahlform(long n, const std::string& form, const std::string& variable) const;
};

}  // namespace rechenkern::csl
