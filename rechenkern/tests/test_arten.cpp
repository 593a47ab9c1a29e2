#include <gtest/gtest.h>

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
