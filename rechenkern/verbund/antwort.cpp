#include "verbund/antwort.hpp"

#include "quelle/zusammenfassung.hpp"
#include "suche/pubmed.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "verbund/anfrage.hpp"
#include "verbund/katalog.hpp"

namespace rechenkern::verbund {

using eintrag::Json;

std::optional<std::string> wert(const Json& j, std::initializer_list<std::string_view> pfad) {
    const Json* stelle = &j;
    for (const std::string_view schluessel : pfad) {
        if (!stelle->is_object()) return std::nullopt;
        const auto it = stelle->find(schluessel);
        if (it == stelle->end()) return std::nullopt;
        stelle = &*it;
    }
    std::string t;
    if (stelle->is_string()) t = text::zusammengezogen(stelle->get_ref<const std::string&>());
    else if (stelle->is_number()) t = stelle->dump();
    else return std::nullopt;
    if (t.empty()) return std::nullopt;
    return text::nfc(t);
}

std::optional<std::string> iso1(std::string_view roh) {
    const std::string t = text::ascii_klein(text::getrimmt(roh));
    if (t == "de" || t == "ger" || t == "deu" || t == "german") return "de";
    if (t == "en" || t == "eng" || t == "english") return "en";
    if (t == "fr" || t == "fre" || t == "fra" || t == "french") return "fr";
    if (t == "es" || t == "spa" || t == "spanish") return "es";
    if (t == "nl" || t == "dut" || t == "nld" || t == "dutch") return "nl";
    if (t == "it" || t == "ita" || t == "italian") return "it";
    return std::nullopt;
}

void sammle(Gelesen& gelesen, std::string_view kennung, Json eintrag) {
    for (const char* feld : {"title", "abstract"}) {
        const auto it = eintrag.find(feld);
        if (it == eintrag.end() || !it->is_string()) continue;
        const std::string& roh = it->get_ref<const std::string&>();
        if (roh.find('<') == std::string::npos && roh.find('&') == std::string::npos) continue;
        std::string rein = quelle::zusammenfassung_text(roh);
        if (rein.empty()) eintrag.erase(it);
        else *it = std::move(rein);
    }
    eintrag["_herkunft"] = std::string(kennung);
    const auto titel = eintrag.find("title");
    if (titel != eintrag.end() && titel->is_string() && !text::leer(titel->get_ref<const std::string&>())) {
        gelesen.eintraege.push_back(eintrag::schreibe(eintrag));
    } else {
        ++gelesen.ohne_titel;
    }
}

namespace {

enum class Art { Seite, Versatz, Token };

struct Blaettern {
    std::string_view parameter;
    Art art;
    std::uint32_t basis;
};

}  // namespace

Verbundseite verbund_lies(const Verbundanfrage& anfrage, std::string_view antwort) {
    const Db* zeile = db(anfrage.kennung);
    if (!zeile || zeile->gruppe == Datenbankgruppe::Hochschule) throw unlesbar(anfrage.kennung);
    if (antwort.size() > ANTWORT_GRENZE) throw unlesbar(anfrage.kennung);
    const std::string_view k = anfrage.kennung;
    Gelesen g;
    Blaettern b{};
    if (k == "doaj") g = lies_doaj(antwort), b = {"page", Art::Seite, 1};
    else if (k == "eric") g = lies_eric(antwort), b = {"start", Art::Versatz, 0};
    else if (k == "zbmath") g = lies_zbmath(antwort), b = {"page", Art::Seite, 0};
    else if (k == "europepmc") g = lies_europepmc(antwort), b = {"cursorMark", Art::Token, 0};
    else if (k == "clinicaltrials") g = lies_clinicaltrials(antwort), b = {"pageToken", Art::Token, 0};
    else if (k == "econbiz") g = lies_econbiz(antwort), b = {"from", Art::Versatz, 1};
    else if (k == "arxiv") g = lies_arxiv(antwort), b = {"start", Art::Versatz, 0};
    else if (k == "dnb") g = lies_dnb(antwort), b = {"startRecord", Art::Versatz, 1};
    else if (k == "pubmed") g = lies_pubmed(anfrage, antwort), b = {"retstart", Art::Versatz, 0};
    else if (k == "openalex") g = lies_openalex_seite(antwort), b = {"page", Art::Seite, 1};
    else throw unlesbar(k);

    const std::uint32_t obergrenze = grenze(*zeile);
    if (g.zahl && *g.zahl > obergrenze) {
        throw Verbundfehler{Verbundfehler::UeberGrenze{std::string(zeile->name), *g.zahl, obergrenze}};
    }
    if (anfrage.zaehlen) return Verbundseite{g.zahl, {}, 0, std::move(g.folgen)};

    const bool ergiebig = !g.eintraege.empty() || !g.folgen.empty() || g.ohne_titel > 0;
    const std::uint64_t naechster = static_cast<std::uint64_t>(anfrage.start) + zeile->seitengroesse;
    std::optional<std::uint64_t> ende;
    if (b.art == Art::Token) {
        if (ergiebig && g.token) ende = std::min<std::uint64_t>(g.zahl.value_or(obergrenze), obergrenze);
    } else if (ergiebig && g.zahl) {
        ende = std::min<std::uint64_t>(*g.zahl, obergrenze);
    }
    if (ende && *ende > naechster && naechster <= 0xFFFFFFFFULL) {
        std::string wert_text;
        if (b.art == Art::Versatz) wert_text = std::to_string(naechster + b.basis);
        else if (b.art == Art::Seite) wert_text = std::to_string(naechster / zeile->seitengroesse + b.basis);
        else wert_text = suche::kodiere(*g.token, "");
        Verbundanfrage folge = anfrage;
        folge.start = static_cast<std::uint32_t>(naechster);
        folge.adresse = setze(anfrage.adresse, b.parameter, wert_text);
        g.folgen.push_back(std::move(folge));
    }
    return Verbundseite{g.zahl, std::move(g.eintraege), g.ohne_titel, std::move(g.folgen)};
}

}  // namespace rechenkern::verbund

namespace rechenkern {

Verbundseite verbund_antwort(const Verbundanfrage& anfrage, std::uint16_t status, const std::string& antwort,
                             const std::optional<std::string>& warten) {
    if (status == 200) return verbund::verbund_lies(anfrage, antwort);
    if (status == 404 && anfrage.kennung == "zbmath" && antwort.size() <= verbund::ANTWORT_GRENZE) {
        const eintrag::Jsonlesung j = eintrag::lies_json(antwort);
        if (j.wert) {
            const auto code = verbund::wert(*j.wert, {"status", "internal_code"});
            if (code && code->find("No results found") != std::string::npos) return verbund::verbund_lies(anfrage, antwort);
        }
    }
    throw verbund::verbund_fehler(anfrage, status, antwort, warten, verbund::parameter(anfrage.adresse).has_value());
}

}  // namespace rechenkern
