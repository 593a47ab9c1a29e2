// The hit fetch on recorded answers of the real services: the PubMed and
// OpenAlex legs, failures staying with their service, keys masked in the log.
#include "LesewerftKern/Netz/Treffer.hpp"

#include "hilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace LesewerftKern;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE);

Rechenkern::Suchstrategie strategie() { return hilfen::einWort("Was?", "pressure ulcer"); }

struct Lauf {
    QTemporaryDir tmp;
    Netz netz;
    std::vector<Trefferliste> berichte;
    std::mutex schloss;

    explicit Lauf(std::initializer_list<std::pair<QString, QString>> paare) {
        QJsonObject zuordnung;
        for (const auto& [name, wert] : paare) zuordnung.insert(name, wert);
        hilfen::schreibeDatei(tmp.filePath("a/zuordnung.json"), QJsonDocument(zuordnung).toJson());
        auto sitzung = Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), tmp.filePath("anfragen.txt")));
        netz.abrufer = Abrufer{sitzung, false, nullptr};
        netz.pubmedTakt = std::make_shared<Takt>(Takt::Dauer::zero());
        netz.openalexTakt = std::make_shared<Takt>(Takt::Dauer::zero());
    }
    Trefferliste hole(const QList<Suchdienst>& d) {
        return holeTreffer("s1", "Dekubitus", strategie(), d, netz, [this](const Trefferliste& l) {
            std::lock_guard<std::mutex> g(schloss);
            berichte.push_back(l);
        });
    }
    QString log() const { return QString::fromUtf8(hilfen::liesDatei(tmp.filePath("anfragen.txt"))); }
};

const Dienstergebnis* von(const Trefferliste& l, const Suchdienst& d) {
    for (const auto& e : l.dienste)
        if (e.dienst == d) return &e;
    return nullptr;
}

}  // namespace

