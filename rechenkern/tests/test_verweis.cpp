#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using std::string;
using std::vector;

// The identifier as "doi:…", "pmid:…", "isbn:…", or "" for none.
string kennung_von(const Rechenkern::Verweiszerlegung& z) {
    if (!z.kennung) return "";
    return std::visit(
        [](const auto& fall) -> string {
            using T = std::decay_t<decltype(fall)>;
            if constexpr (std::is_same_v<T, Rechenkern::Kennung::doi>) return "doi:" + fall.wert;
            if constexpr (std::is_same_v<T, Rechenkern::Kennung::pmid>) return "pmid:" + fall.wert;
            return "isbn:" + fall.wert;
        },
        z.kennung->fall);
}

struct Verweisfall {
    string eingabe;
    string text;
    string stil;
    string csl;
    string kennung;
};

TEST(ZerlegeVerweis, EntriesInEveryStyle) {
    const vector<Verweisfall> faelle{
        // APA with a year suffix and a DOI; the address of the DOI resolver is no URL.
        {"Müller, A. B., & Schmidt, C. (2020a). Pflege im Wandel. Pflege, 32(4), 201–210. "
         "https://doi.org/10.1024/1012-5302/a000123",
         "Müller, A. B., & Schmidt, C. (2020a). Pflege im Wandel. Pflege, 32(4), 201–210. "
         "https://doi.org/10.1024/1012-5302/a000123",
         "apa",
         R"({"DOI":"10.1024/1012-5302/a000123","_angabenPruefen":true,"author":[{"family":"Müller","given":"A. B."},)"
         R"({"family":"Schmidt","given":"C"}],"container-title":"Pflege","issue":"4","issued":{"date-parts":[[2020]]},)"
         R"("page":"201–210","title":"Pflege im Wandel","type":"article-journal","volume":"32","year-suffix":"a"})",
         "doi:10.1024/1012-5302/a000123"},
        // A number in front and a word broken over two lines.
        {"12. Meyer, A. (2019). Pflege-\nwissenschaft heute. Bern: Huber.",
         "Meyer, A. (2019). Pflegewissenschaft heute. Bern: Huber.", "apa",
         R"({"_angabenPruefen":true,"author":[{"family":"Meyer","given":"A"}],"issued":{"date-parts":[[2019]]},)"
         R"("publisher":"Huber","publisher-place":"Bern","title":"Pflegewissenschaft heute","type":"book"})",
         ""},
        {"Müller, A. (2019): Titel der Arbeit. Bern: Huber.", "Müller, A. (2019): Titel der Arbeit. Bern: Huber.",
         "harvard",
         R"({"_angabenPruefen":true,"author":[{"family":"Müller","given":"A"}],"issued":{"date-parts":[[2019]]},)"
         R"("publisher":"Huber","publisher-place":"Bern","title":"Titel der Arbeit","type":"book"})",
         ""},
        {"[3] Müller AB, Schmidt C. Pflege im Wandel. Pflege. 2019;32(4):201-9. PMID: 31234567",
         "Müller AB, Schmidt C. Pflege im Wandel. Pflege. 2019;32(4):201-9. PMID: 31234567", "vancouver",
         R"({"PMID":"31234567","_angabenPruefen":true,"author":[{"family":"Müller","given":"A. B."},)"
         R"({"family":"Schmidt","given":"C."}],"container-title":"Pflege","issue":"4","issued":{"date-parts":[[2019]]},)"
         R"("page":"201–209","title":"Pflege im Wandel","type":"article-journal","volume":"32"})",
         "pmid:31234567"},
        {"MÜLLER, Eva; SCHMIDT, Carl: Pflege im Alter. 2. Aufl. Stuttgart: Kohlhammer, 2019. ISBN 978-3-456-85000-9",
         "MÜLLER, Eva; SCHMIDT, Carl: Pflege im Alter. 2. Aufl. Stuttgart: Kohlhammer, 2019. ISBN 978-3-456-85000-9",
         "din",
         R"({"ISBN":"9783456850009","_angabenPruefen":true,"author":[{"family":"Müller","given":"Eva"},)"
         R"({"family":"Schmidt","given":"Carl"}],"edition":"2","issued":{"date-parts":[[2019]]},)"
         R"("publisher":"Kohlhammer","publisher-place":"Stuttgart","title":"Pflege im Alter","type":"book"})",
         "isbn:9783456850009"},
        {"Smith, J. A. & Jones, B. A new model of care. Nature 567, 123–125 (2019).",
         "Smith, J. A. & Jones, B. A new model of care. Nature 567, 123–125 (2019).", "nature",
         R"({"_angabenPruefen":true,"author":[{"family":"Smith","given":"J. A."},{"family":"Jones","given":"B."}],)"
         R"("container-title":"Nature","issued":{"date-parts":[[2019]]},"page":"123–125","title":"A new model of care",)"
         R"("type":"article-journal","volume":"567"})",
         ""},
        {"[7] J. Doe, “Care at home,” IEEE Trans. Nurs., vol. 5, no. 2, pp. 10-20, 2018.",
         "J. Doe, “Care at home,” IEEE Trans. Nurs., vol. 5, no. 2, pp. 10-20, 2018.", "ieee",
         R"({"_angabenPruefen":true,"author":[{"family":"Doe","given":"J."}],"container-title":"IEEE Trans. Nurs.",)"
         R"("issue":"2","issued":{"date-parts":[[2018]]},"page":"10–20","title":"Care at home","type":"article-journal",)"
         R"("volume":"5"})",
         ""},
        // An institution as author, an address and an access date.
        {"• Bundesministerium für Gesundheit. Pflegereform. Verfügbar unter: https://www.bmg.de/pflege. Zugriff am "
         "12.05.2023.",
         "Bundesministerium für Gesundheit. Pflegereform. Verfügbar unter: https://www.bmg.de/pflege. Zugriff am "
         "12.05.2023.",
         "frei",
         R"({"URL":"https://www.bmg.de/pflege","_angabenPruefen":true,"accessed":{"date-parts":[[2023,5,12]]},)"
         R"("author":[{"literal":"Bundesministerium für Gesundheit"}],"title":"Pflegereform","type":"webpage"})",
         ""},
        {"Gesetz zur Stärkung des Pflegepersonals vom 11. Dezember 2018 (BGBl. I S. 2394)",
         "Gesetz zur Stärkung des Pflegepersonals vom 11. Dezember 2018 (BGBl. I S. 2394)", "frei",
         R"({"_angabenPruefen":true,"issued":{"date-parts":[[2018]]},"title":"Gesetz zur Stärkung des Pflegepersonals",)"
         R"("type":"legislation"})",
         ""},
        // A short name in capitals and the year before the full reference in brackets.
        {"AWMF 2022 (Arbeitsgemeinschaft der Wissenschaftlichen Medizinischen Fachgesellschaften (Hrsg.): "
         "S3-Leitlinie Demenzen. Registernummer 038-013)",
         "AWMF 2022 (Arbeitsgemeinschaft der Wissenschaftlichen Medizinischen Fachgesellschaften (Hrsg.): "
         "S3-Leitlinie Demenzen. Registernummer 038-013)",
         "din",
         R"({"_angabenPruefen":true,"author":[{"literal":"Awmf"}],"editor":[{"literal":"Arbeitsgemeinschaft der )"
         R"(Wissenschaftlichen Medizinischen Fachgesellschaften"}],"genre":"Leitlinie","issued":{"date-parts":[[2022]]},)"
         R"("number":"038-013","title":"S3-Leitlinie Demenzen","type":"report"})",
         ""},
        // A closing bracket early in the bracket: no short name before a full reference.
        {"DNQP 2019 (DNQP (2019). Expertenstandard Dekubitusprophylaxe in der Pflege. Osnabrück: DNQP.)",
         "DNQP 2019 (DNQP (2019). Expertenstandard Dekubitusprophylaxe in der Pflege. Osnabrück: DNQP.)", "frei",
         R"x({"_angabenPruefen":true,"genre":"Expertenstandard","issued":{"date-parts":[[2019]]},)x"
         R"x("title":"DNQP 2019 (DNQP (2019). Expertenstandard Dekubitusprophylaxe in der Pflege. Osnabrück: DNQP.)",)x"
         R"x("type":"report"})x",
         ""},
        // The fallback year passes over pages, ranges and what follows "(Stand".
        {"Chronik 1750 der Pflege, Bd. 2019-2020, S. 1999, Berlin 2016 (Stand 2021)",
         "Chronik 1750 der Pflege, Bd. 2019-2020, S. 1999, Berlin 2016 (Stand 2021)", "frei",
         R"({"_angabenPruefen":true,"issued":{"date-parts":[[2016]]},)"
         R"x("title":"Chronik 1750 der Pflege, Bd. 2019-2020, S. 1999, Berlin 2016 (Stand 2021)","type":"document"})x",
         ""},
        {"  • \n – ", "", "frei", R"({"_angabenPruefen":true,"title":"","type":"document"})", ""},
        {"", "", "frei", R"({"_angabenPruefen":true,"title":"","type":"document"})", ""},
    };
    for (const auto& f : faelle) {
        const auto z = Rechenkern::zerlegeVerweis(f.eingabe);
        EXPECT_EQ(z.text, f.text) << f.eingabe;
        EXPECT_EQ(z.stil, f.stil) << f.eingabe;
        EXPECT_EQ(z.cslJson, f.csl) << f.eingabe;
        EXPECT_EQ(kennung_von(z), f.kennung) << f.eingabe;
    }
}

