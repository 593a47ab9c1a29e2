// RIS records as CSL-JSON entries.
#include "formate/einlesung.hpp"
#include "formate/zeilen.hpp"

#include "quelle/ebsco.hpp"
#include "quelle/namen.hpp"
#include "text/normal.hpp"

#include <map>
#include <optional>

namespace rechenkern::formate {

namespace {

using eintrag::Json;

std::string typ_von(std::string_view ty) {
    static const std::map<std::string_view, std::string_view> typen = {
        {"JOUR", "article-journal"}, {"EJOUR", "article-journal"}, {"BOOK", "book"}, {"EBOOK", "book"},
        {"CHAP", "chapter"},         {"ECHAP", "chapter"},         {"THES", "thesis"}, {"RPRT", "report"},
        {"ELEC", "webpage"},         {"WEB", "webpage"},           {"CONF", "paper-conference"},
        {"STAT", "legislation"},
    };
    const auto it = typen.find(ty);
    return std::string(it == typen.end() ? "document" : it->second);
}

void erstes(Json& e, const char* name, const std::string& wert) {
    if (!e.contains(name)) e[name] = wert;
}

bool nur_ziffern(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return !t.empty();
}

Json eintrag_aus_ris(const Datensatz& satz) {
    Json e = Json::object();
    const std::string typ = typ_von(satz.front().wert);
    e["type"] = typ;

    quelle::Ebscospur spur;
    Json autoren = Json::array();
    Json herausgeber = Json::array();
    std::optional<std::string> ab, n2, sp, ep, an, db;

    for (const auto& [k, v] : satz) {
        if (v.empty()) continue;
        if (k == "TI" || k == "T1") {
            erstes(e, "title", v);
        } else if (k == "T2" || k == "JO" || k == "JF") {
            if (typ != "book") erstes(e, "container-title", v);
        } else if (k == "J2") {
            erstes(e, "container-title-short", v);
        } else if (k == "PY" || k == "Y1" || k == "DA") {
            if (!e.contains("issued"))
                if (const auto jahr = quelle::erste_jahreszahl(v)) e["issued"] = quelle::datum(*jahr);
        } else if (k == "Y2") {
            if (!e.contains("accessed"))
                if (auto d = quelle::datum_aus(v)) e["accessed"] = std::move(*d);
        } else if (k == "VL") {
            erstes(e, "volume", v);
        } else if (k == "IS") {
            erstes(e, "issue", v);
        } else if (k == "M1") {
            erstes(e, "number", v);
        } else if (k == "ET") {
            erstes(e, "edition", v);
        } else if (k == "LA") {
            erstes(e, "language", v);
        } else if (k == "M3") {
            if (typ == "thesis" || typ == "report") erstes(e, "genre", v);
        } else if (k == "DO") {
            erstes(e, "DOI", v);
        } else if (k == "SN") {
            erstes(e, typ == "article-journal" ? "ISSN" : "ISBN", v);
        } else if (k == "PB") {
            erstes(e, "publisher", v);
        } else if (k == "CY") {
            erstes(e, "publisher-place", v);
        } else if (k == "UR") {
            if (spur.adresse(v)) erstes(e, "URL", v);
        } else if (k == "AU" || k == "A1") {
            autoren.push_back(quelle::name(v));
        } else if (k == "A2" || k == "ED") {
            herausgeber.push_back(quelle::name(v));
        } else if (k == "AB") {
            if (!ab) ab = v;
        } else if (k == "N2") {
            if (!n2) n2 = v;
        } else if (k == "SP") {
            sp = v;
        } else if (k == "EP") {
            ep = v;
        } else if (k == "AN") {
            an = v;
        } else if (k == "DB") {
            spur.datenbank(v);
            db = v;
        } else if (k == "DP") {
            // The trace "ebsco" names the vendor and no database, so it
            // notes the vendor and nothing else.
            if (text::klein(v).find("ebscohost") != std::string::npos) spur.datenbank("ebsco");
        }
    }

    if (!autoren.empty()) e["author"] = std::move(autoren);
    if (!herausgeber.empty()) e["editor"] = std::move(herausgeber);
    if (db && an && nur_ziffern(*an)) {
        const std::string quelle_klein = text::klein(*db);
        if (quelle_klein.find("pubmed") != std::string::npos || quelle_klein.find("medline") != std::string::npos)
            e["PMID"] = *an;
    }
    if (sp) e["page"] = ep ? *sp + "-" + *ep : *sp;
    if (ab) e["abstract"] = *ab;
    else if (n2) e["abstract"] = *n2;
    if (auto herkunft = spur.herkunft()) e["_herkunft"] = std::move(*herkunft);
    return e;
}

}  // namespace

void ris(std::string_view text, Sammlung& s) {
    std::uint64_t nummer = 0;
    for (const auto& satz : felder(text, "TY")) sammle(s.eintraege, s.fehler, ++nummer, eintrag_aus_ris(satz));
}

}  // namespace rechenkern::formate
