// The PubMed client's logic: the E-utilities addresses, the search answer,
// the records of a fetch and the refusal of the user's key. The application
// sends every request itself and hands the answer back.

#include "formate/einlesung.hpp"
#include "kern_typen.hpp"
#include "pubmed/anfragen.hpp"
#include "pubmed/artikel.hpp"
#include "pubmed/knoten.hpp"
#include "suche/pubmed.hpp"
#include "eintrag/eintrag.hpp"
#include "quelle/eintrag.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <charconv>

namespace rechenkern {

namespace pubmed {

namespace {

constexpr std::string_view BASIS = "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/";
constexpr std::size_t ESEARCH_GRENZE = 2097152;        // 2 MiB
constexpr std::size_t EFETCH_GRENZE = 67108864;        // 64 MiB
constexpr std::size_t ADRESSE_GRENZE = 8000;
constexpr std::size_t IDS_JE_ABRUF = 200;

bool nur_ziffern(std::string_view t) {
    if (t.empty()) return false;
    for (const char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

[[noreturn]] void unlesbar() {
    throw ZitierFehler{ZitierFehler::UnlesbareAntwort{"PubMed"}};
}

}  // namespace

std::string mit_schluessel(const std::optional<std::string>& schluessel) {
    if (!schluessel) return {};
    return "&api_key=" + suche::kodiere(*schluessel, "");
}

std::optional<std::string> fehlerfeld(std::string_view antwort, std::size_t grenze) {
    if (antwort.size() > grenze) return std::nullopt;
    const eintrag::Jsonlesung lesung = eintrag::lies_json(antwort);
    if (!lesung.wert || !lesung.wert->is_object()) return std::nullopt;
    const eintrag::Json* fehler = eintrag::member(*lesung.wert, "error");
    if (!fehler || !fehler->is_string()) return std::nullopt;
    return fehler->get<std::string>();
}

std::string schluessel_satz(std::string_view dienst) {
    return std::string(dienst) + " nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz.";
}

}  // namespace pubmed

std::string pubmed_ids_adresse(const std::string& suchstring, std::uint32_t hoechstens,
                               const std::optional<std::string>& schluessel) {
    std::string adresse = std::string(pubmed::BASIS) + "esearch.fcgi?db=pubmed&retmode=json&retmax=" +
                          std::to_string(hoechstens) + "&tool=lesewerft" + pubmed::mit_schluessel(schluessel) +
                          "&term=" + suche::kodiere(suchstring, "");
    if (adresse.size() > pubmed::ADRESSE_GRENZE) {
        throw ZitierFehler{ZitierFehler::UngueltigeSuche{
            "Deine Suche ist zu lang für eine Anfrage an PubMed. Teile sie auf zwei Suchen auf."}};
    }
    return adresse;
}

std::string pubmed_efetch_adresse(const std::vector<std::string>& pmids, const std::optional<std::string>& schluessel) {
    std::string ids;
    std::size_t genommen = 0;
    for (const std::string& pmid : pmids) {
        if (genommen == pubmed::IDS_JE_ABRUF) break;
        if (!pubmed::nur_ziffern(pmid)) continue;
        if (genommen++ > 0) ids += ',';
        ids += pmid;
    }
    return std::string(pubmed::BASIS) + "efetch.fcgi?db=pubmed&retmode=xml&tool=lesewerft" +
           pubmed::mit_schluessel(schluessel) + "&id=" + ids;
}

Esearch lies_esearch(const std::string& json) {
    if (json.size() > pubmed::ESEARCH_GRENZE) pubmed::unlesbar();
    const eintrag::Jsonlesung lesung = eintrag::lies_json(json);
    if (!lesung.wert) pubmed::unlesbar();
    const eintrag::Json* ergebnis = eintrag::member(*lesung.wert, "esearchresult");
    if (!ergebnis) pubmed::unlesbar();

    // PubMed's refusal of the query wins over everything else in the answer.
    if (const eintrag::Json* fehler = eintrag::member(*ergebnis, "ERROR")) {
        if (!fehler->is_string()) pubmed::unlesbar();
        std::string_view text = text::getrimmt(fehler->get_ref<const std::string&>());
        while (!text.empty() && text.back() == '.') text.remove_suffix(1);
        throw ZitierFehler{ZitierFehler::UngueltigeSuche{"PubMed lehnt die Suche ab: " + std::string(text) + "."}};
    }

    Esearch esearch{};
    const eintrag::Json* zahl = eintrag::member(*ergebnis, "count");
    if (!zahl || !zahl->is_string()) pubmed::unlesbar();
    const std::string& ziffern = zahl->get_ref<const std::string&>();
    if (!pubmed::nur_ziffern(ziffern)) pubmed::unlesbar();
    const auto [ende, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), esearch.zahl);
    if (fehler != std::errc() || ende != ziffern.data() + ziffern.size()) pubmed::unlesbar();

    const eintrag::Json* ids = eintrag::member(*ergebnis, "idlist");
    if (!ids || !ids->is_array()) pubmed::unlesbar();
    for (const eintrag::Json& id : *ids) {
        if (!id.is_string() || !pubmed::nur_ziffern(id.get_ref<const std::string&>())) pubmed::unlesbar();
        esearch.pmids.push_back(id.get<std::string>());
    }
    return esearch;
}

std::optional<std::string> pubmed_schluessel_abgelehnt(std::uint16_t status, const std::string& antwort,
                                                       bool mit_schluessel) {
    // Without the user's key nothing of the user's was refused.
    if (!mit_schluessel || status != 400) return std::nullopt;
    if (pubmed::fehlerfeld(antwort, pubmed::ESEARCH_GRENZE) != "API key invalid") return std::nullopt;
    return pubmed::schluessel_satz("PubMed");
}

Einlesung lies_pubmed_xml(const std::string& xml) {
    if (xml.size() > pubmed::EFETCH_GRENZE) pubmed::unlesbar();
    const std::optional<pubmed::Baum> wurzel = pubmed::baum(xml);
    if (!wurzel || !wurzel->heisst("PubmedArticleSet")) {
        throw ZitierFehler{ZitierFehler::UnlesbareDatei{"Keine PubMed-Antwort"}};
    }
    formate::Sammlung s;
    std::uint64_t nummer = 0;
    for (const pubmed::Knoten& kind : wurzel->kinder()) {
        ++nummer;  // every child counts, also those passed over
        std::optional<eintrag::Json> eintrag;
        if (kind.heisst("PubmedArticle")) eintrag = pubmed::artikel_eintrag(kind);
        else if (kind.heisst("PubmedBookArticle")) eintrag = pubmed::buch_eintrag(kind);
        if (eintrag) formate::sammle(s.eintraege, s.fehler, nummer, *eintrag);
    }
    return Einlesung{std::move(s.eintraege), std::move(s.fehler), "pubmed-xml"};
}

}  // namespace rechenkern
