// The PubMed client through the binding: addresses, the search answer, the
// records of a fetch answer, the key refusal, and every recorded answer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using nlohmann::json;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

const string AUFGEZEICHNET = string(DIENSTE) + "/pubmed/";

string datei(const string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    EXPECT_TRUE(ein) << pfad;
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

string aufnahme(const string& name) {
    return datei(AUFGEZEICHNET + name);
}

// The failure of a call as "Fall: text", or "<kein Fehler>".
template <typename F>
string fehler(F&& aufruf) {
    try {
        aufruf();
    } catch (const Rechenkern::ZitierFehler& f) {
        if (auto* u = std::get_if<Rechenkern::ZitierFehler::UnlesbareDatei>(&f.fall)) return "UnlesbareDatei: " + u->grund;
        if (auto* u = std::get_if<Rechenkern::ZitierFehler::UnlesbareAntwort>(&f.fall))
            return "UnlesbareAntwort: " + u->dienst;
        if (auto* u = std::get_if<Rechenkern::ZitierFehler::UngueltigeSuche>(&f.fall))
            return "UngueltigeSuche: " + u->grund;
        return "<anderer Fall>";
    }
    return "<kein Fehler>";
}

vector<json> eintraege(const string& xml) {
    vector<json> e;
    for (const string& t : Rechenkern::liesPubmedXml(xml).eintraege) e.push_back(json::parse(t));
    return e;
}

string menge(const string& artikel) {
    return "<?xml version=\"1.0\"?>\n<PubmedArticleSet>" + artikel + "</PubmedArticleSet>";
}

// One article with the given parts inside "Article" and after it.
string artikel(const string& innen, const string& pmid = "1", const string& danach = "") {
    return "<PubmedArticle><MedlineCitation><PMID Version=\"1\">" + pmid + "</PMID><Article>" + innen +
           "</Article>" + danach + "</MedlineCitation></PubmedArticle>";
}

json einer(const string& innen, const string& danach = "") {
    const auto e = eintraege(menge(artikel(innen, "1", danach)));
    EXPECT_EQ(e.size(), 1u);
    return e.empty() ? json() : e.front();
}

// ------------------------------------------------------------ addresses

TEST(PubmedIdsAdresse, Gestalt) {
    const string basis = "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi?db=pubmed&retmode=json&retmax=";
    EXPECT_EQ(Rechenkern::pubmedIdsAdresse("pain", 0, nullopt), basis + "0&tool=lesewerft&term=pain");
    EXPECT_EQ(Rechenkern::pubmedIdsAdresse("pain", 2000, string("a b")),
              basis + "2000&tool=lesewerft&api_key=a%20b&term=pain");
    EXPECT_EQ(Rechenkern::pubmedIdsAdresse("Pflege* [tiab] AND Grüße-_.~", 20, nullopt),
              basis + "20&tool=lesewerft&term=Pflege%2A%20%5Btiab%5D%20AND%20Gr%C3%BC%C3%9Fe-_.~");
}

TEST(PubmedIdsAdresse, HoechstensAchttausendBytes) {
    const string ohne = Rechenkern::pubmedIdsAdresse("", 0, nullopt);
    const string genau(8000 - ohne.size(), 'a');
    EXPECT_EQ(Rechenkern::pubmedIdsAdresse(genau, 0, nullopt).size(), 8000u);
    EXPECT_EQ(fehler([&] { Rechenkern::pubmedIdsAdresse(genau + "a", 0, nullopt); }),
              "UngueltigeSuche: Deine Suche ist zu lang für eine Anfrage an PubMed. Teile sie auf zwei Suchen auf.");
    // An encoded character counts with its three bytes.
    EXPECT_NE(fehler([&] { Rechenkern::pubmedIdsAdresse(genau.substr(2) + " ", 0, nullopt); }), "<kein Fehler>");
}

TEST(PubmedEfetchAdresse, NurZiffernHoechstens200) {
    const string basis = "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi?db=pubmed&retmode=xml&tool=lesewerft";
    EXPECT_EQ(Rechenkern::pubmedEfetchAdresse({"123", "abc", "", "4 5", "456", "123"}, nullopt),
              basis + "&id=123,456,123");
    EXPECT_EQ(Rechenkern::pubmedEfetchAdresse({}, string("k")), basis + "&api_key=k&id=");
    vector<string> viele{"x"};
    for (int i = 1; i <= 250; ++i) viele.push_back(std::to_string(i));
    const string adresse = Rechenkern::pubmedEfetchAdresse(viele, nullopt);
    EXPECT_NE(adresse.find("&id=1,2,"), string::npos);
    EXPECT_TRUE(adresse.size() > 4 && adresse.substr(adresse.size() - 4) == ",200") << adresse;
}

TEST(PubmedSchluesselAbgelehnt, NurMitSchluesselStatus400UndGenauemText) {
    const string satz = "PubMed nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz.";
    const string abgelehnt = R"({"error":"API key invalid","api-key":"x"})";
    struct Fall {
        std::uint16_t status;
        string antwort;
        bool mit;
        optional<string> satz;
    };
    const vector<Fall> faelle{
        {400, abgelehnt, true, satz},
        {400, abgelehnt, false, nullopt},
        {401, abgelehnt, true, nullopt},
        {429, abgelehnt, true, nullopt},
        {400, R"({"error":"api key invalid"})", true, nullopt},
        {400, R"({"error":["API key invalid"]})", true, nullopt},
        {400, "API key invalid", true, nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort + " " + std::to_string(f.status));
        EXPECT_EQ(Rechenkern::pubmedSchluesselAbgelehnt(f.status, f.antwort, f.mit), f.satz);
    }
}

// ------------------------------------------------------------ search answer

TEST(LiesEsearch, Faelle) {
    struct Fall {
        string name;
        string antwort;
        string ergebnis;  // "zahl: ids" or the failure
    };
    const string unlesbar = "UnlesbareAntwort: PubMed";
    const vector<Fall> faelle{
        {"two ids", R"({"esearchresult":{"count":"805","idlist":["12","3"]}})", "805: 12,3"},
        {"empty", R"({"esearchresult":{"count":"0","idlist":[]}})", "0: "},
        {"largest", R"({"esearchresult":{"count":"18446744073709551615","idlist":[]}})", "18446744073709551615: "},
        {"overflow", R"({"esearchresult":{"count":"18446744073709551616","idlist":[]}})", unlesbar},
        {"count as number", R"({"esearchresult":{"count":5,"idlist":[]}})", unlesbar},
        {"signed count", R"({"esearchresult":{"count":"+5","idlist":[]}})", unlesbar},
        {"number among ids", R"({"esearchresult":{"count":"2","idlist":["1",2]}})", unlesbar},
        {"empty id", R"({"esearchresult":{"count":"2","idlist":["1",""]}})", unlesbar},
        {"letter in id", R"({"esearchresult":{"count":"2","idlist":["1","2a"]}})", unlesbar},
        {"no idlist", R"({"esearchresult":{"count":"2"}})", unlesbar},
        {"no result", R"({"header":{}})", unlesbar},
        {"no json", "<html/>", unlesbar},
        {"refused", R"({"esearchresult":{"ERROR":" Invalid query.. ","count":"0","idlist":[]}})",
         "UngueltigeSuche: PubMed lehnt die Suche ab: Invalid query."},
        {"refusal not text", R"({"esearchresult":{"ERROR":1}})", unlesbar},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        string ergebnis;
        const string e = fehler([&] {
            const Rechenkern::Esearch s = Rechenkern::liesEsearch(f.antwort);
            ergebnis = std::to_string(s.zahl) + ": ";
            for (std::size_t i = 0; i < s.pmids.size(); ++i) ergebnis += (i ? "," : "") + s.pmids[i];
        });
        EXPECT_EQ(e == "<kein Fehler>" ? ergebnis : e, f.ergebnis);
    }
}

TEST(LiesEsearch, HoechstensZweiMebibyte) {
    const string kopf = R"({"esearchresult":{"count":"0","idlist":[]},"x":")";
    string genau = kopf + string(2097152 - kopf.size() - 2, 'a') + "\"}";
    ASSERT_EQ(genau.size(), 2097152u);
    EXPECT_EQ(Rechenkern::liesEsearch(genau).zahl, 0u);
    genau.insert(kopf.size(), "a");
    EXPECT_EQ(fehler([&] { Rechenkern::liesEsearch(genau); }), "UnlesbareAntwort: PubMed");
}

