// Output tree of the processor and its conversion to HTML and plain runs.

#include "zitieren/ausgabe.hpp"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <set>

namespace rechenkern::csl {

namespace {

// The locale for case mapping: a language code ("tr", "tr-TR", "az"), else
// the rules common to all languages.
icu::Locale fallsprache(const std::string& sprache) {
    std::size_t n = 0;
    while (n < sprache.size() && std::isalpha(static_cast<unsigned char>(sprache[n]))) ++n;
    if ((n != 2 && n != 3) || (n < sprache.size() && sprache[n] != '-' && sprache[n] != '_')) return icu::Locale::getRoot();
    return icu::Locale(sprache.substr(0, n).c_str());
}

}  // namespace

std::string gross(const std::string& s, const std::string& sprache) {
    std::string aus;
    icu::UnicodeString::fromUTF8(s).toUpper(fallsprache(sprache)).toUTF8String(aus);
    return aus;
}

std::string klein(const std::string& s, const std::string& sprache) {
    std::string aus;
    icu::UnicodeString::fromUTF8(s).toLower(fallsprache(sprache)).toUTF8String(aus);
    return aus;
}

std::string erster_gross(const std::string& s) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    if (u.isEmpty()) return s;
    const UChar32 c = u.char32At(0);
    const int32_t laenge = U16_LENGTH(c);
    icu::UnicodeString kopf(u, 0, laenge);
    kopf.toUpper(icu::Locale::getRoot());
    icu::UnicodeString rest(u, laenge);
    std::string aus;
    (kopf + rest).toUTF8String(aus);
    return aus;
}

Ausgabe blatt(std::string text) {
    Ausgabe a;
    a.text = std::move(text);
    return a;
}

Ausgabe gruppe(std::vector<Ausgabe> kinder) {
    Ausgabe a;
    a.kinder = std::move(kinder);
    return a;
}

bool ist_leer(const Ausgabe& a) {
    if (a.kinder.empty()) return a.text.empty();
    for (const Ausgabe& k : a.kinder)
        if (!ist_leer(k)) return false;
    return true;
}

Ausgabe verbinde(std::vector<Ausgabe> teile, const std::string& trenner) {
    Ausgabe g;
    for (Ausgabe& t : teile) {
        if (ist_leer(t)) continue;
        if (!g.kinder.empty() && !trenner.empty()) g.kinder.push_back(blatt(trenner));
        g.kinder.push_back(std::move(t));
    }
    return g;
}

Ausgabe mit_affixen(Ausgabe inhalt, const std::string& prefix, const std::string& suffix) {
    if (ist_leer(inhalt)) return Ausgabe{};
    if (prefix.empty() && suffix.empty()) return inhalt;
    Ausgabe g;
    if (!prefix.empty()) g.kinder.push_back(blatt(prefix));
    g.kinder.push_back(std::move(inhalt));
    if (!suffix.empty()) g.kinder.push_back(blatt(suffix));
    return g;
}

// ---------------------------------------------------------------- rich text

namespace {

bool ist_buchstabe_davor(const std::string& s, std::size_t i) {
    if (i == 0) return false;
    const unsigned char c = static_cast<unsigned char>(s[i - 1]);
    return std::isalnum(c) || c >= 0x80;
}

struct Leser {
    const std::string& s;
    std::size_t i = 0;

