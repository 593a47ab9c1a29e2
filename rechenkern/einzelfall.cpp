// The patient-data check: the text in Normalization Form C, cut into words
// and single marks, then five passes over the tokens, each looking only a
// few tokens ahead, so the work grows linearly with the text.

#include "einzelfall.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace rechenkern::einzelfall {

namespace {

struct T {
    std::string text;
    std::string klein;
    bool wort = false;
    bool zahl = false;
};

using Tokens = std::vector<T>;
using Liste = std::span<const std::string_view>;

bool in(std::string_view s, Liste liste) {
    return std::find(liste.begin(), liste.end(), s) != liste.end();
}

bool in(std::string_view s, std::initializer_list<std::string_view> liste) {
    return in(s, Liste(liste.begin(), liste.size()));
}

bool alphanumerisch(char32_t c) {
    if (c < 0x80) return text::ascii_buchstabe(c) || text::ascii_ziffer(c);
    return text::buchstabe(c) || text::kategorie_zahl(c);
}

bool nur_ascii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string klein_von(std::string_view s) {
    return nur_ascii(s) ? text::ascii_klein(s) : text::klein(s);
}

Tokens zerlege(std::string_view normal) {
    Tokens tokens;
    tokens.reserve(normal.size() / 4 + 1);
    std::size_t stelle = 0;
    while (stelle < normal.size()) {
        const std::size_t anfang = stelle;
        const char32_t c = text::naechstes(normal, stelle);
        if (text::leerraum(c)) continue;
        T t;
        if (alphanumerisch(c)) {
            // The word runs on over letters and digits, and over a hyphen
            // that stands between two of them.
            std::size_t ende = stelle;
            while (ende < normal.size()) {
                std::size_t weiter = ende;
                const char32_t n = text::naechstes(normal, weiter);
                if (alphanumerisch(n)) {
                    ende = weiter;
                    continue;
                }
                if (n == U'-' && weiter < normal.size()) {
                    std::size_t danach = weiter;
                    if (alphanumerisch(text::naechstes(normal, danach))) {
                        ende = danach;
                        continue;
                    }
                }
                break;
            }
            t.text = std::string(normal.substr(anfang, ende - anfang));
            t.wort = true;
            t.zahl = std::all_of(t.text.begin(), t.text.end(), [](char b) { return b >= '0' && b <= '9'; });
            t.klein = klein_von(t.text);
            stelle = ende;
        } else {
            t.text = std::string(normal.substr(anfang, stelle - anfang));
            t.klein = t.text;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Tests on a position; a position past the end holds no token.
const T* bei(const Tokens& t, std::size_t k) { return k < t.size() ? &t[k] : nullptr; }

bool ist_wort(const Tokens& t, std::size_t k, Liste liste) {
    const T* x = bei(t, k);
    return x && x->wort && in(x->klein, liste);
}

bool ist_wort(const Tokens& t, std::size_t k, std::initializer_list<std::string_view> liste) {
    return ist_wort(t, k, Liste(liste.begin(), liste.size()));
}

bool ist_zeichen(const Tokens& t, std::size_t k, std::initializer_list<std::string_view> liste) {
    const T* x = bei(t, k);
    return x && !x->wort && in(x->text, liste);
}

bool ist_zahl(const Tokens& t, std::size_t k, std::size_t von, std::size_t bis) {
    const T* x = bei(t, k);
    return x && x->zahl && x->text.size() >= von && x->text.size() <= bis;
}

bool gross_am_anfang(const T& x) {
    std::size_t stelle = 0;
    const char32_t c = text::naechstes(x.text, stelle);
    if (c >= U'A' && c <= U'Z') return true;
    return c >= 0xC0 && text::grossbuchstabe(c);
}

bool ist_monat(const Tokens& t, std::size_t k) {
    return ist_wort(t, k,
                    {"januar", "jan", "februar", "feb", "märz", "mär", "april", "apr", "mai", "juni", "jun", "juli",
                     "jul", "august", "aug", "september", "sept", "sep", "oktober", "okt", "november", "nov",
                     "dezember", "dez"});
}

bool tagesdatum(const Tokens& t, std::size_t k) {
    for (std::string_view trenner : {"/", "."}) {
        if (ist_zahl(t, k, 1, 2) && ist_zeichen(t, k + 1, {trenner}) && ist_zahl(t, k + 2, 1, 2) &&
            ist_zeichen(t, k + 3, {trenner}) && (ist_zahl(t, k + 4, 2, 2) || ist_zahl(t, k + 4, 4, 4))) {
            return true;
        }
    }
    if (const T* x = bei(t, k); x && x->wort && x->text.size() == 10) {
        const std::string& s = x->text;
        bool passt = true;
        for (std::size_t i = 0; i < 10; ++i) {
            const bool strich = i == 4 || i == 7;
            passt = passt && (strich ? s[i] == '-' : (s[i] >= '0' && s[i] <= '9'));
        }
        if (passt) return true;
    }
    return ist_zahl(t, k, 1, 2) && ist_zeichen(t, k + 1, {"."}) && ist_monat(t, k + 2) && ist_zahl(t, k + 3, 4, 4);
}

bool zahl_bis_120(const Tokens& t, std::size_t k) {
    if (!ist_zahl(t, k, 1, 3)) return false;
    return std::stoi(t[k].text) <= 120;
}

constexpr std::string_view alterseinheiten[] = {"j", "y", "yo", "yrs", "jahr", "year", "jahre", "years", "jahren"};
constexpr std::string_view zeitraeume[] = {"mo", "wo", "tg", "lj", "mon", "tage", "monat", "woche", "monate", "wochen"};

bool abgesetzte_zahl(const Tokens& t, std::size_t k, bool mit_zeitraum) {
    if (ist_zeichen(t, k, {",", "("}) && zahl_bis_120(t, k + 1)) return true;
    if (!zahl_bis_120(t, k)) return false;
    if (ist_wort(t, k + 1, alterseinheiten) || (mit_zeitraum && ist_wort(t, k + 1, zeitraeume))) return true;
    return ist_zeichen(t, k + 1, {","}) && t[k].text.size() >= 2;
}

bool beginnt_jaehrig(std::string_view s) {
    return s.substr(0, 7) == "jährig" || s.substr(0, 8) == "year-old";
}

// Whether an age adjective begins at k, and how many tokens it takes; the
// rest after the number within the token (count 1) or the next token's lower
// form (count 2).
std::pair<bool, std::size_t> altersadjektiv(const Tokens& t, std::size_t k, std::string* rest = nullptr) {
    const T* x = bei(t, k);
    if (!x || !x->wort) return {false, 0};
    const std::string& s = x->klein;
    std::size_t ziffern = 0;
    while (ziffern < s.size() && s[ziffern] >= '0' && s[ziffern] <= '9') ++ziffern;
    if (ziffern < 1 || ziffern > 3 || std::stoi(s.substr(0, ziffern)) > 120) return {false, 0};
    std::size_t i = ziffern;
    while (i < s.size() && s[i] == '-') ++i;
    if (i < s.size()) {
        if (!beginnt_jaehrig(std::string_view(s).substr(i))) return {false, 0};
        if (rest) *rest = s.substr(i);
        return {true, 1};
    }
    const T* n = bei(t, k + 1);
    if (n && n->wort && beginnt_jaehrig(n->klein)) {
        if (rest) *rest = n->klein;
        return {true, 2};
    }
    return {false, 0};
}

std::optional<char32_t> einzelbuchstabe(const Tokens& t, std::size_t k) {
    const T* x = bei(t, k);
    if (!x || !x->wort || x->zahl) return std::nullopt;
    std::size_t stelle = 0;
    const char32_t c = text::naechstes(x->text, stelle);
    if (stelle != x->text.size()) return std::nullopt;
    if (text::ascii_buchstabe(c) || (c >= 0xAA && text::buchstabe(c))) return c;
    return std::nullopt;
}

bool grosses_initial(const Tokens& t, std::size_t k) {
    return einzelbuchstabe(t, k) && gross_am_anfang(t[k]);
}

// Pass 1: a birth word, or a "*", shortly before a calendar date.
bool geburtsdatum(const Tokens& t) {
    for (std::size_t j = 0; j < t.size(); ++j) {
        if (t[j].wort && in(t[j].klein, {"geb", "dob", "born", "geboren", "geburtstag", "geburtsdatum"})) {
            for (std::size_t k = j + 1; k <= j + 7 && k < t.size(); ++k) {
                if (!tagesdatum(t, k)) continue;
                if (ist_wort(t, k - 1,
                             {"ab", "vor", "bis", "und", "dem", "and", "nach", "seit", "after", "since", "before",
                              "between", "zwischen"})) {
                    continue;
                }
                return true;
            }
        } else if (ist_zeichen(t, j, {"*"}) && tagesdatum(t, j + 1)) {
            return true;
        }
    }
    return false;
}

bool titeltest(const Tokens& t, std::size_t i) {
    if (!t[i].wort || !in(t[i].text, {"Herr", "Herrn", "Frau", "Hr", "Fr", "Mr", "Mrs", "Ms"})) return false;
    if (i > 0 && ist_wort(t, i - 1, {"jeder", "jede", "eine", "ein", "oder", "und", "als"})) return false;
    const std::size_t n = ist_zeichen(t, i + 1, {"."}) ? i + 2 : i + 1;
    bool artikel = i > 0 && ist_wort(t, i - 1, {"die", "der"});
    if (i == 1 || (i >= 2 && ist_zeichen(t, i - 2, {".", "!", "?", ":"}))) artikel = false;
    const T* name = bei(t, n);
    if (!name || !name->wort || !gross_am_anfang(*name)) return false;
    return !artikel || ist_zeichen(t, n + 1, {",", "("});
}

bool initialentest(const Tokens& t, std::size_t i) {
    if (t[i].wort && t[i].text == "S" && ist_zeichen(t, i + 1, {"."}) && ist_zahl(t, i + 2, 1, SIZE_MAX) &&
        !ist_wort(t, i + 3, alterseinheiten)) {
        return false;
    }
    if (!grosses_initial(t, i) || !ist_zeichen(t, i + 1, {"."})) return false;
    if (i >= 2 && einzelbuchstabe(t, i - 2) && ist_zeichen(t, i - 1, {"."})) return false;
    std::size_t n = i + 2;
    if (grosses_initial(t, i + 2) && ist_zeichen(t, i + 3, {"."})) n = i + 4;
    if (einzelbuchstabe(t, n) && ist_zeichen(t, n + 1, {"."})) return false;
    if (ist_zeichen(t, n, {",", "("})) ++n;
    return zahl_bis_120(t, n);
}

// Pass 2: a title before a capitalised name, or initials before an age.
bool name_oder_initialen(const Tokens& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (titeltest(t, i) || initialentest(t, i)) return true;
    }
    return false;
}

// Pass 3: a room or bed with its number.
bool zimmer_oder_bett(const Tokens& t) {
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (!ist_wort(t, k, {"zi", "zimmer", "zimmernummer", "bett", "bed", "room"})) continue;
        std::size_t n = ist_zeichen(t, k + 1, {"."}) ? k + 2 : k + 1;
        if (ist_wort(t, n, {"nummer", "nr", "no"})) {
            ++n;
            if (ist_zeichen(t, n, {"."})) ++n;
        }
        if (ist_zahl(t, n, 1, SIZE_MAX)) return true;
    }
    return false;
}

constexpr std::string_view personen[] = {"patient",  "patientin",    "pat",      "klient", "klientin", "bewohner",
                         "bewohnerin", "senior",     "seniorin", "mann",   "frau",     "herr",
                         "junge",    "mädchen",      "kind",     "kleinkind", "baby",  "säugling",
                         "neugeborenes", "resident", "woman",    "boy",    "girl"};
constexpr std::string_view kinder[] = {"kind", "kleinkind", "baby", "säugling", "neugeborenes", "mädchen", "junge"};
constexpr std::string_view allein[] = {"patient", "patientin", "klient", "klientin", "bewohnerin", "senior", "seniorin", "mann", "frau",
                       "herr",    "junge",     "mädchen", "säugling", "man",     "woman",  "boy",      "girl"};
constexpr std::string_view grenzen[] = {"ab",   "bis",  "als",   "von",   "und",      "and",        "oder",
                        "over", "über", "unter", "under", "zwischen", "mindestens", "höchstens"};
constexpr std::string_view bestimmer[] = {"der",  "dem",     "des",      "den",      "ein",     "einem",  "einen", "eines", "mein",
                          "meinem", "meinen", "meines", "unser", "unserem", "unseren", "unseres", "my", "our"};
constexpr std::string_view besitz[] = {"mein",  "meine",  "meinem",  "meinen",  "meiner", "unser",
                       "unsere", "unserem", "unseren", "unserer", "my",     "our"};

bool beginnt_mit_stamm(std::string_view w) {
    for (std::string_view s : {"patient", "bewohner", "klient", "senior", "säugling", "mann", "männ", "frau", "herr",
                               "junge", "mädchen", "kind", "mensch"}) {
        if (w.substr(0, s.size()) == s) return true;
    }
    return false;
}

// Pass 4: the age of a particular person.
bool alter(const Tokens& t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].wort) continue;
        const std::string& w = t[i].klein;
        const T* davor = i > 0 && t[i - 1].wort ? &t[i - 1] : nullptr;
        const auto davor_in = [&](Liste liste) { return davor && in(davor->klein, liste); };
        static constexpr std::string_view artikel[] = {"eine", "ein", "die", "der"};
        static constexpr std::string_view ausgenommen[] = {"und", "als", "ein", "oder", "eine", "jede", "jeder"};

