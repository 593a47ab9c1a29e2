// One search asked of all ten services the catalogue queries itself, each
// answered from recorded answers: the order of the results, what each leg
// counted and kept, the hit lines and run sentences, the pacing per service
// and the merging of the hits into works.
//
// PubMed, Europe PMC, OpenAlex, DOAJ, arXiv and the German National Library
// answer with real recorded answers from the shared folder. ERIC, zbMATH
// Open, EconBiz and ClinicalTrials.gov have no recorded answer there; their
// answers in tests/antworten/ are hand-made in each service's own format.
#include "LesewerftKern/Netz/Trefferzeilen.hpp"

#include "hilfen.hpp"
#include "netzhilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace LesewerftKern;
using namespace std::chrono_literals;
using netzhilfen::Virtuelleuhr;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE);
const QString handgemacht = QStringLiteral(ANTWORTEN);

Rechenkern::Suchstrategie strategie() { return hilfen::einWort("Pflege", "nursing"); }

Suchdienst dienst(const char* kennung) {
    const auto d = Suchdienst::aus(QString::fromLatin1(kennung));
    if (!d) throw std::runtime_error(kennung);
    return *d;
}

// Every service's answers, by the hosts and paths the kernel writes.
QJsonObject alleAntworten() {
    return QJsonObject{
        {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*", aufnahmen + "/pubmed/esearch_json_sra_13_hits_translationset.json"},
        {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*", aufnahmen + "/pubmed/efetch_four_articles_2024.xml"},
        {"https://www.ebi.ac.uk/europepmc/webservices/rest/search*", aufnahmen + "/europepmc/search_no_results.json"},
        {"https://api.openalex.org/works*", aufnahmen + "/openalex/search_title_two_hits.json"},
        {"https://doaj.org/api/search/articles/*", aufnahmen + "/doaj/search_articles_covid19_v4_pagesize100.json"},
        {"https://api.ies.ed.gov/eric/*", handgemacht + "/eric_suche.json"},
        {"https://export.arxiv.org/api/query*", aufnahmen + "/arxiv/query_del_maestro_2016.xml"},
        {"https://api.zbmath.org/v1/document/_search*", handgemacht + "/zbmath_suche.json"},
        {"https://api.econbiz.de/v1/search*", handgemacht + "/econbiz_suche.json"},
        {"https://services.dnb.de/sru/dnb*", aufnahmen + "/dnb/sru_marc21_isbn_9783621285674.xml"},
        {"https://clinicaltrials.gov/api/v2/studies*", handgemacht + "/clinicaltrials_suche.json"},
    };
}

// A service layer on recorded answers whose pacers all run on clocks of
// their own, so that each service's pauses can be read off afterwards.
struct Lauf {
    QTemporaryDir tmp;
    Netz netz;
    QHash<Suchdienst, std::shared_ptr<Virtuelleuhr>> uhren;
    std::mutex schloss;
    std::vector<Trefferliste> berichte;

    explicit Lauf(const QJsonObject& zuordnung) {
        hilfen::schreibeDatei(tmp.filePath("a/zuordnung.json"), QJsonDocument(zuordnung).toJson());
        auto sitzung = Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), tmp.filePath("anfragen.txt")));
        const auto takt = [&](const Suchdienst& d, Takt::Dauer abstand) {
            auto uhr = std::make_shared<Virtuelleuhr>();
            uhren.insert(d, uhr);
            return std::make_shared<Takt>(abstand, uhr);
        };
        netz.pubmedTakt = takt(Suchdienst::pubmed(), pubmedAbstand(std::nullopt));
        netz.openalexTakt = takt(Suchdienst::openalex(), 350ms);
        netz.abrufer = Abrufer{sitzung, false, netz.pubmedTakt};
        for (const Suchdienst& d : Suchdienst::allCases())
            if (d != Suchdienst::pubmed() && d != Suchdienst::openalex())
                netz.takte.insert(d, takt(d, std::chrono::milliseconds(d.angabe().abstandMs)));
    }
    Trefferliste hole(const QList<Suchdienst>& dienste) {
        return holeTreffer("s7", "Pflege", strategie(), dienste, netz, [this](const Trefferliste& l) {
            std::lock_guard<std::mutex> g(schloss);
            berichte.push_back(l);
        });
    }
    QString log() const { return QString::fromUtf8(hilfen::liesDatei(tmp.filePath("anfragen.txt"))); }
    // The whole pause a service's pacer made.
    Takt::Dauer pausen(const Suchdienst& d) const {
        Takt::Dauer summe{0};
        for (auto p : uhren.value(d)->pausen()) summe += p;
        return summe;
    }
};

