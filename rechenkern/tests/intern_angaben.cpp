// The parts of the reference form that read the clock, with the clock fixed.
#include <gtest/gtest.h>

#include "angaben/form.hpp"
#include "angaben/pdf.hpp"
#include "angaben/pruefung.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace rechenkern;

namespace {

std::chrono::system_clock::time_point um(std::int64_t sekunden) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(sekunden));
}

}  // namespace

TEST(DiesesJahr, MeanGregorianYearsSince1970) {
    struct Fall {
        std::int64_t sekunden;
        std::uint32_t jahr;
    };
    const std::vector<Fall> faelle{
        {0, 1970},
        {-1, 1970},
        {-100000000000, 1970},
        {31556951, 1970},
        {31556952, 1971},
        // 55 mean years end on 2024-12-31 at 08:06 UTC, not at midnight.
        {1735632359, 2024},
        {1735632360, 2025},
    };
    for (const auto& f : faelle) EXPECT_EQ(formular::dieses_jahr(um(f.sekunden)), f.jahr) << f.sekunden;
}

TEST(PruefeMitUhr, YearInTheFuture) {
    const std::string zukunft = "Dieses Jahr liegt in der Zukunft. Prüf die Ziffern.";
    struct Fall {
        std::string jahr;
        bool hinweis;
    };
    const std::vector<Fall> faelle{
        {"2025", false}, {"2026", false}, {"31.12.2026", false}, {"2027", true}, {"2027-01", true}, {"9999", true},
    };
    for (const auto& f : faelle) {
        Angaben a;
        a.art = "webpage";
        a.url = "https://a.de";
        a.jahr = f.jahr;
        const auto hinweise = formular::pruefe(a, 2025);
        if (f.hinweis) {
            ASSERT_EQ(hinweise.size(), 1u) << f.jahr;
            EXPECT_EQ(hinweise[0].feld, "jahr");
            EXPECT_EQ(hinweise[0].satz, zukunft);
        } else {
            EXPECT_TRUE(hinweise.empty()) << f.jahr;
        }
    }
}

TEST(PdfMitUhr, YearsFrom1900ToNextYear) {
    struct Fall {
        std::uint32_t dieses_jahr;
        std::string datum;
        bool mit_jahr;
    };
    const std::vector<Fall> faelle{
        {2025, "1899", false}, {2025, "1900", true}, {2025, "2026", true}, {2025, "D:2027", false},
        // A clock before 1970 counts as 1970: the limit is 1971.
        {1970, "1971", true}, {1970, "1972", false},
    };
    for (const auto& f : faelle) {
        Pdfangaben p;
        p.datum = f.datum;
        p.dateiname = "a.pdf";
        const auto e = formular::aus_pdf(p, f.dieses_jahr);
        EXPECT_EQ(e.csl_json.find("issued") != std::string::npos, f.mit_jahr) << f.datum << " " << e.csl_json;
    }
    EXPECT_EQ(formular::dieses_jahr(um(-5)), 1970u);
}