    // Reads until the closing tag `ende` (empty: the end of the text).
    std::vector<Ausgabe> lies(const std::string& ende, bool inAnfuehrung) {
        std::vector<Ausgabe> aus;
        std::string akt;
        auto schiebe = [&] {
            if (!akt.empty()) aus.push_back(blatt(akt));
            akt.clear();
        };
        while (i < s.size()) {
            // A single quote before a letter is an apostrophe ("You're"),
            // a double quote after a space opens, it does not close.
            const bool schliesst = !ende.empty() && s.compare(i, ende.size(), ende) == 0 &&
                                   !((ende == "'" || ende == "\u2019") && i + ende.size() < s.size() &&
                                     std::isalnum(static_cast<unsigned char>(s[i + ende.size()]))) &&
                                   !(ende == "\"" && i > 0 && s[i - 1] == ' ');
            if (schliesst) {
                i += ende.size();
                schiebe();
                return aus;
            }
            const char c = s[i];
            if (c == '<') {
                struct Marke {
                    const char* auf;
                    const char* zu;
                    int art;
                };
                static const Marke marken[] = {
                    {"<i>", "</i>", 1},
                    {"<b>", "</b>", 2},
                    {"<sc>", "</sc>", 3},
                    {"<sup>", "</sup>", 4},
                    {"<sub>", "</sub>", 5},
                    {"<span style=\"font-variant:small-caps;\">", "</span>", 3},
                    {"<span style=\"font-variant: small-caps;\">", "</span>", 3},
                    {"<span class=\"nocase\">", "</span>", 6},
                    {"<span class=\"nodecor\">", "</span>", 7},
                };
                bool gefunden = false;
                for (const Marke& m : marken) {
                    const std::size_t l = std::strlen(m.auf);
                    if (s.compare(i, l, m.auf) == 0 && s.find(m.zu, i + l) != std::string::npos) {
                        schiebe();
                        i += l;
                        Ausgabe k = gruppe(lies(m.zu, inAnfuehrung));
                        switch (m.art) {
                            case 1: k.format.stil = 1; k.auszeichnung = true; break;
                            case 2: k.format.gewicht = 1; k.auszeichnung = true; break;
                            // Small capitals, superscript and subscript keep
                            // their case under text-case.
                            case 3: k.format.variante = 1; k.nocase = true; k.auszeichnung = true; break;
                            case 4: k.format.lage = 1; k.nocase = true; break;
                            case 5: k.format.lage = 2; k.nocase = true; break;
                            case 6: k.nocase = true; break;
                            // Plain text inside the formatting around it,
                            // in its own case.
                            case 7: k.format.stil = 0; k.format.variante = 0; k.format.gewicht = 0; k.nocase = true; break;
                        }
                        aus.push_back(std::move(k));
                        gefunden = true;
                        break;
                    }
                }
                if (gefunden) continue;
                akt += c;
                ++i;
            } else if (s.compare(i, 3, "\u201C") == 0 && s.find("\u201D", i + 3) != std::string::npos) {
                // Typographic double quotes in the data nest like straight ones.
                schiebe();
                i += 3;
                Ausgabe k = gruppe(lies("\u201D", true));
                k.anfuehrung = true;
                aus.push_back(std::move(k));
            } else if (s.compare(i, 3, "\u2018") == 0 && i + 3 < s.size() && s[i + 3] != ' ') {
                // A typographic single quote opens where a matching one
                // closes later at a word's end; otherwise it is kept as
                // written.
                std::size_t zu = std::string::npos;
                for (std::size_t k = s.find("\u2019", i + 3); k != std::string::npos; k = s.find("\u2019", k + 3)) {
                    const bool wortende = k + 3 == s.size() || !std::isalnum(static_cast<unsigned char>(s[k + 3]));
                    if (wortende && s[k - 1] != ' ') {
                        zu = k;
                        break;
                    }
                }
                if (zu == std::string::npos) {
                    akt += s.substr(i, 3);
                    i += 3;
                    continue;
                }
                schiebe();
                i += 3;
                Ausgabe k = gruppe(lies("\u2019", true));
                k.anfuehrung = true;
                k.einfach = true;
                aus.push_back(std::move(k));
            } else if (c == '"') {
                if (inAnfuehrung && ende == "\"") {
                    akt += c;
                    ++i;
                    continue;
                }
                // It pairs with a later one that follows a word, not a space.
                std::size_t zu = s.find('"', i + 1);
                while (zu != std::string::npos && s[zu - 1] == ' ') zu = s.find('"', zu + 1);
                if (zu != std::string::npos && i + 1 < s.size() && s[i + 1] != ' ') {
                    schiebe();
                    ++i;
                    Ausgabe k = gruppe(lies("\"", true));
                    k.anfuehrung = true;
                    aus.push_back(std::move(k));
                } else {
                    akt += c;
                    ++i;
                }
            } else if (c == '\'') {
                if (ist_buchstabe_davor(s, i)) {
                    akt += "\u2019";
                    ++i;
                    continue;
                }
                // An opening single quote pairs with a later one at a word end.
                std::size_t zu = std::string::npos;
                for (std::size_t k = i + 1; k < s.size(); ++k)
                    if (s[k] == '\'' && (k + 1 == s.size() || !std::isalnum(static_cast<unsigned char>(s[k + 1])))) {
                        zu = k;
                        break;
                    }
                // A quote that would enclose nothing (three apostrophes in a
                // row) is a run of apostrophes.
                if (zu != std::string::npos && i + 1 < s.size() && s[i + 1] != ' ' && s[i + 1] != '\'') {
                    schiebe();
                    ++i;
                    Ausgabe k = gruppe(lies("'", true));
                    k.anfuehrung = true;
                    aus.push_back(std::move(k));
                } else {
                    akt += "\u2019";
                    ++i;
                }
            } else {
                akt += c;
                ++i;
            }
        }
        schiebe();
        return aus;
    }
};

}  // namespace

