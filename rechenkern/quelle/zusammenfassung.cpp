#include "quelle/zusammenfassung.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <array>
#include <optional>
#include <vector>

namespace rechenkern::quelle {

namespace {

// Element names that count as tags even without attributes.
constexpr std::array<std::string_view, 43> MARKEN = {
    "p",     "i",      "b",        "u",      "em",     "strong", "sub",   "sup",   "inf",       "scp",   "sc",
    "br",    "span",   "div",      "a",      "ul",     "ol",     "li",    "title", "sec",       "italic", "bold",
    "underline", "abstract", "h1", "h2",     "h3",     "h4",     "h5",    "h6",    "tt",        "small", "font",
    "xref",  "uri",    "email",    "monospace", "list", "fn",    "break", "label", "caption",   "graphic"};

struct Entitaet {
    std::string_view name;
    char32_t zeichen;
};

// "nbsp" stands for a plain space: a non-breaking space in an abstract would
// only stop collapsing and line breaking.
constexpr std::array<Entitaet, 41> ENTITAETEN = {{
    {"nbsp", U' '},       {"ndash", U'\u2013'}, {"mdash", U'\u2014'}, {"hellip", U'\u2026'}, {"le", U'\u2264'},
    {"ge", U'\u2265'},    {"ne", U'\u2260'},    {"plusmn", U'\u00B1'}, {"times", U'\u00D7'}, {"middot", U'\u00B7'},
    {"deg", U'\u00B0'},   {"micro", U'\u00B5'}, {"alpha", U'\u03B1'}, {"beta", U'\u03B2'},  {"gamma", U'\u03B3'},
    {"delta", U'\u03B4'}, {"mu", U'\u03BC'},    {"chi", U'\u03C7'},   {"kappa", U'\u03BA'}, {"auml", U'\u00E4'},
    {"ouml", U'\u00F6'},  {"uuml", U'\u00FC'},  {"Auml", U'\u00C4'},  {"Ouml", U'\u00D6'},  {"Uuml", U'\u00DC'},
    {"szlig", U'\u00DF'}, {"eacute", U'\u00E9'}, {"egrave", U'\u00E8'}, {"agrave", U'\u00E0'}, {"ccedil", U'\u00E7'},
    {"lsquo", U'\u2018'}, {"rsquo", U'\u2019'}, {"ldquo", U'\u201C'}, {"rdquo", U'\u201D'}, {"laquo", U'\u00AB'},
    {"raquo", U'\u00BB'}, {"lt", U'<'},         {"gt", U'>'},         {"amp", U'&'},        {"quot", U'"'},
    {"apos", U'\''},
}};

constexpr int HOECHSTENS_RUNDEN = 5;

class Zustand {
  public:
    void text(std::string_view stueck) {
        if (ueberschrift_) {
            ueberschrift_->append(stueck);
            return;
        }
        std::size_t anfang = 0;
        bool erster = true;
        while (true) {
            const auto trenner = stueck.find("\n\n", anfang);
            if (!erster) absatz();
            erster = false;
            absatztext_.append(stueck.substr(anfang, trenner == std::string_view::npos ? trenner : trenner - anfang));
            if (trenner == std::string_view::npos) break;
            anfang = trenner + 2;
        }
    }

    void absatz() {
        const std::string text = text::zusammengezogen(absatztext_);
        absatztext_.clear();
        if (text.empty()) return;
        if (vorangestellt_) {
            absaetze_.push_back(*vorangestellt_ + ": " + text);
            vorangestellt_.reset();
        } else {
            absaetze_.push_back(text);
        }
    }

    void ueberschrift_beginnt() {
        ueberschrift_ = std::string();
    }

    void ueberschrift_endet() {
        if (!ueberschrift_) return;
        std::string text = text::zusammengezogen(*ueberschrift_);
        ueberschrift_.reset();
        while (!text.empty() && text.back() == ':') text.pop_back();
        text = std::string(text::getrimmt(text));
        const std::string k = text::klein(text);
        if (text.empty() || k == "abstract" || k == "zusammenfassung") return;
        vorangestellt_ = std::move(text);
    }

