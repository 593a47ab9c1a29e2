// MEDLINE records as PubMed exports them (.nbib) as CSL-JSON entries.
#include "formate/einlesung.hpp"
#include "formate/zeilen.hpp"

#include "quelle/namen.hpp"
#include "text/teile.hpp"

#include <optional>

namespace rechenkern::formate {

namespace {

using eintrag::Json;

// "10.1000/xyz [doi]" names a DOI; other article ids ("[pii]") do not.
std::optional<std::string> doi_von(const std::string& wert) {
    constexpr std::string_view MARKE = "[doi]";
    if (!text::endet_mit(wert, MARKE)) return std::nullopt;
    const std::string_view vorn = text::getrimmt(std::string_view(wert).substr(0, wert.size() - MARKE.size()));
    if (vorn.empty()) return std::nullopt;
    return std::string(vorn);
}

Json eintrag_aus_nbib(const Datensatz& satz) {
    Json e = Json::object();
    e["type"] = "article-journal";
    Json autoren = Json::array();
    std::optional<std::string> ti, tt;

    for (const auto& [k, v] : satz) {
        if (v.empty()) continue;
        if (k == "PMID") {
            e["PMID"] = v;
        } else if (k == "TI") {
            ti = v;
        } else if (k == "TT") {
            tt = v;
        } else if (k == "AB") {
            if (!e.contains("abstract")) e["abstract"] = v;
        } else if (k == "JT") {
            e["container-title"] = v;
        } else if (k == "TA") {
            e["container-title-short"] = v;
        } else if (k == "DP") {
            if (const auto jahr = quelle::erste_jahreszahl(v)) e["issued"] = quelle::datum(*jahr);
        } else if (k == "VI") {
            e["volume"] = v;
        } else if (k == "IP") {
            e["issue"] = v;
        } else if (k == "PG") {
            e["page"] = v;
        } else if (k == "IS") {
            // "1234-5678 (Electronic)": the number without its medium.
            if (!e.contains("ISSN")) e["ISSN"] = v.substr(0, v.find(' '));
        } else if (k == "PT") {
            if (v == "Retracted Publication") e["_zurueckgezogen"] = true;
        } else if (k == "FAU") {
            autoren.push_back(quelle::name(v));
        } else if (k == "LID" || k == "AID") {
            if (!e.contains("DOI"))
                if (auto doi = doi_von(v)) e["DOI"] = std::move(*doi);
        }
    }
    if (tt) e["title"] = quelle::titel_ohne_rand(*tt);
    else if (ti) e["title"] = quelle::titel_ohne_rand(*ti);
    if (!autoren.empty()) e["author"] = std::move(autoren);
    return e;
}

}  // namespace

void nbib(std::string_view text, Sammlung& s) {
    std::uint64_t nummer = 0;
    for (const auto& satz : felder(text, "PMID")) sammle(s.eintraege, s.fehler, ++nummer, eintrag_aus_nbib(satz));
}

}  // namespace rechenkern::formate
