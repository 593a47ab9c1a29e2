#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arten/tabellen.hpp"
#include "arten/trefferart.hpp"

namespace {

using namespace rechenkern::arten;
using Json = nlohmann::json;
using std::nullopt;
using std::optional;
using std::string;
using std::vector;

TEST(Art, KindKeyOfAnEntry) {
    const vector<std::pair<string, string>> faelle{
        {"{}", ""},
        {R"j({"type":" report "})j", "report"},
        {R"j({"type":"report","genre":"LEITLINIE"})j", "leitlinie"},
        {R"j({"type":"report","genre":"S3-Leitlinie"})j", "report"},
        {R"j({"type":"report","genre":"Expertenstandard"})j", "expertenstandard"},
        {R"j({"type":"book","genre":"Leitlinie"})j", "book"},
        {R"j({"type":"book","editor":[{"family":"E"}],"author":[]})j", "sammelwerk"},
        {R"j({"type":"book","editor":[{"family":"E"}],"author":"X"})j", "sammelwerk"},
        {R"j({"type":"book","editor":[{"family":"E"}],"author":[{"family":"A"}]})j", "book"},
        {R"j({"type":"book","editor":[]})j", "book"},
        {R"j({"type":"book"})j", "book"},
        {R"j({"type":"broadcast","medium":"Podcast (Audio)"})j", "podcast"},
        {R"j({"type":"song","genre":"Wissenschaftspodcast"})j", "podcast"},
        {R"j({"type":"song"})j", "song"},
        {R"j({"type":7})j", "7"},
    };
    for (const auto& [eintrag, art_] : faelle) EXPECT_EQ(art(Json::parse(eintrag)), art_) << eintrag;
}

TEST(ArtnameImBlatt, LabelsOfKindKeys) {
    EXPECT_EQ(artname_im_blatt("sammelwerk"), "Sammelwerk");
    EXPECT_EQ(artname_im_blatt("manuscript"), "Unveröffentlichtes");
    EXPECT_EQ(artname_im_blatt(""), "Sonstiges");
    EXPECT_EQ(artname_im_blatt("Book"), "Sonstiges");
}

TEST(CslTyp, TypeWrittenForAFormKind) {
    const vector<std::pair<string, string>> faelle{
        {"", "document"}, {"  ", "document"}, {"podcast", "broadcast"}, {"leitlinie", "report"},
        {"expertenstandard", "report"}, {" sammelwerk ", "book"}, {"thesis", "thesis"}, {"song", "song"}};
    for (const auto& [art_, typ] : faelle) EXPECT_EQ(csl_typ(art_), typ) << art_;
}

TEST(Genre, GenreImpliedByAFormKind) {
    EXPECT_EQ(genre("expertenstandard", "", true), "Expertenstandard");
    EXPECT_EQ(genre("leitlinie", "master", false), "Leitlinie");
    EXPECT_EQ(genre("thesis", "bachelor", false), "Unveröffentlichte Bachelorarbeit");
    EXPECT_EQ(genre("thesis", "doktor", true), "Dissertation");
    EXPECT_EQ(genre("thesis", "master", true), "Masterarbeit");
    EXPECT_EQ(genre("thesis", "", false), nullopt);
    EXPECT_EQ(genre("book", "master", true), nullopt);
}

TEST(Abschluss, DegreeAndPublicationOfAThesis) {
    const vector<std::tuple<string, string, bool>> faelle{
        {R"j({"type":"thesis","genre":"Unveröffentlichte Masterarbeit"})j", "master", false},
        {R"j({"type":"thesis","genre":"unpublished doctoral dissertation"})j", "doktor", false},
        {R"j({"type":"thesis","genre":"UNVERÖFFENTLICHTE   Bachelorarbeit "})j", "bachelor", false},
        {R"j({"type":"thesis","genre":"Dissertation"})j", "doktor", true},
        {R"j({"type":"thesis","genre":"Master's Thesis"})j", "master", true},
        {R"j({"type":"thesis","genre":"Doktorarbeit"})j", "", true},
        {R"j({"type":"thesis","genre":"Unveröffentlichte Habilitation"})j", "", true},
        {R"j({"type":"book","genre":"Dissertation"})j", "", true},
    };
    for (const auto& [eintrag, grad, veroeffentlicht] : faelle) {
        EXPECT_EQ(abschluss(Json::parse(eintrag)), std::make_pair(grad, veroeffentlicht)) << eintrag;
    }
}

TEST(Studienart, OnlyExactKeys) {
    const auto rct = studienart(Json::parse(R"j({"_studienart":"rct"})j"));
    ASSERT_TRUE(rct);
    EXPECT_EQ(rct->name, "Randomisierte kontrollierte Studie");
    EXPECT_EQ(rct->trefferart, "studie");
    for (const char* e : {R"j({"_studienart":"RCT"})j", R"j({"_studienart":" rct"})j", R"j({"_studienart":["rct"]})j", "{}"}) {
        EXPECT_FALSE(studienart(Json::parse(e))) << e;
    }
}

TEST(GraueLiteratur, HandMarkBeforeTheKind) {
    EXPECT_FALSE(graue_literatur(Json::parse(R"j({"_graueLiteratur":false})j"), "Hochschulschrift"));
    EXPECT_TRUE(graue_literatur(Json::parse(R"j({"_graueLiteratur":"true"})j"), "Website"));
    EXPECT_FALSE(graue_literatur(Json::parse(R"j({"_graueLiteratur":"true"})j"), "Buch"));
    EXPECT_TRUE(graue_literatur(Json::parse(R"j({"_graueLiteratur":true})j"), "Buch"));
}

TEST(Woerter, LowerCaseRunsOfLettersAndDigits) {
    EXPECT_EQ(woerter("Meta-Analysis"), (vector<string>{"meta", "analysis"}));
    EXPECT_EQ(woerter("COVID-19: Übersicht"), (vector<string>{"covid", "19", "übersicht"}));
    EXPECT_EQ(woerter("½ Ⅻ ²"), (vector<string>{"½", "ⅻ", "²"}));
    EXPECT_TRUE(woerter(" -- ").empty());
}

TEST(Nennung, ReviewMentionsAtAWord) {
    struct Fall {
        string text;
        bool weit;
        std::size_t laenge;
    };
    const vector<Fall> faelle{
        {"systematic literature review", false, 3}, {"scoping review", false, 2}, {"umbrella review", false, 2},
        {"literature review", false, 0},            {"literature review", true, 2}, {"meta analyse", false, 2},
        {"systematische übersichtsarbeit", false, 2}, {"systematisch review", false, 2},
        {"systematic übersicht", false, 0},         {"metaanalysis", false, 1},    {"übersichtsarbeit", false, 0},
        {"übersichtsarbeit", true, 1},              {"review", false, 0},          {"narrative review", false, 0},
        {"meta review", false, 0},                  {"systematic reviews", false, 0}, {"", false, 0},
    };
    for (const auto& f : faelle) EXPECT_EQ(nennung(woerter(f.text), 0, f.weit), f.laenge) << f.text;
    EXPECT_EQ(nennung(woerter("scoping review"), 5, false), 0u);
}

TEST(Genannt, ReviewProtocolOrNeither) {
    const vector<std::tuple<string, bool, optional<string>>> faelle{
        {"Effects of exercise on falls: a systematic review and meta-analysis", false, "uebersicht"},
        {"Protocol for a systematic review of fall prevention", false, "sonstiges"},
        {"Systematic review protocol: falls", false, "sonstiges"},
        {"  Protocol: scoping review of x", false, "sonstiges"},
        {"Studienprotokoll einer systematischen Übersichtsarbeit", false, "sonstiges"},
        {"A search filter for systematic review", false, nullopt},
        {"Search filters for systematic reviews", false, nullopt},
        {"Literature review of nursing handover", false, nullopt},
        {"Literature review of nursing handover", true, "uebersicht"},
        {"Übersichtsarbeit", true, "uebersicht"},
        {"Übersichtsarbeit", false, nullopt},
        {"Metaanalyse zur Wirksamkeit", false, "uebersicht"},
        {"Protocol: no mention here", false, nullopt},
        {"", false, nullopt},
    };
    for (const auto& [text, weit, ergebnis] : faelle) EXPECT_EQ(genannt(text, weit), ergebnis) << text;
}

TEST(CochraneReviews, JournalTitleForms) {
    EXPECT_TRUE(cochrane_reviews("Cochrane Database of Systematic Reviews"));
    EXPECT_TRUE(cochrane_reviews("The Cochrane database of systematic reviews"));
    EXPECT_TRUE(cochrane_reviews("Cochrane Database Syst Rev"));
    EXPECT_FALSE(cochrane_reviews("Cochrane Library"));
    EXPECT_FALSE(cochrane_reviews(""));
}

}  // namespace
