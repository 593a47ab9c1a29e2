// The OpenAlex client's logic: the search as OpenAlex takes it, request
// addresses with what each takes from the daily budget, the reading of
// answers into entries and work facts, the refusals OpenAlex answers with,
// and its fields in German.

#include "kern_typen.hpp"
#include "pubmed/anfragen.hpp"
#include "quelle/dubletten.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/eintrag.hpp"
#include "quelle/kennungen.hpp"
#include "quelle/lizenz.hpp"
#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"
#include "quelle/zusammenfassung.hpp"
#include "suche/fehler.hpp"
#include "suche/openalex.hpp"
#include "suche/pubmed.hpp"
#include "suche/worte.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rechenkern {

namespace {

using eintrag::Json;

constexpr std::uint64_t werke_je_seite = 200;
constexpr std::uint64_t paket_mikro = 100;  // one request for works or citing works
constexpr std::uint64_t seite_mikro = 1000;
constexpr std::size_t ids_je_paket = 50;
constexpr std::size_t antwort_grenze = 20971520;  // 20 MiB
constexpr std::size_t zusammenfassung_grenze = 20000;

constexpr std::string_view ENDPUNKT = "https://api.openalex.org/works";
constexpr std::string_view FELDER_KURZ = "id,doi,display_name,publication_year,ids,primary_topic,is_retracted";
constexpr std::string_view FELDER_REST =
    ",publication_date,type,language,authorships,primary_location,best_oa_location,biblio,abstract_inverted_index";

[[noreturn]] void unlesbar() {
    throw ZitierFehler{ZitierFehler::UnlesbareAntwort{"OpenAlex"}};
}

std::vector<std::string> gueltige_ids(const std::vector<std::string>& kennungen, std::size_t hoechstens) {
    std::vector<std::string> ids;
    for (const std::string& k : kennungen) {
        if (ids.size() == hoechstens) break;
        if (auto id = quelle::openalex_aus(k)) ids.push_back(std::move(*id));
    }
    return ids;
}

// The words of a term: split at ",", "?", "|", "(", ")" and ":", then at
// white space.
std::vector<std::string> woerter_von(std::string_view text) {
    std::vector<std::string> woerter;
    std::size_t von = 0;
    while (von <= text.size()) {
        std::size_t bis = text.find_first_of(",?|():", von);
        if (bis == std::string_view::npos) bis = text.size();
        for (const std::string_view w : text::woerter(text.substr(von, bis - von))) woerter.emplace_back(w);
        von = bis + 1;
    }
    return woerter;
}

// A term as an OpenAlex phrase; none when no word is left. A star works on a
// single word only, so a word group loses its stars.
std::optional<std::string> phrase(std::string_view text) {
    std::vector<std::string> woerter = woerter_von(text);
    if (woerter.size() >= 2) {
        std::vector<std::string> ohne;
        for (std::string& w : woerter) {
            std::erase(w, '*');
            if (!w.empty()) ohne.push_back(std::move(w));
        }
        woerter = std::move(ohne);
    }
    if (woerter.empty()) return std::nullopt;
    std::string p = "\"";
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        if (i > 0) p += ' ';
        p += woerter[i];
    }
    return p + "\"";
}

bool hat_stern(std::string_view text) {
    return text.find('*') != std::string_view::npos;
}

