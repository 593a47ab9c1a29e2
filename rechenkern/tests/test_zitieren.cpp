#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechenkern.hpp"
#include "zitierprobe.hpp"

#include <functional>

namespace {

using Rechenkern::ZitierFehler;
using namespace zitierprobe;

// The error a call ends with; fails the test when it returns normally.
ZitierFehler::Fall fehler_von(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const ZitierFehler& f) {
        return f.fall;
    }
    ADD_FAILURE() << "no ZitierFehler";
    return ZitierFehler::UnlesbareDatei{};
}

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


TEST(Vorbereitung, FaultsInTheOrderOfThePreparation) {
    struct Fall {
        const char* name;
        std::string quellen, stil, sprache;
        ZitierFehler::Fall erwartet;
    };
    const std::vector<Fall> faelle{
        {"json before style", "[{", "kein stil", "de-DE", ZitierFehler::UngueltigeQuellen{}},
        {"not an array", R"({"id":"a"})", AUTOR_JAHR, "de-DE", ZitierFehler::UngueltigeQuellen{}},
        {"element no object", R"([1])", AUTOR_JAHR, "de-DE", ZitierFehler::UngueltigeQuellen{}},
        {"second item without id", R"([{"id":"a"},{"title":"x"}])", AUTOR_JAHR, "de-DE",
         ZitierFehler::UngueltigeQuellen{"Eintrag 2 hat keine id"}},
        {"id of another kind", R"([{"id":true}])", AUTOR_JAHR, "de-DE",
         ZitierFehler::UngueltigeQuellen{"Eintrag 1 hat keine id"}},
        {"style before language", "[]", "<html/>", "xx", ZitierFehler::UngueltigerStil{}},
        {"dependent style", "[]", stildatei("dependent/nursing-open"), "de-DE", ZitierFehler::UngueltigerStil{}},
        {"language without region", "[]", AUTOR_JAHR, "de", ZitierFehler::UnbekannteSprache{"de"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto fall = fehler_von([&] { Rechenkern::literaturverzeichnis(f.quellen, f.stil, f.sprache); });
        ASSERT_EQ(fall.index(), f.erwartet.index());
        if (auto* q = std::get_if<ZitierFehler::UngueltigeQuellen>(&f.erwartet); q && !q->grund.empty()) {
            EXPECT_EQ(std::get<ZitierFehler::UngueltigeQuellen>(fall).grund, q->grund);
        }
        if (auto* s = std::get_if<ZitierFehler::UnbekannteSprache>(&f.erwartet)) {
            EXPECT_EQ(std::get<ZitierFehler::UnbekannteSprache>(fall).code, s->code);
        }
    }
    EXPECT_NO_THROW(Rechenkern::literaturverzeichnis("[]", AUTOR_JAHR, "de-AT"));
    // A language of the locale set that Debian does not ship still renders.
    EXPECT_NO_THROW(Rechenkern::literaturverzeichnis(QUELLEN, AUTOR_JAHR, "ms-MY"));
}

TEST(Vorbereitung, UnknownIdIsReportedBeforeRendering) {
    const auto fall = fehler_von([] { Rechenkern::beleg(QUELLEN, {"a", "fehlt", "nochmal"}, AUTOR_JAHR, "de-DE"); });
    ASSERT_TRUE(std::holds_alternative<ZitierFehler::UnbekannteQuelle>(fall));
    EXPECT_EQ(std::get<ZitierFehler::UnbekannteQuelle>(fall).id, "fehlt");
    const auto seite = fehler_von([] { Rechenkern::belegImVerzeichnis(QUELLEN, "x", "", AUTOR_JAHR, "de-DE"); });
    EXPECT_TRUE(std::holds_alternative<ZitierFehler::UnbekannteQuelle>(seite));
}

TEST(Vorbereitung, CleaningOfFieldValues) {
    // One field at a time, printed through a style that shows names and dates.
    const std::string stil = R"(<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text" version="1.0"><info><title>t</title></info>
      <citation><layout delimiter="|"><group delimiter=" / ">
        <names variable="author"><name delimiter="+"/></names>
        <date variable="issued"><date-part name="year"/><date-part name="month" form="numeric" prefix="-"/></date>
        <text variable="container-title"/><text variable="title"/>
      </group></layout></citation></style>)";
    struct Fall {
        const char* name;
        std::string felder;
        std::string erwartet;
    };
    const std::vector<Fall> faelle{
        {"empty family dropped, given alone kept", R"("author":[{"family":"","given":""},{"given":"Banksy"}])", "Banksy"},
        {"empty name list left out", R"("author":[],"title":"T")", "T"},
        {"first date of a range, raw dropped", R"("issued":{"date-parts":[[2019,5],[2020,1]],"raw":"1999"})", "2019-5"},
        {"empty parts fall back to the raw start", R"("issued":{"date-parts":[["",null]],"raw":"2001/2002"})", "2001"},
        {"only null parts: no date", R"("issued":{"date-parts":[[null]]},"title":"T")", "T"},
        {"raw starting with a slash: no date", R"("issued":{"raw":"/2002"},"title":"T")", "T"},
        {"abbreviated journal title first", R"("container-title":["J Pflege","Journal der Pflege"])", "J Pflege"},
        {"unreadable values dropped", R"("title":1.5,"container-title":null,"volume":true)", ""},
        {"whole number as number", R"("title":12)", "12"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::string quellen = R"([{"id":"q",)" + f.felder + "}]";
        EXPECT_EQ(text(Rechenkern::beleg(quellen, {"q"}, stil, "de-DE")), f.erwartet);
    }
    // A numeric id is found by its decimal text.
    EXPECT_EQ(text(Rechenkern::beleg(R"([{"id":7,"title":"Sieben"}])", {"7"}, stil, "de-DE")), "Sieben");
}

TEST(Zitieren, CitationsAndBibliographyAgreeOnLetters) {
    const auto verzeichnis = Rechenkern::literaturverzeichnis(QUELLEN, AUTOR_JAHR, "de-DE");
    ASSERT_EQ(verzeichnis.size(), 3u);
    EXPECT_EQ(verzeichnis[0].id, "c");  // "Muster & Beispiel" sorts before "Muster, Beispiel, Dritte"
    EXPECT_EQ(markiert(verzeichnis[1].stuecke), "Muster, M., Beispiel, B., & Dritte, D. (2018a) <i>Pflege im Wandel</i>.");
    EXPECT_EQ(text(verzeichnis[2].stuecke), "Muster, M., Beispiel, B., & Dritte, D. (2018b) Zweites Buch.");

    const auto belege = Rechenkern::belegeImVerzeichnis(QUELLEN, AUTOR_JAHR, "de-DE");
    ASSERT_EQ(belege.size(), 3u);
    EXPECT_EQ(belege[0].id, "a");
    EXPECT_EQ(text(belege[0].stuecke), "(Muster u.\u00A0a., 2018a)");
    EXPECT_EQ(text(belege[1].stuecke), "(Muster u.\u00A0a., 2018b)");
    EXPECT_EQ(text(belege[2].stuecke), "(Muster & Beispiel, 2020)");
    EXPECT_EQ(text(Rechenkern::belegImVerzeichnis(QUELLEN, "b", "", AUTOR_JAHR, "de-DE")), "(Muster u.\u00A0a., 2018b)");
    // Alone, the work needs no letter.
    EXPECT_EQ(text(Rechenkern::beleg(QUELLEN, {"b"}, AUTOR_JAHR, "de-DE")), "(Muster u.\u00A0a., 2018)");
    EXPECT_EQ(text(Rechenkern::beleg(QUELLEN, {"a", "c"}, AUTOR_JAHR, "en-US")), "(Muster et al., 2018; Muster & Beispiel, 2020)");
}

TEST(Zitieren, PageOfACitationInTheList) {
    struct Fall {
        std::string seite, sprache, erwartet;
    };
    for (const Fall& f : std::vector<Fall>{{"12", "de-DE", "(Muster u.\u00A0a., 2018a, S. 12)"},
                                           {" 12 ", "en-US", "(Muster et al., 2018a, p. 12)"},
                                           {"12-14", "en-US", "(Muster et al., 2018a, pp. 12\u201314)"},
                                           {"   ", "de-DE", "(Muster u.\u00A0a., 2018a)"},
                                           // typed with its own label: no second label before it
                                           {"S. 12", "de-DE", "(Muster u.\u00A0a., 2018a, S. 12)"},
                                           {"vol. 2, p. 5", "en-US", "(Muster et al., 2018a, vol. 2, p. 5)"},
                                           // a word that is no label keeps the page label
                                           {"Vorwort", "de-DE", "(Muster u.\u00A0a., 2018a, S. Vorwort)"}}) {
        SCOPED_TRACE(f.seite + " " + f.sprache);
        EXPECT_EQ(text(Rechenkern::belegImVerzeichnis(QUELLEN, "a", f.seite, AUTOR_JAHR, f.sprache)), f.erwartet);
    }
}

TEST(Zitieren, NumbersFollowTheList) {
    EXPECT_EQ(text(Rechenkern::belegImVerzeichnis(QUELLEN, "c", "", NUMMERN, "de-DE")), "[3]");
    EXPECT_EQ(text(Rechenkern::beleg(QUELLEN, {"c"}, NUMMERN, "de-DE")), "[1]");
    const auto verzeichnis = Rechenkern::literaturverzeichnis(QUELLEN, NUMMERN, "de-DE");
    ASSERT_EQ(verzeichnis.size(), 3u);
    // The first field and the content are joined by exactly one space.
    EXPECT_EQ(text(verzeichnis[2].stuecke), "[3] Drittes Buch");
}

TEST(Zitieren, EmptyListGivesEmptyResults) {
    EXPECT_TRUE(Rechenkern::literaturverzeichnis("[]", AUTOR_JAHR, "de-DE").empty());
    EXPECT_TRUE(Rechenkern::belegeImVerzeichnis("[]", AUTOR_JAHR, "de-DE").empty());
    EXPECT_TRUE(Rechenkern::literaturverzeichnis(QUELLEN, NOTEN, "de-DE").empty());  // no bibliography
}

TEST(Zitieren, DebianStylesInGermanAndEnglish) {
    const std::string artikel = R"([{"id":"x","type":"article-journal","title":"Pflege im Wandel","container-title":"Pflege",
      "author":[{"family":"Muster","given":"Max"},{"family":"Beispiel","given":"Berta"},{"family":"Dritte","given":"Dora"}],
      "issued":{"date-parts":[[2018]]},"volume":"31","issue":"2","page":"100-110","DOI":"10.1/x"}])";
    struct Fall {
        std::string stil, sprache, zitat, eintrag;
    };
    const std::vector<Fall> faelle{
        {"apa", "de-DE", "(Muster et al., 2018, S. 12)",
         "Muster, M., Beispiel, B., & Dritte, D. (2018). Pflege im Wandel. <i>Pflege</i>, <i>31</i>(2), 100–110. https://doi.org/10.1/x"},
        {"apa", "en-US", "(Muster et al., 2018, p. 12)",
         "Muster, M., Beispiel, B., & Dritte, D. (2018). Pflege im Wandel. <i>Pflege</i>, <i>31</i>(2), 100–110. https://doi.org/10.1/x"},
        {"harvard-cite-them-right", "de-DE", "(Muster, Beispiel und Dritte, 2018, S. 12)",
         "Muster, M., Beispiel, B. und Dritte, D. (2018) „Pflege im Wandel“, <i>Pflege</i>, 31(2), S. 100–110. Verfügbar unter: https://doi.org/10.1/x."},
        {"vancouver", "en-US", "(1)",
         "1. Muster M, Beispiel B, Dritte D. Pflege im Wandel. Pflege. 2018;31(2):100–10."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stil + " " + f.sprache);
        const std::string stil = stildatei(f.stil);
        EXPECT_EQ(text(Rechenkern::belegImVerzeichnis(artikel, "x", "12", stil, f.sprache)).substr(0, f.zitat.size()),
                  f.zitat);
        const auto v = Rechenkern::literaturverzeichnis(artikel, stil, f.sprache);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(markiert(v[0].stuecke), f.eintrag);
        EXPECT_TRUE(laeufe_sauber(v[0].stuecke));
    }
}

