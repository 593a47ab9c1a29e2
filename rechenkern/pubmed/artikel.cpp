#include "pubmed/artikel.hpp"

#include "quelle/namen.hpp"
#include "text/klassen.hpp"
#include "text/normal.hpp"
#include "text/teile.hpp"
#include "text/utf8.hpp"

namespace rechenkern::pubmed {

namespace {

using eintrag::Json;

void setze(Json& eintrag, const char* feld, const std::optional<std::string>& wert) {
    if (wert && !wert->empty()) eintrag[feld] = *wert;
}

std::optional<std::string> rein_von(const Knoten& k) {
    if (!k) return std::nullopt;
    return k.rein();
}

// A label such as METHODS as "Methods".
std::string etikett(std::string_view label) {
    const std::vector<text::Zeichenstelle> zeichen = text::zeichen_von(label);
    if (zeichen.empty()) return {};
    const std::size_t erstes = zeichen.front().bis;
    return text::gross(label.substr(0, erstes)) + text::klein(label.substr(erstes));
}

std::optional<std::string> doi(const Knoten& traeger, const Knoten& daten) {
    for (const Knoten& e : traeger.alle("ELocationID")) {
        const auto art = e.attribut("EIdType");
        const auto gueltig = e.attribut("ValidYN");
        if (!art || *art != "doi" || (gueltig && *gueltig == "N")) continue;
        std::string wert = text::nfc(text::getrimmt(e.text()));
        if (!wert.empty()) return wert;
    }
    if (!daten) return std::nullopt;
    const Knoten liste = daten.erstes("ArticleIdList");
    if (!liste) return std::nullopt;
    for (const Knoten& id : liste.alle("ArticleId")) {
        const auto art = id.attribut("IdType");
        if (!art || *art != "doi") continue;
        const std::string text = id.text();
        const std::string_view wert = text::getrimmt(text);
        if (!wert.empty()) return std::string(wert);
    }
    return std::nullopt;
}

Json autoren(const Knoten& liste) {
    Json namen = Json::array();
    if (!liste) return namen;
    for (const Knoten& autor : liste.alle("Author"))
        if (auto p = person(autor)) namen.push_back(std::move(*p));
    return namen;
}

// The title in "[...]" that PubMed gives a translated title counts as
// bracketed; a mere final full stop does not.
bool eingeklammert(const std::string& titel) {
    const std::string_view getrimmt = text::getrimmt(titel);
    const std::string ohne = quelle::titel_ohne_rand(getrimmt);
    if (ohne == getrimmt) return false;
    return !(getrimmt.size() == ohne.size() + 1 && getrimmt.back() == '.' &&
             getrimmt.substr(0, ohne.size()) == ohne);
}

std::optional<std::string> seite(const Knoten& paginierung) {
    if (!paginierung) return std::nullopt;
    const auto anfang = rein_von(paginierung.erstes("StartPage"));
    const auto ende = rein_von(paginierung.erstes("EndPage"));
    std::optional<std::string> seite;
    if (anfang && ende) seite = *anfang + "-" + *ende;
    else seite = rein_von(paginierung.erstes("MedlinePgn"));
    // A DOI in the page field is no page.
    if (seite && seite->size() >= 3 && seite->compare(0, 3, "10.") == 0) return std::nullopt;
    return seite;
}

std::optional<std::int64_t> jahr_aus(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return quelle::erste_jahreszahl(*text);
}

}  // namespace

std::optional<Json> person(const Knoten& autor) {
    if (auto gemeinschaft = rein_von(autor.erstes("CollectiveName"))) return Json{{"literal", *gemeinschaft}};
    const auto familie = rein_von(autor.erstes("LastName"));
    if (!familie) return std::nullopt;
    Json name{{"family", *familie}};
    setze(name, "given", rein_von(autor.erstes("ForeName")));
    setze(name, "suffix", rein_von(autor.erstes("Suffix")));
    return name;
}

std::optional<std::string> zusammenfassung(const Knoten& eltern) {
    const Knoten abstract = eltern.erstes("Abstract");
    if (!abstract) return std::nullopt;
    std::string text;
    for (const Knoten& stueck : abstract.alle("AbstractText")) {
        const std::string inhalt = text::zusammengezogen(stueck.text());
        if (inhalt.empty()) continue;
        std::string absatz = inhalt;
        if (const auto label = stueck.attribut("Label")) {
            const std::string_view getrimmt = text::getrimmt(*label);
            if (!getrimmt.empty()) absatz = etikett(getrimmt) + ": " + inhalt;
        }
        if (!text.empty()) text += "\n\n";
        text += text::nfc(absatz);
    }
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<Json> artikel_eintrag(const Knoten& pubmed_artikel) {
    const Knoten zitat = pubmed_artikel.erstes("MedlineCitation");
    if (!zitat) return std::nullopt;
    Json eintrag{{"type", "article-journal"}, {"_herkunft", "pubmed"}};
    setze(eintrag, "PMID", rein_von(zitat.erstes("PMID")));
    const Knoten artikel = zitat.erstes("Article");
    if (!artikel) return eintrag;
    const Knoten daten = pubmed_artikel.erstes("PubmedData");

    const auto titel = rein_von(artikel.erstes("ArticleTitle"));
    std::optional<std::string> gewaehlt = titel;
    if (!titel || eingeklammert(*titel)) {
        if (auto landessprachlich = rein_von(artikel.erstes("VernacularTitle"))) gewaehlt = landessprachlich;
    }
    if (gewaehlt) setze(eintrag, "title", quelle::titel_ohne_rand(*gewaehlt));

    Json namen = autoren(artikel.erstes("AuthorList"));
    if (!namen.empty()) eintrag["author"] = std::move(namen);

    setze(eintrag, "container-title", artikel.wert({"Journal", "Title"}));
    setze(eintrag, "container-title-short", artikel.wert({"Journal", "ISOAbbreviation"}));
    setze(eintrag, "ISSN", artikel.wert({"Journal", "ISSN"}));
    setze(eintrag, "volume", artikel.wert({"Journal", "JournalIssue", "Volume"}));
    setze(eintrag, "issue", artikel.wert({"Journal", "JournalIssue", "Issue"}));
    auto jahr = jahr_aus(artikel.wert({"Journal", "JournalIssue", "PubDate", "Year"}));
    if (!jahr) jahr = jahr_aus(artikel.wert({"Journal", "JournalIssue", "PubDate", "MedlineDate"}));
    if (jahr) eintrag["issued"] = quelle::datum(*jahr);
    setze(eintrag, "page", seite(artikel.erstes("Pagination")));
    setze(eintrag, "DOI", doi(artikel, daten));

    if (const Knoten typliste = artikel.erstes("PublicationTypeList")) {
        Json typen = Json::array();
        bool zurueckgezogen = false;
        for (const Knoten& typ : typliste.alle("PublicationType")) {
            if (auto text = typ.rein()) {
                zurueckgezogen = zurueckgezogen || *text == "Retracted Publication";
                typen.push_back(std::move(*text));
            }
        }
        if (!typen.empty()) eintrag["_publikationstypen"] = std::move(typen);
        if (zurueckgezogen) eintrag["_zurueckgezogen"] = true;
    }
    if (const Knoten meshliste = zitat.erstes("MeshHeadingList")) {
        Json mesh = Json::array();
        for (const Knoten& kopf : meshliste.alle("MeshHeading"))
            if (auto name = rein_von(kopf.erstes("DescriptorName"))) mesh.push_back(std::move(*name));
        if (!mesh.empty()) eintrag["_mesh"] = std::move(mesh);
    }
    setze(eintrag, "abstract", zusammenfassung(artikel));
    if (const auto sprache = rein_von(artikel.erstes("Language"))) {
        if (*sprache == "ger") eintrag["language"] = "de";
        else if (*sprache == "eng") eintrag["language"] = "en";
    }
    return eintrag;
}

std::optional<Json> buch_eintrag(const Knoten& buchartikel) {
    const Knoten dokument = buchartikel.erstes("BookDocument");
    if (!dokument) return std::nullopt;
    const Knoten buch = dokument.erstes("Book");
    Json eintrag{{"_herkunft", "pubmed"}};
    setze(eintrag, "PMID", rein_von(dokument.erstes("PMID")));
    const auto kapitel = rein_von(dokument.erstes("ArticleTitle"));
    const auto buchtitel = buch ? rein_von(buch.erstes("BookTitle")) : std::nullopt;
    eintrag["type"] = kapitel ? "chapter" : "book";
    if (kapitel) {
        setze(eintrag, "title", quelle::titel_ohne_rand(*kapitel));
        setze(eintrag, "container-title", buchtitel);
    } else if (buchtitel) {
        setze(eintrag, "title", quelle::titel_ohne_rand(*buchtitel));
    }
    if (buch) {
        Json namen = autoren(buch.erstes("AuthorList"));
        if (!namen.empty()) eintrag["author"] = std::move(namen);
        setze(eintrag, "publisher", buch.wert({"Publisher", "PublisherName"}));
        if (auto jahr = jahr_aus(buch.wert({"PubDate", "Year"}))) eintrag["issued"] = quelle::datum(*jahr);
    }
    setze(eintrag, "abstract", zusammenfassung(dokument));
    setze(eintrag, "DOI", doi(dokument, Knoten()));
    return eintrag;
}

std::vector<std::string> pmids_mit_pmc(const Knoten& wurzel) {
    std::vector<std::string> pmids;
    for (const Knoten& artikel : wurzel.alle("PubmedArticle")) {
        const Knoten zitat = artikel.erstes("MedlineCitation");
        const Knoten daten = artikel.erstes("PubmedData");
        if (!zitat || !daten) continue;
        const auto pmid = rein_von(zitat.erstes("PMID"));
        const Knoten liste = daten.erstes("ArticleIdList");
        if (!pmid || !liste) continue;
        for (const Knoten& id : liste.alle("ArticleId")) {
            const auto art = id.attribut("IdType");
            if (art && *art == "pmc" && !text::leer(id.text())) {
                pmids.push_back(*pmid);
                break;
            }
        }
    }
    return pmids;
}

}  // namespace rechenkern::pubmed
