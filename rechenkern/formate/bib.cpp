#include "formate/bib.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <unordered_set>
#include <utility>

namespace rechenkern::bib {

namespace {

// A malformed entry; the reader skips it and goes on.
struct Kaputt {};

// Classes of the bytes the reader stops at, looked up rather than compared
// one by one: most of a file is plain text that is only copied.
enum : unsigned char { LEER = 1, IM_WERT = 2, IN_TEX = 4, IN_GRUPPE = 8, IN_ZITAT = 16 };
constexpr std::array<unsigned char, 256> BYTEKLASSEN = [] {
    std::array<unsigned char, 256> k{};
    for (const char c : {' ', '\t', '\n', '\r', '\f', '\v'}) k[static_cast<unsigned char>(c)] |= LEER;
    for (const char c : {'\\', '{', '}', '$'}) k[static_cast<unsigned char>(c)] |= IM_WERT;
    for (const char c : {'\\', '{', '}', '~'}) k[static_cast<unsigned char>(c)] |= IN_TEX;
    for (const char c : {'\\', '{', '}', '\n'}) k[static_cast<unsigned char>(c)] |= IN_GRUPPE;
    for (const char c : {'\\', '{', '}', '\n', '"'}) k[static_cast<unsigned char>(c)] |= IN_ZITAT;
    return k;
}();
bool hat_klasse(char c, unsigned char klasse) { return (BYTEKLASSEN[static_cast<unsigned char>(c)] & klasse) != 0; }

bool ist_leer(char c) { return hat_klasse(c, LEER); }
bool ist_buchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A paragraph break as a chunk's text keeps it.
constexpr std::string_view PAR = "\\par";

// NFC piece by piece between the paragraph breaks, so that their places stay
// right and a combining mark written after a break cannot merge into its "r".
std::string nfc(std::string text, std::vector<std::size_t>& absaetze) {
    if (absaetze.empty()) {
        text::zu_nfc(text);
        return text;
    }
    std::string aus;
    std::vector<std::size_t> neu;
    std::size_t von = 0;
    for (const std::size_t stelle : absaetze) {
        aus += text::nfc(std::string_view(text).substr(von, stelle - von));
        neu.push_back(aus.size());
        aus += PAR;
        von = stelle + PAR.size();
    }
    aus += text::nfc(std::string_view(text).substr(von));
    absaetze = std::move(neu);
    return aus;
}

// Runs of white space become one space, as BibTeX reads a field.
std::string zusammengezogen(std::string_view roh) {
    std::string t;
    t.reserve(roh.size());
    std::size_t i = 0;
    while (i < roh.size()) {
        if (ist_leer(roh[i])) {
            while (i < roh.size() && ist_leer(roh[i])) ++i;
            t += ' ';
            continue;
        }
        std::size_t k = i + 1;
        while (k < roh.size() && !ist_leer(roh[k])) ++k;
        t.append(roh, i, k - i);
        i = k;
    }
    return t;
}

// Whether a value's inside is plain text: no TeX, no braces, no
// mathematics, and no white space but single spaces.
bool schlicht(std::string_view roh) {
    bool leer_davor = false;
    for (const char c : roh) {
        if (hat_klasse(c, IM_WERT | IN_TEX)) return false;
        if (c == ' ') {
            if (leer_davor) return false;
            leer_davor = true;
        } else {
            if (ist_leer(c)) return false;
            leer_davor = false;
        }
    }
    return true;
}

// Whether a line starting at i (after a line break) begins a new entry; a
// value never runs across one, which keeps a missing brace from swallowing
// the rest of the file.
bool neuer_eintrag_ab(std::string_view text, std::size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i + 1 < text.size() && text[i] == '@' && ist_buchstabe(text[i + 1]);
}

// The end of the brace group that opens at text[anfang], one past its "}".
std::size_t gruppenende(std::string_view text, std::size_t anfang) {
    int tiefe = 0;
    for (std::size_t i = anfang; i < text.size(); ++i) {
        while (i < text.size() && !hat_klasse(text[i], IN_GRUPPE)) ++i;
        if (i >= text.size()) break;
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            ++i;
            continue;
        }
        if (c == '{') ++tiefe;
        if (c == '}' && --tiefe == 0) return i + 1;
        if (c == '\n' && neuer_eintrag_ab(text, i + 1)) break;
    }
    throw Kaputt{};
}

// ------------------------------------------------------------ TeX escapes

const char* akzent(char zeichen) {
    switch (zeichen) {
    case '"': return "\xCC\x88";   // diaeresis
    case '\'': return "\xCC\x81";  // acute
    case '`': return "\xCC\x80";   // grave
    case '^': return "\xCC\x82";   // circumflex
    case '~': return "\xCC\x83";   // tilde
    case '=': return "\xCC\x84";   // macron
    case '.': return "\xCC\x87";   // dot above
    default: return nullptr;
    }
}

const char* buchstabenakzent(std::string_view befehl) {
    static const std::map<std::string_view, const char*> akzente = {
        {"c", "\xCC\xA7"}, {"v", "\xCC\x8C"}, {"u", "\xCC\x86"}, {"H", "\xCC\x8B"},
        {"k", "\xCC\xA8"}, {"r", "\xCC\x8A"}, {"d", "\xCC\xA3"}, {"b", "\xCC\xB1"},
    };
    const auto it = akzente.find(befehl);
    return it == akzente.end() ? nullptr : it->second;
}

const char* zeichenbefehl(std::string_view befehl) {
    static const std::map<std::string_view, const char*> zeichen = {
        {"ss", "\xC3\x9F"}, {"o", "\xC3\xB8"}, {"O", "\xC3\x98"}, {"ae", "\xC3\xA6"}, {"AE", "\xC3\x86"},
        {"oe", "\xC5\x93"}, {"OE", "\xC5\x92"}, {"aa", "\xC3\xA5"}, {"AA", "\xC3\x85"}, {"l", "\xC5\x82"},
        {"L", "\xC5\x81"}, {"i", "\xC4\xB1"}, {"j", "\xC8\xB7"}, {"textendash", "\xE2\x80\x93"},
        {"textemdash", "\xE2\x80\x94"}, {"S", "\xC2\xA7"}, {"P", "\xC2\xB6"}, {"dag", "\xE2\x80\xA0"},
        {"ldots", "\xE2\x80\xA6"}, {"dots", "\xE2\x80\xA6"}, {"textquotedblleft", "\xE2\x80\x9C"},
        {"textquotedblright", "\xE2\x80\x9D"}, {"textquoteleft", "\xE2\x80\x98"},
        {"textquoteright", "\xE2\x80\x99"}, {"guillemotleft", "\xC2\xAB"}, {"guillemotright", "\xC2\xBB"},
        {"euro", "\xE2\x82\xAC"}, {"texteuro", "\xE2\x82\xAC"}, {"textdegree", "\xC2\xB0"},
        {"copyright", "\xC2\xA9"}, {"textregistered", "\xC2\xAE"}, {"pounds", "\xC2\xA3"},
        {"textbackslash", "\\"}, {"textasciitilde", "~"}, {"textunderscore", "_"}, {"&", "&"},
        // LaTeX's own logos and the breakable slash.
        {"TeX", "TeX"}, {"LaTeX", "LaTeX"}, {"LaTeXe", "LaTeX2\xCE\xB5"}, {"slash", "/"},
    };
    const auto it = zeichen.find(befehl);
    return it == zeichen.end() ? nullptr : it->second;
}

// Turns TeX markup into the characters it stands for; braces that only group
// vanish. `text` is one chunk's raw inside, white space already collapsed.
// The places of the paragraph breaks in the result go to `absaetze`.
std::string entschluesselt(std::string_view text, std::vector<std::size_t>& absaetze) {
    std::string aus;
    std::size_t i = 0;
    // The letter an accent applies to: "a", "{a}", "\i" or "{\i}".
    auto akzentziel = [&](std::size_t& j) -> std::string {
        while (j < text.size() && text[j] == ' ') ++j;
        bool geklammert = false;
        if (j < text.size() && text[j] == '{') {
            geklammert = true;
            ++j;
        }
        std::string ziel;
        if (j < text.size() && text[j] == '\\') {
            std::size_t k = j + 1;
            while (k < text.size() && ist_buchstabe(text[k])) ++k;
            const std::string_view befehl = text.substr(j + 1, k - j - 1);
            if (befehl == "i") ziel = "i";
            else if (befehl == "j") ziel = "j";
            else if (const char* z = zeichenbefehl(befehl)) ziel = z;
            j = k;
        } else if (j < text.size()) {
            // one UTF-8 character
            std::size_t k = j;
            text::naechstes(text, k);
            ziel = std::string(text.substr(j, k - j));
            j = k;
        }
        if (geklammert) {
            while (j < text.size() && text[j] != '}') ++j;
            if (j < text.size()) ++j;
        }
        return ziel;
    };
    aus.reserve(text.size());
    while (i < text.size()) {
        const char c = text[i];
        if (!hat_klasse(c, IN_TEX)) {
            // A run of plain characters goes over in one piece.
            std::size_t k = i + 1;
            while (k < text.size() && !hat_klasse(text[k], IN_TEX)) ++k;
            aus.append(text, i, k - i);
            i = k;
            continue;
        }
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '~') {
            aus += ' ';
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            aus += c;
            ++i;
            continue;
        }
        const char n = text[i + 1];
        if (const char* mark = akzent(n)) {
            std::size_t j = i + 2;
            const std::string ziel = akzentziel(j);
            aus += ziel;
            if (!ziel.empty()) aus += mark;
            i = j;
            continue;
        }
        if (!ist_buchstabe(n)) {
            // \& \% \$ \_ \# \{ \} and the like stand for the character itself.
            aus += (n == '\\') ? ' ' : n;
            i += 2;
            continue;
        }
        std::size_t k = i + 1;
        while (k < text.size() && ist_buchstabe(text[k])) ++k;
        const std::string_view befehl = text.substr(i + 1, k - i - 1);
        if (befehl == "par") {
            // A paragraph break stays as written, with the space after it, so
            // that an abstract can be split into its paragraphs; its place is
            // recorded because a decoded backslash may also precede "par".
            absaetze.push_back(aus.size());
            aus += PAR;
            i = k;
            continue;
        }
        if (k < text.size() && text[k] == ' ') ++k;   // the space that ends a command name
        if (const char* mark = buchstabenakzent(befehl)) {
            std::size_t j = k;
            const std::string ziel = akzentziel(j);
            aus += ziel;
            if (!ziel.empty()) aus += mark;
            i = j;
            continue;
        }
        if (const char* z = zeichenbefehl(befehl)) {
            aus += z;
            i = k;
            continue;
        }
        // Any other command (\emph, \textit, \url, ...) vanishes; its
        // argument's text stays.
        i = k;
    }
    return aus;
}

