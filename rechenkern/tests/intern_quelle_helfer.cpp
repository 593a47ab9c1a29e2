#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quelle/ebsco.hpp"
#include "quelle/eintrag.hpp"
#include "quelle/kennungen.hpp"
#include "quelle/namen.hpp"
#include "text/normal.hpp"

namespace {

using namespace rechenkern::eintrag;
using namespace rechenkern::quelle;
using rechenkern::text::nfc;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

using Fall = std::pair<string, optional<string>>;

TEST(DoiAus, SingleValues) {
    const vector<Fall> faelle{
        {"DOI: 10.1056/NEJMoa2034577", "10.1056/nejmoa2034577"},
        {"https://doi.org/10.1000/XYZ.", "10.1000/xyz"},
        {"HTTP://DX.DOI.ORG/ 10.1000/a", "10.1000/a"},
        {"http://doi.org/10.1000/a", "10.1000/a"},
        {"https://dx.doi.org/10.1000/a", "10.1000/a"},
        {"(10.1000/xyz);", "10.1000/xyz"},
        {"\"[<(10.1000/xyz)>]\"", "10.1000/xyz"},
        {"  10.1000/ÄBC  ", "10.1000/äbc"},
        {"10.123/abc", nullopt},
        {"10.1234/", nullopt},
        {"10.1234", nullopt},
        {"10.1234/.", nullopt},
        {"11.1234/abc", nullopt},
        {"doi: doi:10.1000/x", nullopt},
        {"https://doi.org/doi:10.1000/x", nullopt},
        {"10.12a4/x", nullopt},
        {"", nullopt},
    };
    for (const auto& [text, doi] : faelle) EXPECT_EQ(doi_aus(text), doi) << text;
}

TEST(IsbnAus, TenAndThirteenDigitsWithChecks) {
    const vector<Fall> faelle{
        {"0-306-40615-2", "9780306406157"},
        {"0-8044-2957-X", "9780804429573"},
        {"0-8044-2957-x", "9780804429573"},
        {"978-3-16-148410-0", "9783161484100"},
        {"979 10 90636 07 1", "9791090636071"},
        {"978-3-16-148410-1", nullopt},
        {"0-306-40615-3", nullopt},
        {"ISBN 9783161484100", nullopt},
        {"0-306-4061X-2", nullopt},
        {"97831614841\t00", nullopt},
        {"", nullopt},
    };
    for (const auto& [text, isbn] : faelle) EXPECT_EQ(isbn_aus(text), isbn) << text;
}

TEST(OpenalexAus, WorkIds) {
    const vector<Fall> faelle{
        {"W2741809807", "W2741809807"},
        {"https://openalex.org/W2741809807", "W2741809807"},
        {"w2741809807", nullopt},
        {"W", nullopt},
        {"W12a", nullopt},
        {"https://openalex.org/", nullopt},
        {" W123", nullopt},
        {"https://openalex.org/A123", nullopt},
        {"", nullopt},
    };
    for (const auto& [text, id] : faelle) EXPECT_EQ(openalex_aus(text), id) << text;
}

TEST(Person, SplitsParticlesFromFamilyNames) {
    const vector<std::tuple<string, string, string, string>> faelle{
        {"  Mustermann   Beispiel ", "", " Erika ", R"j({"family":"Mustermann Beispiel","given":"Erika"})j"},
        {"der Heide", "von", "Anna", R"j({"family":"Heide","given":"Anna","non-dropping-particle":"von der"})j"},
        {"van der Meer", "", "Jan", R"j({"family":"Meer","given":"Jan","non-dropping-particle":"van der"})j"},
        {"de", "", "Erika", R"j({"family":"de","given":"Erika"})j"},
        {"de la", "", "", R"j({"family":"la","given":"","non-dropping-particle":"de"})j"},
        {"Müller", " ", "", R"j({"family":"Müller","given":""})j"},
        {"", "von", "X", R"j({"family":"","given":"X","non-dropping-particle":"von"})j"},
        {"ärzte Bund", "", "", R"j({"family":"Bund","given":"","non-dropping-particle":"ärzte"})j"},
    };
    for (const auto& [familie, vorsatz, vorname, erwartet] : faelle) {
        EXPECT_EQ(schreibe(person(familie, vorsatz, vorname)), erwartet) << familie;
    }
}

TEST(Name, CommaSplitsElseABody) {
    const vector<std::pair<string, string>> faelle{
        {"Mustermann, Erika", R"j({"family":"Mustermann","given":"Erika"})j"},
        {"Mustermann,Erika", R"j({"family":"Mustermann","given":"Erika"})j"},
        {"Mustermann, Jr., Erika", R"j({"family":"Mustermann","given":"Jr., Erika"})j"},
        {"van der Meer, Jan", R"j({"family":"Meer","given":"Jan","non-dropping-particle":"van der"})j"},
        {"de, Erika", R"j({"family":"de","given":"Erika"})j"},
        {" Landesamt für Pflege ", R"j({"literal":"Landesamt für Pflege"})j"},
        {"Mustermann", R"j({"literal":"Mustermann"})j"},
        {"", R"j({"literal":""})j"},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(schreibe(name(text)), erwartet) << text;
}

TEST(Datum, YearsAndDatesFromText) {
    EXPECT_EQ(schreibe(datum(2019)), R"j({"date-parts":[[2019]]})j");
    const vector<std::pair<string, optional<string>>> faelle{
        {"2019/03/12", R"j({"date-parts":[[2019,3,12]]})j"},
        {"2019-03", R"j({"date-parts":[[2019,3]]})j"},
        {"2019 Mar 5", R"j({"date-parts":[[2019,5]]})j"},
        {"ca. 1999", R"j({"date-parts":[[1999]]})j"},
        {"2019/13/45", R"j({"date-parts":[[2019,13,45]]})j"},
        {"2019-01-02-03", R"j({"date-parts":[[2019,1,2]]})j"},
        {"12.03.2019", nullopt},
        {"999", nullopt},
        {"keines", nullopt},
        {"99999999999999999999 2019", R"j({"date-parts":[[2019]]})j"},
    };
    for (const auto& [text, erwartet] : faelle) {
        const auto d = datum_aus(text);
        EXPECT_EQ(d ? optional<string>(schreibe(*d)) : nullopt, erwartet) << text;
    }
}

TEST(ErsteJahreszahl, OnlyTheFirstRunCounts) {
    const vector<std::pair<string, optional<std::int64_t>>> faelle{
        {"2019", 2019}, {"c2019", 2019}, {"2019-2020", 2019}, {"Spring 2020", 2020},
        {"12 March 2020", nullopt}, {"20190", nullopt}, {"0815", 815}, {"", nullopt},
    };
    for (const auto& [text, jahr] : faelle) EXPECT_EQ(erste_jahreszahl(text), jahr) << text;
}

TEST(TitelOhneRand, PeriodAndTranslationBrackets) {
    const vector<std::pair<string, string>> faelle{
        {"[Care of the elderly].", "Care of the elderly"},
        {"Pflege.", "Pflege"},
        {"Pflege...", "Pflege.."},
        {"[A] and [B]", "[A] and [B]"},
        {"[]", ""},
        {"[", "["},
        {"  [ Pflege ]  ", " Pflege "},
        {"", ""},
    };
    for (const auto& [text, titel] : faelle) EXPECT_EQ(titel_ohne_rand(text), titel) << text;
}

TEST(Nfc, ComposesCanonically) {
    EXPECT_EQ(nfc("a\u0308"), "ä");
    EXPECT_EQ(nfc("Ä"), "Ä");
    EXPECT_EQ(nfc("plain"), "plain");
}

struct Spurfall {
    vector<string> datenbanken;
    vector<std::pair<string, bool>> adressen;
    optional<string> herkunft;
};

TEST(Ebscospur, OriginFromDatabaseTracesAndPlatformLinks) {
    const string plattform = "https://search.ebscohost.com/login.aspx?direct=true&";
    const vector<Spurfall> faelle{
        {{"CINAHL Complete"}, {}, "cinahl"},
        {{"MEDLINE", "EBSCOhost"}, {}, "ebsco"},
        {{"PubMed"}, {}, nullopt},
        {{}, {{plattform + "db=rzh%2Cc8h&AN=1", false}}, "cinahl"},
        {{}, {{plattform + "db=mdc&AN=1", false}}, "ebsco"},
        {{}, {{plattform + "DB=rzh", false}}, "ebsco"},
        {{}, {{"http://EBSCOHOST.com", false}}, "ebsco"},
        {{}, {{"https://research.ebsco.com/c/x?db=jlh#top", false}}, "cinahl"},
        {{}, {{"https://notebsco.com/x?db=rzh", true}}, nullopt},
        {{}, {{"https://doi.org/10.1000/x", true}}, nullopt},
        {{"mycinahlnotes"}, {}, "cinahl"},
        {{"rzh2"}, {}, nullopt},
        {{" CIN20 , Medline "}, {}, "cinahl"},
    };
    for (const auto& f : faelle) {
        Ebscospur spur;
        for (const auto& d : f.datenbanken) spur.datenbank(d);
        for (const auto& [url, bleibt] : f.adressen) EXPECT_EQ(spur.adresse(url), bleibt) << url;
        EXPECT_EQ(spur.herkunft(), f.herkunft) << (f.datenbanken.empty() ? f.adressen.front().first : f.datenbanken.front());
    }
}

TEST(Bereinige, LeavesValuesThatNeedNoCleaningAlone) {
    for (const char* wert : {R"j("")j", "0", "true", "null", R"j({"a":[]})j", R"j(["a",{"b":1}])j", R"j({"literal":"x"})j"}) {
        const auto w = Json::parse(wert);
        EXPECT_EQ(bereinige(w), std::optional<Json>(w)) << wert;
    }
    EXPECT_EQ(bereinige(Json::parse(R"j({"date-parts":"2019"})j")), Json::parse(R"j({"date-parts":"2019"})j"));
    EXPECT_EQ(bereinige(Json::parse("[]")), std::nullopt);
}

TEST(Feld, FormReadingOfAMember) {
    const auto eintrag = Json::parse(R"j({"a":" x ","b":12,"c":[" y ",1],"d":[1,"y"],"e":null,"f":true,"g":{},"h":1.5})j");
    const vector<std::pair<string, string>> faelle{
        {"a", "x"}, {"b", "12"}, {"c", "y"}, {"d", ""}, {"e", ""}, {"f", ""}, {"g", ""}, {"h", "1.5"}, {"fehlt", ""}};
    for (const auto& [name, text] : faelle) EXPECT_EQ(feld(eintrag, name), text) << name;
}

}  // namespace