Ausgabe reichtext(const std::string& eingabe) {
    // Inside French guillemets the spaces are narrow and do not break.
    std::string franz;
    if (eingabe.find("\u00AB ") != std::string::npos || eingabe.find(" \u00BB") != std::string::npos) {
        franz = eingabe;
        for (std::size_t p = franz.find("\u00AB "); p != std::string::npos; p = franz.find("\u00AB ", p))
            franz.replace(p + 2, 1, "\u202F");
        for (std::size_t p = franz.find(" \u00BB"); p != std::string::npos; p = franz.find(" \u00BB", p))
            franz.replace(p, 1, "\u202F");
    }
    const std::string& feld = franz.empty() ? eingabe : franz;
    if (feld.find_first_of("<\"'") == std::string::npos && feld.find("\u201C") == std::string::npos &&
        feld.find("\u2018") == std::string::npos)
        return blatt(feld);
    Leser l{feld};
    auto kinder = l.lies("", false);
    if (kinder.size() == 1) return std::move(kinder[0]);
    return gruppe(std::move(kinder));
}

// ---------------------------------------------------------------- text case

namespace {

void sammle_blaetter(Ausgabe& a, std::vector<Ausgabe*>& blaetter, bool geschuetzt) {
    if (a.kinder.empty()) {
        if (!a.text.empty()) {
            if (geschuetzt || a.nocase) a.nocase = true;
            blaetter.push_back(&a);
        }
        return;
    }
    for (Ausgabe& k : a.kinder) sammle_blaetter(k, blaetter, geschuetzt || a.nocase);
}

// Articles, conjunctions and the one-word prepositions of the CSL schema's
// stop-word list ("v." and "vs." are matched without their period).
const std::set<std::string>& stoppwoerter() {
    static const std::set<std::string> s{
        "a",        "about",   "above",   "across",  "ca",  "de", "et", "van", "von",  "afore",      "after",     "against",         "along",
        "alongside", "amid",    "amidst",  "among",      "amongst",   "an",        "and",        "anenst",
           "apropos",   "apud",    "around",     "as",        "aside",     "astride",    "at",
        "athwart", "atop",      "barring",     "before",    "behind",    "below",      "beneath",
        "beside",  "besides",   "between", "beyond",     "but",       "by",        "circa",      
        "despite", "down",           "during",     "except",           "for",        "forenenst",
        "from",    "given",     "in",      "inside",        "into",      "lest",       "like",
        "modulo",  "near",      "next",    "nor",        "notwithstanding", "of",  "off",        "on",
        "onto",    "or",        "out",         "over",      "per",       "plus",       
        "pro",       "qua",           "sans",     "since",      "so",
            "than",      "the",     "through",    "throughout", "thru",     "thruout",    "till",
        "to",      "toward",    "towards", "under",      "underneath", "until",    "unto",       "up",
        "upon",    "v",         "versus",  "via",        "vis-à-vis", "vs",              "with",
        "within",  "without",   "yet"};
    return s;
}

bool hat_kleinbuchstaben(const std::string& s) { return gross(s) != s; }
bool hat_grossbuchstaben(const std::string& s) { return klein(s) != s; }

// Applies `f` to each word (maximal run without space) of the leaves.
void je_wort(std::vector<Ausgabe*>& blaetter,
             const std::function<std::string(const std::string& wort, bool erstes, bool nachDoppelpunkt, bool letztes,
                                             bool geschuetzt, bool vorStrich)>& f) {
    struct Wort {
        Ausgabe* blatt;
        std::size_t von, bis;
        bool vorStrich;  // the first part of a hyphenated word (not a middle one)
    };
    std::vector<Wort> alle;
    for (Ausgabe* b : blaetter) {
        const std::string& t = b->text;
        // Words end at spaces (the non-breaking one too), hyphens, slashes
        // and en and em dashes.
        auto trenner = [&t](std::size_t i) -> std::size_t {
            if (t[i] == ' ' || t[i] == '-' || t[i] == '/') return 1;
            if (t.compare(i, 2, "\u00A0") == 0) return 2;
            if (t.compare(i, 3, "\u2013") == 0 || t.compare(i, 3, "\u2014") == 0) return 3;
            return 0;
        };
        std::size_t i = 0;
        while (i < t.size()) {
            while (i < t.size() && trenner(i)) i += trenner(i);
            std::size_t j = i;
            while (j < t.size() && !trenner(j)) ++j;
            if (j > i) alle.push_back({b, i, j, j < t.size() && t[j] == '-' && (i == 0 || t[i - 1] != '-')});
            i = j;
        }
    }
    // Rewrite from the back so earlier offsets stay valid.
    std::vector<std::string> neu(alle.size());
    bool nachDoppelpunkt = false;
    for (std::size_t k = 0; k < alle.size(); ++k) {
        const Wort& w = alle[k];
        const std::string wort = w.blatt->text.substr(w.von, w.bis - w.von);
        neu[k] = f(wort, k == 0, nachDoppelpunkt, k + 1 == alle.size(), w.blatt->nocase, w.vorStrich);
        nachDoppelpunkt = !wort.empty() && (wort.back() == ':' || wort.back() == '?' || wort.back() == '!');
    }
    for (std::size_t k = alle.size(); k-- > 0;) {
        const Wort& w = alle[k];
        w.blatt->text.replace(w.von, w.bis - w.von, neu[k]);
    }
}

}  // namespace