TEST(ZerlegeVerweis, CleanLineAcrossBreaksBulletsAndNumbers) {
    const vector<std::pair<string, string>> faelle{
        {"Pflege-\nwissenschaft", "Pflegewissenschaft"},
        {"Pflege-\nWissenschaft", "Pflege-Wissenschaft"},
        {"Pflege-\nund Gesundheit", "Pflege- und Gesundheit"},
        {"COVID-\n19 Studie", "COVID-19 Studie"},
        {"Siehe https://www.x.de/pfad/\nweiter.pdf", "Siehe https://www.x.de/pfad/weiter.pdf"},
        {"Siehe https://www.x.de/pfad\nweiter", "Siehe https://www.x.de/pfad weiter"},
        {"Siehe https://www.x.de/lang-\nWort", "Siehe https://www.x.de/lang-Wort"},
        {"Pfle\u00ADge heute", "Pflege heute"},
        {"Pflege\u00AD\nwissenschaft", "Pflege wissenschaft"},
        {"Zeile eins\r\n\r\n  zeile\tzwei\u00A0und\u2009drei\u202F.", "Zeile eins zeile zwei und drei ."},
        {"Pflege\u2010 und Gesundheits\u2011wesen", "Pflege- und Gesundheits-wesen"},
        {"Cafe\u0301 und Pflege", "Caf\u00E9 und Pflege"},
        {"• Meier, A.", "Meier, A."},
        {"– Meier, A.", "Meier, A."},
        {"* Meier, A.", "Meier, A."},
        {"12. Müller, A. (2020). Titel. Verlag.", "Müller, A. (2020). Titel. Verlag."},
        {"[12] Müller, A.", "Müller, A."},
        {"( 12 ) Müller, A.", "Müller, A."},
        {"3) Müller, A.", "Müller, A."},
        {"2020. Bericht zur Lage", "2020. Bericht zur Lage"},
        {"12.Müller, A.", "12.Müller, A."},
        {"[Online] Titel", "[Online] Titel"},
        {"(Hrsg.) Titel", "(Hrsg.) Titel"},
        {"[12345] Titel", "[12345] Titel"},
        {"- [12] Titel", "Titel"},
    };
    for (const auto& [eingabe, text] : faelle) EXPECT_EQ(Rechenkern::zerlegeVerweis(eingabe).text, text) << eingabe;
}

