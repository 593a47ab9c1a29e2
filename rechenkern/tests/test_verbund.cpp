#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

}  // namespace
