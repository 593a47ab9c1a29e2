// Markdown for formatted paragraphs that enter a sheet from outside: pasted
// text, taken-over reference lists, imported manuscripts. One line per
// paragraph, written so that it reads back as the same paragraph.

#include <algorithm>

#include "auszeichnung/lesung.hpp"
#include "kern_typen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern {

namespace {

// The delimiters a piece's flags ask for, in opening order.
std::vector<std::string> inhalt_aus(const Einsetzstueck& s) {
    std::vector<std::string> d;
    if (s.kursiv) d.emplace_back("*");
    if (s.fett) d.emplace_back("**");
    return d;
}

std::string maskiert(std::string_view roh) {
    std::string s;
    for (std::size_t i = 0; i < roh.size();) {
        const text::Zeichen z = text::lies(roh, i);
        switch (z.wert) {
            case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U'\u2028': case U'\u2029':
                s += ' ';  // every paragraph stays one line
                break;
            case U'*': case U'_': case U'\\':
                s += '\\';
                s += static_cast<char>(z.wert);
                break;
            default:
                s.append(roh.substr(i, z.laenge));
        }
        i += z.laenge;
    }
    for (std::size_t p = s.find("<!--"); p != std::string::npos; p = s.find("<!--", p + 5)) s.insert(p + 1, "\\");
    return s;
}

// A paragraph that a word processor delivered with its bullet or number as
// text and a tab: the kind it really is and the bytes of that prefix.
std::pair<Absatzart, std::size_t> listenvorsatz(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == '\t') ++i;
    for (const std::string_view punkt : {"o", "\u00B7", "\u2022", "\uF0A7", "\uF0B7"}) {
        if (s.substr(i, punkt.size()) == punkt && s.substr(i + punkt.size(), 1) == "\t") {
            return {Absatzart::Aufzaehlung, i + punkt.size() + 1};
        }
    }
    std::size_t z = i;
    while (z < s.size() && s[z] >= '0' && s[z] <= '9' && z - i < 10) ++z;
    if (z - i >= 1 && z - i <= 9 && s.substr(z, 2) == ".\t") return {Absatzart::Nummeriert, z + 2};
    return {Absatzart::Absatz, 0};
}

bool nur_leerraum(std::string_view s) { return text::vorne_getrimmt(s).empty(); }

std::string absatztext(const std::vector<Einsetzstueck>& stuecke) {
    std::string aus;
    std::string schwebend;  // whitespace never stands directly inside a delimiter
    std::vector<std::string> offen;
    const auto schliesse_bis = [&](std::size_t n) {
        while (offen.size() > n) {
            aus += offen.back();
            offen.pop_back();
        }
    };
    for (const Einsetzstueck& stueck : stuecke) {
        const std::string text = maskiert(stueck.text);
        if (nur_leerraum(text)) {
            schwebend += text;
            continue;
        }
        const std::string_view ohne_vorne = text::vorne_getrimmt(text);
        const std::string_view kern = text::hinten_getrimmt(ohne_vorne);
        schwebend.append(std::string_view(text).substr(0, text.size() - ohne_vorne.size()));
        const std::vector<std::string> will = inhalt_aus(stueck);
        std::size_t bleibt = 0;
        while (bleibt < offen.size() && std::find(will.begin(), will.end(), offen[bleibt]) != will.end()) ++bleibt;
        schliesse_bis(bleibt);
        aus += schwebend;
        schwebend.clear();
        for (const std::string& d : will) {
            if (std::find(offen.begin(), offen.end(), d) == offen.end()) {
                aus += d;
                offen.push_back(d);
            }
        }
        aus.append(kern);
        schwebend.append(ohne_vorne.substr(kern.size()));
    }
    schliesse_bis(0);
    aus += schwebend;
    return std::string(text::getrimmt(aus));
}

}  // namespace

std::string markdown_aus_absaetzen(const std::vector<Einsetzabsatz>& absaetze) {
    std::string md;
    std::uint64_t nummer = 0;
    bool davor_nummeriert = false;
    for (std::size_t a = 0; a < absaetze.size(); ++a) {
        Absatzart art = absaetze[a].art;
        std::vector<Einsetzstueck> stuecke = absaetze[a].stuecke;
        if (art == Absatzart::Absatz) {
            std::string ganz;
            for (const Einsetzstueck& s : stuecke) ganz += s.text;
            const auto [erkannt, weg] = listenvorsatz(ganz);
            if (erkannt != Absatzart::Absatz) {
                art = erkannt;
                std::size_t rest = weg;
                for (Einsetzstueck& s : stuecke) {
                    const std::size_t n = std::min(rest, s.text.size());
                    s.text.erase(0, n);
                    rest -= n;
                }
            }
        }
        const std::string text = absatztext(stuecke);
        const std::string einzug(std::min<std::uint8_t>(absaetze[a].stufe, 3), '\t');
        nummer = art == Absatzart::Nummeriert ? nummer + 1 : 0;

        std::string zeile;
        switch (art) {
            case Absatzart::Absatz: {
                zeile = text;
                const auszeichnung::Vorsatz v = auszeichnung::vorsatz(text, davor_nummeriert);
                if (v.art == Absatzart::Nummeriert) {
                    std::size_t z = 0;
                    while (z < zeile.size() && zeile[z] >= '0' && zeile[z] <= '9') ++z;
                    zeile.insert(z, "\\");
                } else if (v.art != Absatzart::Absatz) {
                    zeile.insert(0, "\\");
                }
                break;
            }
            case Absatzart::Ueberschrift:
                zeile = std::string(std::clamp<std::uint8_t>(absaetze[a].stufe, 1, 4), '#') + " " + text;
                break;
            case Absatzart::Aufzaehlung:
                zeile = einzug + "- " + text;
                break;
            case Absatzart::Nummeriert:
                zeile = einzug + std::to_string(nummer) + ". " + text;
                break;
            case Absatzart::Zitat:
                zeile = "> " + text;
                break;
        }
        if (a > 0) md += '\n';
        md += zeile;
        davor_nummeriert = art == Absatzart::Nummeriert;
    }
    return md;
}

}  // namespace rechenkern
