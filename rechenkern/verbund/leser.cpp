// One reader per service. The JSON readers share the shape: parse, total,
// list of hits, one entry per hit, collect.

#include "formate/marc21.hpp"
#include "pubmed/artikel.hpp"
#include "pubmed/knoten.hpp"
#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "verbund/anfrage.hpp"
#include "verbund/antwort.hpp"
#include "verbund/katalog.hpp"

#include <algorithm>
#include <charconv>
#include <set>

namespace rechenkern::verbund {

namespace {

using eintrag::Json;

Json json_von(std::string_view antwort, std::string_view kennung) {
    eintrag::Jsonlesung j = eintrag::lies_json(antwort);
    if (!j.wert) throw unlesbar(kennung);
    return std::move(*j.wert);
}

const Json* bei(const Json& j, std::initializer_list<std::string_view> pfad) {
    const Json* stelle = &j;
    for (const std::string_view s : pfad) {
        if (!stelle->is_object()) return nullptr;
        const auto it = stelle->find(s);
        if (it == stelle->end()) return nullptr;
        stelle = &*it;
    }
    return stelle;
}

// A non-negative JSON integer; none for anything else.
std::optional<std::uint64_t> ganz(const Json* j) {
    if (!j) return std::nullopt;
    if (j->is_number_unsigned()) return j->get<std::uint64_t>();
    if (j->is_number_integer() && j->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(j->get<std::int64_t>());
    return std::nullopt;
}

std::uint64_t summe_von(const Json& j, std::initializer_list<std::string_view> pfad, std::string_view kennung) {
    const auto n = ganz(bei(j, pfad));
    if (!n) throw unlesbar(kennung);
    return *n;
}

// The elements of an array at the path; empty when missing or no array.
const std::vector<Json>& treffer(const Json& j, std::initializer_list<std::string_view> pfad) {
    static const std::vector<Json> keine;
    const Json* a = bei(j, pfad);
    if (!a || !a->is_array()) return keine;
    return a->get_ref<const Json::array_t&>();
}

void setze_feld(Json& e, std::string_view schluessel, const std::optional<std::string>& t) {
    if (t) e[std::string(schluessel)] = *t;
}

void setze_datum(Json& e, const std::optional<std::string>& t) {
    if (!t) return;
    if (auto d = quelle::datum_aus(*t)) e["issued"] = std::move(*d);
}

void setze_jahr(Json& e, const std::optional<std::string>& t) {
    if (!t) return;
    if (const auto jahr = quelle::erste_jahreszahl(*t)) e["issued"] = quelle::datum(*jahr);
}

void setze_autoren(Json& e, Json namen) {
    if (!namen.empty()) e["author"] = std::move(namen);
}

// A name given name first, split at its last space.
Json letzter_raum(const std::string& name) {
    const std::size_t raum = name.rfind(' ');
    if (raum == std::string::npos) return Json{{"literal", name}};
    return Json{{"family", name.substr(raum + 1)}, {"given", name.substr(0, raum)}};
}

// The first element with a text when the value is an array, else its text.
std::optional<std::string> erster_text(const Json& hit, std::string_view schluessel) {
    const Json* v = bei(hit, {schluessel});
    if (!v) return std::nullopt;
    if (v->is_array()) {
        for (const Json& el : *v)
            if (auto t = wert(el, {})) return t;
        return std::nullopt;
    }
    return wert(*v, {});
}

std::vector<std::string> liste(const Json& hit, std::string_view schluessel) {
    std::vector<std::string> l;
    for (const Json& el : treffer(hit, {schluessel}))
        if (auto t = wert(el, {})) l.push_back(std::move(*t));
    return l;
}

std::string ohne_vorsatz(std::string t, std::string_view vorsatz) {
    while (text::beginnt_mit(t, vorsatz)) t.erase(0, vorsatz.size());
    return t;
}

// An unsigned decimal total with an optional leading "+".
std::optional<std::uint64_t> dezimal(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    for (const char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t n = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (fehler != std::errc{} || ende != t.data() + t.size()) return std::nullopt;
    return n;
}

Json nfc_ueberall(const Json& j) {
    if (j.is_string()) return text::nfc(j.get_ref<const std::string&>());
    if (j.is_array()) {
        Json a = Json::array();
        for (const Json& el : j) a.push_back(nfc_ueberall(el));
        return a;
    }
    if (j.is_object()) {
        Json o = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) o[text::nfc(it.key())] = nfc_ueberall(it.value());
        return o;
    }
    return j;
}

}  // namespace

Gelesen lies_doaj(std::string_view antwort) {
    const Json j = json_von(antwort, "doaj");
    Gelesen g;
    g.zahl = summe_von(j, {"total"}, "doaj");
    for (const Json& hit : treffer(j, {"results"})) {
        const Json* b = bei(hit, {"bibjson"});
        if (!b) continue;
        Json e = Json::object();
        e["type"] = "article-journal";
        setze_feld(e, "title", wert(*b, {"title"}));
        Json namen = Json::array();
        for (const Json& a : treffer(*b, {"author"}))
            if (auto n = wert(a, {"name"})) namen.push_back(letzter_raum(*n));
        setze_autoren(e, std::move(namen));
        if (auto jahr = wert(*b, {"year"})) {
            std::string datum = *jahr;
            if (auto monat = wert(*b, {"month"});
                monat && std::all_of(monat->begin(), monat->end(), [](char c) { return c >= '0' && c <= '9'; })) {
                datum += "-" + *monat;
            }
            setze_datum(e, datum);
        }
        for (const Json& id : treffer(*b, {"identifier"})) {
            const auto art = wert(id, {"type"});
            if (art && text::ascii_klein(*art) == "doi") {
                setze_feld(e, "DOI", wert(id, {"id"}));
                break;
            }
        }
        setze_feld(e, "container-title", wert(*b, {"journal", "title"}));
        setze_feld(e, "volume", wert(*b, {"journal", "volume"}));
        setze_feld(e, "issue", wert(*b, {"journal", "number"}));
        setze_feld(e, "publisher", wert(*b, {"journal", "publisher"}));
        if (const auto& sprachen = treffer(*b, {"journal", "language"}); sprachen.size() == 1) {
            if (auto t = wert(sprachen.front(), {})) setze_feld(e, "language", iso1(*t));
        }
        setze_feld(e, "abstract", wert(*b, {"abstract"}));
        for (const Json& link : treffer(*b, {"link"})) {
            const Json* art = bei(link, {"type"});
            if (art && art->is_string() && *art == "fulltext") {
                setze_feld(e, "URL", wert(link, {"url"}));
                break;
            }
        }
        setze_feld(e, "_doaj", wert(hit, {"id"}));
        e["_frei"] = true;
        sammle(g, "doaj", std::move(e));
    }
    return g;
}

Gelesen lies_eric(std::string_view antwort) {
    const Json j = json_von(antwort, "eric");
    Gelesen g;
    g.zahl = summe_von(j, {"response", "numFound"}, "eric");
    for (const Json& hit : treffer(j, {"response", "docs"})) {
        Json e = Json::object();
        const std::optional<std::string> id = wert(hit, {"id"});
        const bool artikel = id && text::beginnt_mit(*id, "EJ");
        e["type"] = artikel ? "article-journal" : "report";
        setze_feld(e, "title", wert(hit, {"title"}));
        Json namen = Json::array();
        if (const Json* a = bei(hit, {"author"})) {
            if (a->is_array()) {
                for (const Json& el : *a)
                    if (auto t = wert(el, {})) namen.push_back(quelle::name(*t));
            } else if (auto t = wert(*a, {})) {
                namen.push_back(quelle::name(*t));
            }
        }
        setze_autoren(e, std::move(namen));
        setze_feld(e, artikel ? "container-title" : "publisher", erster_text(hit, "source"));
        if (auto jahr = wert(hit, {"publicationdateyear"})) setze_jahr(e, jahr);
        setze_feld(e, "abstract", wert(hit, {"description"}));
        if (auto sprache = erster_text(hit, "language")) setze_feld(e, "language", iso1(*sprache));
        if (auto issn = erster_text(hit, "issn")) e["ISSN"] = ohne_vorsatz(*issn, "ISSN-");
        if (auto isbn = erster_text(hit, "isbn")) e["ISBN"] = ohne_vorsatz(*isbn, "ISBN-");
        if (id) {
            e["URL"] = "https://eric.ed.gov/?id=" + *id;
            e["_eric"] = *id;
        }
        if (wert(hit, {"e_fulltextauth"}) == "1") e["_frei"] = true;
        sammle(g, "eric", std::move(e));
    }
    return g;
}

Gelesen lies_zbmath(std::string_view antwort) {
    const Json j = json_von(antwort, "zbmath");
    Gelesen g;
    if (const auto code = wert(j, {"status", "internal_code"}); code && code->find("No results found") != std::string::npos) {
        g.zahl = 0;
        return g;
    }
    g.zahl = summe_von(j, {"status", "nr_total_results"}, "zbmath");
    for (const Json& hit : treffer(j, {"result"})) {
        Json e = Json::object();
        const auto code = wert(hit, {"document_type", "code"});
        std::string art = "document";
        if (code && code->size() == 1) {
            const char c = code->front();
            art = c == 'a' ? "chapter" : c == 'b' ? "book" : c == 'j' ? "article-journal" : c == 'p' ? "article" : "document";
        }
        e["type"] = art;
        setze_feld(e, "title", wert(hit, {"title", "title"}));
        Json namen = Json::array();
        for (const Json& a : treffer(hit, {"contributors", "authors"}))
            if (auto n = wert(a, {"name"})) namen.push_back(quelle::name(*n));
        setze_autoren(e, std::move(namen));
        setze_jahr(e, wert(hit, {"year"}));
        if (const auto& reihen = treffer(hit, {"source", "series"}); !reihen.empty()) {
            const Json& r = reihen.front();
            setze_feld(e, "container-title", wert(r, {"title"}));
            setze_feld(e, "volume", wert(r, {"volume"}));
            setze_feld(e, "issue", wert(r, {"issue"}));
            setze_feld(e, "publisher", wert(r, {"publisher"}));
        }
        bool doi = false;
        bool arxiv = false;
        for (const Json& link : treffer(hit, {"links"})) {
            const Json* t = bei(link, {"type"});
            if (!t || !t->is_string()) continue;
            if (!doi && *t == "doi") doi = true, setze_feld(e, "DOI", wert(link, {"identifier"}));
            if (!arxiv && *t == "arxiv") arxiv = true, setze_feld(e, "_arxiv", wert(link, {"identifier"}));
        }
        for (const Json& beitrag : treffer(hit, {"editorial_contributions"})) {
            const Json* t = bei(beitrag, {"contribution_type"});
            if (!t || !t->is_string() || *t != "summary") continue;
            const auto text = wert(beitrag, {"text"});
            if (!text || *text == "zbMATH Open Web Interface contents unavailable due to conflicting licenses.") continue;
            std::string z = *text;
            if (text::beginnt_mit(z, "Summary: ")) z.erase(0, 9);
            if (!z.empty()) e["abstract"] = z;
            break;
        }
        if (const auto& sprachen = treffer(hit, {"language", "languages"}); !sprachen.empty()) {
            if (auto t = wert(sprachen.front(), {})) setze_feld(e, "language", iso1(*t));
        }
        setze_feld(e, "URL", wert(hit, {"zbmath_url"}));
        setze_feld(e, "_zbmath", wert(hit, {"id"}));
        for (const Json& zustand : treffer(hit, {"states"})) {
            if (zustand.is_array() && !zustand.empty() && zustand.front().is_string() && zustand.front() == "o") {
                e["_frei"] = true;
                break;
            }
        }
        sammle(g, "zbmath", std::move(e));
    }
    return g;
}

Gelesen lies_europepmc(std::string_view antwort) {
    const Json j = json_von(antwort, "europepmc");
    Gelesen g;
    g.zahl = summe_von(j, {"hitCount"}, "europepmc");
    g.token = wert(j, {"nextCursorMark"});
    for (const Json& hit : treffer(j, {"resultList", "result"})) {
        Json e = Json::object();
        e["type"] = wert(hit, {"source"}) == "PPR" ? "article" : "article-journal";
        if (auto t = wert(hit, {"title"})) {
            std::string titel = quelle::titel_ohne_rand(*t);
            if (!titel.empty()) e["title"] = std::move(titel);
        }
        Json namen = Json::array();
        for (const Json& a : treffer(hit, {"authorList", "author"})) {
            if (auto familie = wert(a, {"lastName"})) {
                namen.push_back(quelle::person(*familie, "", wert(a, {"firstName"}).value_or("")));
            } else if (auto koerper = wert(a, {"collectiveName"})) {
                namen.push_back(Json{{"literal", *koerper}});
            }
        }
        setze_autoren(e, std::move(namen));
        setze_feld(e, "container-title", wert(hit, {"journalInfo", "journal", "title"}));
        setze_feld(e, "container-title-short", wert(hit, {"journalInfo", "journal", "medlineAbbreviation"}));
        auto issn = wert(hit, {"journalInfo", "journal", "issn"});
        if (!issn) issn = wert(hit, {"journalInfo", "journal", "essn"});
        setze_feld(e, "ISSN", issn);
        setze_feld(e, "volume", wert(hit, {"journalInfo", "volume"}));
        setze_feld(e, "issue", wert(hit, {"journalInfo", "issue"}));
        setze_feld(e, "page", wert(hit, {"pageInfo"}));
        setze_jahr(e, wert(hit, {"pubYear"}));
        setze_feld(e, "DOI", wert(hit, {"doi"}));
        setze_feld(e, "PMID", wert(hit, {"pmid"}));
        setze_feld(e, "abstract", wert(hit, {"abstractText"}));
        if (auto s = wert(hit, {"language"})) setze_feld(e, "language", iso1(*s));
        if (const auto& typen = treffer(hit, {"pubTypeList", "pubType"}); !typen.empty()) e["_publikationstypen"] = typen;
        if (wert(hit, {"isOpenAccess"}) == "Y" || wert(hit, {"inEPMC"}) == "Y") e["_frei"] = true;
        sammle(g, "europepmc", std::move(e));
    }
    return g;
}

Gelesen lies_clinicaltrials(std::string_view antwort) {
    const Json j = json_von(antwort, "clinicaltrials");
    Gelesen g;
    if (const Json* summe = bei(j, {"totalCount"})) {
        g.zahl = ganz(summe);
        if (!g.zahl) throw unlesbar("clinicaltrials");
    }
    const Json* studien = bei(j, {"studies"});
    if (!studien || !studien->is_array()) throw unlesbar("clinicaltrials");
    g.token = wert(j, {"nextPageToken"});
    for (const Json& studie : *studien) {
        const Json* p = bei(studie, {"protocolSection"});
        if (!p) continue;
        Json e = Json::object();
        e["type"] = "report";
        e["genre"] = "Studienregistrierung";
        e["publisher"] = std::string(REGISTER);
        e["language"] = "en";
        e["_frei"] = true;
        auto titel = wert(*p, {"identificationModule", "briefTitle"});
        if (!titel) titel = wert(*p, {"identificationModule", "officialTitle"});
        setze_feld(e, "title", titel);
        if (auto sponsor = wert(*p, {"sponsorCollaboratorsModule", "leadSponsor", "name"})) {
            e["author"] = Json::array({Json{{"literal", *sponsor}}});
        }
        setze_datum(e, wert(*p, {"statusModule", "studyFirstPostDateStruct", "date"}));
        if (auto nct = wert(*p, {"identificationModule", "nctId"})) {
            e["URL"] = "https://clinicaltrials.gov/study/" + *nct;
            e["number"] = *nct;
        }
        setze_feld(e, "abstract", wert(*p, {"descriptionModule", "briefSummary"}));
        const auto art = wert(*p, {"designModule", "studyType"});
        if (art == "OBSERVATIONAL") {
            e["_publikationstypen"] = Json::array({"Observational Study"});
        } else if (art == "INTERVENTIONAL") {
            const bool zufall = wert(*p, {"designModule", "designInfo", "allocation"}) == "RANDOMIZED";
            e["_publikationstypen"] = Json::array({zufall ? "Randomized Controlled Trial" : "Clinical Trial"});
        }
        sammle(g, "clinicaltrials", std::move(e));
    }
    return g;
}

Gelesen lies_econbiz(std::string_view antwort) {
    const Json j = json_von(antwort, "econbiz");
    Gelesen g;
    g.zahl = summe_von(j, {"hits", "total"}, "econbiz");
    for (const Json& hit : treffer(j, {"hits", "hits"})) {
        Json e = Json::object();
        std::string art = "document";
        if (wert(hit, {"type"}) == "book") {
            const auto genres = liste(hit, "type_genre");
            art = std::find(genres.begin(), genres.end(), "Working Paper") != genres.end() ? "report" : "book";
        }
        e["type"] = art;
        setze_feld(e, "title", wert(hit, {"title"}));
        Json namen = Json::array();
        for (const std::string& p : liste(hit, "person")) namen.push_back(quelle::name(p));
        setze_autoren(e, std::move(namen));
        if (const auto daten = liste(hit, "date"); !daten.empty()) setze_jahr(e, daten.front());
        if (const auto verlage = liste(hit, "publisher"); !verlage.empty()) {
            const std::string& v = verlage.front();
            const std::size_t trenner = v.find(" : ");
            if (trenner == std::string::npos) {
                e["publisher"] = v;
            } else {
                if (trenner > 0) e["publisher-place"] = v.substr(0, trenner);
                if (trenner + 3 < v.size()) e["publisher"] = v.substr(trenner + 3);
            }
        }
        if (const auto reihen = liste(hit, "series"); !reihen.empty()) e["collection-title"] = reihen.front();
        for (const std::string& n : liste(hit, "isn")) {
            if (std::count_if(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }) >= 10) {
                e["ISBN"] = n;
                break;
            }
        }
        if (const auto adressen = liste(hit, "identifier_url"); !adressen.empty()) e["URL"] = adressen.front();
        setze_feld(e, "_econbiz", wert(hit, {"id"}));
        sammle(g, "econbiz", std::move(e));
    }
    return g;
}

Gelesen lies_arxiv(std::string_view antwort) {
    std::optional<pubmed::Baum> baum;
    try {
        baum = pubmed::baum(antwort);
    } catch (const ZitierFehler&) {
        throw unlesbar("arxiv");
    }
    if (!baum || !baum->heisst("feed")) throw unlesbar("arxiv");
    const std::vector<pubmed::Knoten> eintraege = baum->alle("entry");
    for (const pubmed::Knoten& e : eintraege) {
        // arXiv answers a malformed query with an entry whose id is its error
        // page, with the kind of fault after a "#".
        const auto id = e.wert({"id"});
        if (!id || id->size() <= 10) continue;
        const std::size_t stelle = id->rfind("/api/errors");
        if (stelle == std::string::npos) continue;
        const std::size_t rest = stelle + 11;
        if (rest == id->size() || (*id)[rest] == '#') throw Verbundfehler{Verbundfehler::Abgelehnt{"arXiv"}};
    }
    Gelesen g;
    const auto summe = baum->wert({"totalResults"});
    g.zahl = summe ? dezimal(*summe) : std::nullopt;
    if (!g.zahl) throw unlesbar("arxiv");
    for (const pubmed::Knoten& k : eintraege) {
        Json e = Json::object();
        e["type"] = "article";
        setze_feld(e, "title", k.wert({"title"}));
        Json namen = Json::array();
        for (const pubmed::Knoten& a : k.alle("author"))
            if (auto n = a.wert({"name"})) namen.push_back(letzter_raum(*n));
        setze_autoren(e, std::move(namen));
        setze_datum(e, k.wert({"published"}));
        std::optional<std::string> kennung;
        if (auto id = k.wert({"id"})) {
            const std::size_t abs = id->rfind("/abs/");
            if (abs != std::string::npos) {
                std::string teil = id->substr(abs + 5);
                const std::size_t v = teil.rfind('v');
                if (v != std::string::npos &&
                    std::all_of(teil.begin() + static_cast<std::ptrdiff_t>(v) + 1, teil.end(),
                                [](char c) { return c >= '0' && c <= '9'; })) {
                    teil.erase(v);
                }
                if (!teil.empty()) kennung = teil;
            }
        }
        if (auto doi = k.wert({"doi"})) e["DOI"] = *doi;
        else if (kennung) e["DOI"] = "10.48550/arxiv." + *kennung;
        if (kennung) {
            e["URL"] = "https://arxiv.org/abs/" + *kennung;
            e["_arxiv"] = *kennung;
        }
        setze_feld(e, "abstract", k.wert({"summary"}));
        e["_frei"] = true;
        sammle(g, "arxiv", std::move(e));
    }
    return g;
}

namespace {

std::optional<std::string_view> zwischen(std::string_view t, std::string_view anfang, std::string_view ende) {
    const std::size_t a = t.find(anfang);
    if (a == std::string_view::npos) return std::nullopt;
    const std::size_t von = a + anfang.size();
    const std::size_t b = t.find(ende, von);
    if (b == std::string_view::npos) return std::nullopt;
    return t.substr(von, b - von);
}

const std::string* erstes_unterfeld(const formate::Marcfeld& f, std::string_view code) {
    for (const auto& [c, v] : f.unterfelder)
        if (c == code) return &v;
    return nullptr;
}

}  // namespace

Gelesen lies_dnb(std::string_view antwort) {
    if (const auto diagnose = zwischen(antwort, "<diagnostics>", "</diagnostics>")) {
        const auto code = zwischen(*diagnose, "info:srw/diagnostic/", "<");
        if (code && (*code == "1/1" || *code == "1/2")) {
            throw Verbundfehler{Verbundfehler::NichtErreichbar{"Deutsche Nationalbibliothek"}};
        }
        throw Verbundfehler{Verbundfehler::Abgelehnt{"Deutsche Nationalbibliothek"}};
    }
    Gelesen g;
    const auto summe = zwischen(antwort, "<numberOfRecords>", "<");
    g.zahl = summe ? dezimal(text::getrimmt(*summe)) : std::nullopt;
    if (!g.zahl) throw unlesbar("dnb");
    constexpr std::string_view AUF = "<recordData>";
    std::size_t stelle = antwort.find(AUF);
    while (stelle != std::string_view::npos) {
        const std::size_t von = stelle + AUF.size();
        const std::size_t naechste = antwort.find(AUF, von);
        std::string_view teil = antwort.substr(von, naechste == std::string_view::npos ? std::string_view::npos : naechste - von);
        teil = teil.substr(0, teil.find("</recordData>"));
        stelle = naechste;

        std::string gelesen;
        try {
            gelesen = formate::lies_marc21(teil);
        } catch (const ZitierFehler&) {
            ++g.ohne_titel;
            continue;
        }
        eintrag::Jsonlesung j = eintrag::lies_json(gelesen);
        if (!j.wert || !j.wert->is_object()) throw unlesbar("dnb");
        // The library sends its text decomposed; entries keep composed text.
        Json e = nfc_ueberall(*j.wert);
        std::vector<formate::Marcfeld> felder;
        try {
            felder = formate::marc_felder(teil);
        } catch (const ZitierFehler&) {
            throw unlesbar("dnb");
        }
        bool doi = false, frei = false, sprache = false, abstract = false;
        for (const formate::Marcfeld& f : felder) {
            if (f.tag == "856") {
                const std::string* u = erstes_unterfeld(f, "u");
                if (!doi && u && text::beginnt_mit(*u, "https://doi.org/")) {
                    doi = true;
                    e["DOI"] = text::nfc(u->substr(16));
                }
                const std::string* z = erstes_unterfeld(f, "z");
                if (!frei && z && *z == "kostenfrei") {
                    frei = true;
                    if (u) e["URL"] = text::nfc(*u);
                    e["_frei"] = true;
                }
            } else if (f.tag == "041" && !sprache) {
                if (const std::string* a = erstes_unterfeld(f, "a")) {
                    if (auto code = iso1(*a)) {
                        sprache = true;
                        e["language"] = *code;
                    }
                }
            } else if (f.tag == "520" && !abstract) {
                if (const std::string* a = erstes_unterfeld(f, "a")) {
                    abstract = true;
                    e["abstract"] = text::nfc(*a);
                }
            }
        }
        sammle(g, "dnb", std::move(e));
    }
    return g;
}

Gelesen lies_pubmed(const Verbundanfrage& anfrage, std::string_view antwort) {
    const std::string_view vorn = text::vorne_getrimmt(antwort);
    Gelesen g;
    if (!vorn.empty() && vorn.front() == '{') {
        Esearch suche;
        try {
            suche = lies_esearch(std::string(antwort));
        } catch (const ZitierFehler& f) {
            if (std::holds_alternative<ZitierFehler::UngueltigeSuche>(f.fall)) {
                throw Verbundfehler{Verbundfehler::Abgelehnt{"PubMed"}};
            }
            throw unlesbar("pubmed");
        }
        g.zahl = suche.zahl;
        if (!anfrage.zaehlen && !suche.pmids.empty()) {
            Verbundanfrage abruf = anfrage;
            abruf.zaehlen = false;
            abruf.adresse = pubmed_efetch_adresse(suche.pmids, std::nullopt);
            if (const auto schluessel = parameter(anfrage.adresse)) abruf.adresse += "&api_key=" + *schluessel;
            g.folgen.push_back(std::move(abruf));
        }
        return g;
    }
    Einlesung e;
    std::set<std::string> frei;
    try {
        e = lies_pubmed_xml(std::string(antwort));
        // Only an article's own PubMed Central id counts; an id in its
        // reference list names another work.
        if (const auto baum = pubmed::baum(antwort)) {
            for (std::string& pmid : pubmed::pmids_mit_pmc(*baum)) frei.insert(std::move(pmid));
        }
    } catch (const ZitierFehler&) {
        throw unlesbar("pubmed");
    }
    for (std::string& text : e.eintraege) {
        if (!frei.empty()) {
            eintrag::Jsonlesung j = eintrag::lies_json(text);
            if (j.wert && j.wert->is_object()) {
                const auto pmid = j.wert->find("PMID");
                if (pmid != j.wert->end() && pmid->is_string() && frei.count(pmid->get<std::string>())) {
                    (*j.wert)["_frei"] = true;
                    text = eintrag::schreibe(*j.wert);
                }
            }
        }
        g.eintraege.push_back(std::move(text));
    }
    g.ohne_titel = static_cast<std::uint32_t>(std::count_if(e.fehler.begin(), e.fehler.end(), [](const std::string& f) {
        return text::endet_mit(f, "ohne Titel");
    }));
    return g;
}

Gelesen lies_openalex_seite(std::string_view antwort) {
    OpenalexSeite seite;
    try {
        seite = lies_openalex(std::string(antwort));
    } catch (const ZitierFehler&) {
        throw unlesbar("openalex");
    }
    const Json j = json_von(antwort, "openalex");
    std::set<std::string> frei;
    constexpr std::string_view PRAEFIX = "https://openalex.org/";
    for (const Json& w : treffer(j, {"results"})) {
        const Json* ort = bei(w, {"best_oa_location"});
        const Json* id = bei(w, {"id"});
        if (!ort || !ort->is_object() || !id || !id->is_string()) continue;
        const std::string& t = id->get_ref<const std::string&>();
        if (t.size() >= PRAEFIX.size() && text::beginnt_mit(t, PRAEFIX)) frei.insert(t.substr(PRAEFIX.size()));
    }
    Gelesen g;
    g.zahl = seite.zahl;
    g.ohne_titel = static_cast<std::uint32_t>(seite.werke.size() - std::min(seite.werke.size(), seite.eintraege.size()));
    for (std::string& text : seite.eintraege) {
        if (!frei.empty()) {
            eintrag::Jsonlesung e = eintrag::lies_json(text);
            if (e.wert && e.wert->is_object()) {
                const auto id = e.wert->find("_openalex");
                if (id != e.wert->end() && id->is_string() && frei.count(id->get<std::string>())) {
                    (*e.wert)["_frei"] = true;
                    text = eintrag::schreibe(*e.wert);
                }
            }
        }
        g.eintraege.push_back(std::move(text));
    }
    return g;
}

}  // namespace rechenkern::verbund