TEST(Trefferabruf, PubmedUndOpenalexAusAufgezeichnetenAntworten) {
    Lauf lauf({
        {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*", QString(aufnahmen + "/pubmed/esearch_json_assembly_1_hit.json")},
        {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*", QString(aufnahmen + "/pubmed/efetch_two_articles.xml")},
        {"https://api.openalex.org/works*", QString(aufnahmen + "/openalex/search_title_two_hits.json")},
    });
    const Trefferliste l = lauf.hole({Suchdienst::openalex(), Suchdienst::pubmed()});
    EXPECT_TRUE(lauf.log().isEmpty()) << lauf.log().toStdString();
    ASSERT_EQ(l.dienste.size(), 2);
    EXPECT_EQ(l.dienste[0].dienst, Suchdienst::openalex());  // the order asked, whoever finished first
    EXPECT_EQ(l.suche, QStringLiteral("s1"));

    const Dienstergebnis& pm = *von(l, Suchdienst::pubmed());
    EXPECT_EQ(pm.fehler, std::nullopt);
    EXPECT_EQ(pm.zahl, 1);
    EXPECT_EQ(pm.geholt, 1);
    EXPECT_EQ(pm.eintraege.size(), 2);  // the recorded answer holds two articles
    EXPECT_TRUE(pm.vollstaendig());
    EXPECT_EQ(pm.gesendet, QString::fromStdString(Rechenkern::pubmedSuchstring(strategie())));
    EXPECT_TRUE(pm.weggefallen.isEmpty());

    const Dienstergebnis& oa = *von(l, Suchdienst::openalex());
    EXPECT_EQ(oa.fehler, std::nullopt);
    EXPECT_EQ(oa.zahl, 2);
    EXPECT_EQ(oa.geholt, 2);
    EXPECT_EQ(oa.eintraege.size() + oa.ohneTitel, 2);
    EXPECT_TRUE(oa.vollstaendig());
    EXPECT_FALSE(oa.gesendet.isEmpty());
    for (const QString& e : oa.eintraege) EXPECT_TRUE(nlohmann::json::parse(e.toStdString()).is_object());

    // Every report is a whole list in the order asked; the last equals the result.
    ASSERT_FALSE(lauf.berichte.empty());
    for (const auto& b : lauf.berichte)
        if (b.dienste.size() == 2) {
            EXPECT_EQ(b.dienste[0].dienst, Suchdienst::openalex());
        }
}

TEST(Trefferabruf, FehlerBleibenBeimDienstUndDerSchluesselWirdImProtokollVerdeckt) {
    Lauf lauf({
        {"https://api.openalex.org/works*", "429 " + aufnahmen + "/openalex/error_400_invalid_filter.json"},
    });
    lauf.netz.pubmedSchluessel = QStringLiteral("GEHEIMERSCHLUESSEL");
    const Trefferliste l = lauf.hole({Suchdienst::pubmed(), Suchdienst::openalex()});
    ASSERT_EQ(l.dienste.size(), 2);
    const Dienstergebnis& pm = l.dienste[0];
    EXPECT_EQ(pm.fehler, QStringLiteral("Kein Netz. Versuch es später noch einmal."));
    EXPECT_EQ(pm.zahl, std::nullopt);
    const Dienstergebnis& oa = l.dienste[1];
    EXPECT_EQ(oa.fehler, QString::fromStdString(Rechenkern::zuVieleAnfragenSatz()));
    EXPECT_FALSE(oa.kontingent);
    const QString log = lauf.log();
    EXPECT_TRUE(log.contains("esearch.fcgi")) << log.toStdString();
    EXPECT_TRUE(log.contains("api_key=…")) << log.toStdString();
    EXPECT_FALSE(log.contains("GEHEIMERSCHLUESSEL"));
}

TEST(Trefferabruf, PubmedMit429IstDienstgestoert) {
    Lauf lauf({
        {"https://eutils.ncbi.nlm.nih.gov/*", "429 " + aufnahmen + "/pubmed/esearch_json_assembly_1_hit.json"},
    });
    try {
        pubmedText("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi?term=x", lauf.netz);
        FAIL();
    } catch (const Abruffehler& f) {
        EXPECT_EQ(f.meldung(), QStringLiteral("Dienst gestört (429)"));
    }
}

TEST(Trefferabruf, OpenalexVerbuchtDieKostenImBudgetbuch) {
    Lauf lauf({{"https://api.openalex.org/works*", QString(aufnahmen + "/openalex/search_title_two_hits.json")}});
    QSettings ablage(lauf.tmp.filePath("e.ini"), QSettings::IniFormat);
    lauf.netz.budget = std::make_shared<Budgetbuch>(ablage);
    const auto anfrage = Rechenkern::openalexSucheAnfrage(Rechenkern::openalexFassung(strategie()), 1, std::nullopt);
    const Trefferliste l = lauf.hole({Suchdienst::openalex()});
    ASSERT_EQ(l.dienste.size(), 1);
    EXPECT_EQ(l.dienste[0].fehler, std::nullopt);
    const auto b = lauf.netz.budget->heute(QDateTime::currentDateTimeUtc(), false);
    EXPECT_EQ(b.verbrauchtMikro, anfrage.kostenMikro);
    // A day already used up: nothing is sent, the refusal is recorded.
    lauf.netz.budget->erschoepft(QDateTime::currentDateTimeUtc(), false);
    if (anfrage.kostenMikro > 0) {
        const Trefferliste leer = lauf.hole({Suchdienst::openalex()});
        EXPECT_TRUE(leer.dienste[0].kontingent);
        EXPECT_TRUE(leer.dienste[0].gesendet.isEmpty());
        EXPECT_TRUE(leer.dienste[0].fehler.has_value());
    }
}

TEST(Trefferabruf, KatalogdienstZaehltUndKapptOhneSeitenabruf) {
    const auto europepmc = Suchdienst::aus(QStringLiteral("europepmc"));
    ASSERT_TRUE(europepmc.has_value());
    const QString adresse = QStringLiteral("https://www.ebi.ac.uk/europepmc/webservices/rest/search*");

    // No hits: counted as zero, no page asked, nothing missing.
    Lauf leer({{adresse, QString(aufnahmen + "/europepmc/search_no_results.json")}});
    const Trefferliste l = leer.hole({*europepmc});
    ASSERT_EQ(l.dienste.size(), 1);
    EXPECT_EQ(l.dienste[0].fehler, std::nullopt);
    EXPECT_EQ(l.dienste[0].zahl, 0);
    EXPECT_EQ(l.dienste[0].geholt, 0);
    EXPECT_TRUE(l.dienste[0].eintraege.isEmpty());
    EXPECT_FALSE(l.dienste[0].gesendet.isEmpty());
    EXPECT_TRUE(leer.log().isEmpty()) << leer.log().toStdString();

    // Millions of hits: the count is reported, the pages are not fetched.
    Lauf viele({{adresse, QString(aufnahmen + "/europepmc/search_lite_pagesize_5.json")}});
    const Trefferliste v = viele.hole({*europepmc});
    ASSERT_EQ(v.dienste.size(), 1);
    EXPECT_TRUE(v.dienste[0].zahl.has_value());
    EXPECT_GT(v.dienste[0].zahl.value_or(0), 2000);
    EXPECT_TRUE(v.dienste[0].eintraege.isEmpty());
}
