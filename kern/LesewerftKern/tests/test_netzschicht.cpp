// The service layer end to end: the process-wide assembly with keys read once
// and the PubMed pacer set by them, a keyless PubMed record fetch keeping the
// keyless spacing in a keyed layer, and "too many requests" with a
// Retry-After header from a server on 127.0.0.1.
#include "LesewerftKern/Netz/Netz.hpp"

#include "hilfen.hpp"
#include "netzhilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

using namespace LesewerftKern;
using namespace std::chrono_literals;
using netzhilfen::Probedienst;
using netzhilfen::Virtuelleuhr;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE);

std::vector<Takt::Dauer> ms(std::initializer_list<int> werte) {
    std::vector<Takt::Dauer> v;
    for (int w : werte) v.push_back(std::chrono::milliseconds(w));
    return v;
}

}  // namespace

TEST(Netzschicht, GrundlageLiestJedenSchluesselEinmalUndStelltDenPubmedTakt) {
    Netzgrundlage::kopie().vergiss();
    int gelesen = 0;
    const Schluesselleser lies = [&](const QString& dienst) -> std::optional<QString> {
        ++gelesen;
        if (dienst == QLatin1String("pubmed")) return QStringLiteral("  pm-geheim \n");
        return std::nullopt;
    };
    const Netz a = Netzgrundlage::netz(lies);
    const Netz b = Netzgrundlage::netz(lies);
    EXPECT_EQ(gelesen, 2);  // PubMed and OpenAlex, once each
    EXPECT_EQ(a.pubmedSchluessel, QStringLiteral("pm-geheim"));
    EXPECT_EQ(a.openalexSchluessel, std::nullopt);
    EXPECT_EQ(a.pubmedTakt->abstand(), Takt::Dauer(110ms));
    // Every layer of the process queues on the same pacers.
    EXPECT_EQ(a.pubmedTakt, b.pubmedTakt);
    EXPECT_EQ(a.openalexTakt, b.openalexTakt);
    EXPECT_EQ(a.abrufer.pubmedTakt, a.pubmedTakt);
    EXPECT_EQ(a.budget, b.budget);
    EXPECT_EQ(a.takte.size(), Suchdienst::allCases().size());
    // A key removed is seen by the next layer, and the shared pacer slows down.
    Netzgrundlage::kopie().merke(std::nullopt, QStringLiteral("pubmed"));
    const Netz c = Netzgrundlage::netz(lies);
    EXPECT_EQ(c.pubmedSchluessel, std::nullopt);
    EXPECT_EQ(a.pubmedTakt->abstand(), Takt::Dauer(350ms));
    EXPECT_EQ(gelesen, 2);
    Netzgrundlage::kopie().vergiss();
}

TEST(Netzschicht, PubmedOhneSchluesselHaeltDenLangsamenAbstandAuchBeiGespeichertemSchluessel) {
    QTemporaryDir tmp;
    hilfen::schreibeDatei(
        tmp.filePath("a/zuordnung.json"),
        QJsonDocument(QJsonObject{
                          {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*", aufnahmen + "/pubmed/esearch_json_assembly_1_hit.json"},
                          {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*", aufnahmen + "/pubmed/efetch_two_articles.xml"},
                      })
            .toJson());
    auto uhr = std::make_shared<Virtuelleuhr>();
    Netz netz;
    netz.pubmedSchluessel = QStringLiteral("pm-geheim");
    netz.pubmedTakt = std::make_shared<Takt>(pubmedAbstand(netz.pubmedSchluessel), uhr);
    netz.abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), tmp.filePath("log.txt"))), false,
                           netz.pubmedTakt};
    const QString suche = QStringLiteral("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi?db=pubmed&term=x&api_key=pm-geheim");
    pubmedText(suche, netz);                      // keyed
    EXPECT_EQ(netz.abrufer.pubmed({"1"}).size(), 2);  // a record fetch goes without a key
    pubmedText(suche, netz);                      // keyed, but after a keyless request
    pubmedText(suche, netz);                      // keyed after keyed
    EXPECT_EQ(uhr->pausen(), ms({350, 350, 110}));
    EXPECT_TRUE(hilfen::liesDatei(tmp.filePath("log.txt")).isEmpty());
}

TEST(Netzschicht, ZuVieleAnfragenMitRetryAfterVomOrtsdienst) {
    // The first request to each path is refused with 429 and a Retry-After
    // header; the next is answered.
    std::mutex schloss;
    QSet<QByteArray> schonGefragt;
    Probedienst dienst([&](const QByteArray& anfrage) {
        const QByteArray pfad = anfrage.split(' ').value(1);
        std::lock_guard<std::mutex> g(schloss);
        if (!schonGefragt.contains(pfad)) {
            schonGefragt.insert(pfad);
            const QByteArray koerper = pfad.startsWith("/budget") ? R"({"error":"Too many","reason":"daily_budget"})" : "Rate limit exceeded";
            return Probedienst::antwort(429, koerper, "Retry-After: 30\r\n");
        }
        return Probedienst::antwort(200, R"({"esearchresult":{"count":"0","idlist":[]}})");
    });
    auto uhr = std::make_shared<Virtuelleuhr>();
    Netz netz;
    netz.abrufer = Abrufer{Sitzung::ohneCookies(), false, nullptr};
    netz.pubmedTakt = std::make_shared<Takt>(pubmedAbstand(std::nullopt), uhr);
    netz.openalexTakt = std::make_shared<Takt>(Takt::Dauer::zero(), uhr);

    // PubMed: a disturbed service, and the pacer keeps its spacing after it.
    try {
        pubmedText(dienst.adresse("/pubmed"), netz);
        FAIL() << "answered";
    } catch (const Abruffehler& f) {
        EXPECT_EQ(f.meldung(), QStringLiteral("Dienst gestört (429)"));
    }
    EXPECT_FALSE(pubmedText(dienst.adresse("/pubmed"), netz).isEmpty());
    EXPECT_EQ(uhr->pausen(), ms({350}));

    // OpenAlex: too many requests in the kernel's sentence; a used-up daily
    // budget marks the day used up and refuses with the budget's sentence.
    QTemporaryDir tmp;
    QSettings ablage(tmp.filePath("e.ini"), QSettings::IniFormat);
    netz.budget = std::make_shared<Budgetbuch>(ablage);
    const Openalexlauf lauf{netz, QDateTime::currentDateTimeUtc()};
    try {
        lauf.hole(Rechenkern::OpenalexAnfrage{dienst.adresse("/oa").toStdString(), 1000}, 1000);
        FAIL() << "answered";
    } catch (const ZuVieleAnfragen& z) {
        EXPECT_EQ(z.satz, QString::fromStdString(Rechenkern::zuVieleAnfragenSatz()));
    }
    try {
        lauf.hole(Rechenkern::OpenalexAnfrage{dienst.adresse("/budget").toStdString(), 1000}, 1000);
        FAIL() << "answered";
    } catch (const BudgetReichtNicht& b) {
        EXPECT_FALSE(b.satz.isEmpty());
    }
    const auto heute = netz.budget->heute(lauf.jetzt, false);
    EXPECT_EQ(heute.verbrauchtMikro, heute.grenzeMikro);
}
