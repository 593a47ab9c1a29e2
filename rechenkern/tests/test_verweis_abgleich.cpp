// Folding, finding a work in a PDF's text and choosing the Crossref hit that
// is the same work.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using std::nullopt;
using std::optional;
using std::string;
using std::vector;

TEST(Gefaltet, CaseAccentsUmlautsAndPunctuation) {
    const vector<std::pair<string, string>> faelle{
        {"  Müller-Lüdenscheidt,   Ärztin  ", "muller ludenscheidt arztin"},
        {"Straße", "strasse"},
        {"STRAẞE", "strasse"},
        {"Mueller", "muller"},
        {"Café crème", "cafe creme"},
        {"Goethe", "gothe"},
        {"Ærø Łódź", "ærø łodz"},
        {"Kapitel Ⅻ, 3²", "kapitel ⅻ 3²"},
        {"", ""},
        {" ?!.,; – ", ""},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(Rechenkern::gefaltet(text), erwartet) << text;
}

const string EINTRAG =
    R"({"author":[{"family":"Müller","given":"A"}],"issued":{"date-parts":[[2019]]},)"
    R"("title":"Pflegebedürftigkeit im hohen Alter: eine Studie"})";

TEST(WerkImText, TitleAndPersonInTheTextOrAFileName) {
    const vector<std::tuple<string, string, bool>> faelle{
        {EINTRAG, "Seite 1\nPFLEGEBEDÜRFTIGKEIT IM HOHEN ALTER – Eine Studie\nvon Anna Mueller", true},
        {EINTRAG, "Seite 1\nPFLEGEBEDÜRFTIGKEIT IM HOHEN ALTER – Eine Studie\nvon Anna Schmidt", false},
        // Whole words only: the title inside a longer word does not count.
        {EINTRAG, "Müller: Xpflegebedürftigkeit im hohen Alter eine Studie", false},
        // A reference manager's file name: person, year and the title's first words.
        {EINTRAG, "Mueller_2019_Pflegebeduerftigkeit im hohen Alter eine.pdf", true},
        {EINTRAG, "Mueller_2018_Pflegebeduerftigkeit im hohen Alter eine.pdf", false},
        {EINTRAG, "Mueller_2019_Pflegebeduerftigkeit im hohen.pdf", false},
        // 19 folded characters are too few, even when everything stands in the text.
        {R"({"author":[{"family":"Müller"}],"title":"Pflege im Alltag ab"})", "Müller Pflege im Alltag ab", false},
        {R"({"author":[{"family":"Müller"}],"title":"Pflege im Alltag abc"})", "Müller Pflege im Alltag abc", true},
        // The first author without a name does not fall back to the editors.
        {R"({"author":[{"given":"Anna"}],"editor":[{"family":"Müller"}],"title":"Pflege im Alltag abc"})",
         "Müller Pflege im Alltag abc", false},
        {R"({"author":[],"editor":[{"family":"Weiß"}],"title":"Pflege im Alltag abc"})", "WEISS: Pflege im Alltag abc",
         true},
        {R"({"author":[{"literal":"Weltgesundheitsorganisation"}],"title":"Pflege im Alltag abc"})",
         "Weltgesundheitsorganisation (2019) Pflege im Alltag abc", true},
        // The first text of a title: a list's first element trimmed; nothing from an empty list or a number.
        {R"({"author":[{"family":"Müller"}],"title":["  Pflege im Alltag abc  ",5]})", "Müller Pflege im Alltag abc", true},
        {R"({"author":[{"family":"Müller"}],"title":[]})", "Müller Pflege im Alltag abc", false},
        {R"({"author":[{"family":"Müller"}],"title":[20,"Pflege im Alltag abc"]})", "Müller Pflege im Alltag abc", false},
        {R"({"author":[{"family":"Müller"}],"title":12345678901234567890123})", "Müller 12345678901234567890123", false},
        {"kein JSON", "Müller Pflege im Alltag abc", false},
        {"[1,2]", "Müller Pflege im Alltag abc", false},
    };
    for (const auto& [eintrag, text, erwartet] : faelle) {
        EXPECT_EQ(Rechenkern::werkImText(eintrag, text), erwartet) << eintrag << " / " << text;
    }
}

const string VERWEIS = R"({"author":[{"family":"Berg","given":"A"}],"issued":{"date-parts":[[2019]]},)"
                       R"("title":"Pflegebedürftigkeit im hohen Alter"})";

// A Crossref answer holding the given items.
string antwort(const vector<string>& items) {
    string liste;
    for (const auto& item : items) liste += (liste.empty() ? "" : ",") + item;
    return R"({"status":"ok","message":{"items":[)" + liste + "]}}";
}

string treffer(const string& titel, const string& extra = "", const string& person = R"({"family":"Berg"})",
               const string& jahr = R"({"date-parts":[[2019]]})") {
    return R"({"type":"journal-article","title":[")" + titel + R"("],"author":[)" + person + R"(],"issued":)" + jahr +
           extra + "}";
}

TEST(CrossrefTreffer, ChoosesTheFirstHitThatIsTheSameWork) {
    const string voll =
        R"({"type":"journal-article","title":["Pflegebedürftigkeit im hohen Alter"],)"
        R"("author":[{"family":"van den Berg","given":"Anna"},{"name":"Pflegeverbund"},{"given":"Ohne"}],)"
        R"("issued":{"date-parts":[[2020]]},"published-print":{"date-parts":[[2019,3]]},)"
        R"("container-title":["Pflege"],"volume":"32","page":"1-9","ISSN":["1012-5302"],)"
        R"("ISBN":["978-3-456 85000-9"],"DOI":"10.1024/ABC","score":12.5})";
    const auto gewaehlt = Rechenkern::crossrefTreffer(
        antwort({R"({"type":"journal-issue","title":["Pflegebedürftigkeit im hohen Alter"],"author":[{"family":"Berg"}],)"
                 R"("issued":{"date-parts":[[2019]]}})",
                 voll, treffer("Pflegebedürftigkeit im hohen Alter", R"(,"DOI":"10.1/zweiter")")}),
        VERWEIS);
    EXPECT_EQ(gewaehlt,
              R"({"DOI":"10.1024/abc","ISBN":"9783456850009","ISSN":"1012-5302","author":[{"family":"van den Berg",)"
              R"("given":"Anna"},{"literal":"Pflegeverbund"}],"container-title":"Pflege","issued":{"date-parts":[[2020]]},)"
              R"("page":"1-9","title":"Pflegebedürftigkeit im hohen Alter","type":"article-journal","volume":"32"})");
}

TEST(CrossrefTreffer, EveryDoubtGivesNothing) {
    const string gleich = treffer("Pflegebedürftigkeit im hohen Alter");
    const vector<std::tuple<string, string, string, bool>> faelle{
        {"gleiches Werk", antwort({gleich}), VERWEIS, true},
        {"zwei Unterschiede im Titel", antwort({treffer("Pflegebedürftigkeit im hohen Altxx")}), VERWEIS, true},
        {"zu viele Unterschiede", antwort({treffer("Pflegebedürftigkeit im Alter")}), VERWEIS, false},
        // 40 folded characters: four differences give exactly 0.9 and still pass, five do not.
        {"vier von vierzig ersetzt", antwort({treffer("Pflegebedurftigkeit im hohen Alter xxxxe")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedurftigkeit im hohen Alter abcde"})",
         true},
        {"fünf von vierzig ersetzt", antwort({treffer("Pflegebedurftigkeit im hohen Altex xxxxe")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedurftigkeit im hohen Alter abcde"})",
         false},
        {"sechs von vierzig fehlen", antwort({treffer("Pflegebedurftigkeit im hohen Alter")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedurftigkeit im hohen Alter abcde"})",
         false},
        {"vier von vierzig fehlen", antwort({treffer("Pflegebedurftigkeit im hohen Alter a")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedurftigkeit im hohen Alter abcde"})",
         true},
        {"Jahresleser ohne Jahr", antwort({gleich}),
         R"({"author":[{"family":"Berg"}],"issued":{"literal":"o. J."},"title":"Pflegebedürftigkeit im hohen Alter"})", false},
        {"anderes Jahr", antwort({treffer("Pflegebedürftigkeit im hohen Alter", "", R"({"family":"Berg"})",
                                          R"({"date-parts":[[2018]]})")}),
         VERWEIS, false},
        {"Jahr als Bruch", antwort({treffer("Pflegebedürftigkeit im hohen Alter", "", R"({"family":"Berg"})",
                                            R"({"date-parts":[[2019.5]]})")}),
         VERWEIS, false},
        {"andere Person", antwort({treffer("Pflegebedürftigkeit im hohen Alter", "", R"({"family":"Meyer"})")}),
         VERWEIS, false},
        {"Partikel nur im Verweis", antwort({gleich}),
         R"({"author":[{"family":"van den Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedürftigkeit im hohen Alter"})",
         false},
        {"Korrektur", antwort({treffer("Correction: Pflegebedürftigkeit im hohen Alter")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedürftigkeit im hohen Alter"})",
         false},
        {"Korrektur zu Korrektur", antwort({treffer("Correction: Pflegebedürftigkeit im hohen Alter")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Correction: Pflegebedürftigkeit im hohen Alter"})",
         true},
        {"sechster Treffer", antwort({"1", "2", "3", "4", "5", gleich}), VERWEIS, false},
        {"fünfter Treffer", antwort({"1", "2", "3", "4", gleich}), VERWEIS, true},
        {"11 Zeichen", antwort({treffer("Pflege heut")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflege heut"})", false},
        {"12 Zeichen", antwort({treffer("Pflege heute")}),
         R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflege heute"})", true},
        {"ohne Jahr", antwort({gleich}), R"({"author":[{"family":"Berg"}],"title":"Pflegebedürftigkeit im hohen Alter"})",
         false},
        {"erster Autor ohne Namen", antwort({gleich}),
         R"({"author":[{"given":"A"}],"editor":[{"family":"Berg"}],"issued":{"date-parts":[[2019]]},"title":"Pflegebedürftigkeit im hohen Alter"})",
         false},
        {"ungültige Antwort", "{", VERWEIS, false},
        {"ohne items", R"({"message":{}})", VERWEIS, false},
        {"ungültiger Verweis", antwort({gleich}), "[]", false},
    };
    for (const auto& [name, antworttext, verweis, gefunden] : faelle) {
        EXPECT_EQ(Rechenkern::crossrefTreffer(antworttext, verweis).has_value(), gefunden) << name;
    }
}

TEST(CrossrefTreffer, SubtitleYearsAndConversion) {
    const string verweis = R"({"author":[{"family":"Berg"}],"issued":{"date-parts":[["2019"]]},)"
                           R"("title":"Pflege im Alter: Eine Studie aus Berlin"})";
    const string hit = R"({"type":"monografie","title":"Pflege im Alter","subtitle":["Eine Studie aus Berlin"],)"
                       R"("author":[{"family":"Berg"}],"published-online":{"date-parts":[[2019]]},"issued":{"date-parts":[]}})";
    EXPECT_EQ(Rechenkern::crossrefTreffer(antwort({hit}), verweis),
              R"({"author":[{"family":"Berg","given":""}],"issued":{"date-parts":[]},)"
              R"("title":"Pflege im Alter: Eine Studie aus Berlin","type":"document"})");
    // A hit without a type converts to a document as well.
    const string ohne_typ = R"({"title":["Pflege im Alter: Eine Studie aus Berlin"],"author":[{"family":"Berg"}],)"
                            R"("issued":{"date-parts":[[2019]]}})";
    EXPECT_EQ(Rechenkern::crossrefTreffer(antwort({ohne_typ}), verweis),
              R"({"author":[{"family":"Berg","given":""}],"issued":{"date-parts":[[2019]]},)"
              R"("title":"Pflege im Alter: Eine Studie aus Berlin","type":"document"})");
}

}  // namespace