        if (w == "man" && ist_zeichen(t, i + 1, {",", "("}) && zahl_bis_120(t, i + 2)) return true;

        if (in(w, personen) || (davor_in(besitz) && in(w, {"patienten", "klienten", "bewohnern"}))) {
            const std::size_t n = ist_zeichen(t, i + 1, {"."}) ? i + 2 : i + 1;
            if (ist_wort(t, n, {"im"}) && ist_wort(t, n + 1, {"alter"}) && ist_wort(t, n + 2, {"von"}) &&
                zahl_bis_120(t, n + 3)) {
                return true;
            }
            if (ist_wort(t, n, {"aged"}) && zahl_bis_120(t, n + 1)) return true;
            if (abgesetzte_zahl(t, n, in(w, kinder))) return true;
            if (ist_zeichen(t, n, {","}) && altersadjektiv(t, n + 1).first) return true;
        }

        if ((in(t[i].text, {"Herr", "Herrn", "Frau", "Fr", "Hr", "Mr", "Mrs", "Ms", "Dr", "Prof"}) ||
             in(t[i].text, {"herr", "herrn", "frau", "fr", "hr", "mr", "mrs", "ms", "dr", "prof"})) &&
            !davor_in(ausgenommen)) {
            const std::size_t m = ist_zeichen(t, i + 1, {"."}) ? i + 2 : i + 1;
            const T* name = bei(t, m);
            if (name && name->wort && !name->zahl && abgesetzte_zahl(t, m + 1, false)) return true;
        }

