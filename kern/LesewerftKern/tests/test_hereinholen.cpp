// Bringing sources in from outside services, on recorded answers of the real
// services and a virtual clock: adding by identifier, the PubMed completion of
// a MEDLINE file in batches, importing one reference file, the retraction
// check, fresh data and abstracts.
#include "dublettenhilfen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"
#include "LesewerftKern/Netz/Abrufer.hpp"
#include "LesewerftKern/Netz/Probeantworten.hpp"
#include "LesewerftKern/Netz/Sitzung.hpp"
#include "LesewerftKern/Netz/Takt.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <atomic>

using namespace LesewerftKern;
using dublettenhilfen::Dublettenplatz;

namespace {

const QString kAufnahmen = QStringLiteral(DIENSTE);

// Pauses only move its time.
class HhUhr final : public Uhr {
  public:
    Dauer jetzt() override { return Dauer(zeit_.load()); }
    void warte(Dauer d) override { zeit_ += d.count(); }

  private:
    std::atomic<Dauer::rep> zeit_{0};
};

const char* kDoiNeu = "10.1126/science.169.3946.635";
const char* kDoiFehlt = "10.9999/fehlt";
const char* kPmid = "38048813";
const char* kPmidLeer = "37909814";
const char* kIsbn = "9783551551672";

QString efetch(const QStringList& pmids) {
    std::vector<std::string> v;
    for (const QString& p : pmids) v.push_back(p.toStdString());
    return QString::fromStdString(Rechenkern::pubmedEfetchAdresse(v, std::nullopt));
}

QString crossrefWerk(const char* doi) { return QStringLiteral("https://api.crossref.org/works/") + QString::fromLatin1(doi); }
QString crossrefCsl(const char* doi) {
    return crossrefWerk(doi) + QStringLiteral("/transform/application/vnd.citationstyles.csl+json");
}
QString dnb(const char* isbn) {
    return QStringLiteral("https://services.dnb.de/sru/dnb?version=1.1&operation=searchRetrieve&query=num%3D") +
           QString::fromLatin1(isbn) + QStringLiteral("&recordSchema=MARC21-xml&maximumRecords=1");
}

// The correction record of Crossref with its update type changed: the
// retraction kinds that no recorded answer shows.
QByteArray abgeleiteteKorrektur(const char* art) {
    QFile f(kAufnahmen + QStringLiteral("/crossref/work_10.1371_journal.pone.0033693_correction.json"));
    f.open(QIODevice::ReadOnly);
    nlohmann::json j = nlohmann::json::parse(f.readAll().toStdString());
    j["message"]["updated-by"][0]["type"] = art;
    return QByteArray::fromStdString(j.dump());
}

// A client on recorded answers (exact addresses to files, a file name alone
// from the shared recordings or a file the test writes) and a pacer on a
// virtual clock; an address without an answer fails as offline.
struct Dienste {
    QTemporaryDir tmp;
    QJsonObject zuordnung;
    Abrufer abrufer;
    std::unique_ptr<Takt> takt;