    std::string ende() {
        // A heading without its end tag is read as ordinary text after all.
        if (ueberschrift_) {
            const std::string rest = std::move(*ueberschrift_);
            ueberschrift_.reset();
            text(rest);
        }
        absatz();
        std::string aus;
        for (const auto& a : absaetze_) {
            if (!aus.empty()) aus.append("\n\n");
            aus.append(a);
        }
        return aus;
    }

  private:
    std::vector<std::string> absaetze_;
    std::string absatztext_;
    std::optional<std::string> ueberschrift_;
    std::optional<std::string> vorangestellt_;
};

bool ascii_buchstabe(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool gueltiger_name(std::string_view name) {
    if (name.empty()) return false;
    std::size_t i = 0;
    bool erstes = true;
    while (i < name.size()) {
        const char32_t c = text::naechstes(name, i);
        const bool buchstabe = ascii_buchstabe(c) || (c >= 0xAA && text::buchstabe(c));
        if (erstes && !buchstabe) return false;
        erstes = false;
        const bool erlaubt = buchstabe || text::ascii_ziffer(c) || c == U'-' || c == U'.' || c == U':' || c == U'_' ||
                             (c >= 0xB2 && text::numerisch(c));
        if (!erlaubt) return false;
    }
    return true;
}

bool ist_marke(std::string_view name) {
    if (name.find(':') != std::string_view::npos || name.find('-') != std::string_view::npos) return true;
    for (const auto m : MARKEN) {
        if (m == name) return true;
    }
    return false;
}

std::size_t ohne_leerraum_ab(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        std::size_t j = i;
        if (!text::leerraum(text::naechstes(s, j))) break;
        i = j;
    }
    return i;
}

// Whether the "<" at `lt` opens a tag; if so, the position of its ">".
std::optional<std::size_t> tag_ende(std::string_view s, std::size_t lt) {
    const bool schliessend = lt + 1 < s.size() && s[lt + 1] == '/';
    const std::size_t name_anfang = lt + (schliessend ? 2 : 1);
    std::size_t name_ende = name_anfang;
    while (name_ende < s.size()) {
        std::size_t j = name_ende;
        const char32_t c = text::naechstes(s, j);
        if (c == U'/' || c == U'<' || c == U'>' || text::leerraum(c)) break;
        name_ende = j;
    }
    const std::string name = text::klein(s.substr(name_anfang, name_ende - name_anfang));
    if (!gueltiger_name(name)) return std::nullopt;

    const std::size_t nach_leerraum = ohne_leerraum_ab(s, name_ende);
    if (schliessend) {
        if (nach_leerraum < s.size() && s[nach_leerraum] == '>') return nach_leerraum;
        return std::nullopt;
    }

    // The attribute text runs from the end of the name to the first ">",
    // when white space follows the name and no "<" comes first.
    std::optional<std::string_view> attribute;
    std::size_t attribute_ende = 0;
    if (nach_leerraum > name_ende) {
        const auto grenze = s.find_first_of("<>", name_ende);
        if (grenze != std::string_view::npos && s[grenze] == '>') {
            attribute = s.substr(name_ende, grenze - name_ende);
            attribute_ende = grenze;
        }
    }
    if (ist_marke(name)) {
        if (nach_leerraum < s.size() && s[nach_leerraum] == '>') return nach_leerraum;
        if (s.substr(nach_leerraum, 2) == "/>") return nach_leerraum + 1;
        if (attribute && attribute->find('=') != std::string_view::npos) return attribute_ende;
        return std::nullopt;
    }
    if (attribute && (attribute->find("=\"") != std::string_view::npos || attribute->find("='") != std::string_view::npos)) {
        return attribute_ende;
    }
    return std::nullopt;
}

void wende_an(Zustand& zustand, std::string_view innen) {
    while (!innen.empty() && innen.back() == '/') innen.remove_suffix(1);
    const bool schliessend = !innen.empty() && innen.front() == '/';
    if (schliessend) innen.remove_prefix(1);
    std::string_view name = innen;
    std::size_t i = 0;
    while (i < innen.size()) {
        const std::size_t von = i;
        if (text::leerraum(text::naechstes(innen, i))) {
            name = innen.substr(0, von);
            break;
        }
    }
    const auto doppelpunkt = name.rfind(':');
    const std::string lokal = text::klein(doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1));

