// Writing RIS and BibTeX through the binding, and reading the written text
// back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using std::string;
using std::vector;
using Json = nlohmann::json;

string ungueltig(const string& eingabe, bool bibtex) {
    try {
        bibtex ? Rechenkern::schreibeBibtex(eingabe) : Rechenkern::schreibeRis(eingabe);
    } catch (const Rechenkern::ZitierFehler& f) {
        return std::holds_alternative<Rechenkern::ZitierFehler::UngueltigeQuellen>(f.fall) ? Rechenkern::fehlermeldung(f)
                                                                                         : "<anderer Fall>";
    }
    return "<kein Fehler>";
}

TEST(Schreiben, NurEineListeVonObjekten) {
    for (bool bibtex : {false, true}) {
        EXPECT_EQ(bibtex ? Rechenkern::schreibeBibtex("[]") : Rechenkern::schreibeRis(" [ ] "), "");
        for (const string eingabe : {"{}", "[1]", "[{}] x", "", "[{\"title\":}]"}) {
            const string satz = ungueltig(eingabe, bibtex);
            EXPECT_EQ(satz.rfind("Die Quellen sind kein gültiges CSL-JSON: ", 0), 0u) << eingabe << " -> " << satz;
        }
    }
}

struct Fall {
    string eintrag;   // one entry as JSON
    string text;      // what is written for it
};

