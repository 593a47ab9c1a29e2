#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <variant>

#include "Rechenkern.hpp"

namespace {

TEST(OpenalexSucheSeiten, TwoHundredWorksPerPageRoundedUp) {
    struct Fall {
        std::uint64_t zahl, seiten;
    };
    const std::vector<Fall> faelle{
        {0, 0}, {1, 1}, {199, 1}, {200, 1}, {201, 2}, {400, 2}, {2000, 10},
        {std::numeric_limits<std::uint64_t>::max(), 92233720368547759ULL},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.zahl);
        EXPECT_EQ(Rechenkern::openalexSucheSeiten(f.zahl), f.seiten);
    }
}

TEST(OpenalexVorabMikro, HundredPerSourcePlusOnePackage) {
    struct Fall {
        std::uint32_t quellen;
        std::uint64_t mikro;
    };
    const std::vector<Fall> faelle{{0, 100}, {1, 200}, {3, 400}, {4294967295U, 429496729600ULL}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.quellen);
        EXPECT_EQ(Rechenkern::openalexVorabMikro(f.quellen), f.mikro);
    }
}

TEST(OpenalexSucheAbgelehnt, OnlyForStatus400And414) {
    const std::string satz =
        "OpenAlex nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen.";
    EXPECT_EQ(Rechenkern::openalexSucheAbgelehnt(400), std::optional<std::string>(satz));
    EXPECT_EQ(Rechenkern::openalexSucheAbgelehnt(414), std::optional<std::string>(satz));
    for (const std::uint16_t status : {0, 200, 401, 403, 404, 413, 429, 500, 503}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(Rechenkern::openalexSucheAbgelehnt(status), std::nullopt);
    }
}


using nlohmann::json;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

const string AUFGEZEICHNET = string(DIENSTE) + "/openalex/";