        std::string rest;
        const auto [adjektiv, anzahl] = altersadjektiv(t, i, &rest);
        if (adjektiv) {
            if ((rest == "jährige" || rest == "jähriger") && davor_in(artikel)) return true;
            const T* v = bei(t, i + anzahl);
            if (v && v->wort) {
                if (in(v->klein, allein) && !davor_in(grenzen)) return true;
                if (davor_in(bestimmer) && beginnt_mit_stamm(v->klein)) return true;
            }
        }
    }
    return false;
}

bool pflegenomen(std::string_view besitzwort, std::string_view w) {
    if (in(w, {"patient", "patientin", "klient", "klientin", "bewohnerin", "seniorin"})) return true;
    if (in(besitzwort, {"mein", "meinem", "unser", "unserem"}) && in(w, {"patienten", "klienten", "bewohner"})) {
        return true;
    }
    return in(besitzwort, {"my", "our"}) && in(w, {"resident", "client"});
}

// Pass 5: a person in the user's care ("meine Patientin").
bool person_in_pflege(const Tokens& t) {
    for (std::size_t p = 0; p + 1 < t.size(); ++p) {
        if (!t[p].wort || !in(t[p].klein, besitz)) continue;
        std::size_t gesehen = 0;
        for (std::size_t q = p + 1; q < t.size() && gesehen < 3; ++q) {
            if (!t[q].wort) continue;
            ++gesehen;
            if (pflegenomen(t[p].klein, t[q].klein)) return true;
            if (gross_am_anfang(t[q])) {
                const T* n = bei(t, q + 1);
                if (n && n->wort && pflegenomen(t[p].klein, n->klein)) return true;
                break;
            }
        }
    }
    return false;
}