TEST(ZerlegeVerweis, TypeRulesInTheirOrder) {
    const vector<std::pair<string, string>> faelle{
        // A guideline read as a journal article stays an article.
        {"Meyer, A. (2020). Leitlinie Dekubitus. Pflege, 12(3), 1-9.", R"("type":"article-journal")"},
        {"Meyer, A. (2020). Gesetz zur Pflege im Wandel. Pflege, 12(3), 1-9.", R"("type":"article-journal")"},
        {"Meyer, A. (2020). Gesetz zur Pflege im Wandel. Bern: Huber.", R"("type":"legislation")"},
        {"Informationen zur Pflege zu Hause. https://www.pflege.de/info", R"("type":"webpage")"},
        {"Informationen zur Pflege zu Hause. Berlin: Pflegeverlag. https://www.pflege.de/info", R"("type":"book")"},
        {"Informationen zum Pflegebericht. Berlin: Pflegeverlag.", R"("type":"report")"},
        {"Meyer, A. (2019). Versorgung im Alter (Dissertation, Universität Hamburg).", R"("type":"thesis")"},
        {"Meyer, A. (2019). Expertenstandard Sturzprophylaxe. Osnabrück: DNQP.", R"("type":"report")"},
        {"Meyer, A. (2019). Pflege daheim. In: B. Schmidt (Hrsg.), Handbuch. Bern: Huber.", R"("type":"chapter")"},
        {"Meyer, A. (2019). Streik in der Pflege. Süddeutsche Zeitung, 12, 5.", R"("type":"article-newspaper")"},
        {"Ein Text ohne alles", R"("type":"document")"},
    };
    for (const auto& [eingabe, typ] : faelle) {
        EXPECT_NE(Rechenkern::zerlegeVerweis(eingabe).cslJson.find(typ), string::npos)
            << eingabe << "\n" << Rechenkern::zerlegeVerweis(eingabe).cslJson;
    }
}

TEST(ZerlegeVerweis, YearSuffixOnlyForOneLetterAfterTheYear) {
    const vector<std::pair<string, bool>> faelle{
        {"Meier, A. (2020a). Titel. Bern: Huber.", true},
        {"Meier, A. (2020ab). Titel (2020). Bern: Huber.", false},
        {"Meier, A. (2020). Titel. Bern: Huber.", false},
    };
    for (const auto& [eingabe, mit] : faelle) {
        const auto csl = Rechenkern::zerlegeVerweis(eingabe).cslJson;
        EXPECT_EQ(csl.find(R"("year-suffix":"a")") != string::npos, mit) << csl;
    }
}

TEST(ZerlegeVerweis, DoiBeforeIsbnAndBothWritten) {
    const auto z = Rechenkern::zerlegeVerweis(
        "Meyer, A. (2019). Pflege. Bern: Huber. ISBN 978-3-456-85000-9. https://doi.org/10.1000/xyz");
    EXPECT_EQ(kennung_von(z), "doi:10.1000/xyz");
    EXPECT_EQ(z.cslJson.rfind(R"({"DOI":"10.1000/xyz","ISBN":"9783456850009","_angabenPruefen":true,"author")", 0), 0u)
        << z.cslJson;
}

}  // namespace
