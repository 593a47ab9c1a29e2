#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Verbundfehler;

TEST(VerbundFehlersatz, SentenceOfEveryCaseWithTheServiceName) {
    struct Fall {
        Verbundfehler fehler;
        std::string satz;
    };
    const std::vector<Fall> faelle{
        {Verbundfehler{Verbundfehler::NichtErreichbar{"Europe PMC"}},
         "Europe PMC ist gerade nicht erreichbar. Versuch es später noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", std::nullopt}},
         "arXiv bekommt gerade zu viele Anfragen. Versuch es in einer Minute noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", 30}},
         "arXiv bittet um eine Pause. Versuch es in 30 Sekunden noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", 0}},
         "arXiv bittet um eine Pause. Versuch es in 0 Sekunden noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", 3600}},
         "arXiv bittet um eine Pause. Versuch es in 3600 Sekunden noch einmal."},
        {Verbundfehler{Verbundfehler::Kontingent{"OpenAlex"}},
         "Das Tageskontingent von OpenAlex ist aufgebraucht. Ab morgen geht es wieder; mit einem eigenen "
         "Schlüssel hast du mehr (Einstellungen › Netz)."},
        {Verbundfehler{Verbundfehler::UeberGrenze{"OpenAlex", 12345, 2000}},
         "OpenAlex meldet 12.345 Treffer, mehr als 2.000. Grenz die Suche ein, dann holt die App sie."},
        {Verbundfehler{Verbundfehler::Abgelehnt{"ERIC"}},
         "ERIC nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen."},
        {Verbundfehler{Verbundfehler::SchluesselAbgelehnt{"PubMed"}},
         "PubMed nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz."},
        {Verbundfehler{Verbundfehler::Unlesbar{"DOAJ"}},
         "Die Antwort von DOAJ ließ sich nicht lesen. Versuch es später noch einmal."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(Rechenkern::verbundFehlersatz(f.fehler), f.satz);
    }
}

TEST(VerbundFehlersatz, NumbersAboveTheLimitAreGroupedByThousands) {
    struct Fall {
        std::uint64_t zahl;
        std::uint32_t grenze;
        std::string zahlen;
    };
    const std::vector<Fall> faelle{
        {1001, 1000, "1.001 Treffer, mehr als 1.000."},
        {999, 500, "999 Treffer, mehr als 500."},
        {1234567, 200, "1.234.567 Treffer, mehr als 200."},
        {100000, 2000, "100.000 Treffer, mehr als 2.000."},
        {18446744073709551615ULL, 4294967295U, "18.446.744.073.709.551.615 Treffer, mehr als 4.294.967.295."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zahlen);
        EXPECT_EQ(Rechenkern::verbundFehlersatz(Verbundfehler{Verbundfehler::UeberGrenze{"zbMATH", f.zahl, f.grenze}}),
                  "zbMATH meldet " + f.zahlen + " Grenz die Suche ein, dann holt die App sie.");
    }
}

using Rechenkern::Begriffsart;
using Rechenkern::Nachfilterart;
using Rechenkern::Suchbegriff;
using Rechenkern::Suchstrategie;

Suchbegriff wort(std::string text, bool aktiv = true) { return Suchbegriff{std::move(text), Begriffsart::wort, aktiv, std::nullopt, ""}; }
Suchbegriff mesh(std::string text) { return Suchbegriff{std::move(text), Begriffsart::mesh, true, std::string("D009735"), ""}; }

Suchstrategie strategie(std::vector<std::vector<Suchbegriff>> bloecke) {
    Suchstrategie s;
    s.aufbau = "frei";
    for (auto& b : bloecke) s.bloecke.push_back(Rechenkern::Suchblock{"", std::move(b)});
    return s;
}

// Falls in nursing homes: block A "Sturz", "fall*"; block B "Pflegeheim" and
// the MeSH term "Nursing Homes"; 2015 to 2024; German and English.
Suchstrategie sturz() {
    Suchstrategie s = strategie({{wort("Sturz"), wort("fall*")}, {wort("Pflegeheim"), mesh("Nursing Homes")}});
    s.eingrenzung.vonJahr = 2015;
    s.eingrenzung.bisJahr = 2024;
    s.eingrenzung.sprachen = {"de", "en"};
    return s;
}

std::string suchfehler(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const Rechenkern::ZitierFehler& f) {
        const auto* suche = std::get_if<Rechenkern::ZitierFehler::UngueltigeSuche>(&f.fall);
        return suche ? suche->grund : "(anderer Fehler)";
    }
    return "(kein Fehler)";
}

TEST(VerbundKatalog, FourteenRowsInDisplayOrderWithDerivedFields) {
    const auto katalog = Rechenkern::verbundKatalog();
    const std::vector<std::string> kennungen{"pubmed", "europepmc", "openalex", "doaj", "eric", "arxiv", "zbmath",
                                             "econbiz", "dnb", "clinicaltrials", "cinahl", "psycinfo", "scopus", "wos"};
    ASSERT_EQ(katalog.size(), kennungen.size());
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        SCOPED_TRACE(kennungen[i]);
        const auto& d = katalog[i];
        EXPECT_EQ(d.kennung, kennungen[i]);
        const bool hochschule = i >= 10;
        EXPECT_EQ(d.abrufbar, !hochschule);
        EXPECT_EQ(d.verbindungen, hochschule ? 0U : 1U);
        EXPECT_EQ(d.gruppe == Rechenkern::Datenbankgruppe::hochschule, hochschule);
        if (hochschule) {
            EXPECT_EQ(d.abstandMs, 0U);
            EXPECT_EQ(d.seitengroesse, 0U);
            EXPECT_EQ(d.hoechstens, 0U);
        }
        EXPECT_EQ(d.eigenerSchluessel, d.kennung == "pubmed" || d.kennung == "openalex");
    }
    EXPECT_EQ(katalog[8].name, "Deutsche Nationalbibliothek");
    EXPECT_EQ(katalog[8].kurz, "DNB");
    EXPECT_EQ(katalog[8].hoechstens, 99099U);
    EXPECT_EQ(katalog[0].eingrenzungen, (std::vector<std::string>{"jahr", "sprache", "studientyp"}));
    EXPECT_TRUE(katalog[3].eingrenzungen.empty());
    EXPECT_EQ(katalog[5].abstandMs, 3000U);
    EXPECT_EQ(katalog[5].seitengroesse, 500U);
    EXPECT_EQ(katalog[9].name, "ClinicalTrials.gov");
    EXPECT_EQ(katalog[9].pflichtzeile,
              "Daten: ClinicalTrials.gov, U.S. National Library of Medicine. Die NLM empfiehlt oder unterstützt diese "
              "App nicht.");
    EXPECT_EQ(katalog[10].pflichtzeile, "Nur über deine Hochschule. Was aus CINAHL kommt, geht nie an die KI.");
}

