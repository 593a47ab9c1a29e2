#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::Verbundfehler;

TEST(VerbundFehlersatz, SentenceOfEveryCaseWithTheServiceName) {
    struct Fall {
        Verbundfehler fehler;
        std::string satz;
    };
    const std::vector<Fall> faelle{
        {Verbundfehler{Verbundfehler::NichtErreichbar{"Europe PMC"}},
         "Europe PMC ist gerade nicht erreichbar. Versuch es später noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", std::nullopt}},
         "arXiv bekommt gerade zu viele Anfragen. Versuch es in einer Minute noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", 30}},
         "arXiv bittet um eine Pause. Versuch es in 30 Sekunden noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", 0}},
         "arXiv bittet um eine Pause. Versuch es in 0 Sekunden noch einmal."},
        {Verbundfehler{Verbundfehler::ZuSchnell{"arXiv", 3600}},
         "arXiv bittet um eine Pause. Versuch es in 3600 Sekunden noch einmal."},
        {Verbundfehler{Verbundfehler::Kontingent{"OpenAlex"}},
         "Das Tageskontingent von OpenAlex ist aufgebraucht. Ab morgen geht es wieder; mit einem eigenen "
         "Schlüssel hast du mehr (Einstellungen › Netz)."},
        {Verbundfehler{Verbundfehler::UeberGrenze{"OpenAlex", 12345, 2000}},
         "OpenAlex meldet 12.345 Treffer, mehr als 2.000. Grenz die Suche ein, dann holt die App sie."},
        {Verbundfehler{Verbundfehler::Abgelehnt{"ERIC"}},
         "ERIC nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen."},
        {Verbundfehler{Verbundfehler::SchluesselAbgelehnt{"PubMed"}},
         "PubMed nimmt deinen Schlüssel nicht an. Prüf ihn unter Einstellungen › Netz."},
        {Verbundfehler{Verbundfehler::Unlesbar{"DOAJ"}},
         "Die Antwort von DOAJ ließ sich nicht lesen. Versuch es später noch einmal."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(Rechenkern::verbundFehlersatz(f.fehler), f.satz);
    }
}

TEST(VerbundFehlersatz, NumbersAboveTheLimitAreGroupedByThousands) {
    struct Fall {
        std::uint64_t zahl;
        std::uint32_t grenze;
        std::string zahlen;
    };
    const std::vector<Fall> faelle{
        {1001, 1000, "1.001 Treffer, mehr als 1.000."},
        {999, 500, "999 Treffer, mehr als 500."},
        {1234567, 200, "1.234.567 Treffer, mehr als 200."},
        {100000, 2000, "100.000 Treffer, mehr als 2.000."},
        {18446744073709551615ULL, 4294967295U, "18.446.744.073.709.551.615 Treffer, mehr als 4.294.967.295."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zahlen);
        EXPECT_EQ(Rechenkern::verbundFehlersatz(Verbundfehler{Verbundfehler::UeberGrenze{"zbMATH", f.zahl, f.grenze}}),
                  "zbMATH meldet " + f.zahlen + " Grenz die Suche ein, dann holt die App sie.");
    }
}

}  // namespace
