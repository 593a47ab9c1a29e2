#include "quelle/dubletten.hpp"

#include "quelle/anzeige.hpp"
#include "quelle/kennungen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace rechenkern::quelle {

namespace {

// Folded titles shorter than this are too common to identify a work.
constexpr std::size_t KUERZESTER_TITEL = 20;

std::optional<std::string> pmid_von(const Json& eintrag) {
    const Json* wert = eintrag::member(eintrag, "PMID");
    if (!wert) return std::nullopt;
    std::string text;
    if (wert->is_string()) {
        text = std::string(text::getrimmt(wert->get_ref<const std::string&>()));
    } else if (wert->is_number_unsigned()) {
        text = std::to_string(wert->get<std::uint64_t>());
    } else if (wert->is_number_integer()) {
        const auto zahl = wert->get<std::int64_t>();
        if (zahl < 0) return std::nullopt;
        text = std::to_string(zahl);
    } else if (wert->is_number_float()) {
        // A whole number written with a fraction part ("123.0") is still whole.
        const double zahl = wert->get<double>();
        if (!(zahl >= 0) || zahl != std::floor(zahl) || zahl >= 18446744073709551616.0) return std::nullopt;
        text = std::to_string(static_cast<std::uint64_t>(zahl));
    } else {
        return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> titelschluessel(const Json& eintrag) {
    const auto titel = eintrag::text_von(eintrag, "title");
    if (!titel) return std::nullopt;
    std::string gefaltet = gefalteter_titel(*titel);
    if (text::zeichenzahl(gefaltet) < KUERZESTER_TITEL) return std::nullopt;
    const auto j = jahr(eintrag);
    if (!j) return std::nullopt;
    return gefaltet + "|" + *j;
}

bool beide_verschieden(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a != *b;
}

bool beide_gleich(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a == *b;
}

// The key kinds in the order in which they decide the existing source.
enum Art : std::size_t { DOI, PMID, OPENALEX, TITEL, ARTEN };

const std::optional<std::string>& schluessel(const Dublettenschluessel& s, std::size_t art) {
    switch (art) {
        case DOI: return s.doi;
        case PMID: return s.pmid;
        case OPENALEX: return s.openalex;
        default: return s.titel;
    }
}

// Position index of one list: per key kind, from a key text to the first
// position that carries it; positions with the same title key are chained in
// ascending order, because an earlier one may be contradicted by an
// identifier. A hit is compared by the rule only with the entries that share
// one of its key texts.
class Stellen {
  public:
    explicit Stellen(const std::vector<Dublettenschluessel>& liste)
        : liste_(liste), naechster_titel_(liste.size(), KEINE) {
        for (auto& karte : erste_) karte.reserve(liste.size());
        titelketten_.reserve(liste.size());
    }

    void trage_ein(std::uint32_t stelle) {
        const auto& s = liste_[stelle];
        for (std::size_t art = 0; art < TITEL; ++art) {
            const auto& k = schluessel(s, art);
            if (k) erste_[art].try_emplace(*k, stelle);
        }
        if (s.titel) {
            const auto [kette, neu] = titelketten_.try_emplace(*s.titel, Kette{stelle, stelle});
            if (!neu) {
                naechster_titel_[kette->second.letzte] = stelle;
                kette->second.letzte = stelle;
            }
        }
    }

    std::array<std::optional<std::uint32_t>, ARTEN> erste(const Dublettenschluessel& s) const {
        std::array<std::optional<std::uint32_t>, ARTEN> gefunden{};
        for (std::size_t art = 0; art < TITEL; ++art) {
            const auto& k = schluessel(s, art);
            if (!k) continue;
            const auto it = erste_[art].find(*k);
            if (it != erste_[art].end()) gefunden[art] = it->second;
        }
        if (!s.titel) return gefunden;
        const auto kette = titelketten_.find(*s.titel);
        if (kette == titelketten_.end()) return gefunden;
        // An equal title key proves nothing when an identifier contradicts.
        for (std::uint32_t stelle = kette->second.erste; stelle != KEINE; stelle = naechster_titel_[stelle]) {
            if (gleich(s, liste_[stelle])) {
                gefunden[TITEL] = stelle;
                break;
            }
        }
        return gefunden;
    }

  private:
    static constexpr std::uint32_t KEINE = std::numeric_limits<std::uint32_t>::max();
    struct Kette {
        std::uint32_t erste;
        std::uint32_t letzte;
    };
    const std::vector<Dublettenschluessel>& liste_;
    std::array<std::unordered_map<std::string_view, std::uint32_t>, TITEL> erste_;
    std::unordered_map<std::string_view, Kette> titelketten_;
    std::vector<std::uint32_t> naechster_titel_;
};

}  // namespace

namespace {

// The end of a markup tag at `i` ("<i>", "</sup>", "<span class=...>"), or
// none: services write titles with the rich-text tags of CSL and HTML, and a
// tag's letters must not enter the key.
std::optional<std::size_t> tag_ende(const std::string& t, std::size_t i) {
    if (t[i] != '<' || i + 2 >= t.size()) return std::nullopt;
    const unsigned char n = static_cast<unsigned char>(t[i + 1] == '/' ? t[i + 2] : t[i + 1]);
    if (!((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z'))) return std::nullopt;
    const std::size_t zu = t.find('>', i + 1);
    if (zu == std::string::npos || zu - i > 64) return std::nullopt;
    const std::size_t auf = t.find('<', i + 1);
    if (auf != std::string::npos && auf < zu) return std::nullopt;
    return zu + 1;
}

}  // namespace

std::string gefalteter_titel(std::string_view titel) {
    // Composed first, so that a title in decomposed form keeps its diacritics
    // and folds to the same key as the composed one.
    const std::string klein_titel = text::klein(text::nfc(titel));
    std::string gefaltet;
    std::size_t i = 0;
    while (i < klein_titel.size()) {
        if (const auto ende = tag_ende(klein_titel, i)) {
            i = *ende;
            continue;
        }
        const std::size_t von = i;
        const char32_t c = text::naechstes(klein_titel, i);
        if (text::buchstabe(c) || text::numerisch(c)) gefaltet.append(klein_titel, von, i - von);
    }
    return gefaltet;
}

Dublettenschluessel schluessel_von(const Json& eintrag) {
    Dublettenschluessel s;
    if (const auto doi = eintrag::text_von(eintrag, "DOI")) s.doi = doi_aus(*doi);
    s.pmid = pmid_von(eintrag);
    if (const auto openalex = eintrag::text_von(eintrag, "_openalex")) s.openalex = openalex_aus(*openalex);
    s.titel = titelschluessel(eintrag);
    return s;
}

bool gleich(const Dublettenschluessel& a, const Dublettenschluessel& b) {
    if (beide_gleich(a.doi, b.doi) || beide_gleich(a.pmid, b.pmid) || beide_gleich(a.openalex, b.openalex)) return true;
    if (!beide_gleich(a.titel, b.titel)) return false;
    return !beide_verschieden(a.doi, b.doi) && !beide_verschieden(a.pmid, b.pmid) &&
           !beide_verschieden(a.openalex, b.openalex);
}

std::vector<Abgleich> abgleiche(const std::vector<Dublettenschluessel>& treffer,
                                const std::vector<Dublettenschluessel>& vorhandene) {
    Stellen v(vorhandene);
    for (std::uint32_t i = 0; i < vorhandene.size(); ++i) v.trage_ein(i);

    Stellen h(treffer);
    std::unordered_map<std::uint32_t, std::uint32_t> erster_treffer_zu;
    std::vector<Abgleich> ergebnis;
    ergebnis.reserve(treffer.size());
    for (std::uint32_t j = 0; j < treffer.size(); ++j) {
        Abgleich a;
        for (const auto stelle : v.erste(treffer[j])) {
            if (stelle) {
                a.vorhanden = stelle;
                break;
            }
        }
        std::optional<std::uint32_t> frueher;
        if (a.vorhanden) {
            const auto it = erster_treffer_zu.find(*a.vorhanden);
            if (it != erster_treffer_zu.end()) frueher = it->second;
        }
        for (const auto stelle : h.erste(treffer[j])) {
            if (stelle && (!frueher || *stelle < *frueher)) frueher = stelle;
        }
        a.frueherer = frueher;
        if (a.vorhanden) erster_treffer_zu.emplace(*a.vorhanden, j);
        h.trage_ein(j);
        ergebnis.push_back(a);
    }
    return ergebnis;
}

}  // namespace rechenkern::quelle
