// Markup edits of the editor: format commands on a selection, the kind of a
// line, Return in lists and quotes, Tab and Shift-Tab in lists. Each answers
// one replacement of the old text and the selection to set afterwards.

#include <algorithm>
#include <optional>

#include "auszeichnung/lesung.hpp"
#include "kern_typen.hpp"
#include "text/teile.hpp"
#include "text/utf16.hpp"

namespace rechenkern {

namespace {

using auszeichnung::Spanne;
using auszeichnung::Zk;

// One replacement of [von, bis) (bytes of the old text); the selection is
// relative to the start of `ersatz` and may reach past it into the old text
// that follows.
struct Schritt {
    std::string ersatz;
    std::size_t von;
    std::size_t bis;
    std::size_t auswahl_von;
    std::size_t auswahl_bis;
};

// Positions across the boundary are 32-bit UTF-16 offsets.
std::uint32_t utf16(std::string_view text) { return static_cast<std::uint32_t>(text::utf16_laenge(text)); }

Aenderung aenderung(std::string_view text, const std::vector<Schritt>& schritte) {
    std::string ersatz;
    std::size_t ende_letzter = 0;  // offset of the last step in the joined text
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        if (i > 0) ersatz.append(text.substr(schritte[i - 1].bis, schritte[i].von - schritte[i - 1].bis));
        ende_letzter = ersatz.size();
        ersatz += schritte[i].ersatz;
    }
    const Schritt& erster = schritte.front();
    const Schritt& letzter = schritte.back();
    std::string danach = ersatz;
    danach.append(text.substr(letzter.bis));
    const std::uint32_t von = utf16(text.substr(0, erster.von));
    const auto bis_dort = [&](std::size_t n) {
        return von + utf16(std::string_view(danach).substr(0, std::min(n, danach.size())));
    };
    return {von, utf16(text.substr(0, letzter.bis)), ersatz, bis_dort(erster.auswahl_von),
            bis_dort(ende_letzter + letzter.auswahl_bis)};
}

Aenderung verweigert(std::string_view text, std::size_t von, std::size_t bis) {
    const std::uint32_t a = utf16(text.substr(0, von));
    return {a, a, "", a, utf16(text.substr(0, bis))};
}

Schritt umschliessen(std::string_view text, std::size_t von, std::size_t bis, std::string_view auf,
                     std::string_view zu) {
    std::string ersatz(auf);
    ersatz.append(text.substr(von, bis - von));
    ersatz.append(zu);
    return {ersatz, von, bis, auf.size(), auf.size() + (bis - von)};
}

Schritt leeres_paar(const auszeichnung::Lesung& l, std::size_t stelle, std::string_view auf, std::string_view zu) {
    const Zk& zk = l.zeilen[auszeichnung::zeile_bei(l.zeilen, stelle)];
    if (stelle >= zk.von && stelle < zk.inhalt) stelle = zk.inhalt;  // never inside a block marker
    return {std::string(auf) + std::string(zu), stelle, stelle, auf.size(), auf.size()};
}

bool ausgeglichen(std::string_view s) {
    long tiefe = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == '[') {
            ++tiefe;
        } else if (s[i] == ']' && --tiefe < 0) {
            return false;
        }
    }
    return tiefe == 0;
}

bool ueberlappt(const std::vector<Spanne>& bereiche, std::size_t von, std::size_t bis) {
    return std::any_of(bereiche.begin(), bereiche.end(),
                       [&](const Spanne& b) { return b.von < bis && von < b.bis; });
}

std::optional<Spanne> umgebend(const std::vector<Spanne>& bereiche, std::size_t von, std::size_t bis) {
    for (const Spanne& b : bereiche) {
        if (von == bis ? (b.von < von && von < b.bis) : (b.von <= von && b.bis >= bis)) return b;
    }
    return std::nullopt;
}

Aenderung betonen(std::string_view text, const auszeichnung::Lesung& l, std::size_t von, std::size_t bis,
                  Bereichsart art) {
    const std::size_t breite = art == Bereichsart::Fett ? 2 : 1;
    const std::string_view zeichen = art == Bereichsart::Fett ? "**" : "*";
    std::vector<Schritt> schritte;
    for (const Zk& zk : l.zeilen) {
        const std::size_t a = std::max(zk.inhalt, von);
        const std::size_t b = std::min(zk.bis, bis);
        if (a >= b) continue;
        const std::string_view roh = text.substr(a, b - a);
        const std::string_view getrimmt = text::getrimmt(roh);
        if (getrimmt.empty()) continue;
        const std::size_t s = a + static_cast<std::size_t>(getrimmt.data() - roh.data());
        const std::size_t e = s + getrimmt.size();
        const auto nur_sterne = [&](std::size_t p) {
            return std::all_of(text.begin() + p, text.begin() + p + breite, [](char c) { return c == '*' || c == '_'; });
        };
        const auto knoten = std::find_if(l.spannen.begin(), l.spannen.end(), [&](const auszeichnung::Hervorhebung& h) {
            return h.art == art && h.von <= s && s <= h.inhalt_von && h.inhalt_bis <= e && e <= h.bis &&
                   nur_sterne(h.von) && nur_sterne(h.bis - breite);
        });
        if (knoten != l.spannen.end()) {
            const std::size_t innen = knoten->von + breite;
            schritte.push_back({std::string(text.substr(innen, knoten->bis - breite - innen)), knoten->von, knoten->bis,
                                knoten->inhalt_von > innen ? knoten->inhalt_von - innen : 0,
                                knoten->inhalt_bis > innen ? knoten->inhalt_bis - innen : 0});
        } else {
            schritte.push_back(umschliessen(text, s, e, zeichen, zeichen));
        }
    }
    if (schritte.empty()) schritte.push_back(leeres_paar(l, von, zeichen, zeichen));
    return aenderung(text, schritte);
}

}  // namespace