// The places of the command \par in text kept as written (mathematics).
std::vector<std::size_t> par_stellen(std::string_view text) {
    std::vector<std::size_t> stellen;
    for (std::size_t i = 0; i + 1 < text.size();) {
        if (text[i] != '\\') {
            ++i;
            continue;
        }
        if (!ist_buchstabe(text[i + 1])) {
            i += 2;   // \\, \{ and the like
            continue;
        }
        std::size_t k = i + 1;
        while (k < text.size() && ist_buchstabe(text[k])) ++k;
        if (text.substr(i + 1, k - i - 1) == "par") stellen.push_back(i);
        i = k;
    }
    return stellen;
}

// ------------------------------------------------------------ values

// Macros may be joined into macros, so a few lines can ask for a value that
// doubles with every line. A value is counted by the bytes of its chunks plus
// what each chunk itself takes in memory (an empty braced chunk costs too);
// no value may grow beyond a bound far above any real field, and all values
// of a text together no further; both bounds grow with a long text, whose
// values may be long by themselves. Beyond that the text is refused rather
// than read into all the memory there is.
constexpr std::size_t HOECHSTENS_JE_WERT = std::size_t{32} << 20;
constexpr std::size_t HOECHSTENS_ALLE_WERTE = std::size_t{64} << 20;

