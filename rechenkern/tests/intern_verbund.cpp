// The federated search's answer readers on real recorded answers of the
// services, and the word steps of the translation and the post-filter.
#include <gtest/gtest.h>

#include "eintrag/eintrag.hpp"
#include "kern_typen.hpp"
#include "text/normal.hpp"
#include "verbund/antwort.hpp"
#include "verbund/uebersetzung.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace rechenkern;
using verbund::Gelesen;

std::string aufnahme(const std::string& pfad) {
    std::ifstream ein(std::string(DIENSTE) + "/" + pfad, std::ios::binary);
    EXPECT_TRUE(ein) << pfad;
    std::stringstream s;
    s << ein.rdbuf();
    return s.str();
}

eintrag::Json objekt(const std::string& text) { return eintrag::lies_objekt(text); }

// The case of a failure, or "" when the reader read the answer.
std::string fehlerfall(const std::function<void()>& lesen) {
    try {
        lesen();
    } catch (const Verbundfehler& f) {
        static const char* namen[] = {"NichtErreichbar", "ZuSchnell",   "Kontingent", "UeberGrenze",
                                      "Abgelehnt",       "SchluesselAbgelehnt", "Unlesbar"};
        return namen[f.fall.index()];
    }
    return "";
}

void alle_nfc_und_mit_herkunft(const Gelesen& g, const std::string& kennung) {
    for (const std::string& e : g.eintraege) {
        EXPECT_EQ(text::nfc(e), e);
        const auto j = objekt(e);
        EXPECT_EQ(j.at("_herkunft"), kennung);
        EXPECT_TRUE(j.at("title").is_string());
    }
}

TEST(VerbundAufnahmen, DoajPageOfHundred) {
    const Gelesen g = verbund::lies_doaj(aufnahme("doaj/search_articles_covid19_v4_pagesize100.json"));
    EXPECT_EQ(g.zahl, 229848U);
    EXPECT_EQ(g.eintraege.size() + g.ohne_titel, 100U);
    alle_nfc_und_mit_herkunft(g, "doaj");
    const auto erster = objekt(g.eintraege.front());
    EXPECT_EQ(erster.at("_frei"), true);
    EXPECT_EQ(erster.at("type"), "article-journal");
    EXPECT_TRUE(erster.contains("_doaj"));
}

TEST(VerbundAufnahmen, EuropePmcPagesAndTheEchoedCursor) {
    for (const char* datei : {"europepmc/search_core_cancer.json", "europepmc/search_lite_cancer.json",
                              "europepmc/search_lite_pagesize_5.json", "europepmc/search_no_results.json"}) {
        SCOPED_TRACE(datei);
        const Gelesen g = verbund::lies_europepmc(aufnahme(datei));
        ASSERT_TRUE(g.zahl);
        alle_nfc_und_mit_herkunft(g, "europepmc");
        // The answer echoes the cursor it was asked for as "%2A"; only the
        // next cursor names the following page.
        if (g.token) {
            EXPECT_NE(*g.token, "%2A");
        }
    }
    const Gelesen kern = verbund::lies_europepmc(aufnahme("europepmc/search_core_cancer.json"));
    EXPECT_EQ(kern.eintraege.size(), 25U);
    EXPECT_EQ(kern.token, "AoIIP4ZawSg1MzEyODI1MA==");
    std::size_t mit_abstract = 0;
    for (const std::string& e : kern.eintraege) mit_abstract += objekt(e).contains("abstract");
    EXPECT_EQ(mit_abstract, 21U);
    EXPECT_EQ(verbund::lies_europepmc(aufnahme("europepmc/search_no_results.json")).zahl, 0U);
    EXPECT_EQ(fehlerfall([] { verbund::lies_europepmc(aufnahme("europepmc/search_format_xml_cancer.xml")); }), "Unlesbar");
}

