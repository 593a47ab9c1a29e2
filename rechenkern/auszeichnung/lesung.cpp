#include "auszeichnung/lesung.hpp"

#include <algorithm>

#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern::auszeichnung {

namespace {

std::size_t blanks_ab(std::string_view s, std::size_t i) {
    while (i < s.size() && blank(s[i])) ++i;
    return i;
}

// A byte preceded by an odd number of backslashes is escaped.
bool maskiert(std::string_view text, std::size_t stelle) {
    std::size_t n = 0;
    while (n < stelle && text[stelle - 1 - n] == '\\') ++n;
    return n % 2 == 1;
}

}  // namespace

std::vector<Spanne> fussnoten(std::string_view text, const std::vector<Spanne>& kommentare) {
    constexpr std::size_t keins = std::string_view::npos;
    // One pass pairs every bracket with its closer on the same line, reading
    // backslash escapes from the start, the way a scan from any "^[" reads
    // them too: its "[" is never escaped. The closer of the bracket after a
    // "^" is where that footnote would end. Scanning each "^[" on its own
    // would walk the rest of the line once per opener.
    std::vector<std::size_t> anfaenge;  // every "^[" in text order
    std::vector<std::size_t> schluss;   // the "]" closing its bracket, or none
    std::vector<std::size_t> stapel;    // open brackets of the line: their "^[" or none
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
            if (i < text.size() && text[i] == '\n') stapel.clear();
        } else if (c == '\n') {
            stapel.clear();
        } else if (c == '[') {
            std::size_t k = keins;
            if (i > 0 && text[i - 1] == '^') {
                k = anfaenge.size();
                anfaenge.push_back(i - 1);
                schluss.push_back(keins);
            }
            stapel.push_back(k);
        } else if (c == ']' && !stapel.empty()) {
            if (stapel.back() != keins) schluss[stapel.back()] = i;
            stapel.pop_back();
        }
    }

    std::vector<Spanne> gefunden;
    std::size_t ab = 0;
    auto kommentar = kommentare.begin();
    for (std::size_t k = 0; k < anfaenge.size(); ++k) {
        const std::size_t treffer = anfaenge[k];
        if (treffer < ab) continue;
        while (kommentar != kommentare.end() && kommentar->bis <= treffer) ++kommentar;
        if (kommentar != kommentare.end() && kommentar->von <= treffer) {
            ab = kommentar->bis;  // comments hold no footnotes
            continue;
        }
        if (maskiert(text, treffer)) {
            ab = treffer + 1;
            continue;
        }
        if (schluss[k] != keins) {
            gefunden.push_back({treffer, schluss[k] + 1});
            ab = schluss[k] + 1;  // footnotes do not nest
        } else {
            ab = treffer + 2;
        }
    }
    return gefunden;
}

std::vector<Spanne> kommentare(std::string_view text) {
    std::vector<Spanne> gefunden;
    std::size_t ab = 0;
    while (true) {
        const std::size_t auf = text.find("<!--", ab);
        if (auf == std::string_view::npos) break;
        const std::size_t zu = text.find("-->", auf + 4);
        if (zu == std::string_view::npos) break;  // an opener without a closer is text
        gefunden.push_back({auf, zu + 3});
        ab = zu + 3;
    }
    return gefunden;
}

bool in_kommentar(const std::vector<Spanne>& kommentare, std::size_t stelle) {
    return std::any_of(kommentare.begin(), kommentare.end(),
                       [&](const Spanne& k) { return k.von < stelle && k.bis > stelle; });
}