string aufnahme(const string& name) {
    std::ifstream ein(AUFGEZEICHNET + name, std::ios::binary);
    EXPECT_TRUE(ein) << name;
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

bool unlesbar(const string& antwort) {
    try {
        Rechenkern::liesOpenalex(antwort);
    } catch (const Rechenkern::ZitierFehler& f) {
        const auto* u = std::get_if<Rechenkern::ZitierFehler::UnlesbareAntwort>(&f.fall);
        return u && u->dienst == "OpenAlex";
    }
    return false;
}

const string ENDPUNKT = "https://api.openalex.org/works";
const string KURZ = "id,doi,display_name,publication_year,ids,primary_topic,is_retracted";
const string LANG = KURZ +
    ",publication_date,type,language,authorships,primary_location,best_oa_location,biblio,abstract_inverted_index";

// ------------------------------------------------------------ requests

TEST(OpenalexAnfragen, Adressen) {
    struct Fall {
        string name;
        Rechenkern::OpenalexAnfrage anfrage;
        string adresse;
        std::uint64_t kosten;
    };
    const Rechenkern::OpenalexFassung fassung{"(\"Pflegeheim\" OR \"Nursing Homes\")",
                                              "title_and_abstract.search.exact:(\"Sturz\" OR \"fall*\"),"
                                              "publication_year:2015-2024,language:de|en",
                                              {}};
    const vector<Fall> faelle{
        {"search page", Rechenkern::openalexSucheAnfrage(fassung, 1, nullopt),
         ENDPUNKT +
             "?filter=title_and_abstract.search:%28%22Pflegeheim%22%20OR%20%22Nursing%20Homes%22%29,"
             "title_and_abstract.search.exact:%28%22Sturz%22%20OR%20%22fall%2A%22%29,publication_year:2015-2024,"
             "language:de%7Cen&per-page=200&page=1&select=" + LANG,
         1000},
        {"search page with key", Rechenkern::openalexSucheAnfrage({"", ",is_oa:true,,", {}}, 7, string("k&1")),
         ENDPUNKT + "?filter=is_oa:true&per-page=200&page=7&select=" + LANG + "&api_key=k%261", 1000},
        {"work by DOI", Rechenkern::openalexWerkAnfrage("10.1000/a:b c", string("k")),
         ENDPUNKT + "/doi:10.1000/a:b%20c?select=" + KURZ + ",referenced_works&api_key=k", 0},
        {"citing works", Rechenkern::openalexZitierendeAnfrage("W1 2", nullopt),
         ENDPUNKT + "?filter=cites:W1%202&sort=publication_date:desc&per-page=200&select=" + KURZ, 100},
        {"works, short", Rechenkern::openalexWerkeAnfrage({"W1", "w2", "https://openalex.org/W3", "W12a", "W", ""}, false, nullopt),
         ENDPUNKT + "?filter=openalex:W1%7CW3&per-page=50&select=" + KURZ, 100},
        {"works, full", Rechenkern::openalexWerkeAnfrage({}, true, string("k")),
         ENDPUNKT + "?filter=openalex:&per-page=50&select=" + LANG + "&api_key=k", 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.anfrage.adresse, f.adresse);
        EXPECT_EQ(f.anfrage.kostenMikro, f.kosten);
    }
    EXPECT_EQ(Rechenkern::openalexGesendet(fassung),
              "title_and_abstract.search:(\"Pflegeheim\" OR \"Nursing Homes\"), title_and_abstract.search.exact:"
              "(\"Sturz\" OR \"fall*\"), publication_year:2015-2024, language:de|en");
    EXPECT_EQ(Rechenkern::openalexGesendet({"a,b", "", {}}), "title_and_abstract.search:a,b");
    EXPECT_EQ(Rechenkern::openalexGesendet({"", "", {}}), "");
}

// ------------------------------------------------------------ the OpenAlex form of a strategy

Rechenkern::Suchbegriff wort(string text, bool aktiv = true) {
    return {std::move(text), Rechenkern::Begriffsart::wort, aktiv, nullopt, ""};
}
Rechenkern::Suchbegriff mesh(string text) {
    return {std::move(text), Rechenkern::Begriffsart::mesh, true, string("D1"), ""};
}
Rechenkern::Suchstrategie strategie(string aufbau, vector<Rechenkern::Suchblock> bloecke,
                                    Rechenkern::Eingrenzung eingrenzung = {}) {
    return {std::move(aufbau), std::move(bloecke), std::move(eingrenzung)};
}
string weg(const string& begriff) {
    return "„" + begriff + "“ lässt sich in OpenAlex nicht suchen und fällt dort weg.";
}
// The sentence of a refused search, or a marker.
string abgelehnt(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const Rechenkern::ZitierFehler& f) {
        const auto* u = std::get_if<Rechenkern::ZitierFehler::UngueltigeSuche>(&f.fall);
        return u ? u->grund : "(anderer Fehler)";
    }
    return "(kein Fehler)";
}

TEST(OpenalexFassung, BeispielMitGenauemUndWortstammFeld) {
    Rechenkern::Eingrenzung e{};
    e.vonJahr = 2015;
    e.bisJahr = 2024;
    e.sprachen = {"de", "en"};
    const auto s = strategie("frei", {{"A", {wort("Sturz"), wort("fall*")}},
                                      {"B", {wort("Pflegeheim"), mesh("Nursing Homes")}}}, e);
    const Rechenkern::OpenalexFassung f = Rechenkern::openalexFassung(s);
    EXPECT_EQ(f.suchtext, "(\"Pflegeheim\" OR \"Nursing Homes\")");
    EXPECT_EQ(f.filter,
              "title_and_abstract.search.exact:(\"Sturz\" OR \"fall*\"),publication_year:2015-2024,language:de|en");
    EXPECT_EQ(f.weggefallen,
              (vector<string>{"MeSH gibt es in OpenAlex nicht: 1 MeSH-Begriff geht als Wort, ohne Unterbegriffe.",
                              "Den Stern kennt OpenAlex nur bei genauer Schreibweise: Im Block „A“ sucht es alle "
                              "Begriffe so, wie sie dastehen, ohne verwandte Wortformen."}));
    EXPECT_EQ(Rechenkern::openalexSucheAnfrage(f, 1, nullopt).adresse,
              ENDPUNKT +
                  "?filter=title_and_abstract.search:%28%22Pflegeheim%22%20OR%20%22Nursing%20Homes%22%29,"
                  "title_and_abstract.search.exact:%28%22Sturz%22%20OR%20%22fall%2A%22%29,publication_year:2015-2024,"
                  "language:de%7Cen&per-page=200&page=1&select=" + LANG);
}