std::string gequotet(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// "a, b und c"
std::string aufgezaehlt(const std::vector<std::string>& namen) {
    if (namen.size() <= 1) return namen.empty() ? std::string() : namen.front();
    const std::vector<std::string> vorn(namen.begin(), namen.end() - 1);
    return text::verbunden(vorn, ", ") + " und " + namen.back();
}

// "{Liste} sucht" for one term, "{Liste} suchen" for more.
std::string liste_mit_verb(const std::vector<std::string>& begriffe) {
    return text::verbunden(begriffe, ", ") + (begriffe.size() == 1 ? " sucht" : " suchen");
}

OpenalexFassung fassung_von(const Suchstrategie& strategie) {
    // The OpenAlex form fails exactly where the PubMed form fails.
    (void)suche::suchzeilen(strategie);

    std::vector<std::string> weg;          // terms that drop out, blocks first
    std::vector<std::string> gruppen_wortstamm, gruppen_genau;  // word groups with a star
    std::vector<std::string> genaue_namen, wortstamm_bloecke, genaue_bloecke;
    std::size_t mesh = 0;
    const auto weg_satz = [](const std::string& begriff) {
        return gequotet(begriff) + " lässt sich in OpenAlex nicht suchen und fällt dort weg.";
    };

    for (const Suchblock& block : strategie.bloecke) {
        std::vector<std::string> phrasen;
        std::vector<std::string> gruppen;
        bool genau = false;
        for (const Suchbegriff& b : block.begriffe) {
            if (!b.aktiv) continue;
            if (b.art == Begriffsart::Mesh) ++mesh;
            const std::optional<std::string> p = phrase(b.text);
            if (!p) {
                const std::string satz = weg_satz(b.text);
                if (std::find(weg.begin(), weg.end(), satz) == weg.end()) weg.push_back(satz);
                continue;
            }
            genau = genau || hat_stern(*p);
            if (hat_stern(b.text) && woerter_von(b.text).size() >= 2) gruppen.push_back(gequotet(b.text));
            phrasen.push_back(*p);
        }
        if (phrasen.empty()) continue;
        const std::string text = *suche::oder(phrasen);
        auto& ziel = genau ? gruppen_genau : gruppen_wortstamm;
        ziel.insert(ziel.end(), gruppen.begin(), gruppen.end());
        if (genau) {
            genaue_bloecke.push_back(text);
            genaue_namen.push_back(gequotet(block.titel));
        } else {
            wortstamm_bloecke.push_back(text);
        }
    }
    if (genaue_bloecke.empty() && wortstamm_bloecke.empty()) {
        // A search without terms would find everything.
        throw suche::ungueltig(
            "In OpenAlex lässt sich keiner deiner Begriffe suchen. Nimm Begriffe mit Buchstaben oder Ziffern.");
    }

    std::vector<std::string> ohne_phrasen, ohne_stern;
    for (const Suchbegriff* b : suche::ohne_aktiv(strategie.eingrenzung)) {
        if (b->art == Begriffsart::Mesh) ++mesh;
        std::optional<std::string> p = phrase(b->text);
        if (!p) {
            weg.push_back(weg_satz(b->text));
            continue;
        }
        if (hat_stern(*p)) ohne_stern.push_back(gequotet(b->text));
        std::erase(*p, '*');
        ohne_phrasen.push_back(std::move(*p));
    }

    OpenalexFassung fassung{};
    fassung.suchtext = text::verbunden(wortstamm_bloecke, " AND ");
    std::string genau = text::verbunden(genaue_bloecke, " AND ");
    if (const std::optional<std::string> ohne = suche::oder(ohne_phrasen)) {
        std::string& ziel = fassung.suchtext.empty() ? genau : fassung.suchtext;
        ziel += " NOT " + *ohne;
    }
    std::vector<std::string> filter;
    if (!genau.empty()) filter.push_back("title_and_abstract.search.exact:" + genau);
    const suche::OpenalexEingrenzung eingrenzung = suche::eingrenzung_openalex(strategie.eingrenzung);
    filter.insert(filter.end(), eingrenzung.filter.begin(), eingrenzung.filter.end());
    fassung.filter = text::verbunden(filter, ",");

    std::vector<std::string>& s = fassung.weggefallen;
    if (mesh == 1) {
        s.emplace_back("MeSH gibt es in OpenAlex nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe.");
    } else if (mesh > 1) {
        s.push_back("MeSH gibt es in OpenAlex nicht: " + suche::tausender(mesh) +
                    " MeSH-Begriffe gehen als Wörter, ohne Unterbegriffe.");
    }
    s.insert(s.end(), weg.begin(), weg.end());
    if (!gruppen_wortstamm.empty()) {
        s.push_back("In einer Wortgruppe kennt OpenAlex den Stern nicht: " + liste_mit_verb(gruppen_wortstamm) +
                    " dort ohne Stern, mit verwandten Wortformen.");
    }
    if (!gruppen_genau.empty()) {
        s.push_back("In einer Wortgruppe kennt OpenAlex den Stern nicht: " + liste_mit_verb(gruppen_genau) +
                    " dort ohne Stern.");
    }
    if (!genaue_namen.empty()) {
        s.push_back("Den Stern kennt OpenAlex nur bei genauer Schreibweise: " +
                    std::string(genaue_namen.size() == 1 ? "Im Block " : "In den Blöcken ") +
                    aufgezaehlt(genaue_namen) +
                    " sucht es alle Begriffe so, wie sie dastehen, ohne verwandte Wortformen.");
    }
    if (!ohne_stern.empty()) {
        s.push_back("Beim Ausschließen kennt OpenAlex den Stern nicht: " + liste_mit_verb(ohne_stern) +
                    " dort ohne Stern.");
    }
    s.insert(s.end(), eingrenzung.hinweise.begin(), eingrenzung.hinweise.end());
    return fassung;
}

std::vector<std::string> filterteile(const OpenalexFassung& fassung) {
    std::vector<std::string> teile;
    if (!fassung.suchtext.empty()) teile.push_back("title_and_abstract.search:" + fassung.suchtext);
    std::size_t von = 0;
    while (von <= fassung.filter.size()) {
        std::size_t bis = fassung.filter.find(',', von);
        if (bis == std::string::npos) bis = fassung.filter.size();
        if (bis > von) teile.push_back(fassung.filter.substr(von, bis - von));
        von = bis + 1;
    }
    return teile;
}

// A member path whose end is a non-blank string, trimmed.
std::optional<std::string> text_bei(const Json& wert, std::initializer_list<std::string_view> pfad) {
    const Json* k = &wert;
    for (const std::string_view schritt : pfad) {
        k = eintrag::member(*k, schritt);
        if (!k) return std::nullopt;
    }
    if (!k->is_string()) return std::nullopt;
    const std::string_view getrimmt = text::getrimmt(k->get_ref<const std::string&>());
    if (getrimmt.empty()) return std::nullopt;
    return std::string(getrimmt);
}

std::optional<std::int32_t> jahr_von(const Json& werk) {
    const Json* jahr = eintrag::member(werk, "publication_year");
    if (!jahr || !jahr->is_number_integer()) return std::nullopt;
    if (jahr->is_number_unsigned()) {
        const auto j = jahr->get<std::uint64_t>();
        if (j > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(j);
    }
    const auto j = jahr->get<std::int64_t>();
    if (j < std::numeric_limits<std::int32_t>::min() || j > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(j);
}

std::string eintragsart(const Json& werk) {
    const Json* art = eintrag::member(werk, "type");
    if (!art || !art->is_string()) return "document";
    const std::string_view a = text::getrimmt(art->get_ref<const std::string&>());
    if (a == "article" || a == "review" || a == "letter" || a == "editorial" || a == "erratum") return "article-journal";
    if (a == "book") return "book";
    if (a == "book-chapter") return "chapter";
    if (a == "dissertation") return "thesis";
    if (a == "report") return "report";
    return "document";
}

// A display name split at its last white space: family after it, given
// before it; a name without such a split is all family.
Json person(std::string_view name) {
    const std::vector<text::Zeichenstelle> zeichen = text::zeichen_von(name);
    for (std::size_t i = zeichen.size(); i-- > 0;) {
        if (!text::leerraum(zeichen[i].wert)) continue;
        const std::string_view vorn = text::getrimmt(name.substr(0, zeichen[i].von));
        if (vorn.empty()) break;
        return Json{{"family", std::string(name.substr(zeichen[i].bis))}, {"given", std::string(vorn)}};
    }
    return Json{{"family", std::string(name)}};
}

// The abstract from its inverted index: words by position, then by word.
std::string zusammenfassung(const Json& index) {
    if (!index.is_object()) return {};
    std::vector<std::pair<std::uint64_t, const std::string*>> paare;
    for (auto it = index.begin(); it != index.end(); ++it) {
        if (!it.value().is_array()) continue;
        for (const Json& stelle : it.value())
            // Only plain digits: a sign, a fraction or an exponent is no position.
            if (stelle.is_number_unsigned()) paare.emplace_back(stelle.get<std::uint64_t>(), &it.key());
    }
    std::sort(paare.begin(), paare.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : *a.second < *b.second; });
    std::string text;
    std::size_t zeichen = 0;
    for (const auto& [stelle, wort] : paare) {
        const std::size_t neu = text::zeichenzahl(*wort) + (text.empty() ? 0 : 1);
        if (zeichen + neu > zusammenfassung_grenze) break;
        if (!text.empty()) text += ' ';
        text += *wort;
        zeichen += neu;
    }
    return text;
}

struct Gelesen {
    std::optional<std::string> eintrag;
    Werkangabe werk;
};

Gelesen werk(const Json& w) {
    // An answer that selected only "ids" names the work there.
    auto roh_id = text_bei(w, {"id"});
    if (!roh_id) roh_id = text_bei(w, {"ids", "openalex"});
    const auto id = roh_id ? quelle::openalex_aus(*roh_id) : std::nullopt;
    if (!id) unlesbar();

    Json e = Json::object();
    e["type"] = eintragsart(w);
    if (const auto art = text_bei(w, {"type"})) e["_openalexTyp"] = *art;
    if (const auto titel = text_bei(w, {"display_name"})) {
        std::string t = quelle::zusammenfassung_text(*titel);
        if (!t.empty()) e["title"] = std::move(t);
    }
    if (const Json* autorschaften = eintrag::member(w, "authorships"); autorschaften && autorschaften->is_array()) {
        Json namen = Json::array();
        for (const Json& a : *autorschaften)
            if (const auto name = text_bei(a, {"author", "display_name"})) namen.push_back(person(*name));
        if (!namen.empty()) e["author"] = std::move(namen);
    }
    const auto setze = [&e](const char* feld, const std::optional<std::string>& wert) {
        if (wert) e[feld] = *wert;
    };
    setze("container-title", text_bei(w, {"primary_location", "source", "display_name"}));
    setze("ISSN", text_bei(w, {"primary_location", "source", "issn_l"}));
    setze("volume", text_bei(w, {"biblio", "volume"}));
    setze("issue", text_bei(w, {"biblio", "issue"}));
    setze("language", text_bei(w, {"language"}));

    const std::optional<std::int32_t> jahr = jahr_von(w);
    std::optional<Json> datum;
    if (const auto tag = text_bei(w, {"publication_date"})) datum = quelle::datum_aus(*tag);
    if (!datum && jahr) datum = quelle::datum_aus(std::to_string(*jahr));
    if (datum) e["issued"] = std::move(*datum);

    if (const auto erste = text_bei(w, {"biblio", "first_page"})) {
        const auto letzte = text_bei(w, {"biblio", "last_page"});
        e["page"] = !letzte || *letzte == *erste ? *erste : *erste + "-" + *letzte;
    }
    if (const auto doi = text_bei(w, {"doi"})) setze("DOI", quelle::doi_aus(*doi));
    if (const auto pmid = text_bei(w, {"ids", "pmid"})) {
        const auto schraeg = pmid->rfind('/');
        const std::string ziffern = schraeg == std::string::npos ? *pmid : pmid->substr(schraeg + 1);
        if (!ziffern.empty() && std::all_of(ziffern.begin(), ziffern.end(), [](char c) { return c >= '0' && c <= '9'; }))
            e["PMID"] = ziffern;
    }
    e["_openalex"] = *id;
    const Json* zurueck = eintrag::member(w, "is_retracted");
    const bool zurueckgezogen = zurueck && zurueck->is_boolean() && zurueck->get<bool>();
    if (zurueckgezogen) e["_zurueckgezogen"] = true;
    const auto fach = text_bei(w, {"primary_topic", "field", "display_name"});
    setze("_fach", fach);
    e["_herkunft"] = "openalex";
    if (const Json* index = eintrag::member(w, "abstract_inverted_index")) {
        std::string text = zusammenfassung(*index);
        if (!text.empty()) e["abstract"] = std::move(text);
    }

    auto lizenz = text_bei(w, {"primary_location", "license"});
    if (!lizenz) lizenz = text_bei(w, {"best_oa_location", "license"});
    const bool mit_titel = e.contains("title");
    quelle::mit_offener_lizenz(e, lizenz);

    Gelesen g;
    g.werk.schluessel = quelle::schluessel_von(e);
    g.werk.jahr = jahr;
    g.werk.fach = fach;
    g.werk.zurueckgezogen = zurueckgezogen;
    if (const Json* verweise = eintrag::member(w, "referenced_works"); verweise && verweise->is_array()) {
        for (const Json& v : *verweise)
            if (v.is_string())
                if (auto kennung = quelle::openalex_aus(v.get_ref<const std::string&>()))
                    g.werk.zitiert.push_back(std::move(*kennung));
    }
    if (mit_titel) g.eintrag = eintrag::schreibe(e);
    return g;
}

// A JSON object of at most 20 MiB, or nothing.
std::optional<Json> objekt(std::string_view antwort) {
    if (antwort.size() > antwort_grenze) return std::nullopt;
    eintrag::Jsonlesung lesung = eintrag::lies_json(antwort);
    if (!lesung.wert || !lesung.wert->is_object()) return std::nullopt;
    return std::move(lesung.wert);
}

}  // namespace

OpenalexFassung openalex_fassung(const Suchstrategie& strategie) {
    return fassung_von(strategie);
}

std::vector<std::string> openalex_anders(const Suchstrategie& strategie) {
    // The sentences name the blocks as the search builder shows them; what
    // is sent never carries a block name.
    Suchstrategie gezeigt = strategie;
    for (std::size_t i = 0; i < gezeigt.bloecke.size(); ++i) {
        gezeigt.bloecke[i].titel =
            baustein_name(strategie.aufbau, static_cast<std::uint32_t>(i), strategie.bloecke[i].titel);
    }
    return fassung_von(gezeigt).weggefallen;
}

std::uint64_t openalex_suche_seiten(std::uint64_t zahl) {
    return zahl / werke_je_seite + (zahl % werke_je_seite != 0 ? 1 : 0);
}

std::uint64_t openalex_vorab_mikro(std::uint32_t quellen) {
    // Per source its work (free) and its citing works, plus one full package;
    // in 64 bits this cannot overflow for any 32-bit count.
    return paket_mikro * static_cast<std::uint64_t>(quellen) + paket_mikro;
}

std::optional<std::string> openalex_suche_abgelehnt(std::uint16_t status) {
    // 400 (a character the filter does not take) and 414 (an address too long)
    // lie with the search, not with the service.
    if (status == 400 || status == 414) {
        return "OpenAlex nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen.";
    }
    return std::nullopt;
}

std::string openalex_gesendet(const OpenalexFassung& fassung) {
    return text::verbunden(filterteile(fassung), ", ");
}

OpenalexAnfrage openalex_suche_anfrage(const OpenalexFassung& fassung, std::uint64_t seite,
                                       const std::optional<std::string>& schluessel) {
    std::vector<std::string> teile = filterteile(fassung);
    for (std::string& teil : teile) teil = suche::kodiere(teil, ":");
    // Pages by number, never by cursor, so that later pages need no key.
    return OpenalexAnfrage{std::string(ENDPUNKT) + "?filter=" + text::verbunden(teile, ",") + "&per-page=200&page=" +
                               std::to_string(seite) + "&select=" + std::string(FELDER_KURZ) +
                               std::string(FELDER_REST) + pubmed::mit_schluessel(schluessel),
                           seite_mikro};
}

OpenalexAnfrage openalex_werk_anfrage(const std::string& doi, const std::optional<std::string>& schluessel) {
    return OpenalexAnfrage{std::string(ENDPUNKT) + "/doi:" + suche::kodiere(doi, "/:") + "?select=" +
                               std::string(FELDER_KURZ) + ",referenced_works" + pubmed::mit_schluessel(schluessel),
                           0};
}

OpenalexAnfrage openalex_werke_anfrage(const std::vector<std::string>& kennungen, bool voll,
                                       const std::optional<std::string>& schluessel) {
    return OpenalexAnfrage{std::string(ENDPUNKT) + "?filter=openalex:" +
                               text::verbunden(gueltige_ids(kennungen, ids_je_paket), "%7C") + "&per-page=50&select=" +
                               std::string(FELDER_KURZ) + (voll ? std::string(FELDER_REST) : std::string()) +
                               pubmed::mit_schluessel(schluessel),
                           paket_mikro};
}

OpenalexAnfrage openalex_zitierende_anfrage(const std::string& kennung, const std::optional<std::string>& schluessel) {
    return OpenalexAnfrage{std::string(ENDPUNKT) + "?filter=cites:" + suche::kodiere(kennung, "") +
                               "&sort=publication_date:desc&per-page=200&select=" + std::string(FELDER_KURZ) +
                               pubmed::mit_schluessel(schluessel),
                           paket_mikro};
}

std::vector<std::vector<std::string>> openalex_pakete(const std::vector<std::string>& kennungen) {
    const std::vector<std::string> ids = gueltige_ids(kennungen, std::numeric_limits<std::size_t>::max());
    std::vector<std::vector<std::string>> pakete;
    for (std::size_t i = 0; i < ids.size(); i += ids_je_paket)
        pakete.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(i),
                            ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), i + ids_je_paket)));
    return pakete;
}

