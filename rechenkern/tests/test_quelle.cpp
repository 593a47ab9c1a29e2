#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Dublettenschluessel;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

const string DOI_AUFLOESER = "https://doi.org/";
const string OPENALEX = "https://openalex.org/";

// The `grund` of an UngueltigeQuellen error, or a note why there is none.
string ungueltig_grund(const Rechenkern::ZitierFehler& f) {
    const auto* fall = std::get_if<Rechenkern::ZitierFehler::UngueltigeQuellen>(&f.fall);
    return fall ? fall->grund : string("<anderer Fall>");
}

// ---------------------------------------------------------------- entries

struct Normalfall {
    string eintrag;
    string id;
    string erwartet;
};

TEST(NormalisiereEintrag, CleansMembersAndWritesCompactSortedJson) {
    const vector<Normalfall> faelle{
        {R"({"type":"journal-article","title":["Pflege im Wandel"]})", "abc",
         R"({"id":"abc","title":"Pflege im Wandel","type":"article-journal"})"},
        // Only the exact Crossref type is renamed.
        {R"({"type":"Journal-Article"})", "i", R"({"id":"i","type":"Journal-Article"})"},
        {R"({"type":"journal-article "})", "i", R"({"id":"i","type":"journal-article "})"},
        {R"({"type":"book-chapter"})", "i", R"({"id":"i","type":"book-chapter"})"},
        // Own members keep whatever value they have; CSL members are cleaned.
        {R"({"_vonHand":[],"keyword":[]})", "i", R"({"_vonHand":[],"id":"i"})"},
        {R"({"_datum":{"raw":"/"},"_namen":[{"x":1}],"_mesh":["A","B"]})", "i",
         R"({"_datum":{"raw":"/"},"_mesh":["A","B"],"_namen":[{"x":1}],"id":"i"})"},
        {R"({"a":"","b":0,"c":false,"d":null})", "i", R"({"a":"","b":0,"c":false,"d":null,"id":"i"})"},
        {R"({"keyword":["Pflege","Alter"],"mix":["a",1]})", "i", R"({"id":"i","keyword":"Pflege","mix":["a",1]})"},
        // Name lists keep their usable names; a list of other objects goes.
        {R"({"author":[{"given":""},{"family":"Meyer"},{"literal":"DNQP"}],"editor":[{"x":1}]})", "i",
         R"({"author":[{"family":"Meyer"},{"literal":"DNQP"}],"id":"i"})"},
        // Dates: the first entry of date-parts without empty parts; raw only
        // while there is no entry, cut before a slash.
        {R"({"issued":{"date-parts":[[2019,null,""],[2020]],"raw":"2019"}})", "i",
         R"({"id":"i","issued":{"date-parts":[[2019]]}})"},
        {R"({"issued":{"raw":"2019/2020"}})", "i", R"({"id":"i","issued":{"raw":"2019"}})"},
        {R"({"issued":{"raw":" /2020"}})", "i", R"({"id":"i"})"},
        {R"({"issued":{"date-parts":[[null]],"literal":"im Druck"}})", "i",
         R"({"id":"i","issued":{"literal":"im Druck"}})"},
        {R"({"issued":{"date-parts":[[]],"raw":"Mai 2019"}})", "i", R"({"id":"i","issued":{"raw":"Mai 2019"}})"},
        {R"({"accessed":{"date-parts":[]}})", "i", R"({"id":"i"})"},
        // The abstract becomes plain text or goes.
        {R"({"abstract":"<jats:p></jats:p>"})", "i", R"({"id":"i"})"},
        {R"({"abstract":5})", "i", R"({"id":"i"})"},
        {R"({"abstract":["<p>Erster</p><p>Zweiter</p>"]})", "i", R"({"abstract":"Erster\n\nZweiter","id":"i"})"},
        // The id given replaces any other.
        {R"({"id":"alt"})", "neu", R"({"id":"neu"})"},
        {R"({"id":"alt"})", "", R"({"id":""})"},
        {R"({"URL":"u","_herkunft":"pubmed","author":[{"family":"A"}],"DOI":"10.1000/x"})", "i",
         R"({"DOI":"10.1000/x","URL":"u","_herkunft":"pubmed","author":[{"family":"A"}],"id":"i"})"},
        {R"({"container-title-short":"K","container-title":"L"})", "i",
         R"({"container-title":"L","container-title-short":"K","id":"i"})"},
        // Only what JSON requires is escaped.
        {"{\"title\":\"\\u00dcber \\\"Pflege\\\" \\u0001 / \\u2013\"}", "i",
         "{\"id\":\"i\",\"title\":\"Über \\\"Pflege\\\" \\u0001 / \u2013\"}"},
        {" \n{\"title\":\"Ä\"}\n ", "i", R"({"id":"i","title":"Ä"})"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Rechenkern::normalisiereEintrag(f.eintrag, f.id), f.erwartet) << f.eintrag;
    }
}