TEST(OpenalexFassung, PhrasenUndSaetzeInIhrerReihenfolge) {
    Rechenkern::Eingrenzung e{};
    e.studientypen = {"rct"};
    e.ohne = {wort("?"), wort("Kinder*"), wort("alte* Leute"), wort("?"), mesh("Child"), wort("aus*", false)};
    const auto s = strategie(
        "frei",
        {{"A", {wort("Sturz, Prävention"), wort("?, :"), mesh("Accidental Falls"), wort("aus", false)}},
         {"B", {wort("pflege*"), wort("stationäre Pflege*")}},
         {"C", {wort("?, :"), wort("Heim|Bewohner")}},
         {"D", {wort("älter* Menschen")}},
         {"E", {wort("Sturzangst*")}}},
        e);
    const Rechenkern::OpenalexFassung f = Rechenkern::openalexFassung(s);
    // Word groups lose their stars and go to the stemmed field unless a
    // single starred word sends the whole block to the exact one.
    EXPECT_EQ(f.suchtext,
              "(\"Sturz Prävention\" OR \"Accidental Falls\") AND \"Heim Bewohner\" AND \"älter Menschen\""
              " NOT (\"Kinder\" OR \"alte Leute\" OR \"Child\")");
    EXPECT_EQ(f.filter, "title_and_abstract.search.exact:(\"pflege*\" OR \"stationäre Pflege\") AND \"Sturzangst*\"");
    EXPECT_EQ(f.weggefallen,
              (vector<string>{
                  "MeSH gibt es in OpenAlex nicht: 2 MeSH-Begriffe gehen als Wörter, ohne Unterbegriffe.",
                  weg("?, :"),  // once for both blocks
                  weg("?"), weg("?"),  // each exclusion on its own
                  "In einer Wortgruppe kennt OpenAlex den Stern nicht: „älter* Menschen“ sucht dort ohne Stern, "
                  "mit verwandten Wortformen.",
                  "In einer Wortgruppe kennt OpenAlex den Stern nicht: „stationäre Pflege*“ sucht dort ohne Stern.",
                  "Den Stern kennt OpenAlex nur bei genauer Schreibweise: In den Blöcken „B“ und „E“ sucht es alle "
                  "Begriffe so, wie sie dastehen, ohne verwandte Wortformen.",
                  "Beim Ausschließen kennt OpenAlex den Stern nicht: „Kinder*“ sucht dort ohne Stern.",
                  "Danach grenzt OpenAlex nicht ein: Studientyp. Die Treffer dort sind darin nicht eingegrenzt.",
              }));
}

TEST(OpenalexFassung, AusschluesseNurImGenauenFeld) {
    Rechenkern::Eingrenzung e{};
    e.ohne = {wort("Kinder"), wort("Jugend*")};
    const auto s = strategie("frei", {{"A", {wort("fall*")}}, {"B", {wort("Sturz*")}}, {"C", {wort("Heim*")}}}, e);
    const Rechenkern::OpenalexFassung f = Rechenkern::openalexFassung(s);
    EXPECT_EQ(f.suchtext, "");
    EXPECT_EQ(f.filter,
              "title_and_abstract.search.exact:\"fall*\" AND \"Sturz*\" AND \"Heim*\" NOT (\"Kinder\" OR \"Jugend\")");
    EXPECT_EQ(f.weggefallen,
              (vector<string>{"Den Stern kennt OpenAlex nur bei genauer Schreibweise: In den Blöcken „A“, „B“ und „C“ "
                              "sucht es alle Begriffe so, wie sie dastehen, ohne verwandte Wortformen.",
                              "Beim Ausschließen kennt OpenAlex den Stern nicht: „Jugend*“ sucht dort ohne Stern."}));
    EXPECT_EQ(Rechenkern::openalexGesendet(f),
              "title_and_abstract.search.exact:\"fall*\" AND \"Sturz*\" AND \"Heim*\" NOT (\"Kinder\" OR \"Jugend\")");
}