    if (lokal == "p" || lokal == "br" || lokal == "li" || lokal == "ul" || lokal == "ol" || lokal == "sec" ||
        lokal == "div" || lokal == "abstract") {
        zustand.absatz();
    } else if (lokal == "title" || (lokal.size() == 2 && lokal[0] == 'h' && lokal[1] >= '1' && lokal[1] <= '6')) {
        zustand.absatz();
        if (schliessend) {
            zustand.ueberschrift_endet();
        } else {
            zustand.ueberschrift_beginnt();
        }
    }
}

std::optional<char32_t> zahlzeichen(std::string_view name) {
    // name begins with "#"
    std::string_view ziffern = name.substr(1);
    int basis = 10;
    if (!ziffern.empty() && (ziffern.front() == 'x' || ziffern.front() == 'X')) {
        basis = 16;
        ziffern.remove_prefix(1);
    }
    if (!ziffern.empty() && ziffern.front() == '+') ziffern.remove_prefix(1);
    if (ziffern.empty()) return std::nullopt;
    std::uint64_t wert = 0;
    for (const char c : ziffern) {
        int z;
        if (c >= '0' && c <= '9') {
            z = c - '0';
        } else if (basis == 16 && c >= 'a' && c <= 'f') {
            z = c - 'a' + 10;
        } else if (basis == 16 && c >= 'A' && c <= 'F') {
            z = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        wert = wert * static_cast<std::uint64_t>(basis) + static_cast<std::uint64_t>(z);
        if (wert > 0xFFFFFFFFu) return std::nullopt;
    }
    if (wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(wert);
}

std::optional<char32_t> entitaet(std::string_view name) {
    for (const auto& e : ENTITAETEN) {
        if (e.name == name) return e.zeichen;
    }
    if (!name.empty() && name.front() == '#') return zahlzeichen(name);
    return std::nullopt;
}

}  // namespace

std::string ohne_marken(std::string_view text) {
    Zustand zustand;
    std::size_t stelle = 0;
    while (true) {
        const auto lt = text.find('<', stelle);
        if (lt == std::string_view::npos) break;
        const auto ende = tag_ende(text, lt);
        if (!ende) {
            zustand.text(text.substr(stelle, lt + 1 - stelle));
            stelle = lt + 1;
            continue;
        }
        zustand.text(text.substr(stelle, lt - stelle));
        wende_an(zustand, text.substr(lt + 1, *ende - lt - 1));
        stelle = *ende + 1;
    }
    zustand.text(text.substr(stelle));
    return zustand.ende();
}

std::string entschluesselt(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    std::size_t stelle = 0;
    while (true) {
        const auto amp = text.find('&', stelle);
        if (amp == std::string_view::npos) {
            aus.append(text.substr(stelle));
            return aus;
        }
        aus.append(text.substr(stelle, amp - stelle));
        // The name between "&" and ";" has at most ten characters.
        const auto semikolon = text.substr(amp + 1, 11).find(';');
        if (semikolon != std::string_view::npos) {
            if (const auto zeichen = entitaet(text.substr(amp + 1, semikolon))) {
                text::haenge_an(aus, *zeichen);
                stelle = amp + 1 + semikolon + 1;
                continue;
            }
        }
        aus.push_back('&');
        stelle = amp + 1;
    }
}

std::string zusammenfassung_text(std::string_view roh) {
    std::string t(roh);
    std::string w;
    for (int runde = 0; runde < HOECHSTENS_RUNDEN; ++runde) {
        w = ohne_marken(entschluesselt(ohne_marken(t)));
        if (w == t) return t;
        t = w;
    }
    return w;
}

}  // namespace rechenkern::quelle
