#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rechenkern.hpp"
#include "zitierprobe.hpp"

namespace {

using namespace zitierprobe;
using Rechenkern::Beleg;
using Rechenkern::Belegform;
using Rechenkern::Belegteil;

Beleg klammer(std::vector<Belegteil> teile, std::string vorsatz = "") {
    return Beleg{Belegform::inKlammern, std::move(vorsatz), std::move(teile), ""};
}
Beleg satz(std::vector<Belegteil> teile, std::string vorsatz = "") {
    return Beleg{Belegform::imSatz, std::move(vorsatz), std::move(teile), ""};
}

std::vector<std::string> texte(const Rechenkern::Dokumentsatz& d) {
    std::vector<std::string> t;
    for (const auto& g : d.belege) t.push_back(text(g.stuecke));
    return t;
}

TEST(Dokument, CountsMissingKeysAndCrossReferences) {
    const auto d = Rechenkern::setzeDokument(
        QUELLEN,
        {klammer({{"a", ""}, {"a", ""}}), klammer({{"fehlt", ""}}), klammer({{"abb:bild1", ""}}),
         klammer({{"c", ""}, {"fehlt2", ""}, {"a", ""}})},
        AUTOR_JAHR, "en-US");
    EXPECT_EQ(texte(d), (std::vector<std::string>{"(Muster et al., 2018; Muster et al., 2018)", "", "",
                                                  "(Muster & Beispiel, 2020; Muster et al., 2018)"}));
    EXPECT_EQ(d.belege[1].fehlt, std::vector<std::string>{"fehlt"});
    EXPECT_TRUE(d.belege[2].fehlt.empty());
    EXPECT_EQ(d.belege[3].fehlt, std::vector<std::string>{"fehlt2"});
    ASSERT_EQ(d.belegt.size(), 2u);
    EXPECT_EQ(d.belegt[0].kennung, "a");
    EXPECT_EQ(d.belegt[0].anzahl, 2u);
    EXPECT_EQ(d.belegt[1].kennung, "c");
    EXPECT_EQ(d.belegt[1].anzahl, 1u);
    // The bibliography holds the cited works only.
    ASSERT_EQ(d.verzeichnis.size(), 2u);
    EXPECT_EQ(d.verzeichnis[0].id, "c");
}

TEST(Dokument, LocatorsPrefixesAndTheSentenceForm) {
    struct Fall {
        const char* name;
        Beleg beleg;
        std::string stil, erwartet;
    };
    const std::vector<Fall> faelle{
        {"page locator", klammer({{"c", "12"}}), AUTOR_JAHR, "(Muster & Beispiel, 2020, p. 12)"},
        {"locator without label", klammer({{"c", " Kap. 3 "}}), AUTOR_JAHR, "(Muster & Beispiel, 2020, Kap. 3)"},
        {"prefix inside the brackets", klammer({{"c", ""}}, " vgl. "), AUTOR_JAHR, "(vgl. Muster & Beispiel, 2020)"},
        {"numeric prefix", klammer({{"c", ""}}, "vgl."), NUMMERN, "[vgl. 1]"},
        {"prefix of an unknown key dropped", klammer({{"fehlt", ""}}, "vgl."), AUTOR_JAHR, ""},
        {"prose form", satz({{"c", ""}}, "vgl."), AUTOR_JAHR, "Muster & Beispiel (2020)"},
        {"prose form with page", satz({{"c", "5"}}), AUTOR_JAHR, "Muster & Beispiel (2020, p. 5)"},
        {"two works in the sentence", satz({{"c", ""}, {"fehlt", ""}}, "vgl."), AUTOR_JAHR, "(Muster & Beispiel, 2020)"},
        {"numeric short name", satz({{"c", ""}}), NUMMERN, "Muster and Beispiel [1]"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto d = Rechenkern::setzeDokument(QUELLEN, {f.beleg}, f.stil, "en-US");
        EXPECT_EQ(text(d.belege.at(0).stuecke), f.erwartet);
        EXPECT_TRUE(laeufe_sauber(d.belege.at(0).stuecke));
    }
}

TEST(Dokument, ShortNameUsesTheEtAlOptions) {
    auto mit = [](const std::string& attribute) {
        std::string stil = NUMMERN;
        stil.replace(stil.find("<citation>"), 10, "<citation " + attribute + ">");
        return text(Rechenkern::setzeDokument(QUELLEN, {satz({{"a", ""}})}, stil, "de-DE").belege.at(0).stuecke);
    };
    EXPECT_EQ(mit(""), "Muster u.\u00A0a. [1]");
    EXPECT_EQ(mit("et-al-use-first=\"0\""), "Muster u.\u00A0a. [1]");
    EXPECT_EQ(mit("et-al-min=\"4\""), "Muster, Beispiel und Dritte [1]");
    EXPECT_EQ(mit("et-al-use-first=\"2\""), "Muster, Beispiel u.\u00A0a. [1]");
    // A language whose locale file is missing uses the fallback words.
    const auto d = Rechenkern::setzeDokument(QUELLEN, {satz({{"c", ""}})}, NUMMERN, "ms-MY");
    EXPECT_EQ(text(d.belege.at(0).stuecke), "Muster & Beispiel [1]");
    // Names of an editor stand in for missing authors.
    const std::string nurHerausgeber = R"([{"id":"h","title":"T","editor":[{"family":"Herausgeber"}]}])";
    EXPECT_EQ(text(Rechenkern::setzeDokument(nurHerausgeber, {satz({{"h", ""}})}, NUMMERN, "de-DE").belege[0].stuecke),
              "Herausgeber [1]");
}

TEST(Dokument, FootnotesOfAnAuthorYearStyle) {
    const auto f = Rechenkern::setzeDokumentInFussnoten(
        QUELLEN, {klammer({{"c", "12"}}, "vgl."), satz({{"c", ""}}), klammer({{"fehlt", ""}})}, AUTOR_JAHR, "de-DE");
    ASSERT_EQ(f.belege.size(), 3u);
    EXPECT_EQ(text(f.belege[0].fussnote), "Vgl. Muster & Beispiel, 2020, S. 12.");
    EXPECT_TRUE(f.belege[0].imText.empty());
    EXPECT_EQ(text(f.belege[1].fussnote), "Muster & Beispiel, 2020.");
    // The short name joins with the locale's word, whatever the style prints.
    EXPECT_EQ(text(f.belege[1].imText), "Muster und Beispiel");
    EXPECT_TRUE(f.belege[2].fussnote.empty());
    EXPECT_EQ(f.belege[2].fehlt, std::vector<std::string>{"fehlt"});
    EXPECT_EQ(f.verzeichnis.size(), 1u);
}

TEST(Dokument, NoteNumbersSkipCitationsWithoutSources) {
    const auto f = Rechenkern::setzeDokumentInFussnoten(
        QUELLEN, {klammer({{"a", ""}}), klammer({{"fehlt", ""}}), klammer({{"a", ""}}), klammer({{"c", ""}})}, NOTEN,
        "de-DE");
    ASSERT_EQ(f.belege.size(), 4u);
    EXPECT_EQ(text(f.belege[0].fussnote), "Muster, Beispiel, Dritte, Pflege im Wandel.");
    EXPECT_TRUE(f.belege[1].fussnote.empty());
    EXPECT_EQ(text(f.belege[2].fussnote), "Ebd.");
    EXPECT_EQ(text(f.belege[3].fussnote), "Muster, Beispiel, Drittes Buch.");
}

TEST(Belegweise, HowAStyleCites) {
    EXPECT_EQ(Rechenkern::belegweise(AUTOR_JAHR), Rechenkern::Belegweise::autorJahr);
    EXPECT_EQ(Rechenkern::belegweise(NUMMERN), Rechenkern::Belegweise::nummer);
    EXPECT_EQ(Rechenkern::belegweise(NOTEN), Rechenkern::Belegweise::fussnote);  // note class wins over "numeric"
    std::string ohne = AUTOR_JAHR;
    ohne.erase(ohne.find("<category"), std::string("<category citation-format=\"author-date\"/>").size());
    EXPECT_EQ(Rechenkern::belegweise(ohne), Rechenkern::Belegweise::autorJahr);
    EXPECT_THROW(Rechenkern::belegweise("<html/>"), Rechenkern::ZitierFehler);
}

}  // namespace
