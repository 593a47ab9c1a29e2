// Reading references written as text: one entry of a reference list into a
// clean line, a CSL-JSON record marked for checking, its style and its first
// identifier; the folding and matching by which such a reference is found
// again in Crossref's answers and in the text of a PDF. The readers live in
// verweis/.

#include "kern_typen.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/kennungen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "verweis/crossref.hpp"
#include "verweis/faltung.hpp"
#include "verweis/fundstellen.hpp"
#include "verweis/personen.hpp"
#include "verweis/quellteile.hpp"
#include "verweis/stil.hpp"
#include "verweis/teile.hpp"
#include "verweis/zeile.hpp"

#include <array>
#include <optional>

namespace rechenkern {

namespace {

using namespace verweis;

// Phrases before which the fallback year is looked for.
constexpr std::array<std::string_view, 9> JAHRGRENZEN = {"URL", "(Stand", "Stand:", "[Zugriff", "Zugriff",
                                                         "abgerufen", "verfügbar", "Verfügbar", "http"};

struct Kuerzelform {
    std::string innen;
    std::string kuerzel;
    std::uint32_t jahr;
};

// "AWMF 2022 (… the full reference …)": a short name in capitals and a year
// before the reference in brackets.
std::optional<Kuerzelform> kuerzelform(std::string_view kopf) {
    const auto p = kopf.find(" (");
    if (p == std::string_view::npos) return std::nullopt;
    std::string_view innen = ohne_ende(kopf.substr(p + 2), U". ");
    if (innen.ends_with(')')) innen.remove_suffix(1);
    const auto zeichen = text::zeichen_von(innen);
    if (zeichen.size() < 30) return std::nullopt;
    for (std::size_t i = 0; i < 25; ++i) {
        if (zeichen[i].wert == U')') return std::nullopt;
    }
    const auto k = kopf.rfind(' ', p - 1);
    if (k == std::string_view::npos || k == 0 || p == 0) return std::nullopt;
    const auto a = kopf.substr(0, k);
    const auto y = kopf.substr(k + 1, p - k - 1);
    if (buchstaben_zahl(a) < 2) return std::nullopt;
    for (const auto& z : text::zeichen_von(a)) {
        const char32_t c = z.wert;
        const bool erlaubt = (c >= U'A' && c <= U'Z') || (c >= 0xC0 && text::grossbuchstabe(c) && text::buchstabe(c)) ||
                             c == U' ' || c == U'-' || c == U'/' || c == U'&';
        if (!erlaubt) return std::nullopt;
    }
    const auto jahr = jahr_wort(y);
    if (!jahr) return std::nullopt;
    return Kuerzelform{std::string(innen), std::string(a), *jahr};
}

// The last year in the head before its first access phrase, passing over
// pages, issue numbers and ranges.
std::optional<std::uint32_t> ersatzjahr(std::string_view kopf) {
    std::size_t grenze = kopf.size();
    for (const auto phrase : JAHRGRENZEN) grenze = std::min(grenze, kopf.find(phrase));
    const auto woerter = text::woerter(kopf.substr(0, grenze));
    std::optional<std::uint32_t> letztes_jahr;
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const auto wort = woerter[i];
        if (enthaelt(wort, "-") || enthaelt(wort, "\u2013")) continue;
        if (i > 0) {
            const auto davor = woerter[i - 1];
            if (davor == "S" || davor == "S." || davor == "p." || davor == "pp." || davor == "Nr." || davor == "Heft") {
                continue;
            }
        }
        std::size_t anfang = 0;
        for (std::size_t k = 0; k <= wort.size(); ++k) {
            const bool trenner = k == wort.size() || !((wort[k] >= '0' && wort[k] <= '9') ||
                                                       (wort[k] >= 'a' && wort[k] <= 'z') ||
                                                       (wort[k] >= 'A' && wort[k] <= 'Z'));
            if (!trenner) continue;
            if (k - anfang == 4) {
                if (auto jahr = jahr_wort(wort.substr(anfang, 4))) letztes_jahr = jahr;
            }
            anfang = k + 1;
        }
    }
    return letztes_jahr;
}

bool enthaelt_eines(std::string_view text, std::initializer_list<std::string_view> teile) {
    for (const auto teil : teile) {
        if (enthaelt(text, teil)) return true;
    }
    return false;
}

std::string csl_typ(Teile& teile, std::string_view titel, std::string_view kopf, bool mit_adresse) {
    const std::string t = text::klein(titel);
    const std::string h = text::klein(kopf);
    const std::string q = text::klein(teile.quelltitel);
    if (enthaelt(h, "bgbl")) return "legislation";
    if ((t.starts_with("gesetz") || t.starts_with("sozialgesetzbuch") || t.starts_with("verordnung")) && q.empty()) {
        return "legislation";
    }
    if (!teile.gattung.empty() && hochschulschrift(text::klein(teile.gattung))) return "thesis";
    if (teile.in_zeitschrift) {
        if (teile.im_sammelwerk) return "chapter";
        if (enthaelt_eines(q, {"zeitung", "tagesspiegel", "spiegel", "die zeit", "times"})) return "article-newspaper";
        return "article-journal";
    }
    if (enthaelt(t, "leitlinie") || enthaelt(t, "guideline") || enthaelt(h, "awmf")) {
        teile.gattung = "Leitlinie";
        return "report";
    }
    if (enthaelt(t, "expertenstandard")) {
        teile.gattung = "Expertenstandard";
        return "report";
    }
    if (teile.im_sammelwerk) return "chapter";
    if (teile.ist_webseite || (mit_adresse && teile.verlag.empty() && teile.quelltitel.empty())) return "webpage";
    if (enthaelt(t, "report") || enthaelt(t, "bericht")) return "report";
    if (!teile.verlag.empty() || !teile.ausgabe.empty() || !teile.verlagsort.empty()) return "book";
    return "document";
}

// The letter right after the year in the head ("2020a"), when it stands alone.
std::optional<std::string> jahresbuchstabe(const Json& erschienen, std::string_view kopf) {
    const auto* teile = erschienen.contains("date-parts") ? &erschienen["date-parts"] : nullptr;
    if (!teile || !teile->is_array() || teile->empty() || !(*teile)[0].is_array() || (*teile)[0].empty()) {
        return std::nullopt;
    }
    const Json& jahr = (*teile)[0][0];
    if (!jahr.is_number_unsigned() && !(jahr.is_number_integer() && jahr.get<std::int64_t>() >= 0)) return std::nullopt;
    const std::string ziffern = std::to_string(jahr.get<std::uint64_t>());
    const auto stelle = kopf.find(ziffern);
    if (stelle == std::string_view::npos) return std::nullopt;
    const auto nach = stelle + ziffern.size();
    if (nach >= kopf.size() || kopf[nach] < 'a' || kopf[nach] > 'z') return std::nullopt;
    if (nach + 1 < kopf.size()) {
        std::size_t i = nach + 1;
        if (text::buchstabe(text::naechstes(kopf, i))) return std::nullopt;
    }
    return std::string(1, kopf[nach]);
}

Json als_liste(const std::vector<Json>& namen) {
    Json liste = Json::array();
    for (const auto& n : namen) liste.push_back(n);
    return liste;
}

}  // namespace

