#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Rechenkern.hpp"

namespace {

TEST(Hochschulabschluesse, ThreeDegreesInOrder) {
    const std::vector<Rechenkern::Abschlussangabe> erwartet{
        {"bachelor", "Bachelorarbeit"},
        {"master", "Masterarbeit"},
        {"doktor", "Doktorarbeit"},
    };
    EXPECT_EQ(Rechenkern::hochschulabschluesse(), erwartet);
}

}  // namespace

namespace {

TEST(Quellenarten, NineteenKindsInChooserOrderWithTheirGreyMark) {
    const std::vector<Rechenkern::Artangabe> erwartet{
        {"article-journal", "Zeitschriftenaufsatz", false},
        {"book", "Buch", false},
        {"chapter", "Beitrag in Sammelwerk", false},
        {"sammelwerk", "Sammelwerk", false},
        {"thesis", "Hochschulschrift", true},
        {"report", "Bericht, Graue Literatur", true},
        {"leitlinie", "Leitlinie", true},
        {"expertenstandard", "Expertenstandard", true},
        {"legislation", "Gesetz, Verordnung", false},
        {"standard", "Norm", false},
        {"paper-conference", "Konferenzbeitrag", false},
        {"article-newspaper", "Zeitungsartikel", false},
        {"webpage", "Internetdokument", true},
        {"speech", "Vortrag", false},
        {"podcast", "Podcast", false},
        {"software", "Software", false},
        {"dataset", "Datensatz", false},
        {"manuscript", "Unveröffentlichtes", false},
        {"document", "Sonstiges", false},
    };
    EXPECT_EQ(Rechenkern::quellenarten(), erwartet);
}

TEST(Quellenstudienarten, FourteenStudyTypesInOrder) {
    const std::vector<Rechenkern::Abschlussangabe> erwartet{
        {"uebersicht", "Systematische Übersichtsarbeit"},
        {"metaanalyse", "Metaanalyse"},
        {"scoping", "Scoping Review"},
        {"narrativ", "Übersichtsarbeit, nicht systematisch"},
        {"rct", "Randomisierte kontrollierte Studie"},
        {"intervention", "Interventionsstudie ohne Zufallszuteilung"},
        {"kohorte", "Kohortenstudie"},
        {"fallkontrolle", "Fall-Kontroll-Studie"},
        {"querschnitt", "Querschnittsstudie"},
        {"qualitativ", "Qualitative Studie"},
        {"mixed", "Mixed-Methods-Studie"},
        {"fallbericht", "Fallbericht, Fallserie"},
        {"leitlinie", "Leitlinie"},
        {"keine", "Keine Studie (Kommentar, Editorial \xE2\x80\xA6)"},
    };
    EXPECT_EQ(Rechenkern::quellenstudienarten(), erwartet);
}

struct Trefferfall {
    const char* eintrag;
    const char* art;
};

TEST(Trefferart, DecisionOrderOfTheKindOfAHit) {
    const std::vector<Trefferfall> faelle{
        // A study type chosen by hand wins.
        {R"j({"_studienart":"keine","_publikationstypen":["Randomized Controlled Trial"]})j", "sonstiges"},
        {R"j({"_studienart":"scoping","type":"book","_publikationstypen":["Guideline"]})j", "uebersicht"},
        {R"j({"_studienart":" rct","type":"article-journal","_publikationstypen":["Letter"]})j", "sonstiges"},
        // PubMed's types, list by list.
        {R"j({"_publikationstypen":["Journal Article","Systematic Review","Practice Guideline"]})j", "leitlinie"},
        {R"j({"_publikationstypen":["Clinical Trial Protocol","Randomized Controlled Trial"]})j", "sonstiges"},
        {R"j({"_publikationstypen":["Journal Article","Review"]})j", "uebersicht"},
        {R"j({"_publikationstypen":["Consensus Development Conference, NIH"]})j", "sonstiges"},
        {R"j({"_publikationstypen":["review"],"type":"article-journal"})j", "studie"},
        // The OpenAlex type only when PubMed gave no type at all.
        {R"j({"_publikationstypen":["Journal Article"],"_openalexTyp":"review","type":"article-journal"})j", "studie"},
        {R"j({"_publikationstypen":[],"_openalexTyp":"review"})j", "uebersicht"},
        {R"j({"_publikationstypen":[1,null],"_openalexTyp":"editorial","type":"article-journal"})j", "sonstiges"},
        {R"j({"_openalexTyp":"article","type":"article-journal"})j", "studie"},
        // Guidelines by kind, title, genre, author, publisher or number.
        {R"j({"type":"report","genre":"Leitlinie"})j", "leitlinie"},
        {R"j({"type":"report","title":"Nationale Versorgungsleitlinie Asthma"})j", "leitlinie"},
        {R"j({"type":"report","title":"S3-Leitlinien im Vergleich"})j", "sonstiges"},
        {R"j({"type":"webpage","title":"Clinical practice guidelines"})j", "leitlinie"},
        {R"j({"type":"document","number":"AWMF-Register Nr. 015-083"})j", "leitlinie"},
        {R"j({"type":"book","publisher":"Hochschule Osnabrück (DNQP)"})j", "leitlinie"},
        {R"j({"type":"book","author":[{"family":"X"},{"literal":"Deutsches Netzwerk für Qualitätsentwicklung in der Pflege"}]})j",
         "leitlinie"},
        {R"j({"type":"report","genre":"Praxis-Guideline"})j", "leitlinie"},
        {R"j({"type":"article-journal","title":"Eine neue Leitlinie"})j", "studie"},
        // Kinds that are never studies or reviews.
        {R"j({"type":"thesis","title":"A systematic review of falls"})j", "sonstiges"},
        {R"j({"type":"chapter","title":"A systematic review of falls"})j", "sonstiges"},
        {R"j({"type":"book"})j", "sonstiges"},
        {"{}", "sonstiges"},
        // Cochrane reviews and their protocols.
        {R"j({"type":"article-journal","container-title":"Cochrane Database of Systematic Reviews","title":"Exercise for falls"})j",
         "uebersicht"},
        {R"j({"type":"article-journal","container-title-short":"Cochrane Database Syst Rev","title":"Exercise for falls: protocol"})j",
         "sonstiges"},
        {R"j({"type":"article-journal","container-title":"The Cochrane database of systematic reviews","title":"Protocol: scoping review of falls"})j",
         "sonstiges"},
        {R"j({"type":"article-journal","container-title":"Cochrane Library","title":"Exercise"})j", "studie"},
        // Review mentions in genre and title.
        {R"j({"type":"article-journal","title":"Effects of exercise on falls: a systematic review and meta-analysis"})j",
         "uebersicht"},
        {R"j({"type":"article-journal","title":"Protocol for a systematic review of fall prevention"})j", "sonstiges"},
        {R"j({"type":"article-journal","title":"A search filter for systematic review"})j", "studie"},
        {R"j({"type":"article-journal","title":"Literature review of nursing handover"})j", "studie"},
        {R"j({"type":"article-journal","genre":"Literature review of nursing handover"})j", "uebersicht"},
        {R"j({"type":"article-journal","genre":"Übersichtsarbeit"})j", "uebersicht"},
        {R"j({"type":"article-journal","title":"Übersichtsarbeit"})j", "studie"},
        {R"j({"type":"report","title":"Metaanalyse zur Wirksamkeit"})j", "uebersicht"},
        {R"j({"type":"report","title":"Pflege im Heim"})j", "sonstiges"},
        {R"j({"type":"article-journal","title":"Pflege im Heim"})j", "studie"},
    };
    for (const auto& f : faelle) EXPECT_EQ(Rechenkern::trefferart(f.eintrag), f.art) << f.eintrag;
}

TEST(Trefferart, TextsThatAreNoEntryCountAsOther) {
    for (const char* text : {"", "[]", "nicht lesbar", R"j({"a":1} x)j", "null"}) {
        EXPECT_EQ(Rechenkern::trefferart(text), "sonstiges") << text;
    }
}

}  // namespace