TEST(NormalisiereEintrag, NormalisingTwiceChangesNothing) {
    const string einmal = Rechenkern::normalisiereEintrag(
        R"({"type":"journal-article","author":[{"family":"Ab"},{}],"abstract":"&lt;p&gt;A&lt;/p&gt;"})", "x");
    EXPECT_EQ(Rechenkern::normalisiereEintrag(einmal, "x"), einmal);
}

TEST(Eintrag, TextsThatAreNoObjectAreRefusedByEveryEntryFunction) {
    const vector<string> texte{"[]", "null", "42", "Pflege", "", "   ", R"({"a":1} x)", R"({"a":)", "[{\"a\":1}]",
                               string(600, '[') + string(600, ']')};
    for (const auto& t : texte) {
        for (int funktion = 0; funktion < 4; ++funktion) {
            try {
                switch (funktion) {
                    case 0: Rechenkern::normalisiereEintrag(t, "i"); break;
                    case 1: Rechenkern::anzeige(t); break;
                    case 2: Rechenkern::dublettenschluessel(t); break;
                    default: Rechenkern::mitOffenerLizenz(t, string("cc-by")); break;
                }
                ADD_FAILURE() << "accepted: " << t.substr(0, 40) << " in function " << funktion;
            } catch (const Rechenkern::ZitierFehler& f) {
                const string grund = ungueltig_grund(f);
                EXPECT_FALSE(grund.empty()) << t.substr(0, 40);
                EXPECT_NE(grund, "<anderer Fall>");
                EXPECT_EQ(Rechenkern::fehlermeldung(f), "Die Quellen sind kein gültiges CSL-JSON: " + grund);
            }
        }
    }
}

TEST(Eintrag, ReaderMessageNamesLineAndColumnOrTheKindFound) {
    try {
        Rechenkern::anzeige("{\n\"a\": }");
        ADD_FAILURE();
    } catch (const Rechenkern::ZitierFehler& f) {
        EXPECT_NE(ungueltig_grund(f).find("line 2"), string::npos) << ungueltig_grund(f);
    }
    try {
        Rechenkern::anzeige("[1]");
        ADD_FAILURE();
    } catch (const Rechenkern::ZitierFehler& f) {
        EXPECT_EQ(ungueltig_grund(f), "Erwartet war ein JSON-Objekt, gefunden wurde eine Liste.");
    }
}

// ------------------------------------------------------------ identifiers

string als_text(const Rechenkern::Kennung& k) {
    return std::visit(
        [](const auto& fall) -> string {
            using T = std::decay_t<decltype(fall)>;
            if constexpr (std::is_same_v<T, Rechenkern::Kennung::doi>) return "Doi " + fall.wert;
            if constexpr (std::is_same_v<T, Rechenkern::Kennung::pmid>) return "Pmid " + fall.wert;
            return "Isbn " + fall.wert;
        },
        k.fall);
}

vector<string> erkannt(const string& text) {
    vector<string> aus;
    for (const auto& k : Rechenkern::erkenneKennungen(text)) aus.push_back(als_text(k));
    return aus;
}