TEST(VerbundFaecher, TwelveSubjectsWithTheirLine) {
    const auto faecher = Rechenkern::verbundFaecher();
    ASSERT_EQ(faecher.size(), 12U);
    EXPECT_EQ(faecher.front().kennung, "pflege");
    EXPECT_EQ(faecher.back().kennung, "fachuebergreifend");
    struct Fall {
        std::size_t stelle;
        std::string kennung, zeile;
    };
    const std::vector<Fall> faelle{
        {0, "pflege", "Für dein Fach passen: PubMed, Europe PMC und OpenAlex. Über deine Hochschule auch CINAHL."},
        {1, "medizin",
         "Für dein Fach passen: PubMed, Europe PMC, OpenAlex und ClinicalTrials.gov. Über deine Hochschule auch Scopus "
         "und Web of Science."},
        {4, "bildung", "Für dein Fach passen: ERIC, OpenAlex, DOAJ und Deutsche Nationalbibliothek."},
        {6, "physik", "Für dein Fach passen: arXiv und OpenAlex. Über deine Hochschule auch Web of Science."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kennung);
        EXPECT_EQ(faecher[f.stelle].kennung, f.kennung);
        EXPECT_EQ(faecher[f.stelle].zeile, f.zeile);
    }
    EXPECT_EQ(faecher[0].an, (std::vector<std::string>{"pubmed", "europepmc", "openalex"}));
    EXPECT_EQ(faecher[0].hochschule, (std::vector<std::string>{"cinahl"}));
    EXPECT_TRUE(faecher[4].hochschule.empty());
}

TEST(VerbundUebersetzung, WorkedExamplesOfFourDatabases) {
    using N = Nachfilterart;
    struct Fall {
        std::string kennung, suchstring;
        std::vector<std::string> hinweise;
        std::vector<N> nachfilter;
    };
    const std::string wortformen =
        "Dabei zählen die Begriffe so, wie sie dastehen. Für andere Wortformen setz einen Stern, etwa „adult*“.";
    const std::vector<Fall> faelle{
        {"europepmc",
         "(TITLE_ABS:\"Sturz\" OR TITLE_ABS:fall*) AND (TITLE_ABS:\"Pflegeheim\" OR TITLE_ABS:\"Nursing Homes\") AND "
         "PUB_YEAR:[2015 TO 2024] AND (LANG:\"ger\" OR LANG:\"eng\")",
         {"MeSH gibt es in Europe PMC nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe."},
         {}},
        {"doaj",
         "((bibjson.title:\"Sturz\" OR bibjson.abstract:\"Sturz\") OR (bibjson.title:\"fall\" OR "
         "bibjson.abstract:\"fall\")) AND ((bibjson.title:\"Pflegeheim\" OR bibjson.abstract:\"Pflegeheim\") OR "
         "(bibjson.title:\"Nursing Homes\" OR bibjson.abstract:\"Nursing Homes\")) AND bibjson.year:[2015 TO 2024]",
         {"MeSH gibt es in DOAJ nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe.",
          "DOAJ kennt den Stern nicht: „fall*“ sucht dort ohne Stern.",
          "Das prüft die App bei DOAJ selbst nach: die Sprache."},
         {N::sprache}},
        {"eric",
         "(Sturz OR fall*) AND (Pflegeheim OR (Nursing AND Homes))",
         {"MeSH gibt es in ERIC nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe.",
          "Das prüft die App bei ERIC selbst nach: jeder Block in Titel oder Abstract, der Zeitraum und die Sprache.",
          wortformen},
         {N::bloecke, N::zeitraum, N::sprache}},
        {"cinahl",
         "((TI \"Sturz\" OR AB \"Sturz\") OR (TI fall* OR AB fall*)) AND ((TI \"Pflegeheim\" OR AB \"Pflegeheim\") OR "
         "(TI \"Nursing Homes\" OR AB \"Nursing Homes\")) AND (LA German OR LA English)",
         {"Schlagwörter setzt die App für CINAHL nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe.",
          "Das stellst du in CINAHL selbst ein: der Zeitraum 2015 bis 2024.",
          "Schlagwörter (CINAHL Headings) setzt die App nicht. Willst du sie, such sie in CINAHL dazu."},
         {}},
        {"dnb",
         "(woe=\"Sturz\" or woe=fall*) and (woe=\"Pflegeheim\" or woe=\"Nursing Homes\") and jhr>=2015 and jhr<=2024 "
         "and (spr=ger or spr=eng)",
         {"MeSH gibt es in Deutsche Nationalbibliothek nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe."},
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kennung);
        const auto u = Rechenkern::verbundUebersetzung(f.kennung, sturz());
        EXPECT_EQ(u.kennung, f.kennung);
        EXPECT_EQ(u.suchstring, f.suchstring);
        EXPECT_EQ(u.hinweise, f.hinweise);
        EXPECT_EQ(u.nachfilter, f.nachfilter);
    }
}