TEST(Stilpruefung, AcceptsIndependentStyles) {
    const auto a = Rechenkern::pruefeStil(AUTOR_JAHR);
    EXPECT_EQ(a.titel, "Probe Autor-Jahr");
    EXPECT_TRUE(a.hatVerzeichnis);
    EXPECT_FALSE(a.nummeriert);
    const auto n = Rechenkern::pruefeStil(NUMMERN);
    EXPECT_TRUE(n.nummeriert);
    const auto o = Rechenkern::pruefeStil(NOTEN);
    EXPECT_FALSE(o.hatVerzeichnis);
    std::string label = NUMMERN;
    label.replace(label.find("\"numeric\""), 9, "\"label\"");
    EXPECT_FALSE(Rechenkern::pruefeStil(label).nummeriert);
}

TEST(Stilpruefung, ReasonsOfRefusal) {
    const std::string abhaengig = "Diese Datei verweist nur auf einen anderen Stil. Lade die Datei des Stils, auf den sie verweist.";
    const std::string keine = "Das ist keine CSL-Datei.";
    const std::string kaputt = "Dieser Stil lässt sich nicht verarbeiten.";
    struct Fall {
        const char* name;
        std::string csl, grund;
    };
    const std::vector<Fall> faelle{
        {"dependent", stildatei("dependent/nursing-open"), abhaengig},
        {"html root", "<!DOCTYPE html><html><body/></html>", keine},
        {"empty text", "", keine},
        {"plain text", "kein XML", keine},
        {"broken before any element", "<?xml version=\"1.0\"?><!-- nur ein Kommentar", keine},
        {"style without citation",
         "<?xml version=\"1.0\"?>\n<!-- Stil -->\n<style xmlns=\"http://purl.org/net/xbiblio/csl\"><info><title>x</title></info></style>",
         kaputt},
        {"prefixed style element, broken",
         "<csl:style xmlns:csl=\"http://purl.org/net/xbiblio/csl\"><csl:info></csl:style>", kaputt},
        {"renders nothing",
         R"(<style xmlns="http://purl.org/net/xbiblio/csl" class="in-text"><info><title>x</title></info><citation><layout><text variable="note"/></layout></citation></style>)",
         kaputt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto fall = fehler_von([&] { Rechenkern::pruefeStil(f.csl); });
        ASSERT_TRUE(std::holds_alternative<ZitierFehler::UngueltigerStil>(fall));
        EXPECT_EQ(std::get<ZitierFehler::UngueltigerStil>(fall).grund, f.grund);
    }
    EXPECT_EQ(Rechenkern::fehlermeldung(ZitierFehler{ZitierFehler::UngueltigerStil{keine}}),
              "Der Zitierstil ist ungültig: Das ist keine CSL-Datei.");
}

// Packaged styles on records that come out differently in other processors:
// the substitute dash after an entry whose names stood in for the author
// through a macro (editors, with their label), and harvard-cite-them-right's
// label after a number of volumes, which labels the variable "volume": a
// label is printed only for a variable that has a value, so with no volume
// the number stands alone.
TEST(Zitieren, PackagedStylesOnVolumesAndSubstitutedNames) {
    const std::string quellen = R"([
        {"id":"v1","type":"book","title":"Pflegeforschung","author":[{"family":"Meier","given":"Anna"}],
         "issued":{"date-parts":[[2019]]},"number-of-volumes":"3","publisher":"Hogrefe","publisher-place":"Bern"},
        {"id":"v2","type":"book","title":"Handbuch","editor":[{"family":"Kunz","given":"Berta"}],"issued":{"date-parts":[[2018]]}},
        {"id":"v3","type":"book","title":"Zweites Buch","editor":[{"family":"Kunz","given":"Berta"}],"issued":{"date-parts":[[2020]]}}])";
    struct Fall {
        std::string stil, sprache;
        std::vector<std::string> eintraege;
    };
    const std::vector<Fall> faelle{
        {"harvard-cite-them-right", "de-DE",
         {"Kunz, B. (Hrsg.) (2018) Handbuch.", "Kunz, B. (Hrsg.) (2020) Zweites Buch.",
          "Meier, A. (2019) Pflegeforschung (3). Bern: Hogrefe."}},
        {"harvard-cite-them-right", "en-US",
         {"Kunz, B. (ed.) (2018) Handbuch.", "Kunz, B. (ed.) (2020) Zweites Buch.",
          "Meier, A. (2019) Pflegeforschung (3). Bern: Hogrefe."}},
        {"chicago-fullnote-bibliography", "de-DE",
         {"Kunz, Berta, Hrsg. Handbuch, 2018.", "———, Hrsg. Zweites Buch, 2020.",
          "Meier, Anna. Pflegeforschung. 3 Bde. Bern: Hogrefe, 2019."}},
        {"chicago-author-date", "en-US",
         {"Kunz, Berta, ed. 2018. Handbuch.", "———, ed. 2020. Zweites Buch.",
          "Meier, Anna. 2019. Pflegeforschung. 3 vols. Bern: Hogrefe."}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stil + " " + f.sprache);
        const auto v = Rechenkern::literaturverzeichnis(quellen, stildatei(f.stil), f.sprache);
        ASSERT_EQ(v.size(), f.eintraege.size());
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(text(v[i].stuecke), f.eintraege[i]);
    }
}

}  // namespace