QList<Suchdienst> reihe(const Trefferliste& l) {
    QList<Suchdienst> r;
    for (const auto& e : l.dienste) r.append(e.dienst);
    return r;
}

const QString nichtAlle = QStringLiteral(" Treffern geliefert. Versuch es gleich noch einmal.");

}  // namespace

TEST(AlleDienste, EineSucheUeberAlleZehnDienste) {
    Lauf lauf(alleAntworten());
    const QList<Suchdienst> alle = Suchdienst::allCases();
    ASSERT_EQ(alle.size(), 10);
    const Trefferliste l = lauf.hole(alle);
    EXPECT_TRUE(lauf.log().isEmpty()) << "unanswered: " << lauf.log().toStdString();
    EXPECT_EQ(l.suche, QStringLiteral("s7"));
    EXPECT_EQ(l.titel, QStringLiteral("Pflege"));
    // One result per service, in the order asked, whichever leg finished first.
    EXPECT_EQ(reihe(l), alle);
    for (const Trefferliste& b : lauf.berichte) {
        QList<Suchdienst> erwartet;
        for (const Suchdienst& d : alle)
            if (reihe(b).contains(d)) erwartet.append(d);
        EXPECT_EQ(reihe(b), erwartet);
    }

    struct Erwartung {
        const char* kennung;
        std::optional<std::int64_t> zahl;
        std::int64_t geholt;
        qsizetype eintraege;
        std::int64_t ohneTitel;
        std::optional<QString> fehler;
        bool vollstaendig;
        QString zeile;  // the hit line before the hits are counted against a project
        // The spacing the service's pacer kept between its requests.
        Takt::Dauer pause;
    };
    const QString grenzeDoaj = grenzsatz(229848).ganz;
    const QString arxivFehler = QStringLiteral("arXiv hat nur 10 von 31") + nichtAlle;
    const std::vector<Erwartung> erwartet = {
        // 13 identifiers, fetched in one batch; the recorded fetch answer holds four articles.
        {"pubmed", 13, 13, 4, 0, std::nullopt, true, "wird geholt … 13 von 13", 350ms},
        // Nothing found: counted, no page asked.
        {"europepmc", 0, 0, 0, 0, std::nullopt, true, "wird geholt … 0 von 0", 0ms},
        {"openalex", 2, 2, 2, 0, std::nullopt, true, "wird geholt … 2 von 2", 0ms},
        // Above the hit limit: the count only, no page asked, no sentence of its own.
        {"doaj", 229848, 0, 0, 0, std::nullopt, false, grenzeDoaj, 0ms},
        // Three fetched, one dropped by the post-filter (no "nursing" in title or abstract).
        {"eric", 3, 3, 2, 0, std::nullopt, true, "wird geholt … 3 von 3", 1000ms},
        // The recorded page holds 10 of the 31 counted entries.
        {"arxiv", 31, 10, 10, 0, arxivFehler, false, arxivFehler, 3000ms},
        {"zbmath", 2, 2, 2, 0, std::nullopt, true, "wird geholt … 2 von 2", 1000ms},
        // One record without a title: counted as fetched, not kept.
        {"econbiz", 3, 3, 2, 1, std::nullopt, true, "wird geholt … 3 von 3", 1000ms},
        {"dnb", 1, 1, 1, 0, std::nullopt, true, "wird geholt … 1 von 1", 1000ms},
        // The element without a protocol section is no study and not counted.
        {"clinicaltrials", 2, 2, 2, 0, std::nullopt, true, "wird geholt … 2 von 2", 1500ms},
    };
    for (const Erwartung& w : erwartet) {
        SCOPED_TRACE(w.kennung);
        const auto it = std::find_if(l.dienste.begin(), l.dienste.end(), [&](const Dienstergebnis& e) { return e.dienst == dienst(w.kennung); });
        ASSERT_NE(it, l.dienste.end());
        const Dienstergebnis& e = *it;
        EXPECT_EQ(e.zahl, w.zahl);
        EXPECT_EQ(e.geholt, w.geholt);
        EXPECT_EQ(e.eintraege.size(), w.eintraege);
        EXPECT_EQ(e.ohneTitel, w.ohneTitel);
        EXPECT_EQ(e.fehler, w.fehler);
        EXPECT_EQ(e.fehlerKurz, std::nullopt);
        EXPECT_FALSE(e.kontingent);
        EXPECT_EQ(e.vollstaendig(), w.vollstaendig);
        EXPECT_EQ(trefferzeile(e, std::nullopt, {}), w.zeile);
        EXPECT_FALSE(e.gesendet.isEmpty());
        EXPECT_EQ(lauf.pausen(e.dienst), w.pause);
        for (const QString& eintrag : e.eintraege) {
            const auto j = nlohmann::json::parse(eintrag.toStdString());
            EXPECT_EQ(j.at("_herkunft"), w.kennung);
            EXPECT_TRUE(j.at("title").is_string());
        }
    }

    const auto von = [&](const char* k) -> const Dienstergebnis& {
        return *std::find_if(l.dienste.begin(), l.dienste.end(), [&](const Dienstergebnis& e) { return e.dienst == dienst(k); });
    };
    // Run sentences of the catalogue services: the post-filter and the protocol notes.
    EXPECT_EQ(von("eric").nachfilter, QStringLiteral("Von 3 abgerufenen Treffern bleiben 2. Weg: 1 mit fehlendem Block in Titel oder Abstract."));
    EXPECT_EQ(von("eric").weggefallen.value(von("eric").weggefallen.size() - 1),
              QStringLiteral("Abgerufen: 3 von 3 Treffern, nach dem Nachfiltern 2."));
    EXPECT_TRUE(von("eric").weggefallen.contains(QStringLiteral("Das prüft die App bei ERIC selbst nach: jeder Block in Titel oder Abstract.")));
    EXPECT_EQ(von("arxiv").weggefallen.value(von("arxiv").weggefallen.size() - 1), QStringLiteral("Abgerufen: 10 von 31 Treffern."));
    // The record without a title is fetched but never among the collected entries.
    EXPECT_EQ(von("econbiz").weggefallen.value(von("econbiz").weggefallen.size() - 1), QStringLiteral("Abgerufen: 2 von 3 Treffern."));
    EXPECT_TRUE(von("zbmath").weggefallen.isEmpty());
    EXPECT_TRUE(von("zbmath").nachfilter.isEmpty());
    EXPECT_TRUE(von("pubmed").weggefallen.isEmpty());
    EXPECT_EQ(von("pubmed").gesendet, QString::fromStdString(Rechenkern::pubmedSuchstring(strategie())));

    // Both lengths of a line, and a service's line on its own.
    EXPECT_EQ(trefferzeilensatz(von("doaj"), std::nullopt, {}), grenzsatz(229848));
    EXPECT_EQ(dienstsatz(von("doaj")), (Fehlersatz{"DOAJ: " + grenzsatz(229848).kurz, "DOAJ: " + grenzeDoaj}));
    EXPECT_EQ(dienstsatz(von("arxiv")), (Fehlersatz{arxivFehler, arxivFehler}));  // already begins with the name

    // What the readers made of the hand-made answers.
    const auto eintrag = [&](const char* k, int i) { return nlohmann::json::parse(von(k).eintraege.at(i).toStdString()); };
    EXPECT_EQ(eintrag("eric", 0).at("type"), "article-journal");
    EXPECT_EQ(eintrag("eric", 0).at("ISSN"), "0260-6917");
    EXPECT_EQ(eintrag("eric", 0).at("_frei"), true);
    EXPECT_EQ(eintrag("eric", 1).at("type"), "report");
    EXPECT_EQ(eintrag("eric", 1).at("publisher"), "Rural Health Institute");
    EXPECT_FALSE(eintrag("eric", 1).contains("_frei"));
    EXPECT_EQ(eintrag("zbmath", 0).at("abstract"), "We study the melting of density waves on the square lattice at finite temperature.");
    EXPECT_FALSE(eintrag("zbmath", 1).contains("abstract"));
    EXPECT_EQ(eintrag("econbiz", 0).at("publisher-place"), "Weinheim");
    EXPECT_EQ(eintrag("econbiz", 1).at("type"), "report");
    EXPECT_FALSE(eintrag("econbiz", 1).contains("ISBN"));  // an ISSN is no ISBN
    EXPECT_EQ(eintrag("clinicaltrials", 0).at("_publikationstypen"), nlohmann::json::array({"Randomized Controlled Trial"}));
    EXPECT_EQ(eintrag("clinicaltrials", 1).at("title"), "Pressure Ulcers in Home Care: A Cohort Study");

    // The hits merged into works: arXiv and zbMATH Open share a DOI, EconBiz
    // and the German National Library the title and year of one book.
    std::vector<Rechenkern::Verbundergebnis> ergebnisse;
    for (const Dienstergebnis& e : l.dienste) {
        Rechenkern::Verbundergebnis v;
        v.kennung = e.dienst.rawValue.toStdString();
        if (e.zahl) v.gemeldet = static_cast<std::uint64_t>(*e.zahl);
        v.abgerufen = static_cast<std::uint32_t>(e.geholt);
        for (const QString& t : e.eintraege) v.eintraege.push_back(t.toStdString());
        ergebnisse.push_back(std::move(v));
    }
    const Rechenkern::Zusammenfuehrung z = Rechenkern::verbundZusammenfuehren(ergebnisse);
    EXPECT_EQ(z.summe, 25u);
    EXPECT_EQ(z.ohneDubletten, 23u);
    EXPECT_EQ(z.satz, "25 Treffer, 23 ohne Dubletten");
    std::vector<std::string> geteilt;
    for (const auto& w : z.werke)
        if (w.datenbanken.size() > 1) geteilt.push_back(w.herkunft);
    EXPECT_EQ(geteilt, (std::vector<std::string>{"arXiv · zbMATH", "EconBiz · DNB"}));

    // Counted against an empty project, the later service of a shared work
    // has it as a duplicate of the earlier one.
    Dienstzahlen zb{dienst("zbmath"), 2, 1, 0, 1, 0, 0, {}};
    EXPECT_EQ(trefferzeile(von("zbmath"), zb, {dienst("arxiv")}), QStringLiteral("2 Treffer · 1 neu · 1 auch in arXiv"));
    Dienstzahlen dnb{dienst("dnb"), 1, 0, 0, 1, 0, 0, {}};
    EXPECT_EQ(trefferzeile(von("dnb"), dnb, {dienst("econbiz")}), QStringLiteral("1 Treffer · 1 auch in EconBiz"));
    Dienstzahlen econbiz{dienst("econbiz"), 2, 2, 0, 0, 1, 0, {}};
    EXPECT_EQ(trefferzeile(von("econbiz"), econbiz, {}), QStringLiteral("2 Treffer · 2 neu · 1 ohne Titel"));
    // The arXiv result is incomplete: its line stays the sentence whatever was counted.
    EXPECT_EQ(trefferzeile(von("arxiv"), Dienstzahlen{dienst("arxiv"), 10, 10, 0, 0, 0, 0, {}}, {}), arxivFehler);
    EXPECT_EQ(uebernehmenKnopf(QList<Dienstzahlen>{zb, dnb, econbiz}),
              (Uebernahmeknopf{QStringLiteral("3 in „Zu sichten“ übernehmen"), true}));
}