TEST(LiesEsearch, AufgezeichneteAntworten) {
    struct Fall {
        string datei;
        std::uint64_t zahl;
        std::size_t ids;
        string erste;
    };
    const vector<Fall> faelle{
        {"esearch_json_nucest_p53_805_hits.json", 805, 20, ""},
        {"esearch_json_sra_13_hits_translationset.json", 13, 13, ""},
        {"esearch_json_assembly_1_hit.json", 1, 1, "503988"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const Rechenkern::Esearch s = Rechenkern::liesEsearch(aufnahme(f.datei));
        EXPECT_EQ(s.zahl, f.zahl);
        EXPECT_EQ(s.pmids.size(), f.ids);
        if (!f.erste.empty()) {
            EXPECT_EQ(s.pmids.front(), f.erste);
        }
    }
}

// ------------------------------------------------------------ tree and failures

TEST(LiesPubmedXml, KaputteAntworten) {
    struct Fall {
        string name;
        string xml;
        string fehler;
    };
    string tief = "<PubmedArticleSet>", schluss;
    for (int i = 0; i < 63; ++i) tief += "<a>", schluss += "</a>";
    const vector<Fall> faelle{
        {"html", "<!DOCTYPE html><html><body>Fehler</body></html>", "UnlesbareDatei: Keine PubMed-Antwort"},
        {"other root", "<eSearchResult/>", "UnlesbareDatei: Keine PubMed-Antwort"},
        {"nothing", "", "UnlesbareDatei: Keine PubMed-Antwort"},
        {"only text", "kein XML", "UnlesbareDatei: Keine PubMed-Antwort"},
        {"cut off in an article", menge(artikel("<ArticleTitle>A</ArticleTitle>")).substr(0, 90),
         "UnlesbareDatei: XML nicht vollständig"},
        {"cut off in a tag", "<PubmedArticleSet><PubmedArt", "UnlesbareDatei: XML nicht vollständig"},
        {"65 levels", tief + "<a></a>" + schluss + "</PubmedArticleSet>", "UnlesbareDatei: XML zu tief verschachtelt"},
        {"mismatched end", "<PubmedArticleSet>\n  <a></b></PubmedArticleSet>",
         "UnlesbareDatei: XML nicht lesbar: End-Tag passt nicht zum offenen Element (Zeile 2, Spalte 8)"},
        {"bad reference", "<PubmedArticleSet><a>x &#xD800; y</a></PubmedArticleSet>",
         "UnlesbareDatei: XML nicht lesbar: ungültiger Zeichenverweis „&#xD800;“ (Zeile 1, Spalte 22)"},
        {"bare ampersand", "<PubmedArticleSet><a>A & B</a></PubmedArticleSet>",
         "UnlesbareDatei: XML nicht lesbar: „&“ ohne abschließendes „;“ (Zeile 1, Spalte 22)"},
        {"ampersand before a semicolon", "<PubmedArticleSet><a>A & B; C</a></PubmedArticleSet>",
         "UnlesbareDatei: XML nicht lesbar: „&“ ohne gültigen Verweis (Zeile 1, Spalte 22)"},
        {"end tag with nothing open", "</PubmedArticleSet>",
         "UnlesbareDatei: XML nicht lesbar: End-Tag passt nicht zum offenen Element (Zeile 1, Spalte 3)"},
        {"closed, then one more end tag", "<PubmedArticleSet></PubmedArticleSet></a>",
         "UnlesbareDatei: XML nicht lesbar: End-Tag passt nicht zum offenen Element (Zeile 1, Spalte 40)"},
        {"unclosed comment", "<PubmedArticleSet><!-- x", "UnlesbareDatei: XML nicht vollständig"},
        {"broken UTF-8", "<PubmedArticleSet><a>\xC3(</a></PubmedArticleSet>",
         "UnlesbareDatei: XML nicht lesbar: ungültiges UTF-8 (Zeile 1, Spalte 22)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(fehler([&] { Rechenkern::liesPubmedXml(f.xml); }), f.fehler);
    }
    // 64 levels are still read.
    EXPECT_EQ(fehler([&] { Rechenkern::liesPubmedXml(tief + schluss + "</PubmedArticleSet>"); }), "<kein Fehler>");
}

TEST(LiesPubmedXml, HoechstensVierundsechzigMebibyte) {
    string gross = menge("");
    gross.insert(gross.find("<PubmedArticleSet>"), string(67108864 - gross.size(), ' '));
    ASSERT_EQ(gross.size(), 67108864u);
    EXPECT_TRUE(Rechenkern::liesPubmedXml(gross).eintraege.empty());
    gross += ' ';
    EXPECT_EQ(fehler([&] { Rechenkern::liesPubmedXml(gross); }), "UnlesbareAntwort: PubMed");
}

TEST(LiesPubmedXml, EntitaetenWerdenNieAufgeloest) {
    // An entity declared in the answer itself is dropped, not expanded: no
    // text the service never sent, and no growth of the answer.
    const string xml =
        "<?xml version=\"1.0\"?><!DOCTYPE PubmedArticleSet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">"
        "<!ENTITY fremd SYSTEM \"file:///etc/passwd\">]>" +
        menge(artikel("<ArticleTitle>T &b;&fremd; &amp; &#233;&#x3b2;<i>x</i>y</ArticleTitle>")).substr(21);
    const json e = einer("<ArticleTitle>T &b;&fremd; &amp; &#233;&#x3b2;<i>x</i>y</ArticleTitle>");
    EXPECT_EQ(e["title"], "T & éβxy");
    const auto gelesen = eintraege(xml);
    ASSERT_EQ(gelesen.size(), 1u);
    EXPECT_EQ(gelesen.front()["title"], "T & éβxy");
}

// ------------------------------------------------------------ record steps

TEST(LiesPubmedXml, Titel) {
    struct Fall {
        string innen;
        optional<string> titel;
    };
    const vector<Fall> faelle{
        {"<ArticleTitle>[Pflege im Heim].</ArticleTitle><VernacularTitle>Pflege  im Heim</VernacularTitle>",
         "Pflege im Heim"},
        {"<ArticleTitle>[Care in the home].</ArticleTitle>", "Care in the home"},
        {"<ArticleTitle>Ends with a stop.</ArticleTitle><VernacularTitle>V</VernacularTitle>", "Ends with a stop"},
        {"<ArticleTitle>[One] and [two]</ArticleTitle>", "[One] and [two]"},
        {"<ArticleTitle> </ArticleTitle><VernacularTitle>Nur so</VernacularTitle>", "Nur so"},
        {"<ArticleTitle>H<sub>2</sub>O and <i>E. coli</i></ArticleTitle>", "H2O and E. coli"},
        {"<VernacularTitle>Nur landessprachlich</VernacularTitle>", "Nur landessprachlich"},
        {"<Language>eng</Language>", nullopt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.innen);
        const auto r = Rechenkern::liesPubmedXml(menge(artikel(f.innen)));
        if (f.titel) {
            ASSERT_EQ(r.eintraege.size(), 1u);
            EXPECT_EQ(json::parse(r.eintraege[0])["title"], *f.titel);
        } else {
            EXPECT_TRUE(r.eintraege.empty());
            EXPECT_EQ(r.fehler, vector<string>{"Datensatz 1: ohne Titel"});
        }
    }
}

TEST(LiesPubmedXml, AutorenSeitenJahrDoiSprache) {
    const json e = einer(
        "<Journal><ISSN IssnType=\"Print\">0001-0002</ISSN><JournalIssue><Volume>12</Volume><Issue>3</Issue>"
        "<PubDate><MedlineDate>1998 Dec-1999 Jan</MedlineDate></PubDate></JournalIssue><Title>Pflege</Title>"
        "<ISOAbbreviation>Pflege</ISOAbbreviation></Journal><ArticleTitle>T</ArticleTitle>"
        "<Pagination><StartPage>12</StartPage><EndPage>19</EndPage><MedlinePgn>12-9</MedlinePgn></Pagination>"
        "<ELocationID EIdType=\"doi\" ValidYN=\"N\">10.1/falsch</ELocationID>"
        "<ELocationID EIdType=\"pii\">S1</ELocationID>"
        "<AuthorList><Author><LastName>Muster</LastName><ForeName>Eva</ForeName><Suffix>Jr</Suffix></Author>"
        "<Author><ForeName>Nur</ForeName></Author>"
        "<Author><CollectiveName> </CollectiveName><LastName>Zweite</LastName></Author>"
        "<Author><CollectiveName>WHO  Gruppe</CollectiveName><LastName>X</LastName></Author></AuthorList>"
        "<Language>ger</Language>",
        "");
    EXPECT_EQ(e["author"], json::parse(R"([{"family":"Muster","given":"Eva","suffix":"Jr"},{"family":"Zweite"},)"
                                       R"({"literal":"WHO Gruppe"}])"));
    EXPECT_EQ(e["page"], "12-19");
    EXPECT_EQ(e["issued"], json::parse(R"({"date-parts":[[1998]]})"));
    EXPECT_EQ(e["ISSN"], "0001-0002");
    EXPECT_EQ(e["volume"], "12");
    EXPECT_EQ(e["issue"], "3");
    EXPECT_EQ(e["container-title"], "Pflege");
    EXPECT_EQ(e["container-title-short"], "Pflege");
    EXPECT_EQ(e["language"], "de");
    EXPECT_EQ(e["PMID"], "1");
    EXPECT_FALSE(e.contains("DOI"));  // only an invalid one, and no PubmedData

    struct Fall {
        string innen;
        string feld;
        optional<string> wert;
    };
    const vector<Fall> faelle{
        {"<Pagination><StartPage>12</StartPage><MedlinePgn>e12</MedlinePgn></Pagination>", "page", "e12"},
        {"<Pagination><MedlinePgn>10.1000/xyz</MedlinePgn></Pagination>", "page", nullopt},
        {"<Language>fre</Language>", "language", nullopt},
        {"<Language>eng</Language>", "language", "en"},
        {"<ELocationID EIdType=\"doi\"> 10.1/A </ELocationID>", "DOI", "10.1/A"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.innen);
        const json g = einer("<ArticleTitle>T</ArticleTitle>" + f.innen);
        if (f.wert) {
            EXPECT_EQ(g.value(f.feld, ""), *f.wert);
        } else {
            EXPECT_FALSE(g.contains(f.feld));
        }
    }
    // Without a valid ELocationID the DOI comes from the article's own ids.
    const auto mit_daten = eintraege(menge(
        "<PubmedArticle><MedlineCitation><PMID>7</PMID><Article><ArticleTitle>T</ArticleTitle>"
        "<ELocationID EIdType=\"doi\" ValidYN=\"N\">10.1/falsch</ELocationID></Article></MedlineCitation>"
        "<PubmedData><ArticleIdList><ArticleId IdType=\"pubmed\">7</ArticleId><ArticleId IdType=\"doi\"> </ArticleId>"
        "<ArticleId IdType=\"doi\">10.2/Richtig</ArticleId></ArticleIdList></PubmedData></PubmedArticle>"));
    ASSERT_EQ(mit_daten.size(), 1u);
    EXPECT_EQ(mit_daten[0]["DOI"], "10.2/Richtig");
}

TEST(LiesPubmedXml, ZusammenfassungTypenMesh) {
    const json e = einer(
        "<ArticleTitle>T</ArticleTitle><Abstract><AbstractText Label=\"BACKGROUND\">Eins.</AbstractText>"
        "<AbstractText Label=\"methods\">We  did\n it</AbstractText><AbstractText Label=\"X\"> </AbstractText>"
        "<AbstractText Label=\"  \">Ohne Etikett</AbstractText><CopyrightInformation>C</CopyrightInformation>"
        "</Abstract><PublicationTypeList><PublicationType>Journal Article</PublicationType>"
        "<PublicationType> </PublicationType><PublicationType>Retraction of Publication</PublicationType>"
        "</PublicationTypeList>",
        "<MeshHeadingList><MeshHeading><DescriptorName> </DescriptorName><DescriptorName>Zweiter</DescriptorName>"
        "</MeshHeading><MeshHeading><DescriptorName UI=\"D1\">Nursing</DescriptorName><QualifierName>methods"
        "</QualifierName></MeshHeading><MeshHeading><QualifierName>q</QualifierName></MeshHeading></MeshHeadingList>");
    EXPECT_EQ(e["abstract"], "Background: Eins.\n\nMethods: We did it\n\nOhne Etikett");
    EXPECT_EQ(e["_publikationstypen"], json::parse(R"(["Journal Article","Retraction of Publication"])"));
    EXPECT_FALSE(e.contains("_zurueckgezogen"));
    EXPECT_EQ(e["_mesh"], json::parse(R"(["Nursing"])"));

    const json z = einer("<ArticleTitle>T</ArticleTitle><PublicationTypeList><PublicationType>Retracted Publication"
                         "</PublicationType></PublicationTypeList>");
    EXPECT_EQ(z["_zurueckgezogen"], true);
}

TEST(LiesPubmedXml, ZaehltJedesKindUndBuecher) {
    const auto r = Rechenkern::liesPubmedXml(menge(
        "<DeleteCitation><PMID>5</PMID></DeleteCitation>" + artikel("<Language>eng</Language>", "2") +
        "<PubmedArticle><PMID>ohne MedlineCitation</PMID></PubmedArticle>" +
        "<PubmedBookArticle><BookDocument><PMID>9</PMID><ArticleTitle>Kapitel.</ArticleTitle><Book>"
        "<Publisher><PublisherName>Verlag</PublisherName></Publisher><BookTitle>Das Buch</BookTitle>"
        "<PubDate><Year>2019</Year></PubDate><AuthorList><Author><LastName>A</LastName></Author></AuthorList>"
        "</Book><ELocationID EIdType=\"doi\">10.3/b</ELocationID><Abstract><AbstractText>Text</AbstractText>"
        "</Abstract></BookDocument></PubmedBookArticle>"
        "<PubmedBookArticle><BookDocument><PMID>10</PMID><Book><BookTitle>[Nur Buch].</BookTitle></Book>"
        "</BookDocument></PubmedBookArticle>"));
    EXPECT_EQ(r.format, "pubmed-xml");
    EXPECT_EQ(r.fehler, vector<string>{"Datensatz 2: ohne Titel"});
    ASSERT_EQ(r.eintraege.size(), 2u);
    EXPECT_EQ(json::parse(r.eintraege[0]),
              json::parse(R"({"DOI":"10.3/b","PMID":"9","_herkunft":"pubmed","abstract":"Text",)"
                          R"("author":[{"family":"A"}],"container-title":"Das Buch","issued":{"date-parts":[[2019]]},)"
                          R"("publisher":"Verlag","title":"Kapitel","type":"chapter"})"));
    EXPECT_EQ(json::parse(r.eintraege[1])["title"], "Nur Buch");
    EXPECT_EQ(json::parse(r.eintraege[1])["type"], "book");
    // Entries are written with their members in ascending byte order.
    EXPECT_EQ(r.eintraege[0].substr(0, 8), "{\"DOI\":\"");
}

// ------------------------------------------------------------ recorded answers

TEST(LiesPubmedXml, JedeAufgezeichneteAntwort) {
    struct Fall {
        string datei;
        vector<string> pmids;   // of the entries, in order
        vector<string> fehler;  // or the failure of the whole answer, as "!..."
    };
    const vector<Fall> faelle{
        {"efetch_two_articles.xml", {"12091962", "9997"}, {}},
        {"efetch_four_articles_2024.xml", {"36400559", "2930949", "11446611", "28786991"}, {}},
        {"efetch_empty_set_pmid_37909814.xml", {}, {}},
        {"efetch_german_bracketed_title_38048813.xml", {"38048813"}, {}},
        {"efetch_norwegian_vernacular_36987902.xml", {"36987902"}, {}},
        {"efetch_rct_sub_markup_28731372.xml", {"28731372"}, {}},
        {"efetch_systematic_review_33856845.xml", {"33856845"}, {}},
        {"efetch_practice_guideline_38958301.xml", {"38958301"}, {}},
        {"efetch_erratum_without_authors_38962805.xml", {"38962805"}, {}},
        {"efetch_collective_author_34843274.xml", {"34843274"}, {}},
        {"efetch_pmc_only_in_references_32743745.xml", {"32743745"}, {}},
        {"efetch_1987_no_abstract_11618220.xml", {"11618220"}, {}},
        {"efetch_title_with_html_tags_27797938.xml", {"27797938"}, {}},
        {"efetch_wrong_db_pmc_articleset_PMC3299399.xml", {}, {"!UnlesbareDatei: Keine PubMed-Antwort"}},
        {"pmfetch_html_not_xml.html", {}, {"!"}},
    };
    std::size_t gelesen = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const string xml = aufnahme(f.datei);
        if (!f.fehler.empty() && f.fehler[0][0] == '!') {
            const string e = fehler([&] { Rechenkern::liesPubmedXml(xml); });
            EXPECT_NE(e, "<kein Fehler>");
            if (f.fehler[0].size() > 1) {
                EXPECT_EQ(e, f.fehler[0].substr(1));
            }
            ++gelesen;
            continue;
        }
        const auto r = Rechenkern::liesPubmedXml(xml);
        EXPECT_EQ(r.fehler, f.fehler);
        vector<string> pmids;
        for (const string& t : r.eintraege) {
            const json e = json::parse(t);
            pmids.push_back(e.value("PMID", ""));
            EXPECT_EQ(e["_herkunft"], "pubmed");
            EXPECT_EQ(e["type"], "article-journal");
            EXPECT_FALSE(e.value("title", "").empty());
            EXPECT_TRUE(e.contains("issued")) << t;
            EXPECT_TRUE(e.contains("container-title")) << t;
            EXPECT_TRUE(e.contains("_publikationstypen")) << t;
        }
        EXPECT_EQ(pmids, f.pmids);
        ++gelesen;
    }
    // Every recorded fetch answer of the folder is one of the cases above.
    std::size_t im_ordner = 0;
    for (const auto& d : std::filesystem::directory_iterator(AUFGEZEICHNET)) {
        const string n = d.path().filename().string();
        if (n.rfind("efetch_", 0) == 0 || n.rfind("pmfetch_", 0) == 0) ++im_ordner;
    }
    EXPECT_EQ(gelesen, im_ordner);
}

TEST(LiesPubmedXml, FelderDerAufgezeichnetenAntworten) {
    const auto erster = [](const string& datei) {
        const auto e = eintraege(aufnahme(datei));
        EXPECT_FALSE(e.empty()) << datei;
        return e.empty() ? json() : e.front();
    };
    // Numeric character references in a pure ASCII answer.
    const json beta = erster("efetch_pmc_only_in_references_32743745.xml");
    EXPECT_EQ(beta["title"].get<string>().rfind("The existence of Aβ strains", 0), 0u);
    EXPECT_EQ(beta["DOI"], "10.1007/s00401-020-02201-2");
    EXPECT_EQ(beta["page"], "17-39");
    EXPECT_EQ(beta["volume"], "142");
    EXPECT_NE(beta["abstract"].get<string>().find("A\u03b2 peptide"), string::npos);

    const json deutsch = erster("efetch_german_bracketed_title_38048813.xml");
    EXPECT_EQ(deutsch["language"], "de");
    EXPECT_EQ(deutsch["title"].get<string>().find('['), string::npos);
    EXPECT_FALSE(deutsch.contains("abstract"));

    const json kollektiv = erster("efetch_collective_author_34843274.xml");
    bool literal = false;
    for (const json& a : kollektiv["author"]) literal = literal || a.contains("literal");
    EXPECT_TRUE(literal);

    const json erratum = erster("efetch_erratum_without_authors_38962805.xml");
    EXPECT_EQ(erratum["title"], "Correction");
    EXPECT_FALSE(erratum.contains("author"));

    const json uebersicht = erster("efetch_systematic_review_33856845.xml");
    const auto typen = uebersicht["_publikationstypen"].get<vector<string>>();
    EXPECT_NE(std::find(typen.begin(), typen.end(), "Systematic Review"), typen.end());
    EXPECT_NE(uebersicht["abstract"].get<string>().find(": "), string::npos);

    const json markup = erster("efetch_rct_sub_markup_28731372.xml");
    EXPECT_TRUE(markup.contains("_mesh"));
    EXPECT_EQ(markup["title"].get<string>().find('<'), string::npos);

    const json alt = erster("efetch_1987_no_abstract_11618220.xml");
    EXPECT_EQ(alt["issued"], json::parse(R"({"date-parts":[[1987]]})"));
    EXPECT_FALSE(alt.contains("abstract"));
}

}  // namespace
