// Reading helpers for quotations taken from PDFs: printed page numbers,
// page ranges, cleaning a copied quotation and spotting a garbled one.

#include <optional>
#include <string>

#include "kern_typen.hpp"
#include "text/klassen.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern {

namespace {

std::optional<std::uint64_t> ganzzahl(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto ziffer = static_cast<std::uint64_t>(c - '0');
        if (n > (UINT64_MAX - ziffer) / 10) return std::nullopt;
        n = n * 10 + ziffer;
    }
    return n;
}

// The first page of a source's page range that matches the PDF page for page.
std::optional<std::uint64_t> seite_aus_bereich(std::string_view bereich, std::uint32_t index, std::uint32_t seiten_im_pdf) {
    const std::size_t strich = bereich.find('-');
    const std::size_t halbgeviert = bereich.find("\u2013");
    const std::size_t trenner = std::min(strich, halbgeviert);
    if (trenner == std::string_view::npos) return std::nullopt;
    std::string_view von = text::getrimmt(bereich.substr(0, trenner));
    std::string_view bis = text::getrimmt(bereich.substr(trenner + (trenner == strich ? 1 : 3)));
    const auto a = ganzzahl(von);
    auto b = ganzzahl(bis);
    if (!a || !b) return std::nullopt;
    if (!von.empty() && von[0] == '+') von.remove_prefix(1);
    if (!bis.empty() && bis[0] == '+') bis.remove_prefix(1);
    if (bis.size() < von.size() && *b < *a) {  // 637-41 means 637 to 641
        b = ganzzahl(std::string(von.substr(0, von.size() - bis.size())) + std::string(bis));
        if (!b) return std::nullopt;
    }
    if (*b < *a || *b - *a < index || seiten_im_pdf == 0 || *b - *a != seiten_im_pdf - 1ULL) return std::nullopt;
    return *a + index;
}

bool wort_nach_trennung(std::string_view w) {
    return w == "und" || w == "oder" || w == "sowie" || w == "bzw" || w == "and" || w == "or";
}

}  // namespace

std::string gedruckte_seite(const std::optional<std::string>& label, std::uint32_t index,
                            const std::optional<std::string>& seiten_der_quelle, std::uint32_t seiten_im_pdf) {
    const std::string position = std::to_string(static_cast<std::uint64_t>(index) + 1);
    if (label) {
        const std::string_view eigen = text::getrimmt(*label);
        // the PDF's own numbering wins where it says something the position does not
        if (!eigen.empty() && eigen != position) return std::string(eigen);
    }
    if (seiten_der_quelle) {
        if (const auto seite = seite_aus_bereich(*seiten_der_quelle, index, seiten_im_pdf)) return std::to_string(*seite);
    }
    return position;
}

std::string zitat_bereinigen(const std::string& roh) {
    std::string s;
    for (std::size_t i = 0; i < roh.size();) {
        const text::Zeichen z = text::lies(roh, i);
        switch (z.wert) {
            case U'\u00AD': break;
            case U'\uFB00': s += "ff"; break;
            case U'\uFB01': s += "fi"; break;
            case U'\uFB02': s += "fl"; break;
            case U'\uFB03': s += "ffi"; break;
            case U'\uFB04': s += "ffl"; break;
            default: s.append(roh, i, z.laenge);
        }
        i += z.laenge;
    }

    // Hyphenation at line ends.
    std::string t;
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] != '-') {
            t += s[i++];
            continue;
        }
        std::size_t j = i + 1;
        bool umbruch = false;
        while (j < s.size()) {
            const text::Zeichen z = text::lies(s, j);
            if (!text::leerraum(z.wert)) break;
            umbruch = umbruch || z.wert == U'\n' || z.wert == U'\r';
            j += z.laenge;
        }
        if (!umbruch || j >= s.size()) {
            t += s[i++];
            continue;
        }
        std::size_t w = j;
        while (w < s.size() && text::buchstabe(text::lies(s, w).wert)) w += text::lies(s, w).laenge;
        const char32_t danach = text::lies(s, j).wert;
        if (wort_nach_trennung(std::string_view(s).substr(j, w - j))) {
            t += "- ";  // Vor- und Nachteile
        } else if (text::kleinbuchstabe(danach)) {
            // the two halves of one word join
        } else if (text::grossbuchstabe(danach) || text::dezimalziffer(danach)) {
            t += '-';  // COVID-19
        } else {
            t.append(s, i, j - i);
        }
        i = j;
    }

    std::string ergebnis;
    bool luecke = false;
    for (std::size_t i = 0; i < t.size();) {
        const text::Zeichen z = text::lies(t, i);
        if (text::leerraum(z.wert)) {
            luecke = !ergebnis.empty();
        } else {
            if (luecke) ergebnis += ' ';
            luecke = false;
            ergebnis.append(t, i, z.laenge);
        }
        i += z.laenge;
    }
    return ergebnis;
}

bool zitat_verdaechtig(const std::string& text) {
    std::size_t lauf = 0;
    for (std::size_t i = 0; i < text.size();) {
        const text::Zeichen z = text::lies(text, i);
        if (z.wert == U'\uFFFD') return true;
        lauf = text::buchstabe(z.wert) ? lauf + 1 : 0;
        if (lauf >= 30) return true;  // spaces went missing when the PDF's text was read
        i += z.laenge;
    }
    return false;
}

std::string seitenangabe(const std::string& erste, const std::string& letzte) {
    if (letzte.empty() || letzte == erste) {
        return erste;
    }
    return erste + "\u2013" + letzte;  // a range takes the en dash, not a hyphen
}

}  // namespace rechenkern
