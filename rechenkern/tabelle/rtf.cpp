#include "tabelle/rtf.hpp"

#include "text/utf8.hpp"

#include <cstddef>

namespace rechenkern::tabelle {

namespace {

// The characters that end a line, and how many bytes the break takes (CR LF
// is one break of two bytes); 0 when there is no break at `stelle`.
std::size_t zeilenende(std::string_view text, std::size_t stelle, char32_t zeichen) {
    switch (zeichen) {
        case U'\r':
            return stelle + 1 < text.size() && text[stelle + 1] == '\n' ? 2 : 1;
        case U'\n':
        case U'\v':
        case U'\u2028':
        case U'\u2029':
            return 1;
        default:
            return 0;
    }
}

bool steuerzeichen(char32_t c) { return c < 0x20 || c == 0x7F; }

void einheit(std::string& ziel, std::uint16_t einheit) {
    ziel += "\\u";
    ziel += std::to_string(static_cast<std::int16_t>(einheit));
    ziel += '?';
}

std::string zellgrenzen(const std::vector<std::uint32_t>& kanten) {
    std::string d;
    for (std::uint32_t kante : kanten) {
        d += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx";
        d += std::to_string(kante);
    }
    return d;
}

}  // namespace

std::string normiert(std::string_view text, std::string_view zeilenwechsel, std::string_view tabulator) {
    std::string aus;
    aus.reserve(text.size());
    std::size_t stelle = 0;
    while (stelle < text.size()) {
        const std::size_t anfang = stelle;
        const char32_t c = text::naechstes(text, stelle);
        if (const std::size_t bruch = zeilenende(text, anfang, c); bruch == 2) {
            ++stelle;
            aus += zeilenwechsel;
        } else if (bruch == 1) {
            aus += zeilenwechsel;
        } else if (c == U'\t') {
            aus += tabulator;
        } else if (!steuerzeichen(c)) {
            text::haenge_an(aus, c);
        }
    }
    return aus;
}

std::string maske(std::string_view text) {
    std::string aus;
    aus.reserve(text.size());
    std::size_t stelle = 0;
    while (stelle < text.size()) {
        const std::size_t anfang = stelle;
        const char32_t c = text::naechstes(text, stelle);
        if (const std::size_t bruch = zeilenende(text, anfang, c); bruch != 0) {
            if (bruch == 2) ++stelle;
            aus += "\\line ";
        } else if (c == U'\t') {
            aus += "\\tab ";
        } else if (steuerzeichen(c)) {
            // dropped: RTF has no place for it
        } else if (c == U'\\' || c == U'{' || c == U'}') {
            aus += '\\';
            aus += static_cast<char>(c);
        } else if (c < 0x80) {
            aus += static_cast<char>(c);
        } else if (c < 0x10000) {
            einheit(aus, static_cast<std::uint16_t>(c));
        } else {
            const char32_t v = c - 0x10000;
            einheit(aus, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            einheit(aus, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return aus;
}

std::string rtf_tabelle(const std::vector<std::uint32_t>& kanten, const std::vector<std::string>& koepfe,
                        const std::vector<std::vector<std::string>>& zeilen) {
    const std::string d = zellgrenzen(kanten);
    std::string rtf = "\\trowd\\trhdr\\trgaph108\\trleft0" + d + "\n";
    for (const std::string& kopf : koepfe) rtf += "\\pard\\intbl\\b " + maske(kopf) + "\\b0\\cell";
    rtf += "\\row\n";
    for (const std::vector<std::string>& zeile : zeilen) {
        rtf += "\\trowd\\trgaph108\\trleft0" + d + "\n";
        for (const std::string& zelle : zeile) rtf += "\\pard\\intbl " + zelle + "\\cell";
        rtf += "\\row\n";
    }
    return rtf;
}

std::string klartext(const std::vector<Textstueck>& stuecke) {
    std::string aus;
    for (const Textstueck& s : stuecke) aus += s.text;
    return aus;
}

std::string rtf_stuecke(const std::vector<Textstueck>& stuecke) {
    std::string aus;
    for (const Textstueck& s : stuecke) {
        if (!s.kursiv && !s.fett) {
            aus += maske(s.text);
            continue;
        }
        aus += '{';
        if (s.kursiv) aus += "\\i";
        if (s.fett) aus += "\\b";
        aus += ' ';
        aus += maske(s.text);
        aus += '}';
    }
    return aus;
}

}  // namespace rechenkern::tabelle