std::size_t groesse(const Wert& w) {
    std::size_t n = 0;
    for (const Stueck& s : w) n += s.text.size() + sizeof(Stueck);
    return n;
}

class Leser {
  public:
    Leser(std::string_view text, std::map<std::string, Wert>& makros)
        : text_(text),
          makros_(makros),
          je_wert_(std::max(HOECHSTENS_JE_WERT, 8 * text.size())),
          budget_(std::max(HOECHSTENS_ALLE_WERTE, 16 * text.size())) {
        for (const auto& [name, wert] : makros_) groessen_[name] = groesse(wert);
    }

    // Defines (or redefines) a macro.
    void definiere(const std::string& name, Wert wert) {
        groessen_[name] = groesse(wert);
        makros_[name] = std::move(wert);
    }

    std::size_t pos = 0;

    void leer_ueberspringen() {
        while (pos < text_.size() && ist_leer(text_[pos])) ++pos;
    }
    bool am_ende() const { return pos >= text_.size(); }
    char jetzt() const { return pos < text_.size() ? text_[pos] : '\0'; }

    std::string name() {
        const std::size_t anfang = pos;
        while (pos < text_.size()) {
            const char c = text_[pos];
            if (ist_leer(c) || c == '=' || c == ',' || c == '{' || c == '}' || c == '(' || c == ')' || c == '"' ||
                c == '#' || c == '@')
                break;
            ++pos;
        }
        return std::string(text_.substr(anfang, pos - anfang));
    }