TEST(VerbundUebersetzung, TermsStarsAndDroppedTerms) {
    struct Fall {
        std::string name;
        std::string kennung;
        std::vector<Suchbegriff> begriffe;
        std::string suchstring;
        std::vector<std::string> hinweise;
    };
    const std::vector<Fall> faelle{
        {"hyphen stays in one word", "europepmc", {wort("Sturz-Prävention")}, "TITLE_ABS:\"Sturz-Prävention\"", {}},
        {"truncation kept", "europepmc", {wort("pflege*")}, "TITLE_ABS:pflege*", {}},
        {"star in a phrase", "europepmc", {wort("fall* risk")}, "TITLE_ABS:\"fall risk\"",
         {"In einer Wortgruppe kennt Europe PMC den Stern nicht: „fall* risk“ sucht dort ohne Stern."}},
        {"two terms lose the star", "doaj", {wort("fall*"), wort("pflege*")},
         "((bibjson.title:\"fall\" OR bibjson.abstract:\"fall\") OR (bibjson.title:\"pflege\" OR "
         "bibjson.abstract:\"pflege\"))",
         {"DOAJ kennt den Stern nicht: „fall*“, „pflege*“ suchen dort ohne Stern."}},
        {"switched-off term left out", "zbmath", {wort("a", false), wort("b"), wort("c")}, "(\"b\" | \"c\")", {}},
        {"econbiz without star loss", "econbiz", {wort("pflege*")}, "pflege*", {}},
        {"clinicaltrials loses the star", "clinicaltrials", {wort("pflege*")}, "\"pflege\"",
         {"ClinicalTrials.gov kennt den Stern nicht: „pflege*“ sucht dort ohne Stern."}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto u = Rechenkern::verbundUebersetzung(f.kennung, strategie({f.begriffe}));
        EXPECT_EQ(u.suchstring, f.suchstring);
        EXPECT_EQ(u.hinweise, f.hinweise);
    }
}

TEST(VerbundUebersetzung, BlocksLeftOutAndRefusals) {
    // A block whose terms are all switched off takes no part.
    auto u = Rechenkern::verbundUebersetzung("europepmc", strategie({{wort("Sturz")}, {wort("x", false)}}));
    EXPECT_EQ(u.suchstring, "TITLE_ABS:\"Sturz\"");
    EXPECT_TRUE(u.hinweise.empty());
    EXPECT_EQ(suchfehler([] { Rechenkern::verbundUebersetzung("xyz", sturz()); }), "Diese Datenbank kennt die App nicht.");
    EXPECT_EQ(suchfehler([] { Rechenkern::verbundUebersetzung("PubMed", sturz()); }),
              "Diese Datenbank kennt die App nicht.");
    // The PubMed builder's refusal holds for every database.
    EXPECT_EQ(suchfehler([] { Rechenkern::verbundUebersetzung("doaj", strategie({})); }),
              "Deine Suche hat noch keinen eingeschalteten Begriff.");
}

TEST(VerbundUebersetzung, LimitsPerDatabase) {
    using N = Nachfilterart;
    Suchstrategie nur_bis = strategie({{wort("Sturz")}});
    nur_bis.eingrenzung.bisJahr = 2019;
    struct Jahr {
        std::string kennung, ende;
    };
    for (const Jahr& j : std::vector<Jahr>{{"europepmc", " AND PUB_YEAR:[1800 TO 2019]"},
                                          {"dnb", " and jhr<=2019"},
                                          {"scopus", " AND PUBYEAR < 2020"},
                                          {"clinicaltrials", " AND AREA[StudyFirstPostDate]RANGE[MIN,2019-12-31]"}}) {
        SCOPED_TRACE(j.kennung);
        const std::string s = Rechenkern::verbundUebersetzung(j.kennung, nur_bis).suchstring;
        ASSERT_GE(s.size(), j.ende.size());
        EXPECT_EQ(s.substr(s.size() - j.ende.size()), j.ende);
    }

    // Other languages: no language clause, checked afterwards or noted.
    Suchstrategie andere = strategie({{wort("Sturz")}});
    andere.eingrenzung.sprachen = {"de", "andere"};
    EXPECT_EQ(Rechenkern::verbundUebersetzung("europepmc", andere).suchstring, "TITLE_ABS:\"Sturz\"");
    EXPECT_EQ(Rechenkern::verbundUebersetzung("europepmc", andere).nachfilter, std::vector<N>{N::sprache});
    const auto arxiv = Rechenkern::verbundUebersetzung("arxiv", andere);
    EXPECT_TRUE(arxiv.nachfilter.empty());
    EXPECT_EQ(arxiv.hinweise, std::vector<std::string>{
                                  "Danach grenzt arXiv nicht ein: Sprache. Die Treffer dort sind darin nicht eingegrenzt."});

    // ERIC cannot exclude; every step adds its kind in order.
    Suchstrategie alles = strategie({{wort("Sturz")}});
    alles.eingrenzung.vonJahr = 2015;
    alles.eingrenzung.sprachen = {"de"};
    alles.eingrenzung.nurMitAbstract = true;
    alles.eingrenzung.nurFrei = true;
    alles.eingrenzung.ohne = {wort("Kinder")};
    alles.eingrenzung.studientypen = {"rct"};
    alles.eingrenzung.autoren = " , Meier";
    alles.eingrenzung.vonTag = "2015-03-01";
    const auto eric = Rechenkern::verbundUebersetzung("eric", alles);
    EXPECT_EQ(eric.suchstring, "Sturz");
    EXPECT_EQ(eric.nachfilter, (std::vector<N>{N::bloecke, N::zeitraum, N::sprache, N::mitAbstract, N::frei, N::ohne}));
    const auto econbiz = Rechenkern::verbundUebersetzung("econbiz", alles);
    EXPECT_EQ(econbiz.suchstring, "\"Sturz\" NOT \"Kinder\"");
    EXPECT_EQ(econbiz.hinweise,
              (std::vector<std::string>{
                  "Danach grenzt EconBiz nicht ein: Sprache, Studientyp, Autorin oder Autor. Die Treffer dort sind darin nicht "
                  "eingegrenzt.",
                  "Das prüft die App bei EconBiz selbst nach: der Zeitraum, „nur mit Abstract“ und „nur frei zugänglich“.",
                  "Den Zeitraum nimmt EconBiz nur in ganzen Jahren.",
                  "EconBiz hat keine Abstracts: Mit „nur mit Abstract“ bleibt dort nichts.",
                  "Ob ein Treffer frei zugänglich ist, sagt EconBiz nicht: Mit „nur frei zugänglich“ bleibt dort nichts."}));
    const auto zb = Rechenkern::verbundUebersetzung("zbmath", alles);
    EXPECT_EQ(zb.suchstring, "\"Sturz\" & py:2015-2100 & la:de & st:o ! \"Kinder\"");
    const auto scopus = Rechenkern::verbundUebersetzung("scopus", alles);
    EXPECT_TRUE(scopus.nachfilter.empty());
    EXPECT_EQ(scopus.suchstring,
              "TITLE-ABS-KEY(\"Sturz\") AND PUBYEAR > 2014 AND LANGUAGE(german) AND NOT TITLE-ABS-KEY(\"Kinder\")");
    EXPECT_EQ(scopus.hinweise[0], "Das stellst du in Scopus selbst ein: „nur mit Abstract“, „nur frei zugänglich“, "
                                  "Studientyp und Autorin oder Autor.");
}

TEST(DatenbankSuchstring, PlatformNotationsAndHints) {
    Suchstrategie s = strategie({{wort("Sturz"), wort("fall*")}});
    s.eingrenzung.ohne = {wort("Kinder")};
    const auto ovid = Rechenkern::datenbankSuchstring("emcare", s);
    EXPECT_EQ(ovid.kennung, "Emcare");
    EXPECT_EQ(ovid.suchstring, "(Sturz.ti,ab. or fall*.ti,ab.) not Kinder.ti,ab.");
    EXPECT_EQ(ovid.hinweise.back(),
              "In Ovid: „Map Term to Subject Heading“ ausschalten, sonst sucht Ovid nach Schlagwörtern statt nach "
              "deinen Wörtern.");
    EXPECT_TRUE(ovid.nachfilter.empty());

    const auto eigene = Rechenkern::datenbankSuchstring("GeroLit", s);
    EXPECT_EQ(eigene.suchstring, "(\"Sturz\" OR fall*) NOT \"Kinder\"");
    EXPECT_EQ(eigene.hinweise.back(), "GeroLit hat eine einfache Suche. Kennt sie Klammern, AND oder den Stern nicht, "
                                      "such mit den Begriffen eines Blocks einzeln.");

    const auto ebsco = Rechenkern::datenbankSuchstring("Education Source", s);
    EXPECT_EQ(ebsco.suchstring, "((TI \"Sturz\" OR AB \"Sturz\") OR (TI fall* OR AB fall*)) NOT (TI \"Kinder\" OR AB \"Kinder\")");
    EXPECT_TRUE(ebsco.hinweise.empty());

    const auto cinahl = Rechenkern::datenbankSuchstring("cinahl", s);
    EXPECT_EQ(cinahl.kennung, "CINAHL");
    EXPECT_EQ(cinahl.hinweise.back(),
              "Schlagwörter (CINAHL Headings) setzt die App nicht. Willst du sie, such sie in CINAHL dazu.");
    const auto pubmed = Rechenkern::datenbankSuchstring("MEDLINE via PubMed", s);
    EXPECT_EQ(pubmed.suchstring, Rechenkern::pubmedSuchstring(s));
    EXPECT_EQ(pubmed.kennung, "MEDLINE via PubMed");

    Suchstrategie jahre = strategie({{wort("Sturz")}});
    jahre.eingrenzung.vonJahr = 2015;
    jahre.eingrenzung.sprachen = {"de"};
    const auto eigene_jahre = Rechenkern::datenbankSuchstring("GeroLit", jahre);
    EXPECT_EQ(eigene_jahre.hinweise.front(), "Das stellst du in GeroLit selbst ein: der Zeitraum ab 2015 und die Sprache (Deutsch).");
    EXPECT_TRUE(eigene_jahre.nachfilter.empty());

    EXPECT_EQ(suchfehler([&] { Rechenkern::datenbankSuchstring("Gibt es nicht", s); }),
              "Diese Datenbank kennt die App nicht.");
}

TEST(VerbundAnfrage, CountAndPageRequests) {
    const Suchstrategie s = strategie({{wort("Sturz")}});
    struct Fall {
        std::string kennung;
        bool zaehlen;
        std::string teil;
        std::uint32_t abstand;
    };
    const std::vector<Fall> faelle{
        {"doaj", true, "/api/search/articles/(bibjson.title:%22Sturz%22%20OR%20bibjson.abstract:%22Sturz%22)?page=1&pageSize=1", 500},
        {"doaj", false, "?page=1&pageSize=100", 500},
        {"eric", true, "/eric/?search=Sturz&format=json&rows=0&start=0", 1000},
        {"zbmath", true, "/v1/document/_search?search_string=%22Sturz%22&page=0&results_per_page=1", 1000},
        {"europepmc", true, "?query=TITLE_ABS%3A%22Sturz%22&format=json&resultType=lite&pageSize=1&cursorMark=*", 500},
        {"europepmc", false, "&resultType=core&pageSize=100&cursorMark=*", 500},
        {"clinicaltrials", true, "/api/v2/studies?query.term=%22Sturz%22&countTotal=true&pageSize=1&fields=NCTId", 1500},
        {"econbiz", false, "/v1/search?q=%22Sturz%22&size=100&from=1", 1000},
        {"dnb", true, "/sru/dnb?version=1.1&operation=searchRetrieve&recordSchema=MARC21-xml&maximumRecords=0&startRecord=1&query=woe%3D%22Sturz%22", 1000},
        {"arxiv", false, "/api/query?search_query=all:%22Sturz%22&start=0&max_results=500", 3000},
        {"pubmed", false, "&retstart=0", 350},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kennung + (f.zaehlen ? " count" : " page"));
        const auto a = f.zaehlen ? Rechenkern::verbundZaehlanfrage(f.kennung, s, std::string("geheim"))
                                 : Rechenkern::verbundSeitenanfrage(f.kennung, s, std::nullopt);
        EXPECT_EQ(a.kennung, f.kennung);
        EXPECT_NE(a.adresse.find(f.teil), std::string::npos) << a.adresse;
        EXPECT_EQ(a.abstandMs, f.abstand);
        EXPECT_EQ(a.zaehlen, f.zaehlen);
        EXPECT_EQ(a.start, 0U);
        EXPECT_EQ(a.kostenMikro, 0U);
        EXPECT_TRUE(a.kopfzeilen.empty());
        EXPECT_EQ(a.adresse.find("geheim"), std::string::npos);
    }
    const auto pubmed = Rechenkern::verbundZaehlanfrage("pubmed", s, std::string("k"));
    EXPECT_EQ(pubmed.abstandMs, 110U);
    EXPECT_NE(pubmed.adresse.find("retmax=0"), std::string::npos);
    EXPECT_EQ(pubmed.adresse.find("retstart"), std::string::npos);
    EXPECT_NE(pubmed.adresse.find("api_key=k"), std::string::npos);
}