bool openalex_budget_verbraucht(const std::string& antwort) {
    const std::optional<Json> o = objekt(antwort);
    if (!o) return false;
    const Json* grund = eintrag::member(*o, "reason");
    return grund && grund->is_string() && grund->get_ref<const std::string&>() == "daily_budget";
}

std::optional<std::string> openalex_schluessel_abgelehnt(std::uint16_t status, const std::string& antwort,
                                                         bool mit_schluessel) {
    // Without the user's key nothing was refused: a key was missing.
    if (!mit_schluessel || status != 401) return std::nullopt;
    if (pubmed::fehlerfeld(antwort, antwort_grenze) != "Invalid or missing API key") return std::nullopt;
    return pubmed::schluessel_satz("OpenAlex");
}

OpenalexSeite lies_openalex(const std::string& json) {
    const std::optional<Json> antwort = objekt(json);
    if (!antwort || antwort->contains("error")) unlesbar();
    OpenalexSeite seite{};
    const auto nimm = [&seite](const Json& w) {
        Gelesen g = werk(w);
        if (g.eintrag) seite.eintraege.push_back(std::move(*g.eintrag));
        seite.werke.push_back(std::move(g.werk));
    };
    if (const Json* ergebnisse = eintrag::member(*antwort, "results")) {
        if (!ergebnisse->is_array()) unlesbar();
        const Json* zahl = eintrag::member(*antwort, "meta");
        zahl = zahl ? eintrag::member(*zahl, "count") : nullptr;
        if (!zahl || !zahl->is_number_unsigned()) unlesbar();
        seite.zahl = zahl->get<std::uint64_t>();
        // One element that is no work spoils the whole page before any is read.
        for (const Json& w : *ergebnisse)
            if (!w.is_object()) unlesbar();
        for (const Json& w : *ergebnisse) nimm(w);
    } else {
        seite.zahl = 1;
        nimm(*antwort);
    }
    return seite;
}