    // A value: parts joined by "#".
    Wert wert() {
        Wert w;
        werteteile(&w);
        return w;
    }

    // A value that nobody will read: checked as wert() checks it, for the
    // same verdict on the entry, but not decoded. Its size counts with a
    // bound at least as large as what decoding would give, so that a bound
    // this reading passes is one the full reading passes too.
    void wert_pruefen() { werteteile(nullptr); }

  private:
    void werteteile(Wert* w) {
        groesse_ = 0;
        for (;;) {
            leer_ueberspringen();
            if (w) {
                const std::size_t vorher = w->size();
                teil(w);
                for (std::size_t i = vorher; i < w->size(); ++i) groesse_ += (*w)[i].text.size() + sizeof(Stueck);
            } else {
                groesse_ += teil(nullptr);
            }
            if (groesse_ > je_wert_) throw Unlesbar("a value grows beyond its bound");
            leer_ueberspringen();
            if (jetzt() != '#') break;
            ++pos;
        }
        if (groesse_ > budget_) throw Unlesbar("the values of the text grow beyond their bound");
        budget_ -= groesse_;
    }

    // One part of a value, into `w`; without `w` only checked, and the
    // return is the bound of what it would have added.
    std::size_t teil(Wert* w) {
        const char c = jetzt();
        std::size_t schranke = 0;
        if (c == '{') {
            const std::size_t ende = gruppenende(text_, pos);
            schranke = stuecke(text_.substr(pos + 1, ende - pos - 2), w);
            pos = ende;
        } else if (c == '"') {
            int tiefe = 0;
            std::size_t i = pos + 1;
            for (; i < text_.size(); ++i) {
                while (i < text_.size() && !hat_klasse(text_[i], IN_ZITAT)) ++i;
                if (i >= text_.size()) break;
                const char d = text_[i];
                if (d == '\\' && i + 1 < text_.size()) {
                    ++i;
                    continue;
                }
                if (d == '{') ++tiefe;
                if (d == '}' && --tiefe < 0) throw Kaputt{};
                if (d == '"' && tiefe == 0) break;
                if (d == '\n' && neuer_eintrag_ab(text_, i + 1)) throw Kaputt{};
            }
            if (i >= text_.size()) throw Kaputt{};
            schranke = stuecke(text_.substr(pos + 1, i - pos - 1), w);
            pos = i + 1;
        } else if (c >= '0' && c <= '9') {
            const std::size_t anfang = pos;
            while (pos < text_.size() && text_[pos] >= '0' && text_[pos] <= '9') ++pos;
            if (w) w->push_back({Stueckart::Text, std::string(text_.substr(anfang, pos - anfang))});
            schranke = pos - anfang + sizeof(Stueck);
        } else {
            const std::string makro = text::ascii_klein(name());
            if (makro.empty()) throw Kaputt{};
            const auto it = makros_.find(makro);
            // An undefined macro stands for nothing, as in BibTeX.
            if (it == makros_.end()) return 0;
            // Checked before the copy is made: the copy is what could not be paid for.
            const std::size_t groesse = groessen_[makro];
            if (groesse_ + groesse > je_wert_) throw Unlesbar("a value grows beyond its bound");
            if (w) w->insert(w->end(), it->second.begin(), it->second.end());
            schranke = groesse;
        }
        return schranke;
    }

