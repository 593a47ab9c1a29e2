#include "verweis/crossref.hpp"

#include "quelle/anzeige.hpp"
#include "text/normal.hpp"
#include "text/utf8.hpp"
#include "verweis/faltung.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace rechenkern::verweis {

namespace {

using eintrag::Json;

// Kinds of record that are never the work itself.
constexpr std::array<std::string_view, 6> KEINE_WERKE = {"journal",       "component",      "peer-review",
                                                         "book-series",   "journal-issue",  "journal-volume"};
// Notices about a work, recognised by the start of their title.
constexpr std::array<std::string_view, 9> HINWEISE = {"correction",  "erratum",    "corrigendum",
                                                      "retraction",  "retracted",  "expression of concern",
                                                      "reply to",    "comment on", "response to"};

struct Typ {
    std::string_view crossref;
    std::string_view csl;
};
constexpr std::array<Typ, 17> TYPEN = {{
    {"journal-article", "article-journal"},
    {"book", "book"},
    {"monograph", "book"},
    {"edited-book", "book"},
    {"reference-book", "book"},
    {"book-chapter", "chapter"},
    {"book-section", "chapter"},
    {"book-part", "chapter"},
    {"reference-entry", "chapter"},
    {"proceedings-article", "paper-conference"},
    {"posted-content", "article"},
    {"dissertation", "thesis"},
    {"report", "report"},
    {"report-component", "report"},
    {"dataset", "dataset"},
    {"standard", "standard"},
    {"", ""},
}};

std::optional<std::uint64_t> ganze_zahl(const Json& wert) {
    if (wert.is_number_unsigned()) return wert.get<std::uint64_t>();
    if (wert.is_number_integer()) {
        const auto zahl = wert.get<std::int64_t>();
        if (zahl >= 0) return static_cast<std::uint64_t>(zahl);
        return std::nullopt;
    }
    if (wert.is_number_float()) {
        const double zahl = wert.get<double>();
        if (zahl >= 0 && zahl < 1.8e19 && std::floor(zahl) == zahl) return static_cast<std::uint64_t>(zahl);
    }
    return std::nullopt;
}

std::vector<Json> namen(const Json& treffer, std::string_view rolle) {
    std::vector<Json> liste;
    const Json* personen = eintrag::member(treffer, rolle);
    if (!personen || !personen->is_array()) return liste;
    for (const auto& p : *personen) {
        const Json* familie = eintrag::member(p, "family");
        const Json* name = eintrag::member(p, "name");
        if (familie && familie->is_string()) {
            const Json* vorname = eintrag::member(p, "given");
            Json person = Json::object();
            person["family"] = *familie;
            person["given"] = vorname && vorname->is_string() ? *vorname : Json("");
            liste.push_back(std::move(person));
        } else if (name && name->is_string()) {
            liste.push_back(Json{{"literal", *name}});
        }
    }
    return liste;
}

}  // namespace

// The similarity when the difference in length alone leaves it a chance to
// reach the threshold, else 0: the edit distance is at least that
// difference, and a long free-text title is thus never compared character
// by character with a short one.
double aehnlich_genug(std::string_view a, std::string_view b) {
    const double la = static_cast<double>(text::zeichenzahl(a));
    const double lb = static_cast<double>(text::zeichenzahl(b));
    const double laenge = std::max(la, lb);
    if (laenge > 0 && 1.0 - std::abs(la - lb) / laenge < TITELSCHWELLE) return 0.0;
    return aehnlichkeit(a, b);
}