void setze_textfall(Ausgabe& a, const std::string& fall, const std::string& sprache) {
    if (fall.empty()) return;
    std::vector<Ausgabe*> blaetter;
    sammle_blaetter(a, blaetter, false);
    if (fall == "lowercase" || fall == "uppercase") {
        for (Ausgabe* b : blaetter)
            if (!b->nocase) b->text = fall == "lowercase" ? klein(b->text, sprache) : gross(b->text, sprache);
        return;
    }
    if (fall == "capitalize-first" || fall == "sentence") {
        bool alleGross = true;
        for (Ausgabe* b : blaetter)
            if (hat_kleinbuchstaben(b->text)) alleGross = false;
        bool erster = true;
        for (Ausgabe* b : blaetter) {
            if (b->nocase) {
                erster = false;
                continue;
            }
            if (fall == "sentence" && alleGross) b->text = klein(b->text);
            if (erster) {
                // The first letter of the first word.
                std::size_t i = 0;
                while (i < b->text.size() && !std::isalpha(static_cast<unsigned char>(b->text[i])) &&
                       static_cast<unsigned char>(b->text[i]) < 0x80)
                    ++i;
                if (i < b->text.size()) {
                    b->text = b->text.substr(0, i) + erster_gross(b->text.substr(i));
                    erster = false;
                }
            }
        }
        return;
    }
    if (fall == "capitalize-all") {
        je_wort(blaetter, [](const std::string& w, bool, bool, bool, bool geschuetzt, bool) {
            return geschuetzt ? w : erster_gross(w);
        });
        return;
    }
    if (fall == "title") {
        je_wort(blaetter, [](const std::string& w, bool erstes, bool nachDp, bool letztes, bool geschuetzt,
                                         bool vorStrich) {
            if (geschuetzt) return w;
            std::string ww = w;
            if (hat_grossbuchstaben(ww)) return ww;  // mixed or upper case stays (acronyms)
            std::string kern = ww;
            while (!kern.empty() && std::ispunct(static_cast<unsigned char>(kern.back()))) kern.pop_back();
            // "(or" is the stop word "or".
            while (!kern.empty() && (kern[0] == '(' || kern[0] == '[')) kern.erase(0, 1);
            // A stop word before a hyphen is part of a compound and capitalised.
            if (stoppwoerter().count(kern) && !erstes && !nachDp && !letztes && !vorStrich) return ww;
            // A single letter of another script ("β-carotine") is a symbol.
            {
                const icu::UnicodeString u = icu::UnicodeString::fromUTF8(kern);
                if (!erstes && u.length() == 1 && u.char32At(0) >= 0x80 && u_islower(u.char32At(0))) return ww;
            }
            // A single lower-case letter ("x", "e") is a symbol or a word of
            // another language, not a word to capitalise.
            if (!erstes && !nachDp && !vorStrich && kern.size() == 1 && std::islower(static_cast<unsigned char>(kern[0])) &&
                ww.size() == 1)
                return ww;
            // An elided article ("d’épigraphie") keeps its word lower case.
            if (!erstes && !nachDp &&
                (ww.rfind("d\u2019", 0) == 0 || ww.rfind("d'", 0) == 0 || ww.rfind("l\u2019", 0) == 0 || ww.rfind("l'", 0) == 0))
                return ww;
            // Skip leading punctuation ("(the", "“new"); a TeX opening
            // quote ("`design") is not skipped.
            std::size_t i = 0;
            while (i < ww.size()) {
                if (ww[i] == '`') break;
                if (std::ispunct(static_cast<unsigned char>(ww[i]))) ++i;
                else if (ww.compare(i, 3, "\u201C") == 0 || ww.compare(i, 3, "\u2018") == 0 ||
                         ww.compare(i, 3, "\u201E") == 0)
                    i += 3;
                else if (ww.compare(i, 2, "\u00AB") == 0)
                    i += 2;
                else
                    break;
            }
            return ww.substr(0, i) + erster_gross(ww.substr(i));
        });
    }
}