Vorsatz vorsatz(std::string_view zeile, bool nach_nummer) {
    std::size_t rauten = 0;
    while (rauten < zeile.size() && zeile[rauten] == '#') ++rauten;
    if (rauten >= 1 && rauten <= 6 && zeile.size() > rauten && zeile[rauten] == ' ') {
        return {Absatzart::Ueberschrift, static_cast<std::uint8_t>(std::min<std::size_t>(rauten, 4)),
                blanks_ab(zeile, rauten)};
    }
    if (!zeile.empty() && zeile[0] == '>') return {Absatzart::Zitat, 0, blanks_ab(zeile, 1)};

    std::size_t tabs = 0, leer = 0, i = 0;
    for (; i < zeile.size() && blank(zeile[i]); ++i) (zeile[i] == '\t' ? tabs : leer) += 1;
    const auto stufe = static_cast<std::uint8_t>(std::min<std::size_t>(3, tabs + leer / 2));
    if (i + 1 < zeile.size() && (zeile[i] == '*' || zeile[i] == '+' || zeile[i] == '-') && blank(zeile[i + 1])) {
        return {Absatzart::Aufzaehlung, stufe, blanks_ab(zeile, i + 1)};
    }
    std::size_t z = i;
    while (z < zeile.size() && ziffer(zeile[z]) && z - i < 10) ++z;
    const std::size_t ziffern = z - i;
    if (ziffern >= 1 && ziffern <= 9 && z + 1 < zeile.size() && zeile[z] == '.' && zeile[z + 1] == ' ') {
        // A list may only begin with 1; later numbers continue one.
        if (!nach_nummer && zeile.substr(i, ziffern) != "1") return {};
        return {Absatzart::Nummeriert, stufe, blanks_ab(zeile, z + 1)};
    }
    return {};
}

std::vector<Zk> zeilen(std::string_view text, const std::vector<Spanne>& kommentare) {
    std::vector<Zk> ergebnis;
    bool nach_nummer = false;
    std::size_t von = 0;
    auto kommentar = kommentare.begin();  // the first comment that may still reach a later line
    while (true) {
        const std::size_t nl = text.find('\n', von);
        const std::size_t bis = nl == std::string_view::npos ? text.size() : nl;
        Zk zk{von, von, bis, 0, Absatzart::Absatz};
        while (kommentar != kommentare.end() && kommentar->bis <= von) ++kommentar;
        if (kommentar != kommentare.end() && kommentar->von < von) {
            nach_nummer = false;  // a line that begins inside a comment has no marker
        } else {
            const Vorsatz v = vorsatz(text.substr(von, bis - von), nach_nummer);
            zk.art = v.art;
            zk.stufe = v.stufe;
            zk.inhalt = von + v.laenge;
            nach_nummer = v.art == Absatzart::Nummeriert;
        }
        ergebnis.push_back(zk);
        if (nl == std::string_view::npos) break;
        von = nl + 1;
    }
    return ergebnis;
}

std::size_t zeile_bei(const std::vector<Zk>& zeilen, std::size_t stelle) {
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        if (zeilen[k].bis >= stelle) return k;
    }
    return zeilen.size() - 1;
}

std::optional<Kapitelkennwort> kapitelkennwort(std::string_view text, std::size_t von, std::size_t bis) {
    const std::size_t ende = von + text::hinten_getrimmt(text.substr(von, bis - von)).size();
    const std::string_view inhalt = text.substr(von, ende - von);
    const std::size_t auf = inhalt.rfind("{#kap:");
    if (auf == std::string_view::npos || inhalt.empty() || inhalt.back() != '}') return std::nullopt;
    const std::size_t wort_von = auf + 6;
    const std::size_t wort_bis = inhalt.size() - 1;
    if (wort_bis <= wort_von) return std::nullopt;
    for (std::size_t i = wort_von; i < wort_bis;) {
        const text::Zeichen z = text::lies(inhalt, i);
        if (text::leerraum(z.wert) || z.wert == '{' || z.wert == '}') return std::nullopt;
        i += z.laenge;
    }
    Kapitelkennwort k;
    k.kennung = std::string(inhalt.substr(auf + 2, wort_bis - (auf + 2)));
    k.ende = ende;
    k.titel_ende = von + text::hinten_getrimmt(inhalt.substr(0, auf)).size();
    return k;
}