TEST(ErkenneKennungen, FindsIdentifiersLineByLine) {
    const vector<std::pair<string, vector<string>>> faelle{
        {"Siehe doi:10.1000/abc und (10.2000/def).\nPMID: 12345678\n9783161484100\nISBN: 0-306-40615-2",
         {"Doi 10.1000/abc", "Doi 10.2000/def", "Pmid 12345678", "Isbn 9783161484100", "Isbn 9780306406157"}},
        {"pmid12345", {"Pmid 12345"}},
        {"PMID - 12345", {}},
        {"isbn 3161484100", {}},
        {"123456789", {}},               // nine digits: no PMID, and no ISBN either
        {"030640615X", {}},              // ten characters with a wrong check
        {"0306406152", {"Isbn 9780306406157"}},
        {"ISBN 978-3-16-148410-0", {"Isbn 9783161484100"}},
        {"12345 678", {}},               // a PMID must be the whole line
        {"1234 https://doi.org/10.1056/NEJMoa2034577", {"Doi 10.1056/nejmoa2034577"}},
        {"10.1000/a\r\n\r\n  \n 42 \r\n10.1000/a", {"Doi 10.1000/a", "Pmid 42", "Doi 10.1000/a"}},
        {"", {}},
        {"\n\n", {}},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(erkannt(text), erwartet) << text;
}

struct Pdffall {
    string text;
    optional<string> doi;
    optional<string> pmid;
};

TEST(KennungenImPdf, FirstDoiAcrossLineBreaksArxivAndNamedPmid) {
    const vector<Pdffall> faelle{
        {"Int J Nurs Stud. doi:10.1016/j.ijnurstu.\n2020.103 und mehr", "10.1016/j.ijnurstu.2020.103", nullopt},
        {"siehe 10.1016/j.x.\nThe study", "10.1016/j.x", nullopt},
        {"10.1000/abc-\r\n  def weiter", "10.1000/abc-def", nullopt},
        {"10.1000/abc- def", "10.1000/abc-", nullopt},
        {"10.1000/abc/\ndef", "10.1000/abc/def", nullopt},
        {"ISBN10.1000/abc", nullopt, nullopt},
        {"(10.1000/abc)", "10.1000/abc", nullopt},
        {"[10.1016/S0140-6736(20)30183-5]", "10.1016/s0140-6736(20)30183-5", nullopt},
        {"(siehe 10.1000/a(b))", "10.1000/a(b", nullopt},
        {"»10.1000/ABC«", "10.1000/abc", nullopt},
        {"x 10.1000/ab\u00ADcd.", "10.1000/abcd", nullopt},
        {"1.10.1000/abc 10.1000/zwei", "10.1000/zwei", nullopt},
        {"10.123/abc 10.12345/ok'", "10.12345/ok", nullopt},
        {"10.1000/x.\n", "10.1000/x", nullopt},
        {"Preprint arXiv:2101.12345v2", "10.48550/arxiv.2101.12345", nullopt},
        {"ARXIV:2101.1234", "10.48550/arxiv.2101.1234", nullopt},
        {"arXiv: 2101.12345", nullopt, nullopt},
        {"arXiv:21011.2345", nullopt, nullopt},
        {"arXiv:2101.12345 doi 10.1000/vor", "10.1000/vor", nullopt},
        {"PMIDs: 1 und später PMID: 31234567", nullopt, "31234567"},
        {"PMID: 123456789", nullopt, nullopt},
        {"pmid:: 42", nullopt, "42"},
        {"PM\u00ADID: 42", nullopt, nullopt},
        {"", nullopt, nullopt},
    };
    for (const auto& f : faelle) {
        const auto k = Rechenkern::kennungenImPdf(f.text);
        EXPECT_EQ(k.doi, f.doi) << f.text;
        EXPECT_EQ(k.pmid, f.pmid) << f.text;
    }
}

TEST(KennungenImPdf, LongTextsWithoutADoiStayFast) {
    // Candidates that fail early must not be collected to the end each time.
    string text;
    for (int i = 0; i < 200000; ++i) text += "(10.";
    EXPECT_EQ(Rechenkern::kennungenImPdf(text).doi, nullopt);
    string ohne_leerraum;
    for (int i = 0; i < 100000; ++i) ohne_leerraum += "-10.1234/";
    EXPECT_EQ(Rechenkern::kennungenImPdf(ohne_leerraum).doi, ohne_leerraum.substr(1, ohne_leerraum.size() - 1));
}

// ------------------------------------------------------------ duplicate rule

struct Schluesselfall {
    string eintrag;
    Dublettenschluessel erwartet;
};

TEST(Dublettenschluessel, KeysOfAnEntry) {
    const string heim = R"("title":"Pflegequalität im Heim")";
    const vector<Schluesselfall> faelle{
        {"{" + heim + R"(,"issued":{"date-parts":[[2019,5]]}})", {nullopt, nullopt, nullopt, "pflegequalitätimheim|2019"}},
        {R"({"title":"Pflegequalitaet im Heim","issued":{"date-parts":[[2019]]}})",
         {nullopt, nullopt, nullopt, "pflegequalitaetimheim|2019"}},
        // Decomposed diacritics fold like composed ones.
        {R"({"title":"Pflegequalita\u0308t im Heim","issued":{"raw":"2019-05"}})",
         {nullopt, nullopt, nullopt, "pflegequalitätimheim|2019"}},
        {R"({"title":"Pflege im Wandel","issued":{"date-parts":[[2019]]}})", {}},
        {"{" + heim + "}", {}},
        {R"({"title":["Pflegequalität im Heim","Nebentitel"],"issued":{"date-parts":[["2019"]]}})",
         {nullopt, nullopt, nullopt, "pflegequalitätimheim|2019"}},
        {R"({"title":5,"issued":{"date-parts":[[2019]]}})", {}},
        {R"({"title":"  ÜBER-Sicht: Pflege, Qualität & Heim!  ","issued":{"date-parts":[[2019]]}})",
         {nullopt, nullopt, nullopt, "übersichtpflegequalitätheim|2019"}},
        // Markup tags of services' titles stay out of the key; a lone "<" does not.
        {R"({"title":"<i>Pflegequalität</i> im <sup>Heim</sup>","issued":{"date-parts":[[2019]]}})",
         {nullopt, nullopt, nullopt, "pflegequalitätimheim|2019"}},
        {R"({"title":"Pflege <b class=\"x\">bei</b> p<0.05 und n>30 Personen","issued":{"date-parts":[[2019]]}})",
         {nullopt, nullopt, nullopt, "pflegebeip005undn30personen|2019"}},
        {R"({"DOI":" https://doi.org/10.1056/NEJMoa2034577 "})", {"10.1056/nejmoa2034577", nullopt, nullopt, nullopt}},
        {R"({"DOI":"keine"})", {}},
        {R"({"DOI":["10.1000/a"]})", {"10.1000/a", nullopt, nullopt, nullopt}},
        {R"({"PMID":12345678})", {nullopt, "12345678", nullopt, nullopt}},
        {R"({"PMID":-5})", {}},
        {R"({"PMID":1.5})", {}},
        {R"({"PMID":["123"]})", {}},
        {R"({"PMID":" 0123 "})", {nullopt, "0123", nullopt, nullopt}},
        {R"({"PMID":"  "})", {}},
        {R"({"_openalex":"W123"})", {nullopt, nullopt, "W123", nullopt}},
        {R"({"_openalex":" https://openalex.org/W123 "})", {nullopt, nullopt, "W123", nullopt}},
        {R"({"_openalex":"w123"})", {}},
        {R"({"_openalex":"https://openalex.org/"})", {}},
    };
    for (const auto& f : faelle) {
        const auto s = Rechenkern::dublettenschluessel(f.eintrag);
        EXPECT_EQ(s.doi, f.erwartet.doi) << f.eintrag;
        EXPECT_EQ(s.pmid, f.erwartet.pmid) << f.eintrag;
        EXPECT_EQ(s.openalex, f.erwartet.openalex) << f.eintrag;
        EXPECT_EQ(s.titel, f.erwartet.titel) << f.eintrag;
    }
}

struct Werkfall {
    const char* name;
    Dublettenschluessel a;
    Dublettenschluessel b;
    bool gleich;
};

TEST(GleichesWerk, TheDuplicateRule) {
    const string t = "pflegequalitätimheim|2019";
    const vector<Werkfall> faelle{
        {"same DOI, different PMIDs", {"10.1/a", "1", nullopt, nullopt}, {"10.1/a", "2", nullopt, nullopt}, true},
        {"same PMID", {nullopt, "1", nullopt, nullopt}, {"10.1/b", "1", nullopt, nullopt}, true},
        {"same OpenAlex id", {nullopt, nullopt, "W1", nullopt}, {nullopt, nullopt, "W1", "x|1"}, true},
        {"different DOIs, equal titles", {"10.1/a", nullopt, nullopt, t}, {"10.1/b", nullopt, nullopt, t}, false},
        {"different PMIDs, equal titles", {nullopt, "1", nullopt, t}, {nullopt, "2", nullopt, t}, false},
        {"different OpenAlex ids, equal titles", {nullopt, nullopt, "W1", t}, {nullopt, nullopt, "W2", t}, false},
        {"equal titles, DOI on one side", {"10.1/a", nullopt, nullopt, t}, {nullopt, "7", nullopt, t}, true},
        {"different titles only", {nullopt, nullopt, nullopt, t}, {nullopt, nullopt, nullopt, t + "0"}, false},
        {"no title keys, no shared id", {"10.1/a", nullopt, nullopt, nullopt}, {nullopt, "1", nullopt, nullopt}, false},
        {"no keys at all", {}, {}, false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Rechenkern::gleichesWerk(f.a, f.b), f.gleich) << f.name;
        EXPECT_EQ(Rechenkern::gleichesWerk(f.b, f.a), f.gleich) << f.name << " (swapped)";
    }
}

TEST(GleichesWerk, KeysOfOneWorkFromDifferentWritingsAgree) {
    const auto a = Rechenkern::dublettenschluessel(
        R"({"DOI":"https://doi.org/10.1000/ABC","title":"Sturzprophylaxe in der Langzeitpflege","issued":{"raw":"2021"}})");
    const auto b = Rechenkern::dublettenschluessel(
        R"({"DOI":"doi:10.1000/abc.","title":["STURZPROPHYLAXE in der Langzeitpflege."],"issued":{"date-parts":[[2021,3]]}})");
    EXPECT_EQ(a, b);
    EXPECT_TRUE(Rechenkern::gleichesWerk(a, b));
}

struct Abgleichfall {
    const char* name;
    vector<Dublettenschluessel> treffer;
    vector<Dublettenschluessel> vorhandene;
    vector<std::pair<optional<std::uint32_t>, optional<std::uint32_t>>> erwartet;
};

TEST(Abgleiche, PlacesHitsAgainstExistingSourcesAndEarlierHits) {
    const Dublettenschluessel doi_a{"10.1000/a", nullopt, nullopt, nullopt};
    const Dublettenschluessel titel_t{nullopt, nullopt, nullopt, "titelschluessel|2020"};
    const vector<Abgleichfall> faelle{
        {"example of the rule", {doi_a, doi_a, titel_t}, {titel_t, doi_a}, {{1, nullopt}, {1, 0}, {0, nullopt}}},
        {"shared existing source links hits without a shared key",
         {{nullopt, "1", nullopt, nullopt}, {"10.1000/x", nullopt, nullopt, nullopt}},
         {{"10.1000/x", "1", nullopt, nullopt}},
         {{0, nullopt}, {0, 0}}},
        {"the kind order decides, not the position",
         {{"10.1000/d", "9", nullopt, nullopt}},
         {{nullopt, "9", nullopt, nullopt}, {"10.1000/d", nullopt, nullopt, nullopt}},
         {{1, nullopt}}},
        {"a contradicting id skips a title match",
         {{"10.1000/neu", nullopt, nullopt, "titelschluessel|2020"}},
         {{"10.1000/alt", nullopt, nullopt, "titelschluessel|2020"}, titel_t},
         {{1, nullopt}}},
        {"earliest of the earlier hits", {titel_t, {nullopt, "5", nullopt, nullopt}, {nullopt, "5", nullopt, "titelschluessel|2020"}},
         {},
         {{nullopt, nullopt}, {nullopt, nullopt}, {nullopt, 0}}},
        {"empty hits", {}, {doi_a}, {}},
        {"no existing sources", {doi_a, doi_a}, {}, {{nullopt, nullopt}, {nullopt, 0}}},
        {"hits without keys", {{}, {}}, {{}}, {{nullopt, nullopt}, {nullopt, nullopt}}},
    };
    for (const auto& f : faelle) {
        const auto ergebnis = Rechenkern::abgleiche(f.treffer, f.vorhandene);
        ASSERT_EQ(ergebnis.size(), f.erwartet.size()) << f.name;
        for (std::size_t i = 0; i < ergebnis.size(); ++i) {
            EXPECT_EQ(ergebnis[i].vorhanden, f.erwartet[i].first) << f.name << " hit " << i;
            EXPECT_EQ(ergebnis[i].frueherer, f.erwartet[i].second) << f.name << " hit " << i;
        }
    }
}

// ------------------------------------------------------------ display record

TEST(Anzeige, EmptyEntryShowsEveryFallback) {
    const auto a = Rechenkern::anzeige("{}");
    EXPECT_EQ(a.titel, "Ohne Titel");
    EXPECT_EQ(a.autoren, "Ohne Autor");
    EXPECT_EQ(a.erschienenIn, "");
    EXPECT_EQ(a.jahr, "o. J.");
    EXPECT_EQ(a.art, "Quelle");
    EXPECT_EQ(a.suchtext, "");
    EXPECT_EQ(a.zusammenfassung, "");
    EXPECT_EQ(a.sortierName, "");
    EXPECT_TRUE(a.publikationstypen.empty());
    EXPECT_TRUE(a.mesh.empty());
    EXPECT_FALSE(a.graueLiteratur);
    EXPECT_EQ(a.trefferart, "sonstiges");
    EXPECT_FALSE(a.angabenPruefen);
}

struct Namensfall {
    string personen;
    string autoren;
    string sortier_name;
    string suchtext;
};

TEST(Anzeige, AuthorLineSortNameAndSearchText) {
    const vector<Namensfall> faelle{
        {R"("author":[{"family":"A"},{"family":"B"},{"family":"C"},{"family":"D"}])", "A, B, C u. a.", "A", "A B C D"},
        {R"("author":[{"family":"A"},{"family":"B"},{"family":"C"}])", "A, B, C", "A", "A B C"},
        {R"("editor":[{"family":"E1"},{"family":"E2"},{"family":"E3"},{"family":"E4"},{"family":"E5"}])",
         "E1, E2, E3, E4, E5 (Hrsg.)", "E1", "E1 E2 E3 E4 E5"},
        {R"("author":[{"given":"X"},{"given":"Y"},{"given":"Z"},{"family":"Huber","given":"Eva"}])", "Huber", "Huber",
         "Huber"},
        {R"("author":[{"family":"","literal":"Verein"}])", "Ohne Autor", "", ""},
        {R"("author":[{"literal":"Deutsches Netzwerk für Qualitätsentwicklung in der Pflege"}])",
         "Deutsches Netzwerk für Qualitätsentwicklung in der Pflege",
         "Deutsches Netzwerk für Qualitätsentwicklung in der Pflege",
         "Deutsches Netzwerk für Qualitätsentwicklung in der Pflege"},
        {R"("author":[{"family":"Meer","non-dropping-particle":" van der ","given":"Jan"}])", "van der Meer", "Meer",
         "van der Meer"},
        {R"("author":[{"family":"van der Meer"}])", "van der Meer", "Meer", "van der Meer"},
        {R"("author":[{"family":"Van der Meer"}])", "Van der Meer", "Van der Meer", "Van der Meer"},
        {R"("author":[{"family":"  von  zu Guttenberg "}])", "  von  zu Guttenberg ", "Guttenberg",
         "  von  zu Guttenberg "},
        {R"("author":[{"family":"'t Hooft"}])", "'t Hooft", "Hooft", "'t Hooft"},
        {R"("author":[{"family":"van"}])", "van", "van", "van"},
        {R"("author":[{"family":"Müller"}],"editor":[{"family":"Schulz"}])", "Müller", "Müller", "Müller Schulz"},
        {R"("author":[{"given":"X"}],"editor":[{"family":"Schulz"}])", "Schulz (Hrsg.)", "Schulz", "Schulz"},
        {R"("author":"Müller","editor":{"family":"Schulz"})", "Ohne Autor", "", ""},
        {R"("author":[5,"x",{"family":5,"literal":"Amt"}])", "Amt", "Amt", "Amt"},
    };
    for (const auto& f : faelle) {
        const auto a = Rechenkern::anzeige("{" + f.personen + "}");
        EXPECT_EQ(a.autoren, f.autoren) << f.personen;
        EXPECT_EQ(a.sortierName, f.sortier_name) << f.personen;
        EXPECT_EQ(a.suchtext, f.suchtext) << f.personen;
    }
}

struct Textfall {
    string eintrag;
    string titel;
    string erschienen_in;
    string jahr;
    string suchtext;
};

TEST(Anzeige, TitleSourceYearAndSearchText) {
    const vector<Textfall> faelle{
        {R"({"title":["Erster","Zweiter"]})", "Erster", "", "o. J.", "Erster"},
        {R"({"title":"   "})", "Ohne Titel", "", "o. J.", ""},
        {R"({"title":" Delir ","container-title":"Pflege","container-title-short":"Pfl","publisher":"Hogrefe","issued":{"date-parts":[[2020,5,3]]},"abstract":" Text. "})",
         "Delir", "Pfl", "2020", "Delir Pflege Pfl Hogrefe 2020 Text."},
        {R"({"container-title":["Pflege"],"publisher":"Hogrefe"})", "Ohne Titel", "Pflege", "o. J.", "Pflege Hogrefe"},
        {R"({"publisher":"Hogrefe","container-title":"  "})", "Ohne Titel", "Hogrefe", "o. J.", "Hogrefe"},
        {R"({"issued":{"date-parts":[["2019"]]}})", "Ohne Titel", "", "2019", "2019"},
        {R"({"issued":{"date-parts":[[" 2019b"]]}})", "Ohne Titel", "", "2019", "2019"},
        {R"({"issued":{"date-parts":[[2019.7]]}})", "Ohne Titel", "", "2019", "2019"},
        {R"({"issued":{"raw":"2019-05"}})", "Ohne Titel", "", "2019", "2019"},
        {R"({"issued":{"literal":"im Druck"}})", "Ohne Titel", "", "o. J.", ""},
        {R"({"issued":{"date-parts":[[0]]}})", "Ohne Titel", "", "o. J.", ""},
        {R"({"issued":{"raw":2019,"literal":"2019"}})", "Ohne Titel", "", "o. J.", ""},
        {R"({"issued":{"date-parts":[[null]],"literal":"2018"}})", "Ohne Titel", "", "2018", "2018"},
        {R"({"issued":{"date-parts":[[-5]]}})", "Ohne Titel", "", "o. J.", ""},
        {R"({"issued":"2019"})", "Ohne Titel", "", "o. J.", ""},
    };
    for (const auto& f : faelle) {
        const auto a = Rechenkern::anzeige(f.eintrag);
        EXPECT_EQ(a.titel, f.titel) << f.eintrag;
        EXPECT_EQ(a.erschienenIn, f.erschienen_in) << f.eintrag;
        EXPECT_EQ(a.jahr, f.jahr) << f.eintrag;
        EXPECT_EQ(a.suchtext, f.suchtext) << f.eintrag;
    }
}

struct Artfall {
    string eintrag;
    string art;
    bool grau;
};

TEST(Anzeige, TypeNameAndGreyLiterature) {
    const vector<Artfall> faelle{
        {R"({"type":"article-journal","container-title":"Cochrane Database of Systematic Reviews"})", "Review", false},
        {R"({"type":"article-journal","container-title":"cochrane database"})", "Artikel", false},
        {R"({"type":"article-newspaper"})", "Artikel", false},
        {R"({"type":"book"})", "Buch", false},
        {R"({"type":"book","editor":[{"family":"E"}]})", "Buch", false},
        {R"({"type":"chapter"})", "Kapitel", false},
        {R"({"type":"thesis"})", "Hochschulschrift", true},
        {R"({"type":"report"})", "Bericht", true},
        {R"({"type":"report","_graueLiteratur":false})", "Bericht", false},
        {R"({"type":"report","_graueLiteratur":"false"})", "Bericht", true},
        {R"({"type":"book","_graueLiteratur":true})", "Buch", true},
        {R"({"type":"report","genre":"Leitlinie"})", "Leitlinie", true},
        {R"({"type":"report","genre":"EXPERTENSTANDARD"})", "Expertenstandard", true},
        {R"({"type":"report","genre":"S3-Leitlinie"})", "Bericht", true},
        {R"({"type":"post-weblog"})", "Website", true},
        {R"j({"type":"broadcast","medium":"Podcast (Audio)"})j", "Podcast", false},
        {R"({"type":"song"})", "Quelle", false},
        {R"({"type":"legal_case"})", "Gesetz", false},
        {R"({"type":"dataset"})", "Quelle", false},
        {R"({"type":["thesis"]})", "Hochschulschrift", true},
    };
    for (const auto& f : faelle) {
        const auto a = Rechenkern::anzeige(f.eintrag);
        EXPECT_EQ(a.art, f.art) << f.eintrag;
        EXPECT_EQ(a.graueLiteratur, f.grau) << f.eintrag;
    }
}

TEST(Anzeige, StudyTypesMeshAndCheckFlag) {
    const auto rct = Rechenkern::anzeige(
        R"({"_studienart":"rct","_publikationstypen":["Review"],"_mesh":["Aged",3,""],"_angabenPruefen":true})");
    EXPECT_EQ(rct.publikationstypen, vector<string>{"Randomisierte kontrollierte Studie"});
    EXPECT_EQ(rct.trefferart, "studie");
    EXPECT_EQ(rct.mesh, (vector<string>{"Aged", ""}));
    EXPECT_TRUE(rct.angabenPruefen);

    const auto unbekannt =
        Rechenkern::anzeige(R"({"_studienart":"RCT","_publikationstypen":["Review",7,""],"_angabenPruefen":"true"})");
    EXPECT_EQ(unbekannt.publikationstypen, (vector<string>{"Review", ""}));
    EXPECT_EQ(unbekannt.trefferart, "uebersicht");
    EXPECT_FALSE(unbekannt.angabenPruefen);

    const auto keine = Rechenkern::anzeige(R"({"_studienart":"keine"})");
    EXPECT_EQ(keine.publikationstypen, vector<string>{"Keine Studie (Kommentar, Editorial …)"});
}

// ------------------------------------------------------------ abstracts

TEST(ZusammenfassungText, MarkupEntitiesAndParagraphs) {
    const vector<std::pair<string, string>> faelle{
        {"x<y>z", "x<y>z"},
        {"a<b-c and d>e", "a<b-c and d>e"},
        {"<12:30>", "<12:30>"},
        {"<p>Erster  Absatz</p><p>Zweiter\n  Absatz</p>", "Erster Absatz\n\nZweiter Absatz"},
        {"Eins\n\nZwei\n \nnoch zwei", "Eins\n\nZwei noch zwei"},
        {"<jats:sec><jats:title>Hintergrund</jats:title><jats:p>Pflege ist <jats:italic>wichtig</jats:italic>.</jats:p></jats:sec>",
         "Hintergrund: Pflege ist wichtig."},
        {"<jats:title>Hintergrund:</jats:title><jats:p>Text</jats:p>", "Hintergrund: Text"},
        {"<jats:title>Abstract</jats:title><jats:p>Text</jats:p>", "Text"},
        {"<h2>ABSTRACT:</h2><p>Text</p>", "Text"},
        {"<title>Zusammenfassung</title>Text", "Text"},
        {"<p>Eins</p><title>Kopf <p>Zwei </p><p>Drei", "Eins\n\nKopf Zwei Drei"},
        {"<p>Text</p><h3>Schluss</h3>", "Text"},
        {"<h2>Eins</h2><h2>Zwei</h2><p>Text</p>", "Zwei: Text"},
        {"<h2>Ziel</h2><p></p><p>Text</p>", "Ziel: Text"},
        {"a<hr>b<img>c", "a<hr>b<img>c"},
        {"a<img src=\"x.png\">b", "ab"},
        {"a<img src=x.png>b", "a<img src=x.png>b"},
        {"a<a href=x>b</a>", "ab"},
        {"a<br/>b<BR>c</br>d<br />e", "a\n\nb\n\nc\n\nd\n\ne"},
        {"a<span title=\"x>y\">b</span>", "ay\">b"},
        {"<mml:math><mml:mi>x</mml:mi></mml:math> = 1", "x = 1"},
        {"a &lt; b", "a < b"},
        {"&lt;p&gt;Text&lt;/p&gt;", "Text"},
        {"&amp;lt;p&amp;gt;Text&amp;lt;/p&amp;gt;", "Text"},
        {"a&nbsp;b", "a b"},
        {"&auml;&Auml;&szlig;&AUML;", "äÄß&AUML;"},
        {"&#x41;&#65;&#+66;&#X43;&#x+44;", "AABCD"},
        {"&unbekannt;&#xD800;&#x110000;&#;&#x;", "&unbekannt;&#xD800;&#x110000;&#;&#x;"},
        {"Tom & Jerry; AT&T", "Tom & Jerry; AT&T"},
        {"&abcdefghijk;", "&abcdefghijk;"},
        {"", ""},
        {"<p></p><br/><jats:p/>", ""},
        {" \n\t ", ""},
        {"<", "<"},
        {"</p", "</p"},
        {"< p>", "< p>"},
    };
    for (const auto& [roh, erwartet] : faelle) {
        const string text = Rechenkern::zusammenfassungText(roh);
        EXPECT_EQ(text, erwartet) << roh;
        EXPECT_EQ(Rechenkern::zusammenfassungText(text), text) << roh;
    }
}

TEST(ZusammenfassungText, StopsAfterFiveCycles) {
    // Each cycle unmasks one level; eight levels are more than five cycles.
    string roh = "&";
    for (int i = 0; i < 8; ++i) roh += "amp;";
    roh += "x";
    EXPECT_EQ(Rechenkern::zusammenfassungText(roh), "&amp;amp;amp;x");
}

TEST(ZusammenfassungText, LargeMalformedInputsAreHandled) {
    const string viele_klammern(300000, '<');
    EXPECT_EQ(Rechenkern::zusammenfassungText(viele_klammern), viele_klammern);
    string ohne_ende = "<p a";
    for (int i = 0; i < 100000; ++i) ohne_ende += " <b x";
    EXPECT_EQ(Rechenkern::zusammenfassungText(ohne_ende).size(), ohne_ende.size());
    string tags;
    for (int i = 0; i < 50000; ++i) tags += "<p>x</p>";
    EXPECT_EQ(Rechenkern::zusammenfassungText(tags).size(), 50000u * 3 - 2);
}

// ------------------------------------------------------------ licences

TEST(LizenzName, CreativeCommonsInCapitals) {
    const vector<std::pair<string, string>> faelle{
        {"cc-by", "CC BY"},        {"cc-by-nc-nd", "CC BY-NC-ND"}, {"CC-BY-NC", "CC BY-NC"},
        {"cc-by-4.0", "CC BY-4.0"}, {"cc0", "CC0"},                {"CC0", "CC0"},
        {"cc-", "cc-"},            {"cc0-1.0", "cc0-1.0"},        {"", ""},
        {" Public Domain ", " Public Domain "},
    };
    for (const auto& [lizenz, name] : faelle) EXPECT_EQ(Rechenkern::lizenzName(lizenz), name) << lizenz;
}

struct Lizenzfall {
    string eintrag;
    optional<string> lizenz;
    string erwartet;
};

TEST(MitOffenerLizenz, KeepsAbstractsOnlyUnderOpenLicences) {
    const string mit = R"({"title":"T","abstract":"A"})";
    const vector<Lizenzfall> faelle{
        {mit, "cc-by", R"({"_lizenz":"cc-by","abstract":"A","title":"T"})"},
        {mit, "cc0", R"({"_lizenz":"cc0","abstract":"A","title":"T"})"},
        {mit, "cc-by-nc-nd", R"({"_lizenz":"cc-by-nc-nd","title":"T"})"},
        {mit, "CC-BY", R"({"_lizenz":"CC-BY","title":"T"})"},
        {mit, "", R"({"_lizenz":"","title":"T"})"},
        {mit, nullopt, R"({"title":"T"})"},
        {R"({"abstract":"A","_lizenz":"cc-by"})", nullopt, R"({"_lizenz":"cc-by"})"},
        {R"({"title":"T"})", "cc0", R"({"_lizenz":"cc0","title":"T"})"},
        {R"({"z":[1, 2],"a":{"y":1,"b":2.5}, "_lizenz":"alt"})", "cc-by", R"({"_lizenz":"cc-by","a":{"b":2.5,"y":1},"z":[1,2]})"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Rechenkern::mitOffenerLizenz(f.eintrag, f.lizenz), f.erwartet) << f.eintrag;
    }
}

}  // namespace