void entferne_punkte(Ausgabe& a) {
    if (a.kinder.empty()) {
        a.text.erase(std::remove(a.text.begin(), a.text.end(), '.'), a.text.end());
        return;
    }
    for (Ausgabe& k : a.kinder) entferne_punkte(k);
}

std::string klartext(const Ausgabe& a) {
    if (a.kinder.empty()) return a.text;
    std::string s;
    for (const Ausgabe& k : a.kinder) s += klartext(k);
    return s;
}

// ---------------------------------------------------------------- output

namespace {

struct Token {
    std::string text;
    std::vector<const Ausgabe*> stapel;  // the enclosing frames, outermost first
    bool woertlich = false;
};

void flach(const Ausgabe& a, std::vector<const Ausgabe*>& stapel, std::vector<Token>& aus, bool woertlich) {
    const bool r = a.rahmen();
    woertlich = woertlich || a.woertlich;
    if (r) stapel.push_back(&a);
    if (a.kinder.empty()) {
        if (!a.text.empty()) aus.push_back({a.text, stapel, woertlich});
    } else {
        for (const Ausgabe& k : a.kinder) flach(k, stapel, aus, woertlich);
    }
    if (r) stapel.pop_back();
}

bool schliesst_anfuehrung(const Token& vorher, const Token& jetzt) {
    for (const Ausgabe* f : vorher.stapel)
        if (f->anfuehrung && std::find(jetzt.stapel.begin(), jetzt.stapel.end(), f) == jetzt.stapel.end()) return true;
    return false;
}

bool satzzeichen(char c) { return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?'; }

// Of two marks that meet, whether the second one goes: a repeated mark
// once, a period or colon after a mark that ends a clause. A period before
// another mark is an abbreviation's and stays, and so does every mark
// before a comma.
bool zweites_entfaellt(char l, char f) {
    const std::string_view schliessend = "!?;:";
    if (l == f) return true;
    if (f == '.' && schliessend.find(l) != std::string_view::npos) return true;
    if (f == ':' && (l == ';' || l == '!' || l == '?')) return true;
    return false;
}

// Smooths the junctions of neighbouring tokens: doubled punctuation, doubled
// spaces and punctuation that belongs inside closing quotation marks.
std::vector<Token> geglaettet(const Ausgabe& a, bool zeichenInAnfuehrung) {
    std::vector<Token> t;
    std::vector<const Ausgabe*> stapel;
    flach(a, stapel, t, false);
    std::vector<Token*> davor;  // the non-empty tokens so far
    for (Token& j : t) {
        if (j.text.empty()) continue;
        // A junction may be settled again when the mark before it goes.
        while (!davor.empty() && !j.text.empty()) {
            Token* vorher = davor.back();
            std::string& v = vorher->text;
            const char l = v.back();
            const char f = j.text[0];
            if (schliesst_anfuehrung(*vorher, j)) {
                // Where the locale wants it, a period, comma, question or
                // exclamation mark after a quotation goes inside it, unless
                // the quotation is the writer's own, typed in a cite's affix.
                const bool hinein = zeichenInAnfuehrung && !vorher->woertlich &&
                                    (f == '.' || f == ',' || f == '!' || f == '?');
                if (hinein) {
                    j.text.erase(0, 1);
                    // "!" and "?" end the sentence: no period after them;
                    // an abbreviation's period keeps a following comma
                    // ("Inc.,”").
                    const bool entfaellt = l == f || (f == '.' && (l == '!' || l == '?'));
                    if (!entfaellt) v += f;
                } else if (satzzeichen(l) && satzzeichen(f) && zweites_entfaellt(l, f)) {
                    // „… Inc.“ ends the sentence already: no period after the quote.
                    j.text.erase(0, 1);
                }
                break;
            }
            if (satzzeichen(l) && satzzeichen(f)) {
                if (zweites_entfaellt(l, f)) {
                    j.text.erase(0, 1);
                } else if ((f == '!' || f == '?') && (l == ':' || l == ';') && (j.text.size() == 1 || j.text[1] == ' ')) {
                    // "!" and "?" replace a colon or semicolon before them
                    // (not before a text that begins with "??"); what comes
                    // before that mark meets them anew.
                    v.pop_back();
                    if (v.empty()) {
                        davor.pop_back();
                        continue;
                    }
                }
            } else if (l == ' ' && f == ' ') {
                j.text.erase(0, 1);
            }
            break;
        }
        if (!j.text.empty()) davor.push_back(&j);
    }
    return t;
}

std::string escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&') o += "&#38;";
        else if (c == '<') o += "&#60;";
        else if (c == '>') o += "&#62;";
        else o += c;
    }
    return o;
}