TEST(SchreibeRis, Zeilen) {
    const vector<Fall> faelle{
        {"{}", "TY  - GEN\nER  - \n\n"},
        {R"({"type":"book","container-title":"Reihe","title":" Buch ","issued":{"date-parts":[[2019,5]]},"ISBN":"1","ISSN":"2"})",
         "TY  - BOOK\nTI  - Buch\nPY  - 2019\nSN  - 1\nER  - \n\n"},
        {R"({"type":"chapter","container-title":"Sammelband","title":"Zeile\neins\r\nzwei","volume":12})",
         "TY  - CHAP\nTI  - Zeile eins  zwei\nT2  - Sammelband\nVL  - 12\nER  - \n\n"},
        {R"({"type":"article-journal","title":"   ","ISSN":"2","ISBN":"1","page":"12-34","issued":{"raw":"2019/2020"}})",
         "TY  - JOUR\nPY  - 2019/2020\nSP  - 12-34\nSN  - 2\nER  - \n\n"},
        {R"({"author":[{"given":"Nur"},{"literal":"DNQP"},{"family":"Meer","given":"Jan","non-dropping-particle":"van der"},{"family":"Solo"}],)"
         R"("editor":[{"family":"Heraus","given":" Gabi "}]})",
         "TY  - GEN\nAU  - DNQP\nAU  - van der Meer, Jan\nAU  - Solo\nA2  - Heraus, Gabi\nER  - \n\n"},
        {R"({"type":"thesis","genre":"Dissertation","ISBN":"1","ISSN":"2","publisher":"Uni"})",
         "TY  - THES\nPB  - Uni\nM3  - Dissertation\nSN  - 1\nER  - \n\n"},
        {R"({"type":"report","number":"17","issue":"3"})", "TY  - RPRT\nIS  - 3\nM1  - 17\nER  - \n\n"},
        {R"({"accessed":{"date-parts":[[2024,9]]}})", "TY  - GEN\nER  - \n\n"},
        {R"({"accessed":{"date-parts":[[2024,9,5]]}})", "TY  - GEN\nY2  - 2024/09/05\nER  - \n\n"},
        {R"({"accessed":{"date-parts":[[2024,"9",5]]}})", "TY  - GEN\nER  - \n\n"},
        {R"({"PMID":"123","_herkunft":"cinahl"})", "TY  - GEN\nDB  - CINAHL\nER  - \n\n"},
        {R"({"PMID":"123","_herkunft":"ebsco"})", "TY  - GEN\nAN  - 123\nDB  - PubMed\nDP  - EBSCOhost\nER  - \n\n"},
        {R"({"_herkunft":"ebsco"})", "TY  - GEN\nDP  - EBSCOhost\nER  - \n\n"},
        {R"({"PMID":"123","_herkunft":["ebsco"]})", "TY  - GEN\nAN  - 123\nDB  - PubMed\nER  - \n\n"},
        {R"({"abstract":"Eins\n\n  \n\nZwei  mit\nUmbruch\n\nDrei"})",
         "TY  - GEN\nAB  - Eins\n\n      Zwei mit Umbruch\n\n      Drei\nER  - \n\n"},
        {R"({"type":"webpage","URL":"https://a.org","DOI":"10.1/x","language":"de","edition":"2","publisher-place":"Halle",)"
         R"("container-title-short":"K","issue":"4","id":"x","note":"n","keyword":"k"})",
         "TY  - ELEC\nJ2  - K\nIS  - 4\nET  - 2\nCY  - Halle\nDO  - 10.1/x\nUR  - https://a.org\nLA  - de\nER  - \n\n"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Rechenkern::schreibeRis("[" + f.eintrag + "]"), f.text) << f.eintrag;
    EXPECT_EQ(Rechenkern::schreibeRis("[{},{}]"), "TY  - GEN\nER  - \n\nTY  - GEN\nER  - \n\n");
}

TEST(SchreibeBibtex, Eintraege) {
    const vector<Fall> faelle{
        {"{}", "@misc{quelle,\n}\n\n"},
        {R"({"type":"article-journal","title":"Tom & Jerry 50% \\ ^ ~ {x} #1 $ _","author":[{"family":"Müller","given":"Anna"},{"literal":"DNQP"}],)"
         R"("issued":{"date-parts":[[2019]]},"container-title":"Pflege","issue":"3","number":"9","page":"12-19","DOI":"10.1/a_b","URL":"https://a.org/x_y"})",
         "@article{mueller2019,\n  author = {Müller, Anna and {DNQP}},\n"
         "  title = {{Tom \\& Jerry 50\\% \\textbackslash{} \\textasciicircum{} \\textasciitilde{} \\{x\\} \\#1 \\$ \\_}},\n"
         "  journal = {Pflege},\n  year = {2019},\n  number = {3},\n  pages = {12--19},\n  doi = {10.1/a_b},\n  url = {https://a.org/x_y},\n}\n\n"},
        {R"({"type":"thesis","genre":"Dissertation","publisher":"Uni","title":"T","page":"1–9"})",
         "@phdthesis{t,\n  title = {{T}},\n  pages = {1{–}9},\n  school = {Uni},\n  type = {Dissertation},\n}\n\n"},
        {R"({"type":"report","number":"17","issue":"3","publisher":"Amt","_herkunft":"cinahl","PMID":"5"})",
         "@techreport{quelle,\n  number = {17},\n  institution = {Amt},\n  pmid = {5},\n  database = {CINAHL},\n}\n\n"},
        {R"({"type":"chapter","container-title":"Band","editor":[{"family":"Heraus","given":"G"}],"issued":{"date-parts":[["o. J."]]},)"
         R"("accessed":{"date-parts":[[2024,9,5]]},"abstract":"Eins\n\nZwei & drei","_herkunft":"ebsco"})",
         "@incollection{heraus,\n  editor = {Heraus, G},\n  booktitle = {Band},\n  year = {o. J.},\n  urldate = {2024-09-05},\n"
         "  database = {EBSCOhost},\n  abstract = {Eins \\par Zwei \\& drei},\n}\n\n"},
        {R"({"type":"paper-conference","container-title":"Tagung","title":"Über Pflege","issued":{"date-parts":[[2020]]}})",
         "@inproceedings{ueber2020,\n  title = {{Über Pflege}},\n  booktitle = {Tagung},\n  year = {2020},\n}\n\n"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Rechenkern::schreibeBibtex("[" + f.eintrag + "]"), f.text) << f.eintrag;
}

// The key of each entry of a list, in order.
vector<string> schluessel(const vector<string>& eintraege) {
    string liste = "[";
    for (const auto& e : eintraege) liste += (liste.size() > 1 ? "," : "") + e;
    const string text = Rechenkern::schreibeBibtex(liste + "]");
    vector<string> aus;
    for (std::size_t i = text.find('@'); i != string::npos; i = text.find("\n@", i + 1)) {
        const std::size_t auf = text.find('{', i);
        aus.push_back(text.substr(auf + 1, text.find(',', auf) - auf - 1));
    }
    return aus;
}

TEST(SchreibeBibtex, Schluessel) {
    const string jahr = R"("issued":{"date-parts":[[2019]]})";
    EXPECT_EQ(schluessel({R"({"author":[{"family":"José Núñez"}],)" + jahr + "}"}), vector<string>{"josenunez2019"});
    EXPECT_EQ(schluessel({R"({"author":[{"family":"Ñandú","given":"A"}]})"}), vector<string>{"nandu"});
    EXPECT_EQ(schluessel({R"({"author":[{"family":"Øster Straße","given":"A"}]})"}), vector<string>{"sterstrasse"});
    EXPECT_EQ(schluessel({R"({"author":[{"literal":"Landesamt für Pflege"}]})"}), vector<string>{"landesamtfuerpflege"});
    EXPECT_EQ(schluessel({R"({"author":[{"family":"Meer","non-dropping-particle":"van der","given":"J"}]})"}),
              vector<string>{"vandermeer"});
    EXPECT_EQ(schluessel({R"({"title":"  Pflege-Wissen heute",)" + jahr + "}"}), vector<string>{"pflegewissen2019"});
    EXPECT_EQ(schluessel({"{" + jahr + "}"}), vector<string>{"2019"});
    EXPECT_EQ(schluessel({R"({"issued":{"raw":"o. J."}})"}), vector<string>{"quelle"});

    // The same name and year: bare key, then "a" … "z", "aa" …
    vector<string> gleiche(30, R"({"author":[{"family":"Meyer","given":"A"}],)" + jahr + "}");
    const auto keys = schluessel(gleiche);
    ASSERT_EQ(keys.size(), 30u);
    EXPECT_EQ(keys[0], "meyer2019");
    EXPECT_EQ(keys[1], "meyer2019a");
    EXPECT_EQ(keys[2], "meyer2019b");
    EXPECT_EQ(keys[26], "meyer2019z");
    EXPECT_EQ(keys[27], "meyer2019aa");
    EXPECT_EQ(keys[28], "meyer2019ab");
    // A base key that an earlier suffix already took moves on.
    EXPECT_EQ(schluessel({R"({"title":"x","issued":{"raw":"2019"}})", R"({"title":"x","issued":{"raw":"2019"}})",
                          R"({"title":"x2019a"})"}),
              (vector<string>{"x2019", "x2019a", "x2019aa"}));
}

TEST(SchreibeBibtex, AnhangInBijektiverBasis26) {
    const string eintrag = R"({"title":"k"})";
    const auto keys = schluessel(vector<string>(704, eintrag));
    EXPECT_EQ(keys[52], "kaz");
    EXPECT_EQ(keys[53], "kba");
    EXPECT_EQ(keys[702], "kzz");
    EXPECT_EQ(keys[703], "kaaa");
}

// ------------------------------------------------------------ round trip

Json eintrag(const string& text) {
    return Json::parse(text);
}

TEST(Schreiben, GeschriebenesLiestSichGleichZurueck) {
    const string quellen = R"J([
      {"type":"article-journal","title":"Sturz & Pflege: 50% weniger_Stürze","author":[{"family":"Meer","given":"Jan","non-dropping-particle":"van der"},{"family":"Müller","given":"Anna B."},{"literal":"Landesamt für Pflege"}],
       "issued":{"date-parts":[[2019,3]]},"page":"12-19","DOI":"10.1000/a_b(c)","container-title":"Pflege","volume":"3","issue":"4",
       "abstract":"Erster Absatz mit TY - JOUR darin.\n\nER - Zweiter Absatz.\n\nAB - Dritter \\ und $5 {x}.","ISSN":"1234-5678"},
      {"type":"book","title":"Pflege im Alter","editor":[{"family":"Heraus","given":"Gabi"}],"issued":{"date-parts":[[2001]]},"publisher":"Verlag","publisher-place":"Halle","ISBN":"978-3-12-345678-0"},
      {"type":"thesis","title":"Eine Arbeit","author":[{"family":"Solo","given":"S"}],"genre":"Dissertation","publisher":"Uni","issued":{"date-parts":[[2020]]},
       "abstract":"Ein Pfad C:\\par und \\par am Zeilenanfang, \\partial, \\textbackslash{}par.\n\n\\par Zweiter Absatz \\par"}
    ])J";
    const auto vergleiche = [&](const Rechenkern::Einlesung& gelesen, const char* format) {
        SCOPED_TRACE(format);
        const Json soll = Json::parse(quellen);
        ASSERT_EQ(gelesen.eintraege.size(), soll.size());
        EXPECT_TRUE(gelesen.fehler.empty());
        for (std::size_t i = 0; i < soll.size(); ++i) {
            const Json ist = eintrag(gelesen.eintraege[i]);
            for (const char* m : {"title", "author", "editor", "page", "DOI", "abstract", "type", "genre", "publisher",
                                  "container-title", "volume", "issue"}) {
                EXPECT_EQ(ist.value(m, Json()), soll[i].value(m, Json())) << i << " " << m;
            }
            EXPECT_EQ(ist["issued"]["date-parts"][0][0], soll[i]["issued"]["date-parts"][0][0]) << i;
        }
    };
    vergleiche(Rechenkern::liesDatei(Rechenkern::schreibeRis(quellen), "export.ris"), "ris");
    vergleiche(Rechenkern::liesDatei(Rechenkern::schreibeBibtex(quellen), "export.bib"), "bibtex");
}

}  // namespace