Lesung lies(std::string_view text) {
    Lesung l;
    l.kommentare = kommentare(text);
    l.zeilen = zeilen(text, l.kommentare);
    lies_zeilen_inline(text, l);
    l.fussnoten = fussnoten(text, l.kommentare);
    for (const Zk& zk : l.zeilen) {
        if (zk.art != Absatzart::Ueberschrift) continue;
        if (const auto k = kapitelkennwort(text, zk.inhalt, zk.bis)) l.zeichen.push_back({k->titel_ende, k->ende});
    }
    return l;
}

std::vector<std::uint8_t> maske(std::size_t laenge, const Lesung& lesung) {
    std::vector<std::uint8_t> m(laenge, 0);
    const auto setze = [&](std::size_t von, std::size_t bis, std::uint8_t wert) {
        for (std::size_t i = von; i < bis && i < laenge; ++i) m[i] = wert;
    };
    for (const Zk& zk : lesung.zeilen) setze(zk.von, zk.inhalt, 1);
    for (const Spanne& s : lesung.zeichen) setze(s.von, s.bis, 1);
    for (const Spanne& k : lesung.kommentare) setze(k.von, k.bis, 2);
    for (const Spanne& f : lesung.fussnoten) {
        setze(f.von, f.von + 2, 2);
        setze(f.bis - 1, f.bis, 2);
    }
    return m;
}

std::string sichtbar(std::string_view text, const std::vector<std::uint8_t>& maske, std::size_t von,
                     std::size_t bis, bool objekt_als_leer) {
    std::string s;
    for (std::size_t i = von; i < bis;) {
        const text::Zeichen z = text::lies(text, i);
        if (maske[i] == 2) {
            s += ' ';
        } else if (maske[i] == 0) {
            if (objekt_als_leer && z.wert == text::objekt) {
                s += ' ';
            } else {
                s.append(text.substr(i, z.laenge));
            }
        }
        i += z.laenge;
    }
    return s;
}

std::vector<std::string> sichtbare_zeilen(std::string_view text) {
    const Lesung l = lies(text);
    const std::vector<std::uint8_t> m = maske(text.size(), l);
    std::vector<std::string> ergebnis;
    ergebnis.reserve(l.zeilen.size());
    for (const Zk& zk : l.zeilen) ergebnis.push_back(sichtbar(text, m, zk.von, zk.bis, true));
    return ergebnis;
}

std::string angezeigt(std::string_view text) {
    std::string s;
    bool luecke = false;
    bool nach_objekt = false;
    for (std::size_t i = 0; i < text.size();) {
        const text::Zeichen z = text::lies(text, i);
        if (z.wert == text::objekt || text::leerraum(z.wert)) {
            luecke = !s.empty();
            nach_objekt = nach_objekt || z.wert == text::objekt;
        } else {
            static constexpr std::u32string_view schliessend = U"!),.:;?]\u2026";
            if (luecke && !(nach_objekt && schliessend.find(z.wert) != std::u32string_view::npos)) s += ' ';
            s.append(text.substr(i, z.laenge));
            luecke = false;
            nach_objekt = false;
        }
        i += z.laenge;
    }
    return s;
}

std::string gekuerzt(std::string_view text, std::size_t n) {
    std::vector<std::size_t> anfaenge;  // byte start of every character
    for (std::size_t i = 0; i < text.size(); i += text::lies(text, i).laenge) anfaenge.push_back(i);
    if (anfaenge.size() <= n) return std::string(text);
    const std::size_t schnitt = anfaenge[n];
    if (text[schnitt] == ' ') return std::string(text.substr(0, schnitt));
    const std::size_t leer = text.substr(0, schnitt).rfind(' ');
    if (leer == std::string_view::npos) return std::string(text.substr(0, schnitt));
    return std::string(text.substr(0, leer));
}

std::size_t leer_vorne(std::string_view text) { return blanks_ab(text, 0); }

}  // namespace rechenkern::auszeichnung