TEST(AlleDienste, OhneTrefferSagtJedemDienstSeinenSatz_NieGefragteBleibenAussen) {
    QJsonObject antworten = alleAntworten();
    // The registry is down; ERIC is never to be asked and has no answer at all.
    antworten.insert("https://clinicaltrials.gov/api/v2/studies*", "503 " + handgemacht + "/clinicaltrials_suche.json");
    antworten.remove("https://api.ies.ed.gov/eric/*");
    Lauf lauf(antworten);
    lauf.netz.nie = {dienst("eric")};
    const Trefferliste l = lauf.hole({dienst("clinicaltrials"), dienst("europepmc"), dienst("eric"), dienst("doaj")});
    EXPECT_TRUE(lauf.log().isEmpty()) << lauf.log().toStdString();
    EXPECT_EQ(reihe(l), (QList<Suchdienst>{dienst("clinicaltrials"), dienst("europepmc"), dienst("doaj")}));
    EXPECT_EQ(l.dienste[0].fehler, QStringLiteral("ClinicalTrials.gov ist gerade nicht erreichbar. Versuch es später noch einmal."));
    EXPECT_EQ(l.dienste[0].zahl, std::nullopt);
    EXPECT_EQ(ohneTreffer(l.dienste),
              QStringLiteral("ClinicalTrials.gov ist gerade nicht erreichbar. Versuch es später noch einmal.\n"
                             "DOAJ: ") +
                  grenzsatz(229848).ganz + QStringLiteral("\nEurope PMC hat nichts gefunden."));
    // Europe PMC alone with nothing found gives the advice as well.
    Lauf leer(alleAntworten());
    const Trefferliste nur = leer.hole({dienst("europepmc"), dienst("zbmath")});
    QList<Dienstergebnis> ohne = {nur.dienste[0]};
    EXPECT_EQ(ohneTreffer(ohne), QStringLiteral("Europe PMC hat nichts gefunden. Nimm weitere Begriffe dazu oder lockere die Eingrenzung."));
}
