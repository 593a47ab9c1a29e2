#include "verbund/anfrage.hpp"

#include "suche/pubmed.hpp"
#include "text/teile.hpp"
#include "verbund/katalog.hpp"

#include <charconv>

namespace rechenkern::verbund {

namespace {

std::size_t operatoren(std::string_view s) {
    std::size_t n = 0;
    for (const std::string_view op : {std::string_view(" AND "), std::string_view(" OR "), std::string_view(" NOT ")}) {
        for (std::size_t i = s.find(op); i != std::string_view::npos; i = s.find(op, i + 1)) ++n;
    }
    return n;
}

std::string mindestens_eins(std::uint32_t n) { return std::to_string(n == 0 ? 1 : n); }

std::string adresse_von(std::string_view kennung, const std::string& suchstring, std::uint32_t n, bool zaehlen) {
    using suche::kodiere;
    const std::string groesse = std::to_string(n);
    if (kennung == "doaj") {
        return "https://doaj.org/api/search/articles/" + kodiere(suchstring, ":()") + "?page=1&pageSize=" +
               mindestens_eins(n);
    }
    if (kennung == "eric") {
        return "https://api.ies.ed.gov/eric/?search=" + kodiere(suchstring, ":*") + "&format=json&rows=" + groesse +
               "&start=0";
    }
    if (kennung == "zbmath") {
        return "https://api.zbmath.org/v1/document/_search?search_string=" + kodiere(suchstring, ":*") +
               "&page=0&results_per_page=" + mindestens_eins(n);
    }
    if (kennung == "europepmc") {
        return "https://www.ebi.ac.uk/europepmc/webservices/rest/search?query=" + kodiere(suchstring, "") +
               "&format=json&resultType=" + (zaehlen ? "lite" : "core") + "&pageSize=" + mindestens_eins(n) +
               "&cursorMark=*";
    }
    if (kennung == "clinicaltrials") {
        return "https://clinicaltrials.gov/api/v2/studies?query.term=" + kodiere(suchstring, "") +
               "&countTotal=true&pageSize=" + mindestens_eins(n) + "&fields=" +
               (zaehlen ? "NCTId"
                        : "NCTId,BriefTitle,OfficialTitle,StudyFirstPostDate,LeadSponsorName,BriefSummary,StudyType,"
                          "DesignAllocation");
    }
    if (kennung == "econbiz") {
        return "https://api.econbiz.de/v1/search?q=" + kodiere(suchstring, ":*") + "&size=" + groesse + "&from=1";
    }
    if (kennung == "dnb") {
        return "https://services.dnb.de/sru/dnb?version=1.1&operation=searchRetrieve&recordSchema=MARC21-xml&"
               "maximumRecords=" +
               groesse + "&startRecord=1&query=" + kodiere(suchstring, "*");
    }
    // arXiv
    return "https://export.arxiv.org/api/query?search_query=" + kodiere(suchstring, ":") + "&start=0&max_results=" +
           mindestens_eins(n);
}

std::optional<std::uint32_t> sekunden(const std::optional<std::string>& warten) {
    if (!warten) return std::nullopt;
    std::string_view t = text::getrimmt(*warten);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    for (const char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint32_t n = 0;
    const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (fehler != std::errc{} || ende != t.data() + t.size()) return std::nullopt;
    return n;
}

}  // namespace

Verbundanfrage anfrage(const std::string& kennung, const Suchstrategie& strategie,
                       const std::optional<std::string>& schluessel, bool zaehlen) {
    const Db& zeile = abrufbar(kennung);
    const Verbunduebersetzung u = verbund_uebersetzung(kennung, strategie);
    const std::uint32_t n = zaehlen ? 0 : zeile.seitengroesse;
    Verbundanfrage a;
    a.kennung = kennung;
    a.zaehlen = zaehlen;
    a.start = 0;
    const std::size_t ops = operatoren(u.suchstring);
    if (kennung == "pubmed") {
        a.adresse = pubmed_ids_adresse(u.suchstring, n, schluessel);
        if (!zaehlen) a.adresse += "&retstart=0";
        a.abstand_ms = schluessel ? 110 : zeile.abstand_ms;
    } else if (kennung == "openalex") {
        const OpenalexAnfrage oa = openalex_suche_anfrage(openalex_fassung(strategie), 1, schluessel);
        a.adresse = zaehlen ? setze(oa.adresse, "per-page", "1") : oa.adresse;
        a.kosten_mikro = oa.kosten_mikro;
        if (schluessel) a.abstand_ms = ops < 6 ? 34 : 500;
        else a.abstand_ms = ops <= 5 ? zeile.abstand_ms : 1000;
    } else {
        a.adresse = adresse_von(kennung, u.suchstring, n, zaehlen);
        a.abstand_ms = zeile.abstand_ms;
    }
    return a;
}

std::optional<std::string> parameter(std::string_view adresse) {
    const std::size_t frage = adresse.find('?');
    if (frage == std::string_view::npos) return std::nullopt;
    std::string_view rest = adresse.substr(frage + 1);
    constexpr std::string_view name = "api_key=";
    while (true) {
        const std::size_t und = rest.find('&');
        const std::string_view teil = rest.substr(0, und);
        if (text::beginnt_mit(teil, name)) return std::string(teil.substr(name.size()));
        if (und == std::string_view::npos) return std::nullopt;
        rest = rest.substr(und + 1);
    }
}

std::string setze(std::string_view adresse, std::string_view name, std::string_view wert) {
    for (const char vor : {'?', '&'}) {
        const std::string muster = std::string(1, vor) + std::string(name) + "=";
        const std::size_t stelle = adresse.find(muster);
        if (stelle == std::string_view::npos) continue;
        const std::size_t anfang = stelle + muster.size();
        const std::size_t ende = adresse.find('&', anfang);
        std::string s(adresse.substr(0, anfang));
        s += wert;
        if (ende != std::string_view::npos) s += adresse.substr(ende);
        return s;
    }
    return std::string(adresse) + "&" + std::string(name) + "=" + std::string(wert);
}

Verbundfehler unlesbar(std::string_view kennung) { return Verbundfehler{Verbundfehler::Unlesbar{anzeigename(kennung)}}; }

Verbundfehler verbund_fehler(const Verbundanfrage& anfrage, std::uint16_t status, std::string_view antwort,
                             const std::optional<std::string>& warten, bool mit_schluessel) {
    const std::string dienst = anzeigename(anfrage.kennung);
    const std::optional<std::uint32_t> warten_s = sekunden(warten);
    if (status == 429) {
        if (anfrage.kennung == "openalex" && openalex_budget_verbraucht(std::string(antwort))) {
            return Verbundfehler{Verbundfehler::Kontingent{dienst}};
        }
        return Verbundfehler{Verbundfehler::ZuSchnell{dienst, warten_s}};
    }
    if (anfrage.kennung == "arxiv" && antwort.size() <= 999 && antwort.find("Rate exceeded") != std::string_view::npos) {
        return Verbundfehler{Verbundfehler::ZuSchnell{dienst, warten_s}};
    }
    if (anfrage.kennung == "pubmed" && pubmed_schluessel_abgelehnt(status, std::string(antwort), mit_schluessel)) {
        return Verbundfehler{Verbundfehler::SchluesselAbgelehnt{dienst}};
    }
    if (anfrage.kennung == "openalex" && openalex_schluessel_abgelehnt(status, std::string(antwort), mit_schluessel)) {
        return Verbundfehler{Verbundfehler::SchluesselAbgelehnt{dienst}};
    }
    if (status == 400 || status == 414) return Verbundfehler{Verbundfehler::Abgelehnt{dienst}};
    if (status == 0 || status == 202 || status == 403 || status >= 500) {
        return Verbundfehler{Verbundfehler::NichtErreichbar{dienst}};
    }
    return Verbundfehler{Verbundfehler::Unlesbar{dienst}};
}

}  // namespace rechenkern::verbund
