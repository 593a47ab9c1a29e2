#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

using Rechenkern::ZitierFehler;

TEST(Fehlermeldung, SentenceOfEveryCase) {
    struct Fall {
        ZitierFehler fehler;
        std::string satz;
    };
    const std::vector<Fall> faelle{
        {ZitierFehler{ZitierFehler::UngueltigeQuellen{"Zeile 1"}},
         "Die Quellen sind kein gültiges CSL-JSON: Zeile 1"},
        {ZitierFehler{ZitierFehler::UngueltigerStil{"kein style"}}, "Der Zitierstil ist ungültig: kein style"},
        {ZitierFehler{ZitierFehler::UnbekannteQuelle{"q-7"}}, "Diese Quelle gibt es nicht: q-7"},
        {ZitierFehler{ZitierFehler::UnbekannteSprache{"xx-YY"}}, "Diese Sprache gibt es nicht: xx-YY"},
        {ZitierFehler{ZitierFehler::UnlesbareDatei{"Unbekanntes Dateiformat"}}, "Unbekanntes Dateiformat"},
        {ZitierFehler{ZitierFehler::UngueltigerBogen{"Der Bogen hat keine Fragen."}}, "Der Bogen hat keine Fragen."},
        {ZitierFehler{ZitierFehler::UngueltigeSuche{"Der Begriff ist leer."}}, "Der Begriff ist leer."},
        {ZitierFehler{ZitierFehler::UnlesbareAntwort{"PubMed"}}, "Die Antwort von PubMed ließ sich nicht lesen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.satz);
        EXPECT_EQ(Rechenkern::fehlermeldung(f.fehler), f.satz);
    }
}

TEST(Fehlermeldung, CarriedSentenceMayBeEmpty) {
    EXPECT_EQ(Rechenkern::fehlermeldung(ZitierFehler{ZitierFehler::UngueltigeSuche{""}}), "");
    EXPECT_EQ(Rechenkern::fehlermeldung(ZitierFehler{ZitierFehler::UngueltigeQuellen{""}}),
              "Die Quellen sind kein gültiges CSL-JSON: ");
}

}  // namespace