    void antworte(const QString& adresse, const QString& angabe) { zuordnung.insert(adresse, angabe); }
    void datei(const QString& name, const QByteArray& inhalt) { hilfen::schreibeDatei(tmp.filePath("a/" + name), inhalt); }
    void los(bool zusammenfassungen = false) {
        hilfen::schreibeDatei(tmp.filePath(QStringLiteral("a/zuordnung.json")), QJsonDocument(zuordnung).toJson());
        abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), tmp.filePath("log.txt"))),
                          zusammenfassungen, nullptr};
        takt = std::make_unique<Takt>(std::chrono::milliseconds(350), std::make_shared<HhUhr>());
    }
    std::uint64_t anfragen() const { return takt->uebergeben(); }
    QStringList unbeantwortet() const {
        return QString::fromUtf8(hilfen::liesDatei(tmp.filePath("log.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The usual services: a DOI Crossref knows, one nobody knows, a PMID,
    // an unknown PMID, an ISBN; and the retraction notes.
    void ueblich() {
        antworte(crossrefCsl(kDoiNeu), kAufnahmen + "/crossref/transform_csl_json_10.1126_science.169.3946.635.json");
        antworte(crossrefWerk(kDoiNeu), kAufnahmen + "/crossref/work_10.1371_journal.pone.0033693_correction.json");
        antworte(crossrefCsl(kDoiFehlt), "404 " + kAufnahmen + "/crossref/work_not_found_404.txt");
        antworte(QStringLiteral("https://doi.org/") + kDoiFehlt, "404 " + kAufnahmen + "/doi/unknown_doi_404.html");
        antworte(efetch({kPmid}), kAufnahmen + "/pubmed/efetch_german_bracketed_title_38048813.xml");
        antworte(crossrefWerk("10.1055/a-2189-0166"), kAufnahmen + "/crossref/work_10.1371_journal.pone.0033693_correction.json");
        antworte(efetch({kPmidLeer}), kAufnahmen + "/pubmed/efetch_empty_set_pmid_37909814.xml");
        antworte(dnb(kIsbn), kAufnahmen + "/dnb/sru_marc21_isbn_9783551551672.xml");
    }
};

Rechenkern::Kennung doi(const char* d) { return {Rechenkern::Kennung::doi{d}}; }
Rechenkern::Kennung pmid(const char* d) { return {Rechenkern::Kennung::pmid{d}}; }
Rechenkern::Kennung isbn(const char* d) { return {Rechenkern::Kennung::isbn{d}}; }

struct Hh : ::testing::Test {
    Dublettenplatz p;
    Dienste d;
    Bibliothek& b() { return *p.b; }
    std::vector<std::pair<int, Zeilenstand>> staende;
    void hole(const std::vector<Rechenkern::Kennung>& k, const std::optional<QString>& projekt = QStringLiteral("P")) {
        staende.clear();
        b().holeHerein(k, projekt, d.abrufer, *d.takt, std::nullopt,
                       [&](int i, const Zeilenstand& s) { staende.emplace_back(i, s); });
    }
    // The final state of each row, after checking that every row was
    // reported twice, running first.
    std::vector<Zeilenstand> enden() {
        std::vector<Zeilenstand> e;
        for (std::size_t i = 0; i + 1 < staende.size(); i += 2) {
            EXPECT_EQ(staende[i].first, staende[i + 1].first);
            EXPECT_EQ(staende[i].second, Zeilenstand::laeuft());
            e.push_back(staende[i + 1].second);
        }
        EXPECT_EQ(staende.size() % 2, 0u);
        return e;
    }
    void SetUp() override { p.projekt("P"); }
};

const Zeilenstand kKeinNetz = Zeilenstand::fehler(QStringLiteral("Kein Netz"));
const Zeilenstand kNichtGefunden = Zeilenstand::fehler(QStringLiteral("Nicht gefunden"));

}  // namespace

TEST_F(Hh, NeuSchonDaUndNichtGefunden) {
    d.ueblich();
    d.los();
    hole({});
    EXPECT_TRUE(staende.empty());
    hole({doi(kDoiNeu), doi(kDoiNeu), pmid(kPmid), pmid(kPmidLeer), doi(kDoiFehlt), isbn(kIsbn), isbn(kIsbn)});
    EXPECT_EQ(enden(), (std::vector<Zeilenstand>{Zeilenstand::neu(), Zeilenstand::schonDa(), Zeilenstand::neu(), kNichtGefunden,
                                                 kNichtGefunden, Zeilenstand::neu(), Zeilenstand::schonDa()}));
    // The repeated DOI asked nothing; each ISBN was fetched; the new sources
    // with a DOI were checked for a retraction through the same pacer.
    // (PubMed's record names a DOI, so the new PMID source is checked too.)
    EXPECT_EQ(d.anfragen(), 2u + 0u + 2u + 1u + 1u + 1u + 1u);
    EXPECT_TRUE(d.unbeantwortet().isEmpty()) << d.unbeantwortet().join("\n").toStdString();
    EXPECT_EQ(p.text("SELECT herkunft FROM quelle WHERE doi = ?", QString::fromLatin1(kDoiNeu)), "crossref");
    EXPECT_EQ(p.text("SELECT herkunft FROM quelle WHERE pmid = ?", QString::fromLatin1(kPmid)), "pubmed");
    EXPECT_EQ(p.zahl("SELECT count(*) FROM quelle WHERE herkunft = 'dnb'"), 1);
    EXPECT_TRUE(p.text("SELECT rueckzug_geprueft FROM quelle WHERE doi = ?", QString::fromLatin1(kDoiNeu)));
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zuordnung WHERE projekt_id = 'P'"), 3);
}

TEST_F(Hh, ImPapierkorbOhneAnfrageZurueck) {
    d.ueblich();
    d.los();
    b().fuegeHinzu(QStringLiteral("{\"title\":\"Water\",\"DOI\":\"10.1126/science.169.3946.635\"}"), std::nullopt, std::nullopt,
                   std::nullopt);
    p.sql("UPDATE quelle SET geloescht = ?", dublettenhilfen::kZeit);
    hole({doi(kDoiNeu)});
    EXPECT_EQ(enden(), std::vector<Zeilenstand>{Zeilenstand::schonDa()});
    EXPECT_EQ(d.anfragen(), 0u);
    EXPECT_EQ(p.zahl("SELECT count(*) FROM quelle WHERE geloescht IS NULL"), 1);
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zuordnung"), 1);
}

TEST_F(Hh, OhneNetzNurNochVorhandene) {
    d.ueblich();
    d.zuordnung.remove(dnb(kIsbn));  // the ISBN row fails as offline
    d.los();
    b().fuegeHinzu(QStringLiteral("{\"title\":\"Da\",\"DOI\":\"10.1000/da\"}"), std::nullopt, std::nullopt, std::nullopt);
    hole({isbn(kIsbn), doi("10.1000/da"), doi(kDoiNeu), isbn(kIsbn)});
    EXPECT_EQ(enden(), (std::vector<Zeilenstand>{kKeinNetz, Zeilenstand::schonDa(), kKeinNetz, kKeinNetz}));
    EXPECT_EQ(d.anfragen(), 1u);
}

TEST_F(Hh, DienststoerungSchaltetNichtAbUndRueckzugsfehlerBleibtNeu) {
    d.ueblich();
    d.datei("leer.txt", "x");
    d.antworte(crossrefCsl("10.1000/kaputt"), "500 leer.txt");
    d.zuordnung.remove(crossrefWerk(kDoiNeu));  // the retraction check fails as offline
    d.los();
    hole({doi("10.1000/kaputt"), doi(kDoiNeu), pmid(kPmid)});
    EXPECT_EQ(enden(), (std::vector<Zeilenstand>{Zeilenstand::fehler(QStringLiteral("Dienst gestört (500)")), Zeilenstand::neu(),
                                                 Zeilenstand::neu()}));
    EXPECT_FALSE(p.text("SELECT rueckzug_geprueft FROM quelle WHERE doi = ?", QString::fromLatin1(kDoiNeu)));
}

TEST_F(Hh, OhneProjektNurInDieBibliothek) {
    d.ueblich();
    d.los();
    EXPECT_EQ(b().holeHerein(doi(kDoiNeu), std::nullopt, d.abrufer, *d.takt, std::nullopt), Zeilenstand::neu());
    EXPECT_EQ(b().holeHerein(doi(kDoiNeu), std::nullopt, d.abrufer, *d.takt, std::nullopt), Zeilenstand::schonDa());
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zuordnung"), 0);
}

// ---- PubMed completion and one reference file

namespace {

// The recorded PubMed record served under any PMID asked: the batch answers
// of a local answer source, one file per batch address.
QByteArray pubmedAntwort(const QStringList& pmids) {
    QFile f(kAufnahmen + QStringLiteral("/pubmed/efetch_systematic_review_33856845.xml"));
    f.open(QIODevice::ReadOnly);
    const QByteArray ganz = f.readAll();
    const qsizetype a = ganz.indexOf("<PubmedArticle>");
    const qsizetype e = ganz.indexOf("</PubmedArticle>") + qsizetype(sizeof("</PubmedArticle>") - 1);
    // Without its DOI, so that the copies are different works.
    QString text = QString::fromUtf8(ganz.mid(a, e - a));
    text.remove(QRegularExpression(QStringLiteral("<ELocationID EIdType=\"doi\"[^>]*>[^<]*</ELocationID>")));
    text.remove(QRegularExpression(QStringLiteral("<ArticleId IdType=\"doi\">[^<]*</ArticleId>")));
    const QByteArray artikel = text.toUtf8();
    QByteArray aus = "<?xml version=\"1.0\" ?>\n<PubmedArticleSet>\n";
    for (const QString& p : pmids) {
        QByteArray kopie = artikel;
        kopie.replace("<PMID Version=\"1\">33856845</PMID>", "<PMID Version=\"1\">" + p.toUtf8() + "</PMID>");
        aus += kopie + "\n";
    }
    return aus + "</PubmedArticleSet>\n";
}

QStringList pmidReihe(int von, int bis) {
    QStringList l;
    for (int i = von; i <= bis; ++i) l << QString::number(100000 + i);
    return l;
}

void bediene(Dienste& d, const QStringList& stapel, int nummer) {
    const QString name = QStringLiteral("stapel%1.xml").arg(nummer);
    d.datei(name, pubmedAntwort(stapel));
    d.antworte(efetch(stapel), name);
}

QByteArray medline(const QStringList& pmids) {
    QByteArray t;
    for (const QString& p : pmids)
        t += "PMID- " + p.toUtf8() + "\nTI  - Eigener Titel " + p.toUtf8() + "\nDP  - 2020\nAU  - Muster M\nOT  - Schlagwort\n\n";
    return t;
}

}  // namespace

TEST_F(Hh, PubmedInStapelnVon200) {
    const QStringList alle = pmidReihe(1, 450);
    for (const bool zweiterFehlt : {false, true}) {
        SCOPED_TRACE(zweiterFehlt);
        Dublettenplatz platz;
        platz.projekt("P");
        Dienste dd;
        bediene(dd, alle.mid(0, 200), 1);
        if (!zweiterFehlt) bediene(dd, alle.mid(200, 200), 2);
        bediene(dd, alle.mid(400), 3);
        dd.los();
        hilfen::schreibeDatei(dd.tmp.filePath("pubmed.nbib"), medline(alle));
        std::vector<std::pair<std::int64_t, std::int64_t>> schritte;
        const Bibliothek::Ergebnis e =
            platz.b->importiere(QUrl::fromLocalFile(dd.tmp.filePath("pubmed.nbib")), QStringLiteral("P"), &dd.abrufer, dd.takt.get(),
                                [&](std::int64_t k, std::int64_t n) { schritte.emplace_back(k, n); });
        EXPECT_EQ(e.neu, 450);
        EXPECT_EQ(e.keinNetz, zweiterFehlt);
        EXPECT_EQ(e.ohnePubmed, zweiterFehlt ? 250 : 0);
        EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.join("\n").toStdString();
        EXPECT_EQ(dd.anfragen(), zweiterFehlt ? 2u : 3u);
        ASSERT_EQ(schritte.size(), 450u);
        EXPECT_EQ(schritte.front(), std::make_pair(std::int64_t{1}, std::int64_t{450}));
        EXPECT_EQ(schritte.back(), std::make_pair(std::int64_t{450}, std::int64_t{450}));
        // Completed entries carry PubMed's title, the others their own.
        const std::int64_t eigene = platz.zahl("SELECT count(*) FROM quelle WHERE csl_json LIKE '%Eigener Titel%'");
        EXPECT_EQ(eigene, zweiterFehlt ? 250 : 0);
    }
}

TEST_F(Hh, ErgaenzungBehaeltRueckzugUndZusammenfassung) {
    d.datei("eins.xml", pubmedAntwort({"7"}));
    d.antworte(efetch({"7"}), "eins.xml");
    d.los();
    std::vector<QString> eintraege = {
        R"({"PMID":"7","title":"alt","keyword":"weg","_zurueckgezogen":true,"abstract":"Eigene Zusammenfassung"})",
        R"({"PMID":"7","title":"zweimal"})", R"({"PMID":7,"title":"Zahl zählt nicht"})", R"(kein json)"};
    const auto vorher = eintraege;
    const Pubmedergaenzung e = Bibliothek::ergaenzeAusPubmed(eintraege, d.abrufer, *d.takt);
    EXPECT_EQ(e, Pubmedergaenzung{});
    EXPECT_EQ(d.anfragen(), 1u);
    const auto j0 = nlohmann::json::parse(eintraege[0].toStdString());
    EXPECT_EQ(j0.at("_zurueckgezogen"), true);
    EXPECT_EQ(j0.at("abstract"), "Eigene Zusammenfassung");
    EXPECT_FALSE(j0.contains("keyword"));
    EXPECT_NE(j0.at("title"), "alt");
    EXPECT_EQ(nlohmann::json::parse(eintraege[1].toStdString()).at("title"), j0.at("title"));
    EXPECT_EQ(eintraege[2], vorher[2]);
    EXPECT_EQ(eintraege[3], vorher[3]);
}

TEST_F(Hh, DateiOhneAbruferRisLeerUndFehler) {
    d.los();
    const auto importiere = [&](const QString& name, const QByteArray& inhalt, bool mitAbrufer, int* schritte = nullptr) {
        hilfen::schreibeDatei(d.tmp.filePath(name), inhalt);
        return b().importiere(QUrl::fromLocalFile(d.tmp.filePath(name)), std::nullopt, mitAbrufer ? &d.abrufer : nullptr,
                              mitAbrufer ? d.takt.get() : nullptr, [&](std::int64_t, std::int64_t) {
                                  if (schritte) ++*schritte;
                              });
    };
    const Bibliothek::Ergebnis ohne = importiere("a.nbib", medline({"11", "12"}), false);
    EXPECT_EQ(ohne.neu, 2);
    EXPECT_EQ(ohne.ohnePubmed, 2);
    EXPECT_EQ(d.anfragen(), 0u);
    // Windows-1252 with umlauts.
    const QByteArray ris = "TY  - JOUR\r\nTI  - Pflege \xE4lterer Menschen im Quartier\r\nPY  - 2019\r\nER  - \r\n";
    const Bibliothek::Ergebnis r = importiere("b.ris", ris, true);
    EXPECT_EQ(r.neu, 1);
    EXPECT_EQ(r.ohnePubmed, 0);
    EXPECT_EQ(d.anfragen(), 0u);
    EXPECT_TRUE(p.text("SELECT csl_json FROM quelle WHERE csl_json LIKE ?", QStringLiteral("%älterer%")));
    // Again: already there.
    const Bibliothek::Ergebnis wieder = importiere("b.ris", ris, true);
    EXPECT_EQ(wieder.schonDa, 1);
    EXPECT_EQ(wieder.treffer(), 1);
    int schritte = 0;
    const Bibliothek::Ergebnis leer = importiere("c.ris", "", true, &schritte);
    EXPECT_EQ(leer.treffer(), 0);
    EXPECT_EQ(schritte, 0);
    const Bibliothek::Ergebnis link = b().importiere(QUrl("https://example.org/x.ris"), std::nullopt, nullptr, nullptr, {});
    EXPECT_EQ(link.fehler, QStringList{"https://example.org/x.ris: Link, keine Datei"});
    const Bibliothek::Ergebnis fehlt =
        b().importiere(QUrl::fromLocalFile(d.tmp.filePath("fehlt.ris")), std::nullopt, nullptr, nullptr, {});
    EXPECT_EQ(fehlt.fehler, QStringList{"fehlt.ris: Datei nicht lesbar"});
}

TEST(Referenzdatei, Dekodierer) {
    EXPECT_EQ(referenzdateiText("Gr\xC3\xBC\xC3\x9F" "e"), QStringLiteral("Grüße"));
    EXPECT_EQ(referenzdateiText("Gr\xFC\xDF" "e \x80"), QStringLiteral("Grüße €"));
    for (const char* undefiniert : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"})
        EXPECT_EQ(referenzdateiText(QByteArray("a") + undefiniert), QString()) << int(undefiniert[0]);
}

// ---- Retraction check

namespace {

struct Rz : Hh {
    // Five sources with DOIs 10.1000/r1 ... 10.1000/r5, outside any project.
    void fuenf() {
        for (int i = 1; i <= 5; ++i)
            b().fuegeHinzu(QStringLiteral("{\"title\":\"Werk %1 über Pflege\",\"DOI\":\"10.1000/r%1\"}").arg(i), std::nullopt, std::nullopt,
                           std::nullopt);
    }
    Quelle quelle(const char* doi) {
        return b().lies([&](Verbindung& v) {
            auto a = v.anweisung("SELECT * FROM quelle WHERE doi = ?");
            a.mit(doi);
            a.schritt();
            return Quelle::ausZeile(a);
        });
    }
    void wahr(const char* doiText, const char* art) {
        const QString name = QStringLiteral("work_10.1371_journal.pone.0033693_%1.json").arg(QString::fromLatin1(art));
        d.datei(name, abgeleiteteKorrektur(art));
        d.antworte(crossrefWerk(doiText), name);
    }
    void nein(const char* doiText) {
        d.antworte(crossrefWerk(doiText), kAufnahmen + "/crossref/work_10.1371_journal.pone.0033693_correction.json");
    }
};

}  // namespace

TEST_F(Rz, ArtenDesRueckzugsUndNurHeben) {
    fuenf();
    wahr("10.1000/r1", "retraction");
    wahr("10.1000/r2", "withdrawal");
    wahr("10.1000/r3", "removal");
    nein("10.1000/r4");
    d.antworte(crossrefWerk("10.1000/r5"), "404 " + kAufnahmen + "/crossref/work_not_found_404.txt");
    d.los();
    for (const char* r : {"10.1000/r1", "10.1000/r2", "10.1000/r3"}) EXPECT_TRUE(b().pruefeRueckzug(quelle(r), d.abrufer, *d.takt)) << r;
    EXPECT_FALSE(b().pruefeRueckzug(quelle("10.1000/r4"), d.abrufer, *d.takt));
    EXPECT_FALSE(b().pruefeRueckzug(quelle("10.1000/r5"), d.abrufer, *d.takt));
    EXPECT_EQ(p.zahl("SELECT count(*) FROM quelle WHERE zurueckgezogen"), 3);
    EXPECT_EQ(p.zahl("SELECT count(*) FROM quelle WHERE rueckzug_geprueft IS NOT NULL"), 5);
    // Already marked: no new retraction, the check time is renewed.
    p.sql("UPDATE quelle SET rueckzug_geprueft = '2000-01-01 00:00:00.000'");
    EXPECT_FALSE(b().pruefeRueckzug(quelle("10.1000/r1"), d.abrufer, *d.takt));
    EXPECT_NE(p.text("SELECT rueckzug_geprueft FROM quelle WHERE doi = ?", "10.1000/r1"), "2000-01-01 00:00:00.000");
    // The notice gone from the service: the mark stays.
    p.sql("UPDATE quelle SET doi = '10.1000/r4' WHERE doi = '10.1000/r1'");
    p.sql("UPDATE quelle SET doi = '10.1000/rx' WHERE id IN (SELECT id FROM quelle WHERE doi = '10.1000/r4' AND NOT zurueckgezogen)");
    EXPECT_FALSE(b().pruefeRueckzug(quelle("10.1000/r4"), d.abrufer, *d.takt));
    EXPECT_EQ(p.zahl("SELECT zurueckgezogen FROM quelle WHERE doi = '10.1000/r4'"), 1);
    // Without a DOI: no request, nothing stored.
    const std::uint64_t vorher = d.anfragen();
    Quelle ohne = quelle("10.1000/r2");
    ohne.doi.reset();
    EXPECT_FALSE(b().pruefeRueckzug(ohne, d.abrufer, *d.takt));
    EXPECT_EQ(d.anfragen(), vorher);
}

TEST_F(Rz, DurchgangHaeltBeiKeinNetzUndDienststoerung) {
    for (const char* zweiter : {"offline", "503", "unlesbar"}) {
        SCOPED_TRACE(zweiter);
        Dublettenplatz platz;
        Dienste dd;
        for (int i = 1; i <= 5; ++i)
            platz.b->fuegeHinzu(QStringLiteral("{\"title\":\"Werk %1 über Pflege\",\"DOI\":\"10.1000/r%1\"}").arg(i), std::nullopt,
                                std::nullopt, std::nullopt);
        dd.datei("zurueck.json", abgeleiteteKorrektur("retraction"));
        dd.datei("kaputt.json", "{\"nachricht\":{}}");
        dd.antworte(crossrefWerk("10.1000/r1"), "zurueck.json");
        if (QByteArray(zweiter) == "503") dd.antworte(crossrefWerk("10.1000/r2"), "503 kaputt.json");
        if (QByteArray(zweiter) == "unlesbar") dd.antworte(crossrefWerk("10.1000/r2"), "kaputt.json");
        for (const char* r : {"10.1000/r3", "10.1000/r4", "10.1000/r5"})
            dd.antworte(crossrefWerk(r), kAufnahmen + "/crossref/work_10.1371_journal.pone.0033693_correction.json");
        dd.los();
        int neue = 0;
        const QDateTime vorSieben = QDateTime::currentDateTimeUtc().addDays(-7);
        platz.b->pruefeRueckzuege(vorSieben, dd.abrufer, *dd.takt, [&] { ++neue; });
        EXPECT_EQ(neue, 1);
        const bool weiter = QByteArray(zweiter) == "unlesbar";
        EXPECT_EQ(platz.zahl("SELECT count(*) FROM quelle WHERE rueckzug_geprueft IS NOT NULL"), weiter ? 4 : 1);
        EXPECT_EQ(dd.anfragen(), weiter ? 5u : 2u);
        // A second pass asks only what is still due.
        platz.b->pruefeRueckzuege(vorSieben, dd.abrufer, *dd.takt, [&] { ++neue; });
        EXPECT_EQ(neue, 1);
    }
}

TEST_F(Rz, UngeseheneSuchtrefferNichtImDurchgang) {
    fuenf();
    p.sql("INSERT INTO zuordnung (projekt_id, quelle_id, weg) SELECT 'P', id, 'suche' FROM quelle");
    d.los();
    b().pruefeRueckzuege(QDateTime::currentDateTimeUtc(), d.abrufer, *d.takt, {});
    EXPECT_EQ(d.anfragen(), 0u);
}

// ---- Fresh data and abstracts

TEST_F(Hh, FrischeAngabenUndZusammenfassung) {
    d.ueblich();
    d.los();
    Quelle q;
    q.id = "Q";
    EXPECT_THROW(b().frischeAngaben(q, d.abrufer, *d.takt), OhneKennung);
    EXPECT_THROW(b().holeAbstract(q, d.abrufer, *d.takt), OhneKennung);
    EXPECT_EQ(d.anfragen(), 0u);

    // DOI before PMID for fresh data.
    const Quelle gespeichert = b().fuegeHinzu(QStringLiteral("{\"title\":\"alt\",\"DOI\":\"10.1126/science.169.3946.635\",\"PMID\":\"38048813\",\"note\":\"eigen\"}"),
                                              std::nullopt, std::nullopt, std::nullopt)
                                   .quelle();
    const Rechenkern::Frischung f = b().frischeAngaben(gespeichert, d.abrufer, *d.takt);
    EXPECT_EQ(d.anfragen(), 1u);
    const auto j = nlohmann::json::parse(f.cslJson);
    EXPECT_EQ(j.at("title"), "The Structure of Ordinary Water");
    EXPECT_EQ(j.at("PMID"), "38048813");
    EXPECT_FALSE(f.geaendert.empty());
    EXPECT_EQ(p.text("SELECT csl_json FROM quelle WHERE id = ?", gespeichert.id), gespeichert.cslJson);  // nothing stored
}

TEST_F(Hh, ZusammenfassungErstPubmedDannDoi) {
    d.antworte(efetch({"33856845"}), kAufnahmen + "/pubmed/efetch_systematic_review_33856845.xml");
    d.antworte(efetch({"38048813"}), kAufnahmen + "/pubmed/efetch_german_bracketed_title_38048813.xml");
    d.datei("mitabstract.json", R"({"type":"article-journal","title":"Water","abstract":"<jats:p>Das Wasser.</jats:p>"})");
    d.datei("nurmarkup.json", R"({"type":"article-journal","title":"Water","abstract":"<jats:p></jats:p>"})");
    d.antworte(crossrefCsl("10.1000/mit"), "mitabstract.json");
    d.antworte(crossrefCsl("10.1000/mit2"), "mitabstract.json");
    d.antworte(crossrefCsl("10.1000/leer"), "nurmarkup.json");
    d.los();
    const auto anlegen = [&](const char* csl) {
        return b().fuegeHinzu(QString::fromUtf8(csl), std::nullopt, std::nullopt, std::nullopt).quelle();
    };
    // PubMed knows the abstract: one request.
    const Quelle a = anlegen(R"({"title":"A","PMID":"33856845","DOI":"10.1000/mit"})");
    const auto ta = b().holeAbstract(a, d.abrufer, *d.takt);
    ASSERT_TRUE(ta);
    EXPECT_FALSE(ta->isEmpty());
    EXPECT_EQ(d.anfragen(), 1u);
    EXPECT_TRUE(p.text("SELECT csl_json FROM quelle WHERE id = ?", a.id)->contains("abstract"));
    // PubMed's record without abstract: then the DOI.
    const Quelle b2 = anlegen(R"({"title":"B","PMID":"38048813","DOI":"10.1000/mit2"})");
    EXPECT_EQ(b().holeAbstract(b2, d.abrufer, *d.takt), std::optional<QString>(QStringLiteral("Das Wasser.")));
    // Markup alone counts as none: nothing stored.
    const Quelle c = anlegen(R"({"title":"C","DOI":"10.1000/leer"})");
    EXPECT_EQ(b().holeAbstract(c, d.abrufer, *d.takt), std::nullopt);
    // Changed meanwhile: the store refuses and the edit stays.
    Quelle alt = b2;
    b().aendere(QuellenId(b2.id), QStringLiteral("{\"title\":\"Von Hand\",\"DOI\":\"10.1000/mit2\"}"), std::nullopt);
    alt.pmid.reset();
    EXPECT_THROW(b().holeAbstract(alt, d.abrufer, *d.takt), AngabenVeraendert);
    EXPECT_TRUE(p.text("SELECT csl_json FROM quelle WHERE id = ?", b2.id)->contains("Von Hand"));
    // No network: thrown at once, the DOI not tried.
    const std::uint64_t vorher = d.anfragen();
    Quelle offline = a;
    offline.pmid = QStringLiteral("1");  // no answer recorded: offline
    EXPECT_THROW(b().holeAbstract(offline, d.abrufer, *d.takt), Abruffehler);
    EXPECT_EQ(d.anfragen(), vorher + 1);
}