    // Splits the inside of a value into plain, braced and mathematical
    // chunks, into `w`. Without `w` the same checks run and the return is a
    // bound of the chunks' size: decoding turns no byte into more than four
    // (a TeX command into its character, then NFC), and each chunk costs its
    // own size besides.
    static std::size_t stuecke(std::string_view roh, Wert* w) {
        constexpr std::size_t HOECHSTENS_JE_BYTE = 4;
        if (schlicht(roh)) {
            // Nothing to collapse, split or decode: the value is one plain chunk.
            if (roh.empty()) return 0;
            if (!w) return HOECHSTENS_JE_BYTE * roh.size() + sizeof(Stueck);
            std::string text(roh);
            text::zu_nfc(text);
            if (!text.empty()) w->push_back({Stueckart::Text, std::move(text)});
            return 0;
        }
        const std::string text = zusammengezogen(roh);
        const std::string_view t = text;
        std::string klar;
        std::size_t klarlaenge = 0;
        std::size_t schranke = 0;
        auto klar_nehmen = [&](std::string_view stueck) {
            if (w) klar += stueck;
            klarlaenge += stueck.size();
        };
        auto klar_abgeben = [&] {
            if (klarlaenge > 0) {
                if (w) {
                    std::vector<std::size_t> absaetze;
                    std::string text = nfc(entschluesselt(klar, absaetze), absaetze);
                    if (!text.empty()) w->push_back({Stueckart::Text, std::move(text), std::move(absaetze)});
                } else {
                    schranke += HOECHSTENS_JE_BYTE * klarlaenge + sizeof(Stueck);
                }
            }
            klar.clear();
            klarlaenge = 0;
        };
        std::size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == '\\' && i + 1 < t.size()) {
                // A command with its braced argument is text to decode, not
                // protected text: \"{u}, \c{c}, \emph{betont}.
                std::size_t k = i + 1;
                if (ist_buchstabe(t[k])) {
                    while (k < t.size() && ist_buchstabe(t[k])) ++k;
                    if (k < t.size() && t[k] == ' ') ++k;
                } else {
                    ++k;
                }
                if (k < t.size() && t[k] == '{' && (akzent(t[i + 1]) || ist_buchstabe(t[i + 1])))
                    k = gruppenende(t, k);
                klar_nehmen(t.substr(i, k - i));
                i = k;
                continue;
            }
            if (c == '{') {
                const std::size_t ende = gruppenende(t, i);
                const std::string_view innen = t.substr(i + 1, ende - i - 2);
                if (!innen.empty() && innen.front() == '\\') {
                    // {\"a}, {\ss}: a special character, not protected text.
                    klar_nehmen(t.substr(i, ende - i));
                } else {
                    klar_abgeben();
                    if (w) {
                        std::vector<std::size_t> absaetze;
                        std::string text = nfc(entschluesselt(innen, absaetze), absaetze);
                        w->push_back({Stueckart::Klammer, std::move(text), std::move(absaetze)});
                    } else {
                        schranke += HOECHSTENS_JE_BYTE * innen.size() + sizeof(Stueck);
                    }
                }
                i = ende;
                continue;
            }
            if (c == '}') throw Kaputt{};
            if (c == '$') {
                std::size_t ende = t.find('$', i + 1);
                while (ende != std::string_view::npos && t[ende - 1] == '\\') ende = t.find('$', ende + 1);
                if (ende == std::string_view::npos) throw Kaputt{};
                klar_abgeben();
                const std::string_view formel = t.substr(i + 1, ende - i - 1);
                if (w) w->push_back({Stueckart::Mathe, std::string(formel), par_stellen(formel)});
                schranke += formel.size() + sizeof(Stueck);
                i = ende + 1;
                continue;
            }
            // A run of plain characters goes over in one piece.
            std::size_t k = i + 1;
            while (k < t.size() && !hat_klasse(t[k], IM_WERT)) ++k;
            klar_nehmen(t.substr(i, k - i));
            i = k;
        }
        klar_abgeben();
        return schranke;
    }

    std::string_view text_;
    std::map<std::string, Wert>& makros_;
    std::map<std::string, std::size_t> groessen_;  // the size of each macro's value
    std::size_t je_wert_;                          // what one value may take
    std::size_t budget_;                           // what all further values together may still take
    std::size_t groesse_ = 0;                      // the value being read so far
};

