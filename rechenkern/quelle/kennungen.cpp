#include "quelle/kennungen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <array>

namespace rechenkern::quelle {

namespace {

// The public resolver of the DOI system and its older address, in the order
// they are tried; at most one is removed.
constexpr std::array<std::string_view, 5> DOI_VORSAETZE = {
    "https://doi.org/", "http://doi.org/", "https://dx.doi.org/", "http://dx.doi.org/", "doi:"};

bool ascii_ziffer(char c) {
    return c >= '0' && c <= '9';
}

bool nur_ziffern(std::string_view text) {
    for (const char c : text) {
        if (!ascii_ziffer(c)) return false;
    }
    return true;
}

// "10.", at least four ASCII digits, "/", at least one more character.
bool hat_doi_gestalt(std::string_view text) {
    if (!text::beginnt_mit(text, "10.")) return false;
    std::size_t i = 3;
    while (i < text.size() && ascii_ziffer(text[i])) ++i;
    return i - 3 >= 4 && i < text.size() && text[i] == '/' && i + 1 < text.size();
}

char isbn13_pruefziffer(std::string_view zwoelf) {
    int summe = 0;
    for (std::size_t i = 0; i < 12; ++i) summe += (zwoelf[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return static_cast<char>('0' + (10 - summe % 10) % 10);
}

std::string_view ohne_vorspann(std::string_view text) {
    while (!text.empty() && (text.front() == ':' || text.front() == ' ')) text.remove_prefix(1);
    return text;
}

std::optional<Kennung> pmid_zeile(std::string_view zeile) {
    std::string_view kandidat = zeile;
    if (zeile.size() >= 4 && text::ascii_klein(zeile.substr(0, 4)) == "pmid") kandidat = ohne_vorspann(zeile.substr(4));
    if (kandidat.empty() || kandidat.size() > 8 || !nur_ziffern(kandidat)) return std::nullopt;
    return Kennung{Kennung::Pmid{std::string(kandidat)}};
}

std::optional<Kennung> isbn_zeile(std::string_view zeile) {
    std::string_view kandidat = zeile;
    if (text::beginnt_mit(zeile, "ISBN")) kandidat = ohne_vorspann(zeile.substr(4));
    auto isbn = isbn_aus(kandidat);
    if (!isbn) return std::nullopt;
    return Kennung{Kennung::Isbn{std::move(*isbn)}};
}

bool doi_stopp(char32_t c) {
    switch (c) {
        case U'"': case U'<': case U'>': case U'«': case U'»':
        case U'\u2018': case U'\u2019': case U'\u201C': case U'\u201D': case U'\u201E':
            return true;
        default:
            return false;
    }
}

// A line broken inside a DOI goes on after a hyphen, slash or underscore, or
// after a point when the next line starts like the rest of a DOI.
bool geht_weiter(char32_t letztes, char32_t naechstes_zeichen) {
    if (letztes == U'-' || letztes == U'/' || letztes == U'_') return true;
    if (letztes != U'.') return false;
    return text::ascii_ziffer(naechstes_zeichen) || (naechstes_zeichen >= U'a' && naechstes_zeichen <= U'z') ||
           text::kleinbuchstabe(naechstes_zeichen);
}

// Collects the DOI candidate that starts with "10." at `anfang`. A candidate
// whose beginning already fails the DOI shape is given up at once: no later
// character could make it a DOI, and giving up keeps the scan linear.
std::optional<std::u32string> doi_kandidat(const std::u32string& z, std::size_t anfang) {
    std::u32string kandidat = U"10.";
    std::size_t ziffern = 0;
    bool gestalt = false;
    std::size_t i = anfang + 3;
    while (true) {
        if (i >= z.size() || doi_stopp(z[i])) break;
        if (text::leerraum(z[i])) {
            std::size_t k = i;
            bool umbruch = false;
            while (k < z.size() && text::leerraum(z[k])) {
                if (z[k] == U'\n' || z[k] == U'\r') umbruch = true;
                ++k;
            }
            if (k >= z.size() || !umbruch || !geht_weiter(kandidat.back(), z[k])) break;
            i = k;
            continue;
        }
        const char32_t c = z[i];
        if (!gestalt) {
            if (text::ascii_ziffer(c)) {
                ++ziffern;
            } else if (c == U'/' && ziffern >= 4) {
                gestalt = true;
            } else {
                return std::nullopt;
            }
        }
        kandidat.push_back(c);
        ++i;
    }
    if (!gestalt) return std::nullopt;
    std::size_t auf_rund = 0, zu_rund = 0, auf_eckig = 0, zu_eckig = 0;
    for (const char32_t c : kandidat) {
        auf_rund += c == U'(';
        zu_rund += c == U')';
        auf_eckig += c == U'[';
        zu_eckig += c == U']';
    }
    while (!kandidat.empty()) {
        const char32_t c = kandidat.back();
        if (c == U'\'' || c == U',' || c == U'.' || c == U':' || c == U';') {
        } else if (c == U')' && zu_rund > auf_rund) {
            --zu_rund;
        } else if (c == U']' && zu_eckig > auf_eckig) {
            --zu_eckig;
        } else {
            break;
        }
        kandidat.pop_back();
    }
    return kandidat;
}

std::string utf8(const std::u32string& zeichen) {
    std::string aus;
    for (const char32_t c : zeichen) text::haenge_an(aus, c);
    return aus;
}

std::optional<std::string> erste_doi(const std::u32string& z) {
    for (std::size_t i = 0; i + 3 <= z.size(); ++i) {
        if (z[i] != U'1' || z[i + 1] != U'0' || z[i + 2] != U'.') continue;
        if (i > 0) {
            const char32_t davor = z[i - 1];
            if (davor == U'.' || text::buchstabe(davor) || text::numerisch(davor)) continue;
        }
        const auto kandidat = doi_kandidat(z, i);
        if (!kandidat) continue;
        if (auto doi = doi_aus(utf8(*kandidat))) return doi;
    }
    return std::nullopt;
}

std::optional<std::string> arxiv_doi(std::string_view text_klein) {
    const auto stelle = text_klein.find("arxiv:");
    if (stelle == std::string_view::npos) return std::nullopt;
    std::size_t ende = stelle + 6;
    while (ende < text_klein.size() && (ascii_ziffer(text_klein[ende]) || text_klein[ende] == '.')) ++ende;
    const auto nummer = text_klein.substr(stelle + 6, ende - stelle - 6);
    const auto punkt = nummer.find('.');
    if (punkt != 4 || (nummer.size() - 5 != 4 && nummer.size() - 5 != 5)) return std::nullopt;
    return "10.48550/arxiv." + std::string(nummer);
}

std::optional<std::string> benannte_pmid(std::string_view text_klein) {
    std::size_t stelle = text_klein.find("pmid");
    while (stelle != std::string_view::npos) {
        std::size_t i = stelle + 4;
        while (i < text_klein.size() && (text_klein[i] == ':' || text_klein[i] == ' ')) ++i;
        const std::size_t anfang = i;
        while (i < text_klein.size() && i - anfang <= 8 && ascii_ziffer(text_klein[i])) ++i;
        const std::size_t n = i - anfang;
        if (n >= 1 && n <= 8) return std::string(text_klein.substr(anfang, n));
        stelle = text_klein.find("pmid", stelle + 4);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> doi_aus(std::string_view text) {
    auto rest = text::getrimmt(text);
    while (!rest.empty() && (rest.front() == '"' || rest.front() == '(' || rest.front() == '<' || rest.front() == '[')) {
        rest.remove_prefix(1);
    }
    for (const auto vorsatz : DOI_VORSAETZE) {
        if (rest.size() >= vorsatz.size() && text::ascii_klein(rest.substr(0, vorsatz.size())) == vorsatz) {
            rest = text::vorne_getrimmt(rest.substr(vorsatz.size()));
            break;
        }
    }
    while (!rest.empty() && std::string_view(",.\");>]").find(rest.back()) != std::string_view::npos) {
        rest.remove_suffix(1);
    }
    if (!hat_doi_gestalt(rest)) return std::nullopt;
    return text::klein(rest);
}

std::optional<std::string> isbn_aus(std::string_view text) {
    std::string z;
    for (const char c : text) {
        if (c == '-' || c == ' ') continue;
        z.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (z.size() == 10) {
        int summe = 0;
        for (std::size_t i = 0; i < 10; ++i) {
            int wert;
            if (ascii_ziffer(z[i])) {
                wert = z[i] - '0';
            } else if (i == 9 && z[i] == 'X') {
                wert = 10;
            } else {
                return std::nullopt;
            }
            summe += wert * static_cast<int>(10 - i);
        }
        if (summe % 11 != 0) return std::nullopt;
        std::string isbn = "978" + z.substr(0, 9);
        isbn.push_back(isbn13_pruefziffer(isbn));
        return isbn;
    }
    if (z.size() == 13 && nur_ziffern(z) && z[12] == isbn13_pruefziffer(z)) return z;
    return std::nullopt;
}

std::optional<std::string> openalex_aus(std::string_view text) {
    if (text::beginnt_mit(text, OPENALEX_ADRESSE)) text.remove_prefix(OPENALEX_ADRESSE.size());
    if (text.size() < 2 || text.front() != 'W' || !nur_ziffern(text.substr(1))) return std::nullopt;
    return std::string(text);
}

std::vector<Kennung> erkenne_kennungen(std::string_view text) {
    std::vector<Kennung> gefunden;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        auto ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string_view zeile = text.substr(anfang, ende - anfang);
        if (ende < text.size() && !zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        anfang = ende + 1;
        zeile = text::getrimmt(zeile);
        if (zeile.empty()) continue;

        bool doi_gefunden = false;
        for (const auto wort : text::woerter(zeile)) {
            if (auto doi = doi_aus(wort)) {
                gefunden.push_back(Kennung{Kennung::Doi{std::move(*doi)}});
                doi_gefunden = true;
            }
        }
        if (doi_gefunden) continue;
        if (auto pmid = pmid_zeile(zeile)) {
            gefunden.push_back(std::move(*pmid));
        } else if (auto isbn = isbn_zeile(zeile)) {
            gefunden.push_back(std::move(*isbn));
        }
    }
    return gefunden;
}

Pdfkennungen kennungen_im_pdf(std::string_view text) {
    std::u32string ohne_trennung;
    std::string ohne_trennung_utf8;
    ohne_trennung.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t von = i;
        const char32_t c = text::naechstes(text, i);
        if (c == U'\u00AD') continue;
        ohne_trennung.push_back(c);
        ohne_trennung_utf8.append(text.substr(von, i - von));
    }
    Pdfkennungen kennungen;
    kennungen.doi = erste_doi(ohne_trennung);
    if (!kennungen.doi) kennungen.doi = arxiv_doi(text::klein(ohne_trennung_utf8));
    kennungen.pmid = benannte_pmid(text::klein(text));
    return kennungen;
}

}  // namespace rechenkern::quelle