Aenderung auszeichnen(const std::string& text, std::uint32_t von16, std::uint32_t bis16, const Auszeichnung& art) {
    if (von16 > bis16) std::swap(von16, bis16);
    const std::size_t von = text::byte_stelle(text, von16);
    const std::size_t bis = text::byte_stelle(text, bis16);
    const std::string_view auswahl = std::string_view(text).substr(von, bis - von);
    const std::string_view vorne = text::vorne_getrimmt(auswahl);
    const std::size_t a = von + (auswahl.size() - vorne.size());
    const std::size_t b = a + text::hinten_getrimmt(vorne).size();
    const auszeichnung::Lesung l = auszeichnung::lies(text);
    const std::string_view t = text;

    switch (art) {
        case Auszeichnung::Kursiv:
            return betonen(t, l, a, b, Bereichsart::Kursiv);
        case Auszeichnung::Fett:
            return betonen(t, l, a, b, Bereichsart::Fett);
        case Auszeichnung::Kommentar: {
            if (const auto k = umgebend(l.kommentare, a, b)) {
                const std::string_view innen =
                    text::getrimmt(t.substr(k->von + 4, k->bis - 3 - (k->von + 4)));
                return aenderung(t, {{std::string(innen), k->von, k->bis, 0, innen.size()}});
            }
            if (a == b) return aenderung(t, {leeres_paar(l, a, "<!-- ", " -->")});
            if (ueberlappt(l.kommentare, a, b) || t.substr(a, b - a).find("-->") != std::string_view::npos) {
                return verweigert(t, von, bis);
            }
            return aenderung(t, {umschliessen(t, a, b, "<!-- ", " -->")});
        }
        case Auszeichnung::Fussnote: {
            if (const auto f = umgebend(l.fussnoten, a, b)) {
                const std::string_view innen = t.substr(f->von + 2, f->bis - 1 - (f->von + 2));
                return aenderung(t, {{std::string(innen), f->von, f->bis, 0, innen.size()}});
            }
            if (a == b) return aenderung(t, {leeres_paar(l, a, "^[", "]")});
            const std::string_view innen = t.substr(a, b - a);
            if (innen.find('\n') != std::string_view::npos || ueberlappt(l.fussnoten, a, b) ||
                ueberlappt(l.kommentare, a, b) || !ausgeglichen(innen)) {
                return verweigert(t, von, bis);
            }
            return aenderung(t, {umschliessen(t, a, b, "^[", "]")});
        }
    }
    return verweigert(t, von, bis);
}