std::map<std::string, Wert> monatsmakros() {
    static const std::array<std::pair<const char*, const char*>, 12> monate = {{
        {"jan", "January"}, {"feb", "February"}, {"mar", "March"}, {"apr", "April"},
        {"may", "May"}, {"jun", "June"}, {"jul", "July"}, {"aug", "August"},
        {"sep", "September"}, {"oct", "October"}, {"nov", "November"}, {"dec", "December"},
    }};
    std::map<std::string, Wert> m;
    for (const auto& [kurz, lang] : monate) m[kurz] = Wert{{Stueckart::Text, lang}};
    return m;
}

// The field names of one entry seen so far: few, so a list is searched;
// an entry of very many fields gets a set, so that it is not searched
// through for every one of them.
class Feldnamen {
  public:
    // Whether the name is new (and now seen).
    Feldnamen() { liste_.reserve(32); }

    bool neu(const std::string& name) {
        if (menge_.empty()) {
            const std::size_t h = std::hash<std::string>{}(name);
            for (const auto& [wert, bekannt] : liste_)
                if (wert == h && bekannt == name) return false;
            liste_.emplace_back(h, name);
            if (liste_.size() > 32)
                for (const auto& eintrag : liste_) menge_.insert(eintrag.second);
            return true;
        }
        return menge_.insert(name).second;
    }

  private:
    std::vector<std::pair<std::size_t, std::string>> liste_;   // with each name's hash, compared first
    std::unordered_set<std::string> menge_;
};

// One @-block from its "@"; returns whether it was an entry. Fields the
// caller does not want are checked but not kept.
bool block(Leser& l, std::string_view text, std::vector<Eintrag>& aus, Feldwahl gebraucht) {
    ++l.pos;   // "@"
    const std::string typ = text::ascii_klein(l.name());
    l.leer_ueberspringen();
    const char auf = l.jetzt();
    const char zu = auf == '{' ? '}' : ')';
    if (typ == "comment") {
        l.pos = auf == '{' ? gruppenende(text, l.pos) : l.pos + 1;
        return false;
    }
    ++l.pos;
    if (typ == "preamble") {
        l.wert();
        l.leer_ueberspringen();
        if (l.jetzt() != zu) throw Kaputt{};
        ++l.pos;
        return false;
    }
    if (typ == "string") {
        l.leer_ueberspringen();
        const std::string name = text::ascii_klein(l.name());
        l.leer_ueberspringen();
        if (name.empty() || l.jetzt() != '=') throw Kaputt{};
        ++l.pos;
        Wert w = l.wert();
        l.leer_ueberspringen();
        if (l.jetzt() != zu) throw Kaputt{};
        ++l.pos;
        l.definiere(name, std::move(w));
        return false;
    }
    if (typ.empty()) throw Kaputt{};
    Eintrag e;
    e.typ = typ;
    Feldnamen namen;
    l.leer_ueberspringen();
    {
        const std::size_t anfang = l.pos;
        while (!l.am_ende() && l.jetzt() != ',' && l.jetzt() != zu && !ist_leer(l.jetzt())) ++l.pos;
        e.schluessel = std::string(text.substr(anfang, l.pos - anfang));
        l.leer_ueberspringen();
    }
    for (;;) {
        l.leer_ueberspringen();
        if (l.jetzt() == ',') {
            ++l.pos;
            l.leer_ueberspringen();
        }
        if (l.jetzt() == zu) {
            ++l.pos;
            break;
        }
        if (l.am_ende()) throw Kaputt{};
        const std::string name = text::ascii_klein(l.name());
        l.leer_ueberspringen();
        if (name.empty() || l.jetzt() != '=') throw Kaputt{};
        ++l.pos;
        if (gebraucht && !gebraucht(name)) {
            l.wert_pruefen();
            namen.neu(name);
        } else {
            Wert w = l.wert();
            // A repeated field keeps its first value.
            if (namen.neu(name)) e.felder.push_back({name, std::move(w)});
        }
        l.leer_ueberspringen();
        if (l.jetzt() != ',' && l.jetzt() != zu) throw Kaputt{};
    }
    aus.push_back(std::move(e));
    return true;
}

