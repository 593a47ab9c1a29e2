// Which records of a PubMed fetch answer PubMed Central holds freely: only
// an article's own ids count, never those of the works it cites.
#include <gtest/gtest.h>

#include "pubmed/artikel.hpp"
#include "pubmed/knoten.hpp"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using rechenkern::pubmed::baum;
using rechenkern::pubmed::pmids_mit_pmc;

std::string aufnahme(const std::string& name) {
    std::ifstream ein(std::string(DIENSTE) + "/pubmed/" + name, std::ios::binary);
    EXPECT_TRUE(ein) << name;
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

std::vector<std::string> frei(const std::string& xml) {
    const auto wurzel = baum(xml);
    return wurzel ? pmids_mit_pmc(*wurzel) : std::vector<std::string>{};
}

TEST(PubmedFrei, NurEigeneKennungenZaehlen) {
    EXPECT_EQ(frei(aufnahme("efetch_four_articles_2024.xml")),
              (std::vector<std::string>{"2930949", "11446611", "28786991"}));
    // The answer names a PMC id only in its reference list: a plain search
    // for the attribute would take the article for free full text.
    const std::string nur_zitiert = aufnahme("efetch_pmc_only_in_references_32743745.xml");
    ASSERT_NE(nur_zitiert.find("IdType=\"pmc\""), std::string::npos);
    EXPECT_TRUE(frei(nur_zitiert).empty());
    EXPECT_EQ(frei(aufnahme("efetch_rct_sub_markup_28731372.xml")), std::vector<std::string>{"28731372"});
    EXPECT_TRUE(frei(aufnahme("efetch_practice_guideline_38958301.xml")).empty());

    EXPECT_TRUE(frei("<PubmedArticleSet><PubmedArticle><MedlineCitation><PMID>1</PMID></MedlineCitation><PubmedData>"
                     "<ArticleIdList><ArticleId IdType=\"pmc\"> </ArticleId></ArticleIdList></PubmedData>"
                     "</PubmedArticle></PubmedArticleSet>")
                    .empty());
}

TEST(PubmedKnoten, TextNamenAttribute) {
    const auto wurzel = baum(
        "<r xmlns:x=\"u\"><x:a x:b=\"1\" c=\"&unbekannt;\" d=\"&lt;&#65;\">vor <i>mitte</i> nach<![CDATA[ <&> ]]></x:a></r>");
    ASSERT_TRUE(wurzel);
    const auto a = wurzel->kinder().at(0);
    EXPECT_EQ(a.name(), "a");
    ASSERT_EQ(a.attribute().size(), 2u);
    EXPECT_EQ(a.attribute()[0], (std::pair<std::string, std::string>{"b", "1"}));
    EXPECT_EQ(a.attribute()[1], (std::pair<std::string, std::string>{"d", "<A"}));
    EXPECT_EQ(a.text(), "vor mitte nach <&> ");
    EXPECT_EQ(wurzel->text(), "vor mitte nach <&> ");
    EXPECT_EQ(a.rein(), std::optional<std::string>("vor mitte nach <&>"));
    EXPECT_EQ(wurzel->wert({"a", "i"}), std::optional<std::string>("mitte"));
    EXPECT_EQ(wurzel->wert({}), std::nullopt);
    EXPECT_EQ(rechenkern::pubmed::rein(" \u00a0 "), std::nullopt);
    EXPECT_EQ(rechenkern::pubmed::rein("e\xCC\x81  x"), std::optional<std::string>("\xC3\xA9 x"));
    // Of several top-level elements the last one is the root.
    EXPECT_EQ(baum("<a/><b>t</b>")->name(), "b");
    EXPECT_FALSE(baum("<!-- nur ein Kommentar -->"));
}

}  // namespace