TEST(VerbundAnfrage, OpenalexSpacingFollowsTheOperators) {
    const Suchstrategie kurz = strategie({{wort("Sturz")}});
    std::vector<Suchbegriff> viele;
    for (const char* w : {"a1", "b2", "c3", "d4", "e5", "f6", "g7"}) viele.push_back(wort(w));
    const Suchstrategie lang = strategie({viele});
    EXPECT_EQ(Rechenkern::verbundSeitenanfrage("openalex", kurz, std::nullopt).abstandMs, 100U);
    EXPECT_EQ(Rechenkern::verbundSeitenanfrage("openalex", kurz, std::string("k")).abstandMs, 34U);
    EXPECT_EQ(Rechenkern::verbundSeitenanfrage("openalex", lang, std::nullopt).abstandMs, 1000U);
    EXPECT_EQ(Rechenkern::verbundSeitenanfrage("openalex", lang, std::string("k")).abstandMs, 500U);
    const auto zaehlen = Rechenkern::verbundZaehlanfrage("openalex", kurz, std::nullopt);
    EXPECT_NE(zaehlen.adresse.find("per-page=1&"), std::string::npos);
    EXPECT_EQ(zaehlen.kostenMikro, 1000U);
    const auto seite = Rechenkern::verbundSeitenanfrage("openalex", kurz, std::nullopt);
    EXPECT_NE(seite.adresse.find("per-page=200&page=1"), std::string::npos);
}