// Superscript characters ("1ʳᵉ", "ª", "™") become their base characters in
// superscript markup, so that every font shows them alike.
std::string hochgestellt_als_html(const std::string& s) {
    bool irgendeins = false;
    for (unsigned char c : s)
        if (c >= 0x80) irgendeins = true;
    if (!irgendeins) return s;
    UErrorCode fehler = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(fehler);
    if (U_FAILURE(fehler)) return s;
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
    std::string o;
    for (int32_t i = 0; i < u.length();) {
        const UChar32 c = u.char32At(i);
        const int32_t n = U16_LENGTH(c);
        icu::UnicodeString zerlegt;
        // Modifier letters that are superscripts without a decomposition.
        static const std::pair<UChar32, UChar32> ohneZerlegung[] = {
            {0x02C0, 0x0294}, {0x02C1, 0x0295}, {0x06E5, 0x0648}, {0x06E6, 0x064A}};
        for (const auto& [hoch, basis] : ohneZerlegung)
            if (c == hoch) zerlegt = icu::UnicodeString(basis);
        if (!zerlegt.isEmpty() ||
            (u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE) == U_DT_SUPER && nfkd->getDecomposition(c, zerlegt))) {
            o += "<sup>";
            zerlegt.toUTF8String(o);
            o += "</sup>";
        } else {
            icu::UnicodeString(u, i, n).toUTF8String(o);
        }
        i += n;
    }
    return o;
}