TEST(OpenalexFassung, Ablehnungen) {
    const string nichts =
        "In OpenAlex lässt sich keiner deiner Begriffe suchen. Nimm Begriffe mit Buchstaben oder Ziffern.";
    // Terms that PubMed takes but that leave OpenAlex no word.
    const auto leer = strategie("frei", {{"A", {wort("?, :")}}, {"B", {wort("|"), wort("Sturz", false)}}});
    EXPECT_EQ(abgelehnt([&] { Rechenkern::openalexFassung(leer); }), nichts);
    EXPECT_EQ(abgelehnt([&] { Rechenkern::openalexAnders(leer); }), nichts);
    // Whatever PubMed refuses, OpenAlex refuses with the same sentence.
    for (const auto& s : {strategie("frei", {{"A", {wort("Sturz", false)}}}),
                          strategie("frei", {{"A", {wort("\"Sturz\"")}}}), strategie("frei", {})}) {
        const string pubmed = abgelehnt([&] { Rechenkern::pubmedSuchstringZeilen(s); });
        ASSERT_NE(pubmed, "(kein Fehler)");
        EXPECT_EQ(abgelehnt([&] { Rechenkern::openalexFassung(s); }), pubmed);
        EXPECT_EQ(abgelehnt([&] { Rechenkern::openalexAnders(s); }), pubmed);
    }
}

TEST(OpenalexAnders, NenntBloeckeWieDerBaukasten) {
    // The structure's default names are shown as questions; a block the
    // user renamed keeps its name.
    const auto s = strategie("pico", {{"Personen", {wort("pflege*")}},
                                      {"Maßnahme", {wort("Sturz*")}},
                                      {"Mein Vergleich", {wort("Heim*")}},
                                      {"Ergebnis", {wort("Angst")}}});
    EXPECT_EQ(Rechenkern::openalexAnders(s),
              (vector<string>{"Den Stern kennt OpenAlex nur bei genauer Schreibweise: In den Blöcken „Wer?“, "
                              "„Was?“ und „Mein Vergleich“ sucht es alle Begriffe so, wie sie dastehen, ohne "
                              "verwandte Wortformen."}));
    // What is sent keeps the stored names out of every request.
    const Rechenkern::OpenalexFassung f = Rechenkern::openalexFassung(s);
    EXPECT_EQ(f.weggefallen,
              (vector<string>{"Den Stern kennt OpenAlex nur bei genauer Schreibweise: In den Blöcken „Personen“, "
                              "„Maßnahme“ und „Mein Vergleich“ sucht es alle Begriffe so, wie sie dastehen, ohne "
                              "verwandte Wortformen."}));
    EXPECT_EQ(f.filter.find("Personen"), string::npos);
    EXPECT_EQ(f.suchtext, "\"Angst\"");
}

TEST(OpenalexAnfragen, WerkkennungenUndPakete) {
    // The first 15 texts are refused, the rest pass.
    const vector<string> abgelehnt{"W", "w12", "W12a", " W12", "W12 ", "", "https://openalex.org/",
                                   "https://openalex.org/A123", "http://openalex.org/W1", "W-1", "X1", "W1.0", "WW1",
                                   "https://openalex.org/w1", "W\xC2\xB9"};
    vector<string> texte = abgelehnt;
    for (int i = 16; i <= 70; ++i) texte.push_back(i % 2 ? "W" + std::to_string(i) : "https://openalex.org/W" + std::to_string(i));
    const auto ids_von = [](const string& adresse) {
        const auto von = adresse.find("openalex:") + 9;
        return adresse.substr(von, adresse.find('&', von) - von);
    };
    const vector<string> sechzig(texte.begin(), texte.begin() + 60);
    string erwartet;
    for (int i = 16; i <= 60; ++i) erwartet += (i > 16 ? "%7CW" : "W") + std::to_string(i);
    EXPECT_EQ(ids_von(Rechenkern::openalexWerkeAnfrage(sechzig, false, nullopt).adresse), erwartet);
    for (int i = 61; i <= 65; ++i) erwartet += "%7CW" + std::to_string(i);
    EXPECT_EQ(ids_von(Rechenkern::openalexWerkeAnfrage(texte, false, nullopt).adresse), erwartet);

    EXPECT_TRUE(Rechenkern::openalexPakete(abgelehnt).empty());
    vector<string> viele{"x"};
    for (int i = 1; i <= 101; ++i) viele.push_back("W" + std::to_string(i));
    viele.push_back("W1");  // duplicates stay
    const auto pakete = Rechenkern::openalexPakete(viele);
    ASSERT_EQ(pakete.size(), 3u);
    EXPECT_EQ(pakete[0].size(), 50u);
    EXPECT_EQ(pakete[1].size(), 50u);
    EXPECT_EQ(pakete[2], (vector<string>{"W101", "W1"}));
    EXPECT_EQ(pakete[1].front(), "W51");
}