TEST(VerbundAnfrage, DatabasesTheAppDoesNotAskThemselves) {
    const Suchstrategie s = strategie({{wort("Sturz")}});
    EXPECT_EQ(suchfehler([&] { Rechenkern::verbundZaehlanfrage("cinahl", s, std::nullopt); }),
              "CINAHL kann die App nicht selbst fragen. Such dort und lies die Export-Datei ein.");
    EXPECT_EQ(suchfehler([&] { Rechenkern::verbundSeitenanfrage("xyz", s, std::nullopt); }),
              "Diese Datenbank kennt die App nicht.");
}

Rechenkern::Verbundanfrage anfrage(std::string kennung, std::string adresse, std::uint32_t start = 0, bool zaehlen = false) {
    return Rechenkern::Verbundanfrage{std::move(kennung), std::move(adresse), {}, 500, 0, start, zaehlen};
}

// The case and the sentence of a failed answer; "" when it was read.
std::string antwortfehler(const Rechenkern::Verbundanfrage& a, std::uint16_t status, const std::string& antwort,
                          std::optional<std::string> warten = std::nullopt) {
    try {
        Rechenkern::verbundAntwort(a, status, antwort, warten);
    } catch (const Verbundfehler& f) {
        return Rechenkern::verbundFehlersatz(f);
    }
    return "";
}

std::string doaj_seite(std::uint64_t total, int treffer) {
    std::string s = "{\"total\":" + std::to_string(total) + ",\"results\":[";
    for (int i = 0; i < treffer; ++i) {
        if (i > 0) s += ",";
        s += "{\"id\":\"d" + std::to_string(i) + "\",\"bibjson\":{\"title\":\"T" + std::to_string(i) + "\"}}";
    }
    return s + "]}";
}