struct Zustand {
    bool kursiv = false;
    bool fett = false;
    bool kapitaelchen = false;
    int anfuehrungen = 0;
};

struct Zeichen {
    std::string auf, zu, aussenAuf, aussenZu, innenAuf, innenZu;
};

// The tags a frame opens, given the state around it.
void tags(const Ausgabe& f, Zustand& z, std::vector<std::string>& auf, std::vector<std::string>& zu, bool html,
          const Sprachkette& sprache) {
    auto paar = [&](const std::string& a, const std::string& b) {
        auf.push_back(a);
        zu.insert(zu.begin(), b);
    };
    if (!f.anzeige.empty() && html) {
        paar("<div class=\"csl-" + f.anzeige + "\">", "</div>");
    }
    // Bold outside italic: <b><i>…</i></b>.
    if (f.format.gewicht == 1) {
        if (z.fett && f.auszeichnung) {
            if (html) paar("<span style=\"font-weight:normal;\">", "</span>");
            z.fett = false;
        } else {
            if (html) paar("<b>", "</b>");
            z.fett = true;
        }
    } else if (f.format.gewicht == 0 && z.fett) {
        if (html) paar("<span style=\"font-weight:normal;\">", "</span>");
        z.fett = false;
    } else if (f.format.gewicht == 2 && html) {
        paar("<span style=\"font-weight:light;\">", "</span>");
    }
    if (f.format.stil == 1 || f.format.stil == 2) {
        if (z.kursiv && f.auszeichnung) {
            if (html) paar("<span style=\"font-style:normal;\">", "</span>");
            z.kursiv = false;
        } else {
            if (html) paar(f.format.stil == 1 ? "<i>" : "<span style=\"font-style:oblique;\">", f.format.stil == 1 ? "</i>" : "</span>");
            z.kursiv = true;
        }
    } else if (f.format.stil == 0 && z.kursiv) {
        if (html) paar("<span style=\"font-style:normal;\">", "</span>");
        z.kursiv = false;
    }
    if (f.format.variante == 1) {
        // Small capitals of the field's own markup flip inside small
        // capitals; a style's small capitals inside small capitals stay.
        if (z.kapitaelchen && f.auszeichnung) {
            if (html) paar("<span style=\"font-variant:normal;\">", "</span>");
            z.kapitaelchen = false;
        } else {
            if (html) paar("<span style=\"font-variant:small-caps;\">", "</span>");
            z.kapitaelchen = true;
        }
    } else if (f.format.variante == 0 && z.kapitaelchen) {
        if (html) paar("<span style=\"font-variant:normal;\">", "</span>");
        z.kapitaelchen = false;
    }
    if (f.format.unterstrich == 1 && html) paar("<span style=\"text-decoration:underline;\">", "</span>");
    if (f.format.lage == 0 && html) paar("<span style=\"baseline\">", "</span>");
    if (f.format.lage == 1 && html) paar("<sup>", "</sup>");
    if (f.format.lage == 2 && html) paar("<sub>", "</sub>");
    if (f.anfuehrung) {
        // Quotation marks alternate with depth; single ones written in the
        // data outside any other quotation stay single, and what they
        // enclose alternates from there.
        if (f.einfach && z.anfuehrungen == 0) ++z.anfuehrungen;
        const bool innen = z.anfuehrungen % 2 == 1;
        const std::string a = sprache.begriff(innen ? "open-inner-quote" : "open-quote").value_or(innen ? "\u2018" : "\u201C");
        const std::string b = sprache.begriff(innen ? "close-inner-quote" : "close-quote").value_or(innen ? "\u2019" : "\u201D");
        paar(html ? escape(a) : a, html ? escape(b) : b);
        ++z.anfuehrungen;
    }
}

