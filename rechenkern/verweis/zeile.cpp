#include "verweis/zeile.hpp"

#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/fundstellen.hpp"
#include "verweis/teile.hpp"

namespace rechenkern::verweis {

namespace {

bool sieht_aus_wie_adresse(std::string_view wort) {
    const std::string l = text::klein(wort);
    return enthaelt(l, "://") || l.starts_with("doi:") || l.starts_with("10.") || enthaelt(l, DOI_HOST);
}

bool beginnt_klein(std::string_view text) {
    const char32_t c = erstes(text);
    return (c >= U'a' && c <= U'z') || text::kleinbuchstabe(c);
}

// Digits of a number in front: the text after "[12]", "(12)", "12." or "12)".
std::string_view ohne_nummer(std::string_view text) {
    if (text.empty()) return text;
    const auto nach_klammer = [&](char zu) {
        const auto stelle = text.find(zu);
        if (stelle == std::string_view::npos) return text;
        const auto innen = text::getrimmt(text.substr(1, stelle - 1));
        if (innen.empty() || innen.size() > 4 || !nur_ascii_ziffern(innen)) return text;
        return text::vorne_getrimmt(text.substr(stelle + 1));
    };
    if (text[0] == '[') return nach_klammer(']');
    if (text[0] == '(') return nach_klammer(')');
    if (text[0] >= '0' && text[0] <= '9') {
        std::size_t n = 0;
        while (n < text.size() && n < 4 && text[n] >= '0' && text[n] <= '9') ++n;
        if (n > 3) return text;
        const auto danach = text.substr(n);
        if (danach.starts_with(". ") || danach.starts_with(") ")) return text::vorne_getrimmt(danach.substr(2));
    }
    return text;
}

}  // namespace

std::string zeilen_verbunden(std::string_view text) {
    std::string j;
    bool erste = true;
    // The last ASCII space of J, kept up to date so that long entries are
    // never searched again for every line.
    std::size_t leer = std::string::npos;
    const auto haenge_an = [&](std::string_view stueck) {
        const auto innen = stueck.rfind(' ');
        if (innen != std::string_view::npos) leer = j.size() + innen;
        j.append(stueck);
    };
    for (auto zeile : geteilt(text, "\n")) {
        if (zeile.ends_with('\r')) zeile.remove_suffix(1);
        const auto n = text::getrimmt(zeile);
        if (n.empty()) continue;
        if (erste) {
            haenge_an(n);
            erste = false;
            continue;
        }
        const std::string_view l = leer == std::string::npos ? std::string_view(j) : std::string_view(j).substr(leer + 1);
        const auto woerter = text::woerter(n);
        const std::string f = text::klein(woerter.front());
        const bool adresse = sieht_aus_wie_adresse(l);
        const bool trennstrich = l.ends_with('-') && text::zeichenzahl(l) > 1 &&
                                 text::buchstabe(zeichen_vor(l, l.size() - 1)) && f != "or" && f != "und" && f != "and" &&
                                 f != "oder" && f != "bzw." && f != "sowie";
        if (trennstrich) {
            if (!adresse && beginnt_klein(n)) j.pop_back();
            haenge_an(n);
        } else if (adresse && !l.empty() && std::string_view(".-/_=?#&").find(l.back()) != std::string_view::npos) {
            haenge_an(n);
        } else {
            haenge_an(" ");
            haenge_an(n);
        }
    }
    return j;
}

std::string saubere_zeile(std::string_view text) {
    std::string t = text::nfc(zeilen_verbunden(text));
    t = text::ersetzt(t, "\u00AD", "");
    t = text::ersetzt(text::ersetzt(t, "\u2010", "-"), "\u2011", "-");
    t = text::zusammengezogen(t);
    const std::string_view ohne_zeichen = ohne_anfang(t, U" *-\u00B7\u2013\u2022\u25AA\u25E6");
    return std::string(ohne_nummer(ohne_zeichen));
}

}  // namespace rechenkern::verweis