// Whether the "@" at i opens a block: a name, then "{" or "(". An "@" in the
// free text between entries (an e-mail address) opens none.
bool blockanfang(std::string_view text, std::size_t i) {
    std::size_t k = i + 1;
    if (k >= text.size() || !ist_buchstabe(text[k])) return false;
    while (k < text.size() && (ist_buchstabe(text[k]) || text[k] == '_' || text[k] == '-' ||
                               (text[k] >= '0' && text[k] <= '9')))
        ++k;
    while (k < text.size() && ist_leer(text[k])) ++k;
    return k < text.size() && (text[k] == '{' || text[k] == '(');
}

// The next "@" that begins an entry, a string, a comment or a preamble.
std::size_t naechstes_at(std::string_view text, std::size_t ab) {
    for (std::size_t i = text.find('@', ab); i != std::string_view::npos; i = text.find('@', i + 1)) {
        if (blockanfang(text, i)) return i;
    }
    return std::string_view::npos;
}

// After a malformed entry, reading goes on at the next "@" that starts a line.
std::size_t naechste_zeile_mit_at(std::string_view text, std::size_t ab) {
    for (std::size_t i = text.find('\n', ab); i != std::string_view::npos; i = text.find('\n', i + 1)) {
        if (neuer_eintrag_ab(text, i + 1)) return naechstes_at(text, i + 1);
    }
    return std::string_view::npos;
}

// ------------------------------------------------------------ persons

struct Wort {
    std::string text;     // braces removed
    bool klein = false;   // starts with a lower-case letter outside braces
};

bool beginnt_klein(std::string_view roh) {
    // Only a letter outside braces decides; a word that starts with braced
    // text counts as capitalised, as BibTeX reads names.
    if (roh.empty() || roh.front() == '{') return false;
    const unsigned char c = static_cast<unsigned char>(roh.front());
    if (c < 0x80) return c >= 'a' && c <= 'z';
    std::size_t stelle = 0;
    return text::kategorie_kleinbuchstabe(text::naechstes(roh, stelle));
}

std::string ohne_klammern(std::string_view roh) {
    std::string t;
    for (char c : roh)
        if (c != '{' && c != '}') t += c;
    return t;
}

std::string verbinde(const std::vector<Wort>& woerter, std::size_t von, std::size_t bis) {
    std::string t;
    for (std::size_t i = von; i < bis; ++i) {
        if (!t.empty()) t += ' ';
        t += woerter[i].text;
    }
    return t;
}

std::optional<Person> person(std::string_view name) {
    // Parts at commas outside braces, words at spaces outside braces.
    std::vector<std::vector<Wort>> teile(1);
    int tiefe = 0;
    std::string roh;
    auto wort_ab = [&] {
        if (!roh.empty()) teile.back().push_back({ohne_klammern(roh), beginnt_klein(roh)});
        roh.clear();
    };
    for (char c : name) {
        if (c == '{') ++tiefe;
        if (c == '}') --tiefe;
        if (tiefe == 0 && c == ' ') {
            wort_ab();
        } else if (tiefe == 0 && c == ',') {
            wort_ab();
            teile.emplace_back();
        } else {
            roh += c;
        }
    }
    wort_ab();
    if (teile.size() > 3) return std::nullopt;
    for (const auto& t : teile)
        if (t.empty() && teile.size() == 1) return std::nullopt;
    Person p;
    const auto& erster = teile[0];
    if (teile.size() == 1) {
        const std::size_t n = erster.size();
        std::size_t a = n;   // first lower-case word, never the last word
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (erster[i].klein) {
                a = i;
                break;
            }
        if (a == n) {
            p.vorname = verbinde(erster, 0, n - 1);
            p.familie = erster[n - 1].text;
        } else {
            std::size_t b = a;
            for (std::size_t i = a; i + 1 < n; ++i)
                if (erster[i].klein) b = i;
            p.vorname = verbinde(erster, 0, a);
            p.vorsatz = verbinde(erster, a, b + 1);
            p.familie = verbinde(erster, b + 1, n);
        }
        return p;
    }
    // "von Last, First" or "von Last, Jr, First"
    const std::size_t m = erster.size();
    if (m == 0) return std::nullopt;
    std::size_t b = 0;
    bool vorsatz = false;
    if (erster[0].klein) {
        for (std::size_t i = 0; i + 1 < m; ++i)
            if (erster[i].klein) {
                b = i;
                vorsatz = true;
            }
    }
    p.vorsatz = vorsatz ? verbinde(erster, 0, b + 1) : "";
    p.familie = verbinde(erster, vorsatz ? b + 1 : 0, m);
    const auto& letzter = teile.back();
    p.vorname = verbinde(letzter, 0, letzter.size());
    if (teile.size() == 3) p.zusatz = verbinde(teile[1], 0, teile[1].size());
    return p;
}

}  // namespace