TEST(OpenalexAblehnungen, SchluesselUndBudget) {
    const string satz = "OpenAlex nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz.";
    const string recorded = aufnahme("error_401_invalid_api_key.json");
    EXPECT_EQ(Rechenkern::openalexSchluesselAbgelehnt(401, recorded, true), optional<string>(satz));
    EXPECT_EQ(Rechenkern::openalexSchluesselAbgelehnt(401, recorded, false), nullopt);
    EXPECT_EQ(Rechenkern::openalexSchluesselAbgelehnt(403, recorded, true), nullopt);
    EXPECT_EQ(Rechenkern::openalexSchluesselAbgelehnt(401, aufnahme("error_400_invalid_filter.json"), true), nullopt);
    EXPECT_EQ(Rechenkern::openalexSchluesselAbgelehnt(401, aufnahme("not_found_404.html"), true), nullopt);

    EXPECT_TRUE(Rechenkern::openalexBudgetVerbraucht(R"({"error":"x","reason":"daily_budget"})"));
    for (const string& antwort : {string(R"({"reason":"rate_limit"})"), string(R"({"reason":["daily_budget"]})"),
                                  string(R"(["daily_budget"])"), string("daily_budget"), recorded}) {
        SCOPED_TRACE(antwort);
        EXPECT_FALSE(Rechenkern::openalexBudgetVerbraucht(antwort));
    }
    string lang = R"({"reason":"daily_budget","x":")";
    lang += string(20971520 - lang.size() - 2, 'a') + "\"}";
    EXPECT_TRUE(Rechenkern::openalexBudgetVerbraucht(lang));
    lang.insert(30, "a");
    EXPECT_FALSE(Rechenkern::openalexBudgetVerbraucht(lang));
}

// ------------------------------------------------------------ reading

json werk_json(const json& zusatz) {
    json w{{"id", "https://openalex.org/W1"}, {"display_name", "Titel"}};
    w.update(zusatz);
    return w;
}

json eintrag_von(const json& zusatz) {
    const auto seite = Rechenkern::liesOpenalex(werk_json(zusatz).dump());
    EXPECT_EQ(seite.eintraege.size(), 1u);
    return seite.eintraege.empty() ? json() : json::parse(seite.eintraege.front());
}

TEST(LiesOpenalex, Gestalten) {
    EXPECT_EQ(Rechenkern::liesOpenalex(R"({"results":[],"meta":{"count":0}})").zahl, 0u);
    for (const string& a : {string(R"({"results":[]})"), string(R"({"results":[],"meta":{"count":-1}})"),
                            string(R"({"results":[],"meta":{"count":1.5}})"), string(R"({"results":{},"meta":{"count":0}})"),
                            string(R"({"results":[{"id":"W1"},3],"meta":{"count":2}})"), string(R"({"error":null,"id":"W1"})"),
                            string(R"([{"id":"W1"}])"), string(R"({"id":"W1x"})"), string(R"({"id":"https://openalex.org/A1"})"),
                            string(R"({"results":[{"id":"W1"},{"id":"W"}],"meta":{"count":2}})"), string("{"), string("")}) {
        SCOPED_TRACE(a);
        EXPECT_TRUE(unlesbar(a));
    }
    const auto seite = Rechenkern::liesOpenalex(
        R"({"results":[{"id":"W2","display_name":"A"},{"id":" W3 "}],"meta":{"count":7,"next_cursor":"x"}})");
    EXPECT_EQ(seite.zahl, 7u);
    EXPECT_EQ(seite.eintraege.size(), 1u);
    ASSERT_EQ(seite.werke.size(), 2u);
    EXPECT_EQ(seite.werke[1].schluessel.openalex, optional<string>("W3"));

    string gross = R"({"id":"W1","x":")";
    gross += string(20971520 - gross.size() - 2, 'a') + "\"}";
    EXPECT_EQ(Rechenkern::liesOpenalex(gross).zahl, 1u);
    gross.insert(20, "a");
    EXPECT_TRUE(unlesbar(gross));
}

