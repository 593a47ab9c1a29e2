// The small readers of reference entries: year words, dates, the data tail,
// page texts, editions, comma pieces and sentences.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "verweis/fundstellen.hpp"
#include "verweis/quellteile.hpp"
#include "verweis/saetze.hpp"
#include "verweis/teile.hpp"

namespace {

using namespace rechenkern::verweis;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

TEST(JahrWort, YearsAndNonYears) {
    const vector<std::pair<string, optional<std::uint32_t>>> faelle{
        {"2020", 2020}, {"2020a", 2020}, {"2020).", 2020}, {"1999b,", 1999}, {"1500", 1500}, {"2100;", 2100},
        {"+202", nullopt}, {"20201", nullopt}, {"1499", nullopt}, {"2101", nullopt}, {"15", nullopt},
        {"2020ab", nullopt}, {"", nullopt}};
    for (const auto& [wort, jahr] : faelle) EXPECT_EQ(jahr_wort(wort), jahr) << wort;
}

TEST(DatumAus, GermanEnglishAndNumericForms) {
    const vector<std::pair<string, optional<Datumsteile>>> faelle{
        {"12. Mai 2020", Datumsteile{2020, 5, 12}},
        {"May 12, 2020", Datumsteile{2020, 5, 12}},
        {"2020-05-12", Datumsteile{2020, 5, 12}},
        {"12.05.2020", Datumsteile{2020, 5, 12}},
        {"05/12/2020", Datumsteile{2020, 12, 5}},
        {"Mai 2020", Datumsteile{2020, 5}},
        {"05/2020", Datumsteile{2020}},
        {"13.13.2020", Datumsteile{2020}},
        {"2020-13-40", Datumsteile{2020}},
        {"am 3. März 2023 von", Datumsteile{2023, 3, 3}},
        {"1899", nullopt},
        {"2101", nullopt},
        {"Montag, den 12. Mai 2023", nullopt},
    };
    for (const auto& [text, datum] : faelle) EXPECT_EQ(datum_aus(text), datum) << text;
}

struct Fundfall {
    string text;
    string kopf;
    optional<string> adresse;
    optional<Datumsteile> zugriff;
    optional<string> isbn;
};

TEST(Fundstellen, HeadAddressAccessDateAndIsbn) {
    const vector<Fundfall> faelle{
        {"DNQP (2019). Expertenstandard. Osnabrück: Verlag. Verfügbar unter: https://x.de/leitlinie.pdf. Zugriff am "
         "12.05.2023.",
         "DNQP (2019). Expertenstandard. Osnabrück: Verlag.", "https://x.de/leitlinie.pdf", Datumsteile{2023, 5, 12},
         nullopt},
        {"Meyer, A. (2020). Pflege. (Abgerufen am 3. März 2022)", "Meyer, A. (2020). Pflege.", nullopt,
         Datumsteile{2022, 3, 3}, nullopt},
        {"Smith, J. (2019). Care. Retrieved May 5, 2020, from https://care.org/x", "Smith, J. (2019). Care.",
         "https://care.org/x", Datumsteile{2020, 5, 5}, nullopt},
        // "abgerufen" without an address or a date after it starts no tail.
        {"Ein Text, der kann abgerufen werden.", "Ein Text, der kann abgerufen werden.", nullopt, nullopt, nullopt},
        // A marker inside a longer word does not cut; after a bracket it does.
        {"Vorwww.text bleibt", "Vorwww.text bleibt", nullopt, nullopt, nullopt},
        {"Titel (www.x.de)", "Titel", "www.x.de", nullopt, nullopt},
        {"Titel,https://a.de/x", "Titel", "https://a.de/x", nullopt, nullopt},
        // A word of the tail that begins with "(" is never the address.
        {"Titel. Zugriff am 1.2.2020 (https://a.de/x)", "Titel.", nullopt, Datumsteile{2020, 2, 1}, nullopt},
        {"https://a.de/b Rest", "", "https://a.de/b", nullopt, nullopt},
        {"Titel (siehe https://a.de/index)", "Titel (siehe", "https://a.de/index", nullopt, nullopt},
        {"Titel https://de.wikipedia.org/wiki/Begriff_(Pflege).", "Titel", "https://de.wikipedia.org/wiki/Begriff_(Pflege)",
         nullopt, nullopt},
        // The resolver's address cuts the entry but is never the address.
        {"Titel. https://doi.org/10.1/x", "Titel.", nullopt, nullopt, nullopt},
        {"Buch. Bern: Huber. ISBN-13: 978-3-456-85000-9", "Buch. Bern: Huber.", nullopt, nullopt, "9783456850009"},
        {"Buch. ISBN 3-456-12345-X", "Buch.", nullopt, nullopt, nullopt},
        {"Buch. ISBN 0-306-40615-2", "Buch.", nullopt, nullopt, "9780306406157"},
        {"Buch. ISBN 0-8044-2957-X", "Buch.", nullopt, nullopt, "9780804429573"},
        {"Buch. ISBN 0-306-40615-2 2. Aufl.", "Buch.", nullopt, nullopt, nullopt},
    };
    for (const auto& f : faelle) {
        const auto fund = fundstellen(f.text);
        EXPECT_EQ(fund.kopf, f.kopf) << f.text;
        EXPECT_EQ(fund.adresse, f.adresse) << f.text;
        EXPECT_EQ(fund.zugriff, f.zugriff) << f.text;
        EXPECT_EQ(fund.isbn, f.isbn) << f.text;
    }
}

TEST(Seiten, RangesAreCompletedAndDashed) {
    const vector<std::pair<string, string>> faelle{
        {"123-45", "123\u2013145"}, {"1190-5", "1190\u20131195"}, {"45 - 67", "45\u201367"}, {"45-67.", "45\u201367"},
        {"e12-e19", "e12\u2013e19"}, {"45", "45"}, {"12-14-16", "12-14-16"}, {"-5", "\u20135"}};
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(seiten(text), erwartet) << text;
    EXPECT_EQ(seitenangabe("pp. 12-19"), "12\u201319");
    EXPECT_EQ(seitenangabe("Seite 5"), "5");
    EXPECT_EQ(seitenangabe("s. 5"), nullopt);
    EXPECT_EQ(seitenangabe("5"), nullopt);
}

TEST(Auflage, NumberOnlyWhenTheWordIsNearTheStart) {
    const vector<std::pair<string, optional<string>>> faelle{
        {"2. Aufl.", "2"}, {"3rd ed.", "3"}, {"2nd ed.", "2"}, {"2., überarb. Aufl.", "2"}, {"Second edition", nullopt},
        {"2., vollst. überarb. und erw. Aufl.", nullopt}, {"Aufl. 2", nullopt}};
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(auflage(text), erwartet) << text;
}

TEST(Kommateile, CommasInsideBracketsStay) {
    EXPECT_EQ(kommateile("Pflege, 32(4), 201-210"), (vector<string>{"Pflege", "32(4)", "201-210"}));
    EXPECT_EQ(kommateile("Meyer (Bern, Zürich), Huber"), (vector<string>{"Meyer (Bern, Zürich)", "Huber"}));
    EXPECT_EQ(kommateile("Berlin,Springer"), (vector<string>{"Berlin,Springer"}));
    EXPECT_EQ(kommateile("a, , b"), (vector<string>{"a", "b"}));
}

TEST(Saetze, FullStopsAfterInitialsAbbreviationsAndOrdinalsDoNotEnd) {
    const vector<std::pair<string, vector<string>>> faelle{
        {"Meyer, A. B. (2019). Pflege heute. 2. Aufl. Stuttgart: Thieme.",
         {"Meyer, A. B. (2019)", "Pflege heute", "2. Aufl. Stuttgart: Thieme"}},
        {"Titel (Bd. 2. Teil). Verlag", {"Titel (Bd. 2. Teil)", "Verlag"}},
        {"Handbuch Pflege. Band 2. Bern: Huber.", {"Handbuch Pflege. Band 2", "Bern: Huber"}},
        {"Reihe Pflege, Bd. 2. Bern", {"Reihe Pflege, Bd. 2", "Bern"}},
        {"Titel usw. Weiter", {"Titel usw. Weiter"}},
        {"Titel z.B. weiter", {"Titel z.B. weiter"}},
        {"Titel (2019). Weiter", {"Titel (2019)", "Weiter"}},
        {"In: Pflege. 2019;12:45", {"In: Pflege. 2019;12:45"}},
        {"In: Pflege heute. 2019", {"In: Pflege heute", "2019"}},
        // Two blanks in a row give an empty word: the text after "In " is then no lone word.
        {"In  Pflege. Weiter", {"In  Pflege", "Weiter"}},
        {"Text 123. Weiter", {"Text 123", "Weiter"}},
        {"Text 12. Weiter", {"Text 12. Weiter"}},
        {"a) Pflege. Weiter", {"a) Pflege", "Weiter"}},
        {"", {}},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(saetze(text), erwartet) << text;
}

TEST(Titelzusaetze, BracketedAdditionsMoveIntoTheRecord) {
    Teile a;
    EXPECT_EQ(titelzusaetze("Pflegeplanung (2. Aufl.) [Online].", a), "Pflegeplanung");
    EXPECT_EQ(a.ausgabe, "2");
    EXPECT_TRUE(a.ist_webseite);

    Teile b;
    EXPECT_EQ(titelzusaetze("Versorgung im Alter (Dissertation, Universität Hamburg)", b), "Versorgung im Alter");
    EXPECT_EQ(b.gattung, "Dissertation");
    EXPECT_EQ(b.verlag, "Universität Hamburg");

    Teile c;
    EXPECT_EQ(titelzusaetze("Pflege (Reihe Gesundheit, Bd. 3)", c), "Pflege");
    EXPECT_EQ(titelzusaetze("Leitlinie (S3)", c), "Leitlinie (S3)");
    EXPECT_EQ(titelzusaetze("Bericht (Report No. 17)", c), "Bericht");
    EXPECT_EQ(c.nummer, "17");

    Teile d;
    EXPECT_EQ(titelzusaetze("(Online)", d), "");
    EXPECT_TRUE(d.ist_webseite);
}

}  // namespace
