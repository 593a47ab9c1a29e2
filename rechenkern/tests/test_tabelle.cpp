// A citation without the brackets that enclose it as a whole.
#include "Rechenkern.hpp"

#include <gtest/gtest.h>

using namespace Rechenkern;

namespace {

std::vector<Textstueck> stuecke(std::initializer_list<std::pair<const char*, bool>> teile) {
    std::vector<Textstueck> v;
    for (const auto& [text, kursiv] : teile) v.push_back(Textstueck{text, kursiv, false});
    return v;
}

std::string text(const std::vector<Textstueck>& v) {
    std::string t;
    for (const auto& s : v) t += s.text;
    return t;
}

TEST(BelegOhneKlammern, Faelle) {
    struct Fall {
        const char* ein;
        const char* aus;
    };
    for (Fall f : {Fall{"(Müller, 2020)", "Müller, 2020"}, Fall{"[1]", "1"}, Fall{"  (Weber & Roth, 2019)  ", "  Weber & Roth, 2019  "},
                   Fall{"(a) und (b)", "(a) und (b)"}, Fall{"(Müller (Hrsg.), 2020)", "Müller (Hrsg.), 2020"},
                   Fall{"Müller (2020)", "Müller (2020)"}, Fall{"[1)", "[1)"}, Fall{"()", ""}, Fall{"(", "("}, Fall{"", ""}})
        EXPECT_EQ(text(belegOhneKlammern(stuecke({{f.ein, false}}))), f.aus) << f.ein;
}

TEST(BelegOhneKlammern, AuszeichnungBleibtLeereStueckeFallenWeg) {
    const auto aus = belegOhneKlammern(stuecke({{"(", false}, {"Pflege", true}, {", 2020", false}, {")", false}}));
    ASSERT_EQ(aus.size(), 2u);
    EXPECT_EQ(aus[0].text, "Pflege");
    EXPECT_TRUE(aus[0].kursiv);
    EXPECT_EQ(aus[1].text, ", 2020");
}

}  // namespace