template <class Ausgeben>
void durchlaufe(const std::vector<Token>& tokens, bool html, const Sprachkette& sprache, Ausgeben ausgeben) {
    struct Offen {
        const Ausgabe* rahmen;
        Zustand davor;
        std::vector<std::string> zu;
    };
    std::vector<Offen> offen;
    Zustand z;
    for (const Token& t : tokens) {
        if (t.text.empty()) continue;
        std::size_t gemeinsam = 0;
        while (gemeinsam < offen.size() && gemeinsam < t.stapel.size() && offen[gemeinsam].rahmen == t.stapel[gemeinsam])
            ++gemeinsam;
        while (offen.size() > gemeinsam) {
            for (const std::string& s : offen.back().zu) ausgeben(s, z, true);
            z = offen.back().davor;
            offen.pop_back();
        }
        for (std::size_t k = gemeinsam; k < t.stapel.size(); ++k) {
            Offen o{t.stapel[k], z, {}};
            std::vector<std::string> auf;
            tags(*t.stapel[k], z, auf, o.zu, html, sprache);
            for (const std::string& s : auf) ausgeben(s, o.davor, true);
            offen.push_back(std::move(o));
        }
        ausgeben(html ? hochgestellt_als_html(escape(t.text)) : t.text, z, false);
    }
    while (!offen.empty()) {
        for (const std::string& s : offen.back().zu) ausgeben(s, z, true);
        z = offen.back().davor;
        offen.pop_back();
    }
}

}  // namespace

std::string als_html(const Ausgabe& a, const Sprachkette& sprache) {
    const auto tokens = geglaettet(a, sprache.zeichenInAnfuehrung());
    std::string aus;
    durchlaufe(tokens, true, sprache, [&](const std::string& s, const Zustand&, bool) { aus += s; });
    return aus;
}

std::vector<Lauf> als_laeufe(const Ausgabe& a, const Sprachkette& sprache) {
    const auto tokens = geglaettet(a, sprache.zeichenInAnfuehrung());
    std::vector<Lauf> aus;
    durchlaufe(tokens, false, sprache, [&](const std::string& s, const Zustand& z, bool) {
        if (s.empty()) return;
        if (!aus.empty() && aus.back().kursiv == z.kursiv && aus.back().fett == z.fett) aus.back().text += s;
        else aus.push_back({s, z.kursiv, z.fett});
    });
    return aus;
}

}  // namespace rechenkern::csl
