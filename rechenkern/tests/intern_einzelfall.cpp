// The patient-data check on the wording of care notes, German and English.

#include <gtest/gtest.h>

#include "einzelfall.hpp"
#include "text/normal.hpp"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using rechenkern::einzelfall::Einzelfallfund;
using rechenkern::einzelfall::pruefe_einzelfall;
using F = std::optional<Einzelfallfund>;

constexpr auto Geb = Einzelfallfund::Geburtsdatum;
constexpr auto Name = Einzelfallfund::NameOderInitialen;
constexpr auto Zimmer = Einzelfallfund::ZimmerOderBett;
constexpr auto Alter = Einzelfallfund::AlterEinerPerson;
constexpr auto Pflege = Einzelfallfund::PersonInPflege;

struct Fall {
    std::string text;
    F fund;
};

const std::vector<Fall>& faelle() {
    static const std::vector<Fall> liste{
        {"", std::nullopt},
        {"   \n\t ", std::nullopt},
        {".,;:!?()", std::nullopt},
        {"Patientin, geboren am 12.03.1950, Zimmer 4", Geb},
        {"geb. 3. Mai 1948", Geb},
        {"DOB: 1948-05-03", Geb},
        {"* 03/05/48", Geb},
        {"born 3/5/1949 in Bremen", Geb},
        {"Aufnahme am 12.03.2024", std::nullopt},
        {"geboren nach dem 1.1.2000", std::nullopt},
        {"Patienten, die zwischen 1.1.1950 und 31.12.1960 geboren wurden", std::nullopt},
        {"geboren am 3. Mai", std::nullopt},
        {"geboren, so sagt man uns, am 1.1.1950", std::nullopt},
        {"geboren, sagt man uns, am 1.1.1950", Geb},
        {"Frau Müller kam", Name},
        {"eine Frau Müller", std::nullopt},
        {"Die Frau Müller kam", Name},
        {"sagte die Frau Müller heute", std::nullopt},
        {"sagte die Frau Müller, dass", Name},
        {"Gestern kam er. Die Frau Müller blieb", Name},
        {"HERR MÜLLER", std::nullopt},
        {"herr müller", std::nullopt},
        {"Hr. Özdemir", Name},
        {"M., 82", Name},
        {"M. K. (45)", Name},
        {"K. 82 Jahre", Name},
        {"A. B. C., 45", std::nullopt},
        {"S. 45", std::nullopt},
        {"S. 45 Jahre", Name},
        {"M., 150", std::nullopt},
        {"M. hat", std::nullopt},
        {"Jana Müller", std::nullopt},
        {"Zimmer 12", Zimmer},
        {"Zi. Nr. 4", Zimmer},
        {"bed 3", Zimmer},
        {"room no. 220", Zimmer},
        {"Zimmer 12b", std::nullopt},
        {"Zimmer zwölf", std::nullopt},
        {"Patientin, 82", Alter},
        {"Patient 82 J.", Alter},
        {"patient aged 82", Alter},
        {"Patientin im Alter von 82 Jahren", Alter},
        {"Patient 3 Monate", std::nullopt},
        {"Kind 3 Monate", Alter},
        {"a man, 45", Alter},
        {"die 82-Jährige", Alter},
        {"eine 82-jährige Patientin", Alter},
        {"ab 65-jährige Patientin", std::nullopt},
        {"über 80-jährige Frau", std::nullopt},
        {"80-jährige Patienten", std::nullopt},
        {"einem 80-jährigen Patienten", Alter},
        {"die 82-Jährigen", std::nullopt},
        {"Patientin, 82-jährig", Alter},
        {"a 45 year-old woman", Alter},
        {"Dr. Meier, 54", Alter},
        {"prof. lang (61", Alter},
        {"Herr Meier, 54", Name},
        {"meine Patientin", Pflege},
        {"meine sehr alte Patientin", Pflege},
        {"meine sehr sehr alte Patientin", std::nullopt},
        {"unser Bewohner", Pflege},
        {"unsere Bewohner", std::nullopt},
        {"my patient", Pflege},
        {"our resident", Pflege},
        {"Menschen ab 65 Jahren im Pflegeheim", std::nullopt},
        {"Wie wirkt Bewegung auf Stürze bei älteren Menschen?", std::nullopt},
        // Invisible characters from copied web text hide nothing.
        {"Zimmer\u200B12", Zimmer},
        {"Zim\u200Bmer 12", Zimmer},
        {"Frau M\u00FCl\u00ADler kam", Name},
        {"meine Pa\u00ADtientin", Pflege},
        {"geb.\u2060 3.\u20605.\u20601948", Geb},
        {"Pa\u200Dtientin, 82", Alter},
    };
    return liste;
}

TEST(Einzelfall, TableInNfcAndNfd) {
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(pruefe_einzelfall(f.text), f.fund);
        EXPECT_EQ(pruefe_einzelfall(rechenkern::text::nfd(f.text)), f.fund);
    }
}

TEST(Einzelfall, PhrasesOfTheFindings) {
    using rechenkern::einzelfall::phrase;
    EXPECT_EQ(phrase(Geb), "ein Geburtsdatum");
    EXPECT_EQ(phrase(Name), "eine Person mit Namen oder Initialen");
    EXPECT_EQ(phrase(Zimmer), "ein Zimmer oder Bett");
    EXPECT_EQ(phrase(Alter), "das Alter einer bestimmten Person");
    EXPECT_EQ(phrase(Pflege), "eine bestimmte Person in deiner Pflege");
}

// Random texts from the check's own words and marks: the composed and the
// decomposed form of a text always give the same result.
TEST(Einzelfall, NfcAndNfdAgreeOnRandomTexts) {
    const std::vector<std::string> teile{
        "geb",     "geboren", "Geburtsdatum", "am",     "dem",       "zwischen", "3",        "12",     "1948",
        "03",      "Mai",     "März",         "Frau",   "Herr",      "Müller",   "Ärztin",   "Özdemir", "die",
        "eine",    "M",       "K",            "S",      "Zimmer",    "Zi",       "Nr",       "Bett",   "Patientin",
        "Kind",    "Säugling", "Mädchen",     "82-jährige", "82-Jährige", "jährig", "Jahre",  "Monate", "im",
        "Alter",   "von",     "über",         "meine",  "unser",     "Bewohner", "sehr",     "alte",   "my",
        "patient", "aged",    "120",          "121",    ".",         ",",        "(",        "*",      "/",
        "-",       ":",       "\u00AD",       "\u200B", "\u00E4",    "a\u0308",  "\u00DF",   "\n",     " "};
    std::mt19937 zufall(20261218);
    std::uniform_int_distribution<std::size_t> wahl(0, teile.size() - 1);
    std::uniform_int_distribution<int> laenge(1, 14);
    for (int runde = 0; runde < 4000; ++runde) {
        std::string text;
        const int n = laenge(zufall);
        for (int i = 0; i < n; ++i) {
            text += teile[wahl(zufall)];
            if (zufall() % 3 != 0) text += ' ';
        }
        const auto nfc = pruefe_einzelfall(rechenkern::text::nfc(text));
        ASSERT_EQ(nfc, pruefe_einzelfall(rechenkern::text::nfd(text))) << text;
        ASSERT_EQ(nfc, pruefe_einzelfall(text)) << text;
    }
}

}  // namespace