std::string fach_deutsch(const std::string& fach) {
    static const std::pair<std::string_view, std::string_view> FAECHER[] = {
        {"Agricultural and Biological Sciences", "Agrar- und Biowissenschaften"},
        {"Arts and Humanities", "Geisteswissenschaften"},
        {"Biochemistry, Genetics and Molecular Biology", "Biochemie und Genetik"},
        {"Business, Management and Accounting", "Betriebswirtschaft"},
        {"Chemical Engineering", "Verfahrenstechnik"},
        {"Chemistry", "Chemie"},
        {"Computer Science", "Informatik"},
        {"Decision Sciences", "Entscheidungswissenschaften"},
        {"Dentistry", "Zahnmedizin"},
        {"Earth and Planetary Sciences", "Geowissenschaften"},
        {"Economics, Econometrics and Finance", "Volkswirtschaft"},
        {"Energy", "Energie"},
        {"Engineering", "Ingenieurwissenschaften"},
        {"Environmental Science", "Umweltwissenschaften"},
        {"Health Professions", "Gesundheitsberufe"},
        {"Immunology and Microbiology", "Immunologie und Mikrobiologie"},
        {"Materials Science", "Materialwissenschaften"},
        {"Mathematics", "Mathematik"},
        {"Medicine", "Medizin"},
        {"Neuroscience", "Neurowissenschaften"},
        {"Nursing", "Pflege"},
        {"Pharmacology, Toxicology and Pharmaceutics", "Pharmakologie"},
        {"Physics and Astronomy", "Physik und Astronomie"},
        {"Psychology", "Psychologie"},
        {"Social Sciences", "Sozialwissenschaften"},
        {"Veterinary", "Tiermedizin"},
    };
    for (const auto& [englisch, deutsch] : FAECHER)
        if (fach == englisch) return std::string(deutsch);
    return fach;
}

}  // namespace rechenkern
