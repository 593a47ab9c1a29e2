#include "verweis/fundstellen.hpp"

#include "quelle/kennungen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/teile.hpp"

#include <array>
#include <charconv>
#include <limits>

namespace rechenkern::verweis {

namespace {

// Matched against a copy in which only the ASCII letters are lower-cased.
constexpr std::array<std::string_view, 34> FUNDMARKEN = {
    "https://",        "http://",         "www.",           "doi:",
    "doi.org/",        "doi 10.",         "verfügbar unter", "verfügbar über",
    "available from",  "available at",    "retrieved from", "retrieved on",
    "abgerufen am",    "abgerufen von",   "abgerufen unter", "zugriff am",
    "zugriff:",        "[zugriff",        "(zugriff",       "zugegriffen am",
    "(accessed",       "accessed:",       "accessed on",    "[cited",
    "pmid",            "pmcid",           "isbn",           "issn",
    "url:",            "url ",            "online verfügbar", "online unter",
    "überprüfungsdatum", "Überprüfungsdatum"};

constexpr std::array<std::string_view, 10> ABRUFWOERTER = {
    "abgerufen am", "zugriff am", "zugriff:", "zugegriffen am", "accessed",
    "cited", "überprüfungsdatum", "retrieved on", "abgerufen", "retrieved"};

struct Monatsanfang {
    std::string_view anfang;
    std::uint32_t monat;
};
constexpr std::array<Monatsanfang, 17> MONATSANFAENGE = {{
    {"jan", 1}, {"feb", 2}, {"mär", 3}, {"mar", 3}, {"maer", 3}, {"apr", 4}, {"mai", 5}, {"may", 5},
    {"jun", 6}, {"jul", 7}, {"aug", 8}, {"sep", 9}, {"okt", 10}, {"oct", 10}, {"nov", 11}, {"dez", 12},
    {"dec", 12}}};

bool ascii_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool freistehend(std::string_view text, std::size_t stelle) {
    return stelle == 0 || !text::buchstabe_oder_numerisch(zeichen_vor(text, stelle));
}

std::size_t erstes_freistehendes(std::string_view k, std::string_view wort) {
    std::size_t ab = 0;
    while (true) {
        const auto stelle = k.find(wort, ab);
        if (stelle == std::string_view::npos || freistehend(k, stelle)) return stelle;
        ab = stelle + 1;
    }
}

// "abgerufen " and "retrieved " start the tail only before an address or a date.
std::size_t bedingter_schnitt(std::string_view k, std::string_view wort) {
    // Whether an address follows anywhere after a place: the last "http"
    // and "www." are found once.
    const auto letzte_http = k.rfind("http");
    const auto letzte_www = k.rfind("www.");
    const auto adresse_ab = [&](std::size_t stelle) {
        return (letzte_http != std::string_view::npos && letzte_http >= stelle) ||
               (letzte_www != std::string_view::npos && letzte_www >= stelle);
    };
    std::size_t ab = 0;
    while (true) {
        auto stelle = k.find(wort, ab);
        if (stelle == std::string_view::npos) return stelle;
        if (freistehend(k, stelle)) {
            const auto danach = k.substr(stelle + wort.size());
            if (adresse_ab(stelle + wort.size()) || datum_aus(erste_zeichen(danach, 30))) {
                return stelle;
            }
        }
        ab = stelle + 1;
    }
}

long anzahl(std::string_view text, char c) {
    long n = 0;
    for (const char x : text) n += x == c ? 1 : 0;
    return n;
}

std::optional<std::string> adresse_aus(std::string_view schwanz) {
    for (const auto wort : text::woerter(schwanz)) {
        const auto klein = text::ascii_klein(wort);
        if (!(klein.starts_with("http") || klein.starts_with("www.")) || enthaelt(klein, DOI_HOST)) continue;
        auto adresse = ohne_ende(wort, U",.\"';>");
        // Counted once and kept as characters are cut off the end.
        long rund_zu = anzahl(adresse, ')'), rund_auf = anzahl(adresse, '(');
        long eckig_zu = anzahl(adresse, ']'), eckig_auf = anzahl(adresse, '[');
        while (!adresse.empty()) {
            const char letzt = adresse.back();
            const bool rund = letzt == ')' && rund_zu > rund_auf;
            const bool eckig = letzt == ']' && eckig_zu > eckig_auf;
            if (!rund && !eckig) break;
            const auto gekuerzt = ohne_ende(adresse.substr(0, adresse.size() - 1), U",.;");
            for (const char c : adresse.substr(gekuerzt.size())) {
                rund_zu -= c == ')';
                rund_auf -= c == '(';
                eckig_zu -= c == ']';
                eckig_auf -= c == '[';
            }
            adresse = gekuerzt;
        }
        return std::string(adresse);
    }
    return std::nullopt;
}

std::optional<Datumsteile> zugriff_aus(std::string_view schwanz) {
    const std::string l = text::klein(schwanz);
    const std::string_view lv = l;
    for (const auto wort : ABRUFWOERTER) {
        const auto stelle = lv.find(wort);
        if (stelle == std::string_view::npos) continue;
        auto w = lv.substr(stelle + wort.size());
        w = w.substr(0, std::min(w.find(')'), w.find(']')));
        if (auto datum = datum_aus(erste_zeichen(w, 40))) return datum;
    }
    return std::nullopt;
}

std::optional<std::string> isbn_im_text(std::string_view text, std::string_view k) {
    const auto stelle = k.find("isbn");
    if (stelle == std::string_view::npos) return std::nullopt;
    auto r = text.substr(stelle + 4);
    if (r.starts_with("-13") || r.starts_with("-10")) r.remove_prefix(3);
    r = ohne_anfang(r, U": ");
    std::size_t ende = 0;
    while (ende < r.size()) {
        const char c = r[ende];
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == 'X' || c == 'x')) break;
        ++ende;
    }
    return quelle::isbn_aus(text::getrimmt(r.substr(0, ende)));
}

}  // namespace