std::optional<Einzelfallfund> pruefe_tokens(const Tokens& t) {
    if (geburtsdatum(t)) return Einzelfallfund::Geburtsdatum;
    if (name_oder_initialen(t)) return Einzelfallfund::NameOderInitialen;
    if (zimmer_oder_bett(t)) return Einzelfallfund::ZimmerOderBett;
    if (alter(t)) return Einzelfallfund::AlterEinerPerson;
    if (person_in_pflege(t)) return Einzelfallfund::PersonInPflege;
    return std::nullopt;
}

// The text with every invisible character dropped, or read as a space.
std::string ohne_unsichtbare(std::string_view text, bool als_leerzeichen) {
    std::string aus;
    aus.reserve(text.size());
    std::size_t stelle = 0;
    while (stelle < text.size()) {
        const char32_t c = text::naechstes(text, stelle);
        if (!unsichtbar(c)) {
            text::haenge_an(aus, c);
        } else if (als_leerzeichen) {
            aus.push_back(' ');
        }
    }
    return aus;
}

bool hat_unsichtbare(std::string_view text) {
    std::size_t stelle = 0;
    while (stelle < text.size()) {
        if (unsichtbar(text::naechstes(text, stelle))) return true;
    }
    return false;
}

}  // namespace

std::string_view phrase(Einzelfallfund fund) {
    switch (fund) {
        case Einzelfallfund::Geburtsdatum:
            return "ein Geburtsdatum";
        case Einzelfallfund::NameOderInitialen:
            return "eine Person mit Namen oder Initialen";
        case Einzelfallfund::ZimmerOderBett:
            return "ein Zimmer oder Bett";
        case Einzelfallfund::AlterEinerPerson:
            return "das Alter einer bestimmten Person";
        case Einzelfallfund::PersonInPflege:
            return "eine bestimmte Person in deiner Pflege";
    }
    return "";
}

bool unsichtbar(char32_t c) {
    return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

std::optional<Einzelfallfund> pruefe_einzelfall(std::string_view text) {
    if (!hat_unsichtbare(text)) return pruefe_tokens(zerlege(text::nfc(text)));
    // An invisible character can sit inside a word ("Mül<soft hyphen>ler") or
    // stand where a space belongs ("Zimmer<zero-width space>12"); text copied
    // from a web page brings both. Each is read both ways, and the earlier
    // ranked finding of the two readings counts, so neither can hide a phrase.
    const auto ohne = pruefe_tokens(zerlege(text::nfc(ohne_unsichtbare(text, false))));
    const auto getrennt = pruefe_tokens(zerlege(text::nfc(ohne_unsichtbare(text, true))));
    if (ohne && getrennt) return std::min(*ohne, *getrennt);
    return ohne ? ohne : getrennt;
}

}  // namespace rechenkern::einzelfall