Aenderung setze_absatzart(const std::string& text, std::uint32_t stelle16, const Absatzart& art, std::uint8_t stufe) {
    const std::string_view t = text;
    const std::size_t stelle = text::byte_stelle(t, stelle16);
    const std::vector<Spanne> kommentare = auszeichnung::kommentare(t);
    const std::vector<Zk> zeilen = auszeichnung::zeilen(t, kommentare);
    const std::size_t k = auszeichnung::zeile_bei(zeilen, stelle);
    const Zk& zk = zeilen[k];
    if (zk.art == Absatzart::Absatz && art == Absatzart::Absatz) return verweigert(t, stelle, stelle);

    const std::size_t inhalt = zk.inhalt + auszeichnung::leer_vorne(t.substr(zk.inhalt, zk.bis - zk.inhalt));
    const std::string einzug(std::min<std::uint8_t>(stufe, 3), '\t');
    std::string vorsatz;
    switch (art) {
        case Absatzart::Absatz:
            break;
        case Absatzart::Ueberschrift:
            vorsatz = std::string(std::clamp<std::uint8_t>(stufe, 1, 4), '#') + " ";
            break;
        case Absatzart::Aufzaehlung:
            vorsatz = einzug + "- ";
            break;
        case Absatzart::Nummeriert:
            vorsatz = einzug + "1. ";
            break;
        case Absatzart::Zitat:
            vorsatz = "> ";
            break;
    }

    // A line made a paragraph must not be read as a marker again.
    std::size_t ersetzt_bis = inhalt;
    std::optional<std::size_t> schutz;  // where the backslash goes, in the old text
    if (art == Absatzart::Absatz && !auszeichnung::in_kommentar(kommentare, zk.von)) {
        const bool nach_nummer = k > 0 && zeilen[k - 1].art == Absatzart::Nummeriert;
        const auszeichnung::Vorsatz v = auszeichnung::vorsatz(t.substr(inhalt, zk.bis - inhalt), nach_nummer);
        if (v.art == Absatzart::Nummeriert) {
            std::size_t z = inhalt;
            while (z < zk.bis && t[z] >= '0' && t[z] <= '9') ++z;
            schutz = z;
        } else if (v.art != Absatzart::Absatz) {
            schutz = inhalt;
        }
    }
    std::string ersatz = vorsatz;
    if (schutz) {
        ersatz.append(t.substr(inhalt, *schutz - inhalt));
        ersatz += '\\';
        ersetzt_bis = *schutz;
    }
    std::size_t caret;  // relative to the start of the line
    if (stelle < inhalt) {
        caret = vorsatz.size();
    } else {
        caret = vorsatz.size() + (stelle - inhalt) + (schutz && stelle >= *schutz ? 1 : 0);
    }
    return aenderung(t, {{ersatz, zk.von, ersetzt_bis, caret, caret}});
}

std::optional<Aenderung> zeilenwechsel(const std::string& text, std::uint32_t stelle16) {
    const std::string_view t = text;
    const std::size_t stelle = text::byte_stelle(t, stelle16);
    const std::vector<Zk> zeilen = auszeichnung::zeilen(t, auszeichnung::kommentare(t));
    const Zk& zk = zeilen[auszeichnung::zeile_bei(zeilen, stelle)];
    if (zk.art == Absatzart::Absatz || zk.art == Absatzart::Ueberschrift) return std::nullopt;
    if (text::getrimmt(t.substr(zk.inhalt, zk.bis - zk.inhalt)).empty()) {
        return aenderung(t, {{"", zk.von, zk.bis, 0, 0}});  // Return on an empty item ends the list
    }
    if (stelle < zk.inhalt) return std::nullopt;
    std::string weiter;
    if (zk.art == Absatzart::Zitat) {
        weiter = "> ";
    } else if (zk.art == Absatzart::Aufzaehlung) {
        weiter = std::string(t.substr(zk.von, zk.inhalt - zk.von));
    } else {
        const std::size_t ziffern_von = zk.von + auszeichnung::leer_vorne(t.substr(zk.von, zk.bis - zk.von));
        std::size_t ziffern_bis = ziffern_von;
        std::uint64_t nummer = 0;
        while (ziffern_bis < zk.inhalt && t[ziffern_bis] >= '0' && t[ziffern_bis] <= '9') {
            nummer = nummer * 10 + static_cast<std::uint64_t>(t[ziffern_bis] - '0');
            ++ziffern_bis;
        }
        weiter = std::string(t.substr(zk.von, ziffern_von - zk.von)) + std::to_string(nummer + 1) +
                 std::string(t.substr(ziffern_bis, zk.inhalt - ziffern_bis));
    }
    const std::string ersatz = "\n" + weiter;
    return aenderung(t, {{ersatz, stelle, stelle, ersatz.size(), ersatz.size()}});
}

std::optional<Aenderung> einruecken(const std::string& text, std::uint32_t stelle16, bool tiefer) {
    const std::string_view t = text;
    const std::size_t stelle = text::byte_stelle(t, stelle16);
    const std::vector<Zk> zeilen = auszeichnung::zeilen(t, auszeichnung::kommentare(t));
    const Zk& zk = zeilen[auszeichnung::zeile_bei(zeilen, stelle)];
    if (zk.art != Absatzart::Aufzaehlung && zk.art != Absatzart::Nummeriert) return std::nullopt;
    const std::size_t caret = stelle >= zk.von ? stelle - zk.von : 0;
    if (tiefer) {
        if (zk.stufe >= 3) return std::nullopt;
        return aenderung(t, {{"\t", zk.von, zk.von, caret + 1, caret + 1}});
    }
    if (zk.stufe == 0) return std::nullopt;
    std::size_t weg = 1;
    if (t[zk.von] != '\t') {
        weg = 0;
        while (weg < 2 && zk.von + weg < zk.bis && (t[zk.von + weg] == ' ' || t[zk.von + weg] == '\t')) ++weg;
    }
    const std::size_t neu = caret > weg ? caret - weg : 0;
    // the step removes the unit; the caret is counted from the line start
    return aenderung(t, {{"", zk.von, zk.von + weg, neu, neu}});
}

}  // namespace rechenkern