Fundstellen fundstellen(std::string_view text) {
    const std::string k = text::ascii_klein(text);
    std::size_t schnitt = text.size();
    for (const auto marke : FUNDMARKEN) schnitt = std::min(schnitt, erstes_freistehendes(k, marke));
    schnitt = std::min(schnitt, bedingter_schnitt(k, "abgerufen "));
    schnitt = std::min(schnitt, bedingter_schnitt(k, "retrieved "));

    Fundstellen aus;
    aus.kopf = std::string(ohne_ende(text.substr(0, schnitt), U" (,-:;[\u2013"));
    const auto schwanz = text.substr(schnitt);
    aus.adresse = adresse_aus(schwanz);
    aus.zugriff = zugriff_aus(schwanz);
    aus.isbn = isbn_im_text(text, k);
    return aus;
}

std::optional<Datumsteile> datum_aus(std::string_view text) {
    std::vector<std::string_view> woerter;
    std::size_t i = 0;
    std::size_t anfang = 0;
    while (i < text.size() && woerter.size() < 4) {
        const std::size_t vor = i;
        const char32_t c = text::naechstes(text, i);
        if (!text::buchstabe_oder_numerisch(c)) {
            if (vor > anfang) woerter.push_back(text.substr(anfang, vor - anfang));
            anfang = i;
        }
    }
    if (woerter.size() < 4 && i > anfang) woerter.push_back(text.substr(anfang, i - anfang));

    std::optional<std::size_t> jahrstelle;
    std::uint32_t jahr = 0;
    for (std::size_t w = 0; w < woerter.size(); ++w) {
        const auto wort = woerter[w];
        if (wort.size() != 4 || !nur_ascii_ziffern(wort)) continue;
        std::uint32_t wert = 0;
        std::from_chars(wort.data(), wort.data() + 4, wert);
        if (wert >= 1900 && wert <= 2100) {
            jahrstelle = w;
            jahr = wert;
            break;
        }
    }
    if (!jahrstelle) return std::nullopt;

    std::vector<std::uint32_t> zahlen;
    std::optional<std::uint32_t> monatswort;
    for (std::size_t w = 0; w < woerter.size(); ++w) {
        if (w == *jahrstelle) continue;
        const auto wort = woerter[w];
        if (!wort.empty() && nur_ascii_ziffern(wort)) {
            std::uint32_t wert = 0;
            const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), wert);
            if (fehler == std::errc() && ende == wort.data() + wort.size()) zahlen.push_back(wert);
        }
    }
    for (const auto wort : woerter) {
        const std::string klein = text::klein(wort);
        for (const auto& m : MONATSANFAENGE) {
            if (klein.starts_with(m.anfang)) {
                monatswort = m.monat;
                break;
            }
        }
        if (monatswort) break;
    }

    std::optional<std::uint32_t> monat;
    std::optional<std::uint32_t> tag;
    if (monatswort) {
        monat = monatswort;
        if (!zahlen.empty()) tag = zahlen[0];
    } else if (*jahrstelle == 0) {
        if (!zahlen.empty()) monat = zahlen[0];
        if (zahlen.size() > 1) tag = zahlen[1];
    } else if (zahlen.size() >= 2) {
        tag = zahlen[0];
        monat = zahlen[1];
    }

    Datumsteile teile{jahr};
    if (monat && *monat >= 1 && *monat <= 12) {
        teile.push_back(*monat);
        if (tag && *tag >= 1 && *tag <= 31) teile.push_back(*tag);
    }
    return teile;
}

std::optional<std::uint32_t> jahr_wort(std::string_view wort) {
    wort = ohne_ende(wort, U",.:;");
    if (wort.size() != 4 && wort.size() != 5) return std::nullopt;
    std::size_t n = 0;
    while (n < wort.size() && wort[n] >= '0' && wort[n] <= '9') ++n;
    if (n != 4) return std::nullopt;
    std::uint32_t wert = 0;
    std::from_chars(wort.data(), wort.data() + 4, wert);
    if (wert < 1500 || wert > 2100) return std::nullopt;
    return wert;
}

std::optional<std::uint32_t> jahr_suche(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!ascii_alnum(text[i])) {
            ++i;
            continue;
        }
        const std::size_t anfang = i;
        while (i < text.size() && ascii_alnum(text[i])) ++i;
        if (i - anfang == 4) {
            if (auto jahr = jahr_wort(text.substr(anfang, 4))) return jahr;
        }
    }
    return std::nullopt;
}

}  // namespace rechenkern::verweis