namespace {

struct Erkannt {
    const char* text;
    const char* name;
    const char* oberflaeche;
    bool lizenziert;
};

TEST(Fachdatenbank, RecognisesTheDatabaseATextNames) {
    const std::vector<Erkannt> faelle{
        {"CINAHL Complete (EBSCO)", "CINAHL", "ebsco", true},
        {"Embase (Ovid)", "Embase", "ovid", true},
        {"Embase.com", "Embase", "embase", true},
        {"PSYNDEX via EBSCO", "APA PsycInfo", "ebsco", true},
        {"MEDLINE via Ovid", "PubMed", "pubmed", false},
        {"Deutsches Register Klinischer Studien", "DRKS", "eigene", false},
        {"Bielefeld Academic Search Engine", "BASE", "eigene", false},
        {"PubMed and CINAHL", "CINAHL", "ebsco", true},
        {" ssoar ", "SSOAR", "eigene", false},
        {"fachportal Pädagogik", "Fachportal Pädagogik", "eigene", false},
        {"ClinicalTrials.gov", "ClinicalTrials.gov", "eigene", false},
    };
    for (const auto& f : faelle) {
        const auto db = Rechenkern::fachdatenbank(f.text);
        ASSERT_TRUE(db.has_value()) << f.text;
        EXPECT_EQ(db->name, f.name) << f.text;
        EXPECT_EQ(db->oberflaeche, f.oberflaeche) << f.text;
        EXPECT_EQ(db->lizenziert, f.lizenziert) << f.text;
    }
    for (const char* nichts : {"basement studies", "FACHPORTAL PÄDAGOGIK", "", "Ovid"}) {
        EXPECT_FALSE(Rechenkern::fachdatenbank(nichts).has_value()) << nichts;
    }
    const auto embase = Rechenkern::fachdatenbank("Embase (Ovid)");
    EXPECT_EQ(embase->zizidudad.substr(embase->zizidudad.find("/database_sheets/")), "/database_sheets/embase-via-ovid/");
}

TEST(Fachdatenbank, TheListSortedByLowerCaseName) {
    const auto liste = Rechenkern::fachdatenbanken();
    ASSERT_EQ(liste.size(), 105U);
    EXPECT_EQ(liste.front().name, "ACM Digital Library");
    EXPECT_EQ(liste.back().name, "ZQP");
    std::vector<std::string> namen;
    std::size_t lizenziert = 0;
    std::size_t eigene = 0;
    for (const auto& db : liste) {
        namen.push_back(db.name);
        lizenziert += db.lizenziert ? 1 : 0;
        eigene += db.oberflaeche == "eigene" ? 1 : 0;
        EXPECT_EQ(db.adresse.rfind("https://", 0), 0U) << db.name;
        EXPECT_EQ(db.zizidudad.rfind("https://", 0), 0U) << db.name;
        EXPECT_EQ(db.zizidudad.back(), '/') << db.name;
        EXPECT_NE(db.zizidudad.find("/database_sheets/"), std::string::npos) << db.name;
    }
    EXPECT_EQ(lizenziert, 31U);
    EXPECT_EQ(eigene, 78U);
    const auto stelle = [&](const std::string& n) { return std::find(namen.begin(), namen.end(), n) - namen.begin(); };
    EXPECT_LT(stelle("ERIC (IES)"), stelle("eTools.ch"));
    EXPECT_LT(stelle("ERIC via EBSCO"), stelle("eTools.ch"));
    EXPECT_LT(stelle("Web of Science Core Collection"), stelle("wiso"));
    EXPECT_NE(stelle("European Medicines Agency\u2019s medicine-related data"), static_cast<long>(namen.size()));
}

TEST(StellenZumSelbstsuchen, EightPlacesInOrder) {
    const auto stellen = Rechenkern::stellenZumSelbstsuchen();
    ASSERT_EQ(stellen.size(), 8U);
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"AWMF-Register", "Leitlinien der medizinischen Fachgesellschaften"},
        {"DNQP", "Expertenstandards in der Pflege"},
        {"IQWiG", "Berichte zu Nutzen und Schaden"},
        {"Cochrane Library", "Systematische Übersichtsarbeiten"},
        {"Katalog der DNB", "Hochschulschriften und Bücher aus Deutschland"},
        {"BASE", "Graue Literatur und Hochschulschriften weltweit"},
        {"LIVIVO", "Medizin, Gesundheit und Pflege, frei, von ZB MED"},
        {"ZizIdudad", "Welche Datenbank noch? Rund 100 im Vergleich, vom EbM-Netzwerk"},
    };
    for (std::size_t i = 0; i < stellen.size(); ++i) {
        EXPECT_EQ(stellen[i].name, erwartet[i].first);
        EXPECT_EQ(stellen[i].was, erwartet[i].second);
        EXPECT_EQ(stellen[i].adresse.rfind("https://", 0), 0U);
    }
}

}  // namespace