const Feld* Eintrag::feld(std::string_view name) const {
    for (const auto& f : felder)
        if (f.name.size() == name.size() && f.name == name) return &f;
    return nullptr;
}

namespace {

Ergebnis zerlege_mit(std::string_view text, Feldwahl gebraucht) {
    Ergebnis ergebnis;
    std::map<std::string, Wert> makros = monatsmakros();
    Leser l(text, makros);
    std::size_t nummer = 0;
    std::size_t at = naechstes_at(text, 0);
    while (at != std::string_view::npos) {
        l.pos = at;
        const std::string typ = [&] {
            std::size_t k = at + 1;
            while (k < text.size() && ist_buchstabe(text[k])) ++k;
            return text::ascii_klein(text.substr(at + 1, k - at - 1));
        }();
        const bool ist_eintrag = typ != "comment" && typ != "preamble" && typ != "string";
        if (ist_eintrag) ++nummer;
        try {
            block(l, text, ergebnis.eintraege, gebraucht);
            at = naechstes_at(text, l.pos);
        } catch (const Kaputt&) {
            if (ist_eintrag) ergebnis.kaputt.push_back(nummer);
            at = naechste_zeile_mit_at(text, at + 1);
        }
    }
    if (ergebnis.eintraege.empty() && !ergebnis.kaputt.empty()) throw Unlesbar("no entry of the text can be read");
    return ergebnis;
}

}  // namespace

Ergebnis zerlege(std::string_view text) { return zerlege_mit(text, nullptr); }

Ergebnis zerlege(std::string_view text, Feldwahl gebraucht) {
    if (gebraucht) {
        // The values left out count with bounds above their real sizes; a
        // text these bounds refuse is read again in full, which decides.
        try {
            return zerlege_mit(text, gebraucht);
        } catch (const Unlesbar&) {
        }
    }
    return zerlege_mit(text, nullptr);
}

std::string verbunden(const Wert& wert) { return verbunden_mit_absaetzen(wert).text; }

MitAbsaetzen verbunden_mit_absaetzen(const Wert& wert) {
    MitAbsaetzen aus;
    for (const auto& s : wert) {
        if (s.art == Stueckart::Mathe) aus.text += '$';
        for (const std::size_t stelle : s.absaetze) aus.absaetze.push_back(aus.text.size() + stelle);
        aus.text += s.text;
        if (s.art == Stueckart::Mathe) aus.text += '$';
    }
    return aus;
}

std::optional<std::vector<Person>> personen(const Wert& wert) {
    // Braced chunks keep their braces, so that "and" and commas inside a
    // corporate name do not split it.
    std::string text;
    for (const auto& s : wert) {
        if (s.art == Stueckart::Klammer) text += "{" + s.text + "}";
        else if (s.art == Stueckart::Mathe) text += "$" + s.text + "$";
        else text += s.text;
    }
    std::vector<std::string> namen;
    std::string aktuell;
    int tiefe = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') ++tiefe;
        if (c == '}') --tiefe;
        if (tiefe == 0 && (c == ' ') && i + 4 < text.size() && (text[i + 1] == 'a' || text[i + 1] == 'A') &&
            (text[i + 2] == 'n' || text[i + 2] == 'N') && (text[i + 3] == 'd' || text[i + 3] == 'D') &&
            text[i + 4] == ' ') {
            namen.push_back(aktuell);
            aktuell.clear();
            i += 3;   // the space after "and" may open the next separator
            continue;
        }
        aktuell += c;
    }
    namen.push_back(aktuell);
    std::vector<Person> aus;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        std::string_view name = namen[i];
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // "and others" is BibTeX's et al., not a person.
        if (i + 1 == namen.size() && i > 0 && text::ascii_klein(name) == "others") break;
        if (name.empty()) {
            if (namen.size() == 1) return std::vector<Person>{};
            return std::nullopt;
        }
        auto p = person(name);
        if (!p) return std::nullopt;
        aus.push_back(std::move(*p));
    }
    return aus;
}

}  // namespace rechenkern::bib