double aehnlichkeit(std::string_view a, std::string_view b) {
    std::vector<char32_t> x;
    std::vector<char32_t> y;
    for (const auto& z : text::zeichen_von(a)) x.push_back(z.wert);
    for (const auto& z : text::zeichen_von(b)) y.push_back(z.wert);
    const std::size_t laenge = std::max(x.size(), y.size());
    if (laenge == 0) return 1.0;
    std::vector<std::size_t> vorige(y.size() + 1);
    std::vector<std::size_t> zeile(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j) vorige[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        zeile[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t ersetzen = vorige[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
            zeile[j] = std::min({vorige[j] + 1, zeile[j - 1] + 1, ersetzen});
        }
        std::swap(vorige, zeile);
    }
    return 1.0 - static_cast<double>(vorige[y.size()]) / static_cast<double>(laenge);
}

std::vector<std::uint64_t> jahre(const Json& treffer) {
    std::vector<std::uint64_t> liste;
    for (const char* feld : {"issued", "published-print", "published-online", "published"}) {
        const Json* datum = eintrag::member(treffer, feld);
        const Json* teile = datum ? eintrag::member(*datum, "date-parts") : nullptr;
        if (!teile || !teile->is_array() || teile->empty()) continue;
        const Json& erstes = teile->front();
        if (!erstes.is_array() || erstes.empty()) continue;
        if (auto jahr = ganze_zahl(erstes.front())) liste.push_back(*jahr);
    }
    return liste;
}

Json crossref_csl(const Json& treffer) {
    Json csl = Json::object();
    const std::string art = erster_text(treffer, "type");
    std::string typ = "document";
    for (const auto& t : TYPEN) {
        if (!t.crossref.empty() && t.crossref == art) typ = std::string(t.csl);
    }
    csl["type"] = typ;
    const std::string titel = erster_text(treffer, "title");
    const std::string untertitel = erster_text(treffer, "subtitle");
    csl["title"] = untertitel.empty() ? titel : titel + ": " + untertitel;
    for (const char* rolle : {"author", "editor"}) {
        auto liste = namen(treffer, rolle);
        if (!liste.empty()) csl[rolle] = Json(std::move(liste));
    }
    for (const char* feld : {"issued", "published-print", "published-online"}) {
        const Json* datum = eintrag::member(treffer, feld);
        if (datum && datum->is_object() && datum->contains("date-parts")) {
            csl["issued"] = *datum;
            break;
        }
    }
    const std::array<std::pair<const char*, const char*>, 8> texte = {{{"container-title", "container-title"},
                                                                      {"volume", "volume"},
                                                                      {"issue", "issue"},
                                                                      {"page", "page"},
                                                                      {"publisher", "publisher"},
                                                                      {"publisher-location", "publisher-place"},
                                                                      {"edition-number", "edition"},
                                                                      {"ISSN", "ISSN"}}};
    for (const auto& [von, nach] : texte) {
        std::string wert = erster_text(treffer, von);
        if (!wert.empty()) csl[nach] = std::move(wert);
    }
    std::string isbn;
    for (const char c : erster_text(treffer, "ISBN")) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) isbn.push_back(c);
    }
    if (!isbn.empty()) csl["ISBN"] = isbn;
    const std::string doi = text::klein(erster_text(treffer, "DOI"));
    if (!doi.empty()) csl["DOI"] = doi;
    return csl;
}

std::optional<std::string> crossref_treffer(std::string_view antwort_json, std::string_view verweis_csl_json) {
    const auto verweis = eintrag::lies_json(verweis_csl_json);
    if (!verweis.wert || !verweis.wert->is_object()) return std::nullopt;
    const std::string r = falte(erster_text(*verweis.wert, "title"));
    const auto jahrtext = quelle::jahr(*verweis.wert);
    if (!jahrtext) return std::nullopt;
    std::uint64_t jahr = 0;
    const auto [ende, fehler] = std::from_chars(jahrtext->data(), jahrtext->data() + jahrtext->size(), jahr);
    if (fehler != std::errc() || ende != jahrtext->data() + jahrtext->size()) return std::nullopt;
    const auto p = erster_name(*verweis.wert);
    if (!p) return std::nullopt;
    if (text::zeichenzahl(r) < 12) return std::nullopt;

    const auto antwort = eintrag::lies_json(antwort_json);
    if (!antwort.wert) return std::nullopt;
    const Json* nachricht = eintrag::member(*antwort.wert, "message");
    const Json* treffer = nachricht ? eintrag::member(*nachricht, "items") : nullptr;
    if (!treffer || !treffer->is_array()) return std::nullopt;

    const std::size_t anzahl = std::min<std::size_t>(treffer->size(), 5);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Json& hit = (*treffer)[i];
        if (!hit.is_object()) continue;
        const std::string art = erster_text(hit, "type");
        if (std::find(KEINE_WERKE.begin(), KEINE_WERKE.end(), art) != KEINE_WERKE.end()) continue;
        const std::string h = falte(erster_text(hit, "title"));
        if (h.empty()) continue;
        bool hinweis = false;
        for (const auto wort : HINWEISE) hinweis = hinweis || (h.starts_with(wort) && !r.starts_with(wort));
        if (hinweis) continue;
        const std::string f = falte(erster_text(hit, "title") + " " + erster_text(hit, "subtitle"));
        const auto q = erster_name(hit);
        if (!q || !(*q == *p || q->ends_with(" " + *p))) continue;
        if (std::max(aehnlich_genug(r, h), aehnlich_genug(r, f)) < TITELSCHWELLE) continue;
        const auto treffer_jahre = jahre(hit);
        if (std::find(treffer_jahre.begin(), treffer_jahre.end(), jahr) == treffer_jahre.end()) continue;
        return eintrag::schreibe(crossref_csl(hit));
    }
    return std::nullopt;
}

}  // namespace rechenkern::verweis