TEST(VerbundAufnahmen, ArxivFeedsOldAndNewAndTheErrorEntry) {
    struct Fall {
        const char* datei;
        std::uint64_t zahl;
        std::size_t eintraege;
    };
    for (const Fall& f : {Fall{"arxiv/query_testing_10_entries_2026.xml", 214881, 10},
                          Fall{"arxiv/query_del_maestro_2016.xml", 31, 10}, Fall{"arxiv/query_zero_results.xml", 0, 0},
                          Fall{"arxiv/id_list_1111.2011v2_2016.xml", 1, 1},
                          Fall{"arxiv/id_old_style_astro-ph_0601001.xml", 1, 1}}) {
        SCOPED_TRACE(f.datei);
        const Gelesen g = verbund::lies_arxiv(aufnahme(f.datei));
        EXPECT_EQ(g.zahl, f.zahl);
        EXPECT_EQ(g.eintraege.size(), f.eintraege);
        alle_nfc_und_mit_herkunft(g, "arxiv");
    }
    const auto versioniert = objekt(verbund::lies_arxiv(aufnahme("arxiv/id_list_1111.2011v2_2016.xml")).eintraege.at(0));
    EXPECT_EQ(versioniert.at("_arxiv"), "1111.2011");
    EXPECT_EQ(versioniert.at("URL"), "https://arxiv.org/abs/1111.2011");
    const auto alt = objekt(verbund::lies_arxiv(aufnahme("arxiv/id_old_style_astro-ph_0601001.xml")).eintraege.at(0));
    EXPECT_EQ(alt.at("_arxiv"), "astro-ph/0601001");
    EXPECT_EQ(alt.at("DOI"), "10.48550/arxiv.astro-ph/0601001");
    // A malformed query comes back as an entry whose id is the error page
    // with the kind of fault after "#".
    EXPECT_EQ(fehlerfall([] { verbund::lies_arxiv(aufnahme("arxiv/error_entry_incorrect_id_http400.xml")); }), "Abgelehnt");
}

TEST(VerbundAufnahmen, DnbMarcRecordsComposedAndOtherSchemasCounted) {
    int zerlegt = 0;
    for (const char* datei : {"dnb/sru_marc21_isbn_9783551551672.xml", "dnb/sru_marc21_isbn_9783621285674.xml",
                              "dnb/sru_marc21_isbn_9783801726973.xml", "dnb/sru_marc21_isbn_9783868943238.xml"}) {
        SCOPED_TRACE(datei);
        const std::string roh = aufnahme(datei);
        zerlegt += text::nfc(roh) != roh;  // the library sends decomposed text
        const Gelesen g = verbund::lies_dnb(roh);
        EXPECT_EQ(g.zahl, 1U);
        ASSERT_EQ(g.eintraege.size(), 1U);
        EXPECT_EQ(g.ohne_titel, 0U);
        alle_nfc_und_mit_herkunft(g, "dnb");
    }
    EXPECT_GT(zerlegt, 0);
    const auto zwei_sprachen = objekt(verbund::lies_dnb(aufnahme("dnb/sru_marc21_isbn_9783868943238.xml")).eintraege.at(0));
    EXPECT_EQ(zwei_sprachen.at("language"), "de");
    // Records in another schema are hits without a readable record.
    const Gelesen dc = verbund::lies_dnb(aufnahme("dnb/sru_oai_dc_page_790_hits.xml"));
    EXPECT_EQ(dc.zahl, 790U);
    EXPECT_TRUE(dc.eintraege.empty());
    EXPECT_EQ(dc.ohne_titel, 12U);
    EXPECT_EQ(verbund::lies_dnb(aufnahme("dnb/sru_oai_dc_single_record_8985_hits.xml")).zahl, 8985U);
}

TEST(VerbundAufnahmen, PubmedSearchAnswersAndRecordFetches) {
    Verbundanfrage suche{"pubmed", "https://x/esearch.fcgi?db=pubmed&api_key=a%2Bb&term=x&retstart=0", {}, 110, 0, 0, false};
    const Gelesen s = verbund::lies_pubmed(suche, aufnahme("pubmed/esearch_json_nucest_p53_805_hits.json"));
    EXPECT_EQ(s.zahl, 805U);
    ASSERT_EQ(s.folgen.size(), 1U);
    EXPECT_NE(s.folgen[0].adresse.find("efetch.fcgi"), std::string::npos);
    EXPECT_TRUE(s.folgen[0].adresse.ends_with("&api_key=a%2Bb"));
    suche.zaehlen = true;
    EXPECT_TRUE(verbund::lies_pubmed(suche, aufnahme("pubmed/esearch_json_assembly_1_hit.json")).folgen.empty());
    suche.zaehlen = false;

    for (const auto& datei : std::filesystem::directory_iterator(std::string(DIENSTE) + "/pubmed")) {
        const std::string name = datei.path().filename().string();
        if (!name.starts_with("efetch_") || name.starts_with("efetch_wrong_db")) continue;
        SCOPED_TRACE(name);
        const Gelesen g = verbund::lies_pubmed(suche, aufnahme("pubmed/" + name));
        EXPECT_FALSE(g.zahl);
        EXPECT_TRUE(g.folgen.empty());
        for (const std::string& e : g.eintraege) EXPECT_EQ(objekt(e).at("_herkunft"), "pubmed");
    }
    // Free full text only for an article's own PubMed Central copy.
    const Gelesen vier = verbund::lies_pubmed(suche, aufnahme("pubmed/efetch_four_articles_2024.xml"));
    std::size_t frei = 0;
    for (const std::string& e : vier.eintraege) frei += objekt(e).contains("_frei");
    EXPECT_EQ(frei, 3U);
    const Gelesen nur_zitiert = verbund::lies_pubmed(suche, aufnahme("pubmed/efetch_pmc_only_in_references_32743745.xml"));
    ASSERT_EQ(nur_zitiert.eintraege.size(), 1U);
    EXPECT_FALSE(objekt(nur_zitiert.eintraege[0]).contains("_frei"));
    EXPECT_EQ(fehlerfall([&] { verbund::lies_pubmed(suche, aufnahme("pubmed/efetch_wrong_db_pmc_articleset_PMC3299399.xml")); }),
              "Unlesbar");
    EXPECT_EQ(fehlerfall([&] { verbund::lies_pubmed(suche, aufnahme("pubmed/pmfetch_html_not_xml.html")); }), "Unlesbar");
}