Verweiszerlegung zerlege_verweis(const std::string& text) {
    Verweiszerlegung ergebnis;
    ergebnis.text = saubere_zeile(text);
    const auto fund = fundstellen(ergebnis.text);
    const std::string& kopf = fund.kopf;

    const auto kennungen = quelle::kennungen_im_pdf(text);
    if (kennungen.doi) {
        ergebnis.kennung = Kennung{Kennung::Doi{*kennungen.doi}};
    } else if (kennungen.pmid) {
        ergebnis.kennung = Kennung{Kennung::Pmid{*kennungen.pmid}};
    } else if (fund.isbn) {
        ergebnis.kennung = Kennung{Kennung::Isbn{*fund.isbn}};
    }

    std::string stil;
    Teile teile;
    if (auto k = kuerzelform(kopf)) {
        std::tie(stil, teile) = zerlege(k->innen);
        teile.autoren = {literal(aus_versalien(k->kuerzel))};
        teile.erschienen = jahreswert(k->jahr);
    } else {
        std::tie(stil, teile) = zerlege(kopf);
    }
    if (!teile.erschienen) {
        if (auto jahr = ersatzjahr(kopf)) teile.erschienen = jahreswert(*jahr);
    }

    std::string titel = teile.titel;
    if (text::leer(titel)) {
        titel = std::string(ohne_ende(kopf, U"."));
        if (text::leer(titel)) titel = ergebnis.text;
    }
    titel = std::string(text::getrimmt(titel));
    const std::string typ = csl_typ(teile, titel, kopf, fund.adresse.has_value());

    Json csl = Json::object();
    csl["type"] = typ;
    csl["title"] = titel;
    if (!teile.autoren.empty()) csl["author"] = als_liste(teile.autoren);
    if (!teile.herausgeber.empty()) csl["editor"] = als_liste(teile.herausgeber);
    if (teile.erschienen) {
        if (auto buchstabe_ = jahresbuchstabe(*teile.erschienen, kopf)) csl["year-suffix"] = *buchstabe_;
        csl["issued"] = *teile.erschienen;
    }
    const std::pair<const char*, const std::string*> texte[] = {
        {"container-title", &teile.quelltitel}, {"volume", &teile.band},       {"issue", &teile.heft},
        {"page", &teile.seitenbereich},         {"number", &teile.nummer},     {"edition", &teile.ausgabe},
        {"publisher", &teile.verlag},           {"publisher-place", &teile.verlagsort}, {"genre", &teile.gattung}};
    for (const auto& [name, wert] : texte) {
        const auto getrimmt = text::getrimmt(*wert);
        if (!getrimmt.empty()) csl[name] = std::string(getrimmt);
    }
    if (fund.adresse) csl["URL"] = *fund.adresse;
    if (fund.zugriff) csl["accessed"] = Json{{"date-parts", Json::array({Json(*fund.zugriff)})}};
    if (kennungen.doi) csl["DOI"] = *kennungen.doi;
    if (kennungen.pmid) csl["PMID"] = *kennungen.pmid;
    if (fund.isbn) csl["ISBN"] = *fund.isbn;
    csl["_angabenPruefen"] = true;

    ergebnis.csl_json = eintrag::schreibe(csl);
    ergebnis.stil = std::move(stil);
    return ergebnis;
}

}  // namespace rechenkern

namespace rechenkern {

std::optional<std::string> crossref_treffer(const std::string& antwort_json, const std::string& verweis_csl_json) {
    return verweis::crossref_treffer(antwort_json, verweis_csl_json);
}

std::string gefaltet(const std::string& text) {
    return verweis::falte(text);
}

bool werk_im_text(const std::string& eintrag_csl_json, const std::string& text) {
    return verweis::werk_im_text(eintrag_csl_json, text);
}

}  // namespace rechenkern