TEST(LiesOpenalex, FelderEinesWerks) {
    struct Fall {
        string name;
        json zusatz;
        string feld;
        optional<json> wert;
    };
    const vector<Fall> faelle{
        {"preprint", {{"type", "preprint"}}, "type", json("document")},
        {"preprint kept", {{"type", " preprint "}}, "_openalexTyp", json("preprint")},
        {"review", {{"type", "review"}}, "type", json("article-journal")},
        {"chapter", {{"type", "book-chapter"}}, "type", json("chapter")},
        {"no type", json::object(), "type", json("document")},
        {"date", {{"publication_date", "2019-03-15"}, {"publication_year", 2018}}, "issued",
         json::parse(R"({"date-parts":[[2019,3,15]]})")},
        {"year only", {{"publication_year", 2019}}, "issued", json::parse(R"({"date-parts":[[2019]]})")},
        {"same pages", {{"biblio", {{"first_page", "12"}, {"last_page", "12"}}}}, "page", json("12")},
        {"page range", {{"biblio", {{"first_page", "12"}, {"last_page", "19"}}}}, "page", json("12-19")},
        {"last page alone", {{"biblio", {{"last_page", "19"}}}}, "page", nullopt},
        {"pmid", {{"ids", {{"pmid", "https://pubmed.ncbi.nlm.nih.gov/12345678"}}}}, "PMID", json("12345678")},
        {"pmid letters", {{"ids", {{"pmid", "https://pubmed.ncbi.nlm.nih.gov/12a"}}}}, "PMID", nullopt},
        {"doi", {{"doi", "https://doi.org/10.1000/ABC"}}, "DOI", json("10.1000/abc")},
        {"retracted", {{"is_retracted", true}}, "_zurueckgezogen", json(true)},
        {"not retracted", {{"is_retracted", false}}, "_zurueckgezogen", nullopt},
        {"field", {{"primary_topic", {{"field", {{"display_name", "Nursing"}}}}}}, "_fach", json("Nursing")},
        {"journal", {{"primary_location", {{"source", {{"display_name", " J "}, {"issn_l", "1234-5678"}}}}}},
         "container-title", json("J")},
        {"markup in title", {{"display_name", "<i>E. coli</i> &amp; more"}}, "title", json("E. coli & more")},
        {"origin", json::object(), "_herkunft", json("openalex")},
        {"id", json::object(), "_openalex", json("W1")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const json e = eintrag_von(f.zusatz);
        if (f.wert) {
            EXPECT_EQ(e.value(f.feld, json()), *f.wert);
        } else {
            EXPECT_FALSE(e.contains(f.feld));
        }
    }
}

TEST(LiesOpenalex, AutorenZusammenfassungLizenz) {
    const json autoren = eintrag_von({{"authorships",
                                       json::parse(R"([{"author":{"display_name":"Eva Muster"}},)"
                                                   R"({"author":{"display_name":"   "}},{"author":{"display_name":null}},)"
                                                   R"({"author":{}},3,{"author":{"display_name":" Cher "}},)"
                                                   R"({"author":{"display_name":"Anna  Maria\u00a0von Berg"}}])")}});
    EXPECT_EQ(autoren["author"], json::parse(R"([{"family":"Muster","given":"Eva"},{"family":"Cher"},)"
                                             R"({"family":"Berg","given":"Anna  Maria\u00a0von"}])"));

    const auto abstract = [](const json& index, const optional<string>& lizenz) {
        json zusatz{{"abstract_inverted_index", index}};
        if (lizenz) zusatz["primary_location"] = {{"license", *lizenz}};
        return eintrag_von(zusatz).value("abstract", string("<keins>"));
    };
    EXPECT_EQ(abstract(json::parse(R"({"b":[1],"a":[0]})"), "cc-by"), "a b");
    EXPECT_EQ(abstract(json::parse(R"({"x":[0,2],"y":[1]})"), "cc0"), "x y x");
    EXPECT_EQ(abstract(json::parse(R"({"zwei":[0],"eins":[0]})"), "cc-by"), "eins zwei");
    // Written out as text: a JSON writer would turn minus zero into 0.
    const json roh = json::parse(Rechenkern::liesOpenalex(
        R"({"id":"W1","display_name":"T","primary_location":{"license":"cc-by"},)"
        R"("abstract_inverted_index":{"a":[0,1.5,-1,"2",-0,1e1,1E0],"b":3,"c":[18446744073709551615],"d":[18446744073709551616]}})")
                                       .eintraege.at(0));
    EXPECT_EQ(roh["abstract"], "a c");
    EXPECT_EQ(abstract(json::parse(R"({"a":[0]})"), "cc-by-nc"), "<keins>");
    EXPECT_EQ(abstract(json::parse(R"({"a":[0]})"), nullopt), "<keins>");
    EXPECT_EQ(eintrag_von({{"best_oa_location", {{"license", "cc-by-nc"}}}})["_lizenz"], "cc-by-nc");

    // 25,000 characters of words: the abstract stops at a whole word within 20,000.
    json index = json::object();
    for (int i = 0; i < 2500; ++i) index["wort" + std::to_string(100000 + i) + "ä"] = {i};
    const string text = abstract(index, "cc-by");
    std::size_t zeichen = 0;
    for (const unsigned char c : text) zeichen += (c & 0xC0) != 0x80;
    EXPECT_LE(zeichen, 20000u);
    EXPECT_GT(zeichen, 19980u);
    EXPECT_EQ(text.substr(text.size() - 2), "ä");
}

TEST(LiesOpenalex, Werkangaben) {
    const auto seite = Rechenkern::liesOpenalex(werk_json(
        {{"referenced_works", {"https://openalex.org/W5", "W6", 7, "https://example.org/W8"}},
         {"publication_year", 2147483648LL},
         {"doi", "https://doi.org/10.1000/X"}, {"display_name", "Pflege im Wandel der Zeit"},
         {"is_retracted", true},
         {"primary_topic", {{"field", {{"display_name", "Medicine"}}}}}})
                                                     .dump());
    ASSERT_EQ(seite.werke.size(), 1u);
    const Rechenkern::Werkangabe& w = seite.werke[0];
    EXPECT_EQ(w.zitiert, (vector<string>{"W5", "W6"}));
    EXPECT_EQ(w.jahr, nullopt);
    EXPECT_EQ(w.fach, optional<string>("Medicine"));
    EXPECT_TRUE(w.zurueckgezogen);
    EXPECT_EQ(w.schluessel.doi, optional<string>("10.1000/x"));
    EXPECT_EQ(w.schluessel.openalex, optional<string>("W1"));
    // A work without a title gives its facts but no entry.
    const auto ohne = Rechenkern::liesOpenalex(R"({"id":"W9","publication_year":-44})");
    EXPECT_TRUE(ohne.eintraege.empty());
    ASSERT_EQ(ohne.werke.size(), 1u);
    EXPECT_EQ(ohne.werke[0].jahr, optional<std::int32_t>(-44));
}

TEST(LiesOpenalex, JedeAufgezeichneteAntwort) {
    struct Fall {
        string datei;
        bool lesbar;
        std::uint64_t zahl;
        std::size_t eintraege, werke;
    };
    const vector<Fall> faelle{
        {"work_W2741809807.json", true, 1, 1, 1},
        {"work_by_doi_10.1016_j.xgen.2025.100814.json", true, 1, 1, 1},
        {"work_by_doi_review_cc-by-nc-nd_10.1016_j.addr.2015.01.008.json", true, 1, 1, 1},
        {"work_by_doi_minimal_10.1007_s40278-023-41815-2.json", true, 1, 1, 1},
        {"search_title_one_preprint.json", true, 1, 1, 1},
        {"search_title_two_hits.json", true, 2, 2, 2},
        {"count_per_page_1_select_ids.json", true, 148174, 0, 1},
        {"page_200_works_cursor.json", true, 422, 200, 200},
        {"doi_filter_batch_25_works.json", true, 25, 25, 25},
        {"select_open_access_only_no_id.json", false, 0, 0, 0},
        {"not_found_404.html", false, 0, 0, 0},
        {"error_400_invalid_filter.json", false, 0, 0, 0},
        {"error_401_invalid_api_key.json", false, 0, 0, 0},
    };
    std::size_t im_ordner = 0;
    for (const auto& d : std::filesystem::directory_iterator(AUFGEZEICHNET)) (void)d, ++im_ordner;
    EXPECT_EQ(faelle.size(), im_ordner);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const string antwort = aufnahme(f.datei);
        if (!f.lesbar) {
            EXPECT_TRUE(unlesbar(antwort));
            continue;
        }
        const Rechenkern::OpenalexSeite seite = Rechenkern::liesOpenalex(antwort);
        EXPECT_EQ(seite.zahl, f.zahl);
        EXPECT_EQ(seite.eintraege.size(), f.eintraege);
        EXPECT_EQ(seite.werke.size(), f.werke);
        for (const string& t : seite.eintraege) {
            const json e = json::parse(t);
            EXPECT_EQ(e["_herkunft"], "openalex");
            EXPECT_FALSE(e.value("title", "").empty());
            EXPECT_TRUE(e.contains("_openalex"));
            EXPECT_TRUE(e.contains("type"));
            // An abstract survives only under an open licence.
            if (e.contains("abstract")) {
                EXPECT_TRUE(e.value("_lizenz", "") == "cc-by" || e.value("_lizenz", "") == "cc0") << t;
            }
        }
        for (const auto& w : seite.werke) EXPECT_TRUE(w.schluessel.openalex.has_value());
    }

    const json einzeln = json::parse(Rechenkern::liesOpenalex(aufnahme("work_W2741809807.json")).eintraege.at(0));
    EXPECT_EQ(einzeln["_fach"], "Decision Sciences");
    EXPECT_EQ(einzeln["PMID"], "29456894");
    EXPECT_EQ(einzeln["DOI"], "10.7717/peerj.4375");
    EXPECT_EQ(einzeln["_lizenz"], "cc-by");
    EXPECT_TRUE(einzeln.contains("abstract"));
    EXPECT_TRUE(einzeln.contains("author"));
    EXPECT_EQ(Rechenkern::liesOpenalex(aufnahme("work_W2741809807.json")).werke.at(0).zitiert.size(), 45u);

    const json review = json::parse(
        Rechenkern::liesOpenalex(aufnahme("work_by_doi_review_cc-by-nc-nd_10.1016_j.addr.2015.01.008.json")).eintraege.at(0));
    EXPECT_EQ(review["type"], "article-journal");
    EXPECT_EQ(review["_openalexTyp"], "review");
    EXPECT_EQ(review["_lizenz"], "cc-by-nc-nd");
    EXPECT_FALSE(review.contains("abstract"));

    const json preprint = json::parse(Rechenkern::liesOpenalex(aufnahme("search_title_one_preprint.json")).eintraege.at(0));
    EXPECT_EQ(preprint["type"], "document");
    // List answers carry the cost of the request, which is not read.
    EXPECT_NE(aufnahme("page_200_works_cursor.json").find("cost_usd"), string::npos);
}

TEST(FachDeutsch, TabelleUndUnbekanntes) {
    EXPECT_EQ(Rechenkern::fachDeutsch("Nursing"), "Pflege");
    EXPECT_EQ(Rechenkern::fachDeutsch("Biochemistry, Genetics and Molecular Biology"), "Biochemie und Genetik");
    EXPECT_EQ(Rechenkern::fachDeutsch("Veterinary"), "Tiermedizin");
    EXPECT_EQ(Rechenkern::fachDeutsch("nursing"), "nursing");
    EXPECT_EQ(Rechenkern::fachDeutsch("Nursing "), "Nursing ");
    EXPECT_EQ(Rechenkern::fachDeutsch(""), "");
}

}  // namespace