TEST(VerbundAufnahmen, OpenalexPages) {
    const Gelesen seite = verbund::lies_openalex_seite(aufnahme("openalex/page_200_works_cursor.json"));
    EXPECT_EQ(seite.eintraege.size() + seite.ohne_titel, 200U);
    alle_nfc_und_mit_herkunft(seite, "openalex");
    std::size_t frei = 0;
    for (const std::string& e : seite.eintraege) frei += objekt(e).contains("_frei");
    EXPECT_GT(frei, 0U);
    for (const char* datei : {"openalex/search_title_two_hits.json", "openalex/search_title_one_preprint.json",
                              "openalex/count_per_page_1_select_ids.json", "openalex/doi_filter_batch_25_works.json",
                              "openalex/work_W2741809807.json"}) {
        SCOPED_TRACE(datei);
        EXPECT_EQ(fehlerfall([&] { verbund::lies_openalex_seite(aufnahme(datei)); }), "");
    }
    EXPECT_EQ(fehlerfall([] { verbund::lies_openalex_seite(aufnahme("openalex/error_400_invalid_filter.json")); }), "Unlesbar");
    EXPECT_EQ(fehlerfall([] { verbund::lies_openalex_seite(aufnahme("openalex/not_found_404.html")); }), "Unlesbar");
}

TEST(VerbundLeser, BrokenAndCutAnswersAreUnreadableNeverACrash) {
    const std::vector<std::pair<std::string, std::function<Gelesen(std::string_view)>>> leser{
        {"doaj", verbund::lies_doaj},           {"eric", verbund::lies_eric},
        {"zbmath", verbund::lies_zbmath},       {"europepmc", verbund::lies_europepmc},
        {"clinicaltrials", verbund::lies_clinicaltrials}, {"econbiz", verbund::lies_econbiz},
        {"arxiv", verbund::lies_arxiv},         {"dnb", verbund::lies_dnb},
        {"openalex", verbund::lies_openalex_seite},
    };
    const std::string doaj = aufnahme("doaj/search_articles_covid19_v4_pagesize100.json");
    for (const auto& [name, lies] : leser) {
        SCOPED_TRACE(name);
        for (const std::string& kaputt : {std::string(), std::string("<html><body>Bad Gateway</body></html>"),
                                          doaj.substr(0, doaj.size() / 2), std::string("{\"total\": -1}"),
                                          std::string("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[")}) {
            EXPECT_EQ(fehlerfall([&] { lies(kaputt); }), "Unlesbar") << kaputt.substr(0, 40);
        }
    }
}

TEST(VerbundWorte, TermWordsAndPatterns) {
    using V = std::vector<std::string>;
    EXPECT_EQ(verbund::kern("Sturz-Prävention"), V{"Sturz-Prävention"});
    EXPECT_EQ(verbund::kern("(falls OR stürze)"), (V{"falls", "OR", "stürze"}));
    EXPECT_EQ(verbund::kern("„Pflege-Heim (stationär)“"), (V{"Pflege-Heim", "stationär"}));
    EXPECT_TRUE(verbund::kern("---").empty());
    EXPECT_TRUE(verbund::kern("***").empty());

    auto muster = [](std::string_view t) {
        std::vector<std::pair<std::string, bool>> m;
        for (const auto& w : verbund::muster(t)) m.emplace_back(w.wort, w.praefix);
        return m;
    };
    using M = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(muster("pflege*"), (M{{"pflege", true}}));
    EXPECT_EQ(muster("Sturz-Prävention"), (M{{"sturz", false}, {"prävention", false}}));
    EXPECT_EQ(muster("a*b"), (M{{"ab", false}}));
    EXPECT_EQ(muster("*pflege"), (M{{"pflege", false}}));
    EXPECT_EQ(muster("Alzheimer's"), (M{{"alzheimer", false}, {"s", false}}));
    EXPECT_TRUE(muster("*").empty());
}

}  // namespace
