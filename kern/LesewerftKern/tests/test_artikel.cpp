// Web sources of an article and the project-type tests of articles.
#include "LesewerftKern/Einreichung/Artikel.hpp"
#include "LesewerftKern/Projekte/Projekt.hpp"

#include "hilfen.hpp"

#include <QTimeZone>

using namespace LesewerftKern;

namespace {

Quelle webQuelle(const QString& csl, std::optional<QString> doi = std::nullopt, std::optional<QString> pmid = std::nullopt) {
    Quelle q;
    q.id = QStringLiteral("Q1");
    q.cslJson = csl;
    q.doi = std::move(doi);
    q.pmid = std::move(pmid);
    return q;
}

TEST(Webquelle, WelcheQuellenWebseitenSind) {
    struct Fall {
        const char* name;
        Quelle quelle;
        bool web;
    };
    const QString mitUrl = QStringLiteral(R"({"title":"Seite","URL":"https://example.org/a"})");
    const Fall faelle[] = {
        {"plain web page", webQuelle(mitUrl), true},
        {"DOI wins", webQuelle(mitUrl, QStringLiteral("10.1/x")), false},
        {"empty DOI counts", webQuelle(mitUrl, QString()), false},
        {"PMID wins", webQuelle(mitUrl, std::nullopt, QStringLiteral("123")), false},
        {"no URL", webQuelle(QStringLiteral(R"({"title":"Seite"})")), false},
        {"URL not a string", webQuelle(QStringLiteral(R"({"URL":5})")), false},
        {"ftp", webQuelle(QStringLiteral(R"({"URL":"ftp://example.org/a"})")), false},
        {"mailto", webQuelle(QStringLiteral(R"({"URL":"mailto:a@example.org"})")), false},
        {"relative", webQuelle(QStringLiteral(R"({"URL":"/a/b"})")), false},
        {"no host", webQuelle(QStringLiteral(R"({"URL":"https:///a"})")), false},
        {"capital scheme", webQuelle(QStringLiteral(R"({"URL":"HTTPS://example.org/a"})")), true},
        {"not JSON", webQuelle(QStringLiteral("{kaputt")), false},
        {"JSON array", webQuelle(QStringLiteral(R"([{"URL":"https://example.org"}])")), false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(webquelle(f.quelle).has_value(), f.web) << f.name;
}

TEST(Webquelle, AdresseTitelUndZugriffstag) {
    const auto w = webquelle(webQuelle(QStringLiteral(R"({"URL":" 	https://example.org/a?x=1 "})")));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->id, QStringLiteral("Q1"));
    EXPECT_EQ(w->adresse.toString(), QStringLiteral("https://example.org/a?x=1"));
    EXPECT_EQ(w->titel, QStringLiteral("https://example.org/a?x=1"));  // trimmed address as title
    EXPECT_FALSE(w->abgerufen);

    struct Fall {
        const char* accessed;
        std::optional<QDate> tag;
    };
    const Fall faelle[] = {
        {R"({"date-parts":[[2024,3,5]]})", QDate(2024, 3, 5)},
        {R"({"date-parts":[[2024,3]]})", std::nullopt},
        {R"({"date-parts":[[2024]]})", std::nullopt},
        {R"({"date-parts":[["2024","3","5"]]})", std::nullopt},
        {R"({"date-parts":[2024,3,5]})", std::nullopt},
        {R"({"date-parts":[[2024,2,30]]})", std::nullopt},
        {R"("2024-03-05")", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto q = webquelle(webQuelle(QStringLiteral(R"({"title":" Titel ","URL":"https://example.org/a","accessed":%1})")
                                               .arg(QString::fromUtf8(f.accessed))));
        ASSERT_TRUE(q) << f.accessed;
        EXPECT_EQ(q->titel, QStringLiteral(" Titel "));  // the title is not trimmed
        if (f.tag) {
            ASSERT_TRUE(q->abgerufen) << f.accessed;
            EXPECT_EQ(*q->abgerufen, QDateTime(*f.tag, QTime(0, 0), QTimeZone::utc()));
        } else {
            EXPECT_FALSE(q->abgerufen) << f.accessed;
        }
    }
}

TEST(Webquelle, ArchivadressenUndGleichheit) {
    const auto mit = webquelle(webQuelle(
        QStringLiteral(R"({"URL":"https://example.org/a?x=1&y=2","accessed":{"date-parts":[[2024,3,5]]}})")));
    const auto ohne = webquelle(webQuelle(QStringLiteral(R"({"URL":"https://example.org/a?x=1&y=2"})")));
    ASSERT_TRUE(mit && ohne);
    EXPECT_EQ(mit->archiv().toString(QUrl::FullyEncoded),
              QStringLiteral("https://web.archive.org/web/20240305/https://example.org/a?x=1&y=2"));
    EXPECT_EQ(ohne->archiv().toString(QUrl::FullyEncoded),
              QStringLiteral("https://web.archive.org/web/https://example.org/a?x=1&y=2"));
    EXPECT_EQ(ohne->archivieren().toString(QUrl::FullyEncoded),
              QStringLiteral("https://web.archive.org/save/https://example.org/a?x=1&y=2"));

    EXPECT_EQ(*mit, *webquelle(webQuelle(
                        QStringLiteral(R"({"URL":"https://example.org/a?x=1&y=2","accessed":{"date-parts":[[2024,3,5]]}})"))));
    EXPECT_EQ(qHash(*mit), qHash(*webquelle(webQuelle(QStringLiteral(
                               R"({"URL":"https://example.org/a?x=1&y=2","accessed":{"date-parts":[[2024,3,5]]}})")))));
    Webquelle anders = *mit;
    anders.abgerufen = anders.abgerufen->addDays(1);
    EXPECT_NE(anders, *mit);
    EXPECT_NE(*ohne, *mit);  // only the access date differs
}

TEST(Projektarten, ArtikelUndFachartikel) {
    struct Fall {
        const char* typ;
        bool artikel, fachartikel, ohneVerzeichnisse;
    };
    const Fall faelle[] = {{"Fachartikel", false, true, true},
                           {"Artikel", true, false, true},
                           {"artikel", false, false, false},
                           {"Bachelorarbeit", false, false, false}};
    for (const Fall& f : faelle) {
        Projekt p;
        p.typ = QString::fromUtf8(f.typ);
        EXPECT_EQ(p.istArtikel(), f.artikel) << f.typ;
        EXPECT_EQ(p.istFachartikel(), f.fachartikel) << f.typ;
        EXPECT_EQ(p.ohneVerzeichnisse(), f.ohneVerzeichnisse) << f.typ;
    }
    EXPECT_EQ(Projekt::artikel, QStringLiteral("Artikel"));
    EXPECT_EQ(Projekt::fachartikel, QStringLiteral("Fachartikel"));
}

}  // namespace