TEST(VerbundAntwort, FailedAnswersBecomeOneSentence) {
    const auto doaj = anfrage("doaj", "https://doaj.org/api/search/articles/x?page=1&pageSize=100");
    const auto arxiv = anfrage("arxiv", "https://export.arxiv.org/api/query?search_query=x");
    struct Fall {
        std::string name;
        Rechenkern::Verbundanfrage a;
        std::uint16_t status;
        std::string antwort;
        std::optional<std::string> warten;
        std::string satz;
    };
    const std::string pause30 = "DOAJ bittet um eine Pause. Versuch es in 30 Sekunden noch einmal.";
    const std::string minute = "DOAJ bekommt gerade zu viele Anfragen. Versuch es in einer Minute noch einmal.";
    const std::string weg = " ist gerade nicht erreichbar. Versuch es später noch einmal.";
    const std::vector<Fall> faelle{
        {"429 with seconds", doaj, 429, "", std::string(" 30 "), pause30},
        {"429 with a plus", doaj, 429, "", std::string("+30"), pause30},
        {"429 with a date", doaj, 429, "", std::string("Wed, 21 Oct 2015 07:28:00 GMT"), minute},
        {"429 without header", doaj, 429, "", std::nullopt, minute},
        {"no answer", doaj, 0, "", std::nullopt, "DOAJ" + weg},
        {"accepted, not done", doaj, 202, "", std::nullopt, "DOAJ" + weg},
        {"forbidden", doaj, 403, "<html>", std::nullopt, "DOAJ" + weg},
        {"server error page", doaj, 502, "<html><body>Bad Gateway</body></html>", std::nullopt, "DOAJ" + weg},
        {"unauthorised", doaj, 401, "", std::nullopt,
         "Die Antwort von DOAJ ließ sich nicht lesen. Versuch es später noch einmal."},
        {"address too long", doaj, 414, "", std::nullopt,
         "DOAJ nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen."},
        {"arXiv short rate page", arxiv, 503, "Rate exceeded.", std::nullopt,
         "arXiv bekommt gerade zu viele Anfragen. Versuch es in einer Minute noch einmal."},
        {"arXiv long page", arxiv, 503, std::string(990, ' ') + "Rate exceeded.", std::nullopt, "arXiv" + weg},
        {"zbMATH 404 of another kind", anfrage("zbmath", "https://api.zbmath.org/v1/document/_search?x=1"), 404,
         "{\"status\":{\"internal_code\":\"Not found\"}}", std::nullopt,
         "Die Antwort von zbMATH Open ließ sich nicht lesen. Versuch es später noch einmal."},
        {"OpenAlex budget", anfrage("openalex", "https://api.openalex.org/works?x=1"), 429,
         "{\"reason\":\"daily_budget\"}", std::nullopt,
         "Das Tageskontingent von OpenAlex ist aufgebraucht. Ab morgen geht es wieder; mit einem eigenen Schlüssel hast "
         "du mehr (Einstellungen › Netz)."},
        {"PubMed refuses the key", anfrage("pubmed", "https://x/esearch.fcgi?db=pubmed&api_key=k&term=x"), 400,
         "{\"error\":\"API key invalid\"}", std::nullopt,
         "PubMed nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz."},
        {"university database", anfrage("cinahl", "x"), 200, "{}", std::nullopt,
         "Die Antwort von CINAHL ließ sich nicht lesen. Versuch es später noch einmal."},
        {"over the limit", doaj, 200, doaj_seite(2001, 1), std::nullopt,
         "DOAJ meldet 2.001 Treffer, mehr als 2.000. Grenz die Suche ein, dann holt die App sie."},
        {"count over the limit", anfrage("doaj", "x?page=1", 0, true), 200, doaj_seite(5000, 0), std::nullopt,
         "DOAJ meldet 5.000 Treffer, mehr als 2.000. Grenz die Suche ein, dann holt die App sie."},
        {"cut answer", doaj, 200, doaj_seite(10, 2).substr(0, 30), std::nullopt,
         "Die Antwort von DOAJ ließ sich nicht lesen. Versuch es später noch einmal."},
        {"error page with 200", doaj, 200, "<!DOCTYPE html><html><title>Error</title></html>", std::nullopt,
         "Die Antwort von DOAJ ließ sich nicht lesen. Versuch es später noch einmal."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(antwortfehler(f.a, f.status, f.antwort, f.warten), f.satz);
    }
}

TEST(VerbundAntwort, PagingFollowsTheTotalAndTheLimit) {
    const std::string adresse = "https://doaj.org/api/search/articles/x?page=1&pageSize=100";
    const auto erste = Rechenkern::verbundAntwort(anfrage("doaj", adresse), 200, doaj_seite(250, 3), std::nullopt);
    EXPECT_EQ(erste.zahl, std::optional<std::uint64_t>(250));
    EXPECT_EQ(erste.eintraege.size(), 3U);
    ASSERT_EQ(erste.folgen.size(), 1U);
    EXPECT_EQ(erste.folgen[0].start, 100U);
    EXPECT_EQ(erste.folgen[0].adresse, "https://doaj.org/api/search/articles/x?page=2&pageSize=100");
    EXPECT_EQ(erste.folgen[0].abstandMs, 500U);
    // The page from 200 on is the last one of 250.
    EXPECT_TRUE(Rechenkern::verbundAntwort(anfrage("doaj", adresse, 200), 200, doaj_seite(250, 3), std::nullopt).folgen.empty());
    // A page that brings nothing ends the series.
    EXPECT_TRUE(Rechenkern::verbundAntwort(anfrage("doaj", adresse), 200, doaj_seite(250, 0), std::nullopt).folgen.empty());
    // A page of hits without a title still counts.
    const auto ohne = Rechenkern::verbundAntwort(anfrage("doaj", adresse), 200,
                                                 "{\"total\":250,\"results\":[{\"bibjson\":{\"title\":\"<b></b>\"}}]}", std::nullopt);
    EXPECT_EQ(ohne.ohneTitel, 1U);
    EXPECT_EQ(ohne.folgen.size(), 1U);
    // A count request gives the total only.
    const auto zahl = Rechenkern::verbundAntwort(anfrage("doaj", adresse, 0, true), 200, doaj_seite(250, 3), std::nullopt);
    EXPECT_TRUE(zahl.eintraege.empty());
    EXPECT_TRUE(zahl.folgen.empty());

    // Offsets with base 1, page numbers with base 0, tokens percent-encoded.
    const auto econbiz = Rechenkern::verbundAntwort(
        anfrage("econbiz", "https://api.econbiz.de/v1/search?q=x&size=100&from=1"), 200,
        "{\"hits\":{\"total\":500,\"hits\":[{\"id\":\"1\",\"title\":\"T\"}]}}", std::nullopt);
    ASSERT_EQ(econbiz.folgen.size(), 1U);
    EXPECT_EQ(econbiz.folgen[0].adresse, "https://api.econbiz.de/v1/search?q=x&size=100&from=101");
    const auto epmc = Rechenkern::verbundAntwort(
        anfrage("europepmc", "https://www.ebi.ac.uk/europepmc/webservices/rest/search?query=x&pageSize=100&cursorMark=*"),
        200, "{\"hitCount\":300,\"nextCursorMark\":\"a+b/c==\",\"resultList\":{\"result\":[{\"title\":\"T\"}]}}",
        std::nullopt);
    ASSERT_EQ(epmc.folgen.size(), 1U);
    EXPECT_TRUE(epmc.folgen[0].adresse.ends_with("&cursorMark=a%2Bb%2Fc%3D%3D"));
    const auto ct = Rechenkern::verbundAntwort(
        anfrage("clinicaltrials", "https://clinicaltrials.gov/api/v2/studies?query.term=x&pageSize=200", 1600), 200,
        "{\"nextPageToken\":\"t1\",\"studies\":[{\"protocolSection\":{\"identificationModule\":{\"briefTitle\":\"T\"}}}]}",
        std::nullopt);
    ASSERT_EQ(ct.folgen.size(), 1U);
    EXPECT_EQ(ct.folgen[0].adresse, "https://clinicaltrials.gov/api/v2/studies?query.term=x&pageSize=200&pageToken=t1");
    EXPECT_FALSE(ct.zahl);
    // zbMATH answers a search without hits with 404.
    const auto leer = Rechenkern::verbundAntwort(anfrage("zbmath", "https://api.zbmath.org/v1/document/_search?page=0"), 404,
                                                 "{\"status\":{\"internal_code\":\"No results found\"}}", std::nullopt);
    EXPECT_EQ(leer.zahl, std::optional<std::uint64_t>(0));
    EXPECT_TRUE(leer.folgen.empty());
}

TEST(VerbundAntwort, RecordedEuropePmcPageNamesTheNextCursor) {
    std::ifstream ein(std::string(DIENSTE) + "/europepmc/search_lite_pagesize_5.json", std::ios::binary);
    std::stringstream s;
    s << ein.rdbuf();
    // 5 of 5,059,039 hits: over the limit of a search.
    EXPECT_EQ(antwortfehler(anfrage("europepmc", "https://x/search?query=cancer&cursorMark=*"), 200, s.str()),
              "Europe PMC meldet 5.059.039 Treffer, mehr als 2.000. Grenz die Suche ein, dann holt die App sie.");
}

TEST(VerbundNachfiltern, ChecksAndReasons) {
    Suchstrategie s = strategie({{wort("Pflege*")}, {wort("home care")}});
    s.eingrenzung.vonJahr = 2015;
    s.eingrenzung.bisJahr = 2026;
    s.eingrenzung.sprachen = {"de", "en"};
    s.eingrenzung.nurMitAbstract = true;
    // ERIC: blocks, period, language and abstract are checked here.
    const std::vector<std::string> treffer{
        R"({"title":"Pflegeheim und home-care","abstract":"x","issued":{"date-parts":[[2020]]}})",
        R"({"title":"Pflege","abstract":"care home","issued":{"date-parts":[[2020]]}})",
        R"({"title":"pflege home care","abstract":"x","issued":{"date-parts":[[2013]]}})",
        R"({"title":"pflege home care","abstract":"x","language":"fr"})",
        R"({"title":"pflege home care","abstract":"x","language":"ger"})",
        R"({"title":"pflege home care","abstract":"  "})",
        R"({"title":"pflege home care","abstract":"x","language":"Portuguese","issued":{"date-parts":[[2026]]}})",
    };
    const auto n = Rechenkern::verbundNachfiltern("eric", s, treffer);
    EXPECT_EQ(n.geprueft, 7U);
    EXPECT_EQ(n.behalten, 3U);
    EXPECT_EQ(n.eintraege, (std::vector<std::string>{treffer[0], treffer[4], treffer[6]}));
    ASSERT_EQ(n.gruende.size(), 4U);
    EXPECT_EQ(n.gruende[0].grund, "mit fehlendem Block in Titel oder Abstract");
    EXPECT_EQ(n.satz, "Von 7 abgerufenen Treffern bleiben 3. Weg: 1 mit fehlendem Block in Titel oder Abstract, 1 "
                      "außerhalb des Zeitraums, 1 in anderer Sprache und 1 ohne Abstract.");

    // With other languages, a listed language that was not chosen fails.
    Suchstrategie andere = strategie({{wort("x")}});
    andere.eingrenzung.sprachen = {"de", "andere"};
    const auto a = Rechenkern::verbundNachfiltern(
        "doaj", andere, {R"({"title":"x","language":"en"})", R"({"title":"x","language":"pt"})"});
    EXPECT_EQ(a.behalten, 1U);
    EXPECT_EQ(a.satz, "Von 2 abgerufenen Treffern bleibt 1. Weg: 1 in anderer Sprache.");

    Suchstrategie frei = strategie({{wort("x")}});
    frei.eingrenzung.nurFrei = true;
    const auto f = Rechenkern::verbundNachfiltern("econbiz", frei, {R"({"title":"x","_frei":false})", R"({"title":"x"})"});
    EXPECT_EQ(f.satz, "Von 2 abgerufenen Treffern bleiben 0. Weg: 2 nicht frei zugänglich.");
    const auto alle = Rechenkern::verbundNachfiltern("econbiz", frei, {});
    EXPECT_EQ(alle.satz, "Von 0 abgerufenen Treffern bleiben alle.");
    // A service without checks keeps everything and says nothing.
    const auto keine = Rechenkern::verbundNachfiltern("europepmc", strategie({{wort("x")}}), {R"({"title":"y"})"});
    EXPECT_EQ(keine.behalten, 1U);
    EXPECT_TRUE(keine.gruende.empty());
    EXPECT_EQ(keine.satz, "");
    try {
        Rechenkern::verbundNachfiltern("econbiz", frei, {"[1]"});
        ADD_FAILURE() << "no error";
    } catch (const Rechenkern::ZitierFehler& fehler) {
        EXPECT_TRUE(std::holds_alternative<Rechenkern::ZitierFehler::UngueltigeQuellen>(fehler.fall));
    }
}

TEST(VerbundZusammenfuehren, WorksServicesAndCounts) {
    using Rechenkern::Verbundergebnis;
    const std::vector<Verbundergebnis> ergebnisse{
        {"openalex", 3, 3,
         {R"({"DOI":"10.1000/a","title":"Sturz im Heim","abstract":"kurz","_herkunft":"openalex","_frei":false})",
          R"({"title":"Pflege","issued":{"date-parts":[[2020]]},"DOI":"10.1000/b"})",
          R"({"title":"Ohne Schlüssel"})"}},
        {"pubmed", 2, 2,
         {R"({"DOI":"10.1000/A","PMID":"11","title":"Sturz im Heim lang","abstract":"viel länger","_frei":true,"_herkunft":"pubmed"})",
          R"({"title":"Pflege","issued":{"date-parts":[[2020]]},"DOI":"10.1000/c"})"}},
        {"cinahl", std::nullopt, 2, {R"({"PMID":"11","title":"x","_herkunft":"cinahl"})", R"({"title":"Nur hier"})"}},
        {"eigene", std::nullopt, 0, {}},
    };
    const auto z = Rechenkern::verbundZusammenfuehren(ergebnisse);
    ASSERT_EQ(z.werke.size(), 5U);
    EXPECT_EQ(z.werke[0].datenbanken, (std::vector<std::string>{"pubmed", "openalex", "cinahl"}));
    EXPECT_EQ(z.werke[0].herkunft, "PubMed · OpenAlex · CINAHL");
    const auto werk = nlohmann::json::parse(z.werke[0].eintrag);
    EXPECT_EQ(werk["title"], "Sturz im Heim");
    EXPECT_EQ(werk["abstract"], "viel länger");
    EXPECT_EQ(werk["_frei"], true);
    EXPECT_EQ(werk["_herkunft"], "cinahl");
    EXPECT_EQ(werk["PMID"], "11");
    // Same title and year, different DOIs: two works.
    EXPECT_EQ(z.werke[1].herkunft, "OpenAlex");
    EXPECT_EQ(z.werke[3].herkunft, "PubMed");
    EXPECT_EQ(z.werke[4].herkunft, "CINAHL");
    ASSERT_EQ(z.zahlen.size(), 4U);
    EXPECT_EQ(z.zahlen[0].name, "OpenAlex");
    EXPECT_EQ(z.zahlen[0].nurHier, 2U);
    EXPECT_EQ(z.zahlen[1].nurHier, 1U);
    EXPECT_EQ(z.zahlen[2].nurHier, 1U);
    EXPECT_EQ(z.zahlen[3].name, "eigene");
    EXPECT_EQ(z.zahlen[3].behalten, 0U);
    EXPECT_EQ(z.summe, 7U);
    EXPECT_EQ(z.ohneDubletten, 5U);
    EXPECT_EQ(z.satz, "7 Treffer, 5 ohne Dubletten");

    // Same key twice: listed once, counted for neither.
    const auto doppelt = Rechenkern::verbundZusammenfuehren(
        {{"dnb", 1, 1, {R"({"DOI":"10.2000/x","title":"T"})"}}, {"zbmath", 1, 1, {R"({"DOI":"10.2000/x","title":"T"})"}},
         {"dnb", 1, 1, {R"({"DOI":"10.2000/x","title":"T"})"}}});
    EXPECT_EQ(doppelt.werke[0].herkunft, "zbMATH · DNB");
    EXPECT_EQ(doppelt.werke[0].datenbanken, (std::vector<std::string>{"zbmath", "dnb"}));

    const auto leer = Rechenkern::verbundZusammenfuehren({});
    EXPECT_EQ(leer.satz, "0 Treffer, 0 ohne Dubletten");
    EXPECT_THROW(Rechenkern::verbundZusammenfuehren({{"doaj", 1, 1, {"nein"}}}), Rechenkern::ZitierFehler);
}

TEST(VerbundProtokolllauf, NotesAndCounts) {
    Suchstrategie s = strategie({{wort("Sturz")}});
    s.eingrenzung.vonJahr = 2015;
    struct Fall {
        std::optional<std::uint64_t> gemeldet;
        std::uint32_t abgerufen, behalten;
        std::optional<std::string> satz;
    };
    for (const Fall& f : {Fall{500, 500, 500, std::nullopt},
                          Fall{2500, 2000, 1800, "Abgerufen: 2.000 von 2.500 Treffern, nach dem Nachfiltern 1.800."},
                          Fall{2500, 2000, 2000, "Abgerufen: 2.000 von 2.500 Treffern."},
                          Fall{std::nullopt, 3, 3, "Abgerufen: 3 von 0 Treffern."}}) {
        const Rechenkern::Verbundzahlen z{"eric", "ERIC", f.gemeldet, f.abgerufen, f.behalten, 0};
        const auto p = Rechenkern::verbundProtokolllauf("l1", "suche", "s1", 2, "2026-12-17", s, z);
        const auto u = Rechenkern::verbundUebersetzung("eric", s);
        EXPECT_EQ(p.dienst, "eric");
        EXPECT_EQ(p.gesendet, u.suchstring);
        EXPECT_EQ(p.fassung, 2U);
        EXPECT_EQ(p.datum, "2026-12-17");
        EXPECT_EQ(p.treffer, static_cast<std::uint32_t>(f.gemeldet.value_or(0)));
        EXPECT_EQ(p.eingrenzung, Rechenkern::eingrenzungText(s.eingrenzung));
        std::vector<std::string> erwartet = u.hinweise;
        if (f.satz) erwartet.push_back(*f.satz);
        EXPECT_EQ(p.weggefallen, erwartet);
    }
}

}  // namespace
