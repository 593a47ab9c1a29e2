// The cross-check of a search's test articles on recorded PubMed answers:
// which requests are made, what is found and missed, what is remembered.
#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Probeantworten.hpp"
#include "LesewerftKern/Netz/Sitzung.hpp"
#include "LesewerftKern/Suchen/Suche.hpp"

#include "protokollhilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>

using namespace LesewerftKern;
using protokollhilfen::Bib;
using protokollhilfen::eintrag;
using protokollhilfen::utc;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE) + QStringLiteral("/pubmed/");
// One identifier: 503988.
const QString kEins = aufnahmen + QStringLiteral("esearch_json_assembly_1_hit.json");
// Thirteen identifiers, among them 785981, 333627 and 35533.
const QString kDreizehn = aufnahmen + QStringLiteral("esearch_json_sra_13_hits_translationset.json");

Rechenkern::Suchbegriff wort(const char* text) {
    return Rechenkern::Suchbegriff{text, Rechenkern::Begriffsart::wort, true, std::nullopt, ""};
}

Rechenkern::Suchstrategie zweiBloecke() {
    Rechenkern::Suchstrategie s;
    s.aufbau = "frei";
    s.bloecke.push_back(Rechenkern::Suchblock{"Wer?", {wort("nursing home")}});
    s.bloecke.push_back(Rechenkern::Suchblock{"Was?", {wort("pressure ulcer")}});
    return s;
}

QString adresse(const std::string& suchstring, std::uint32_t hoechstens) {
    return QString::fromStdString(Rechenkern::pubmedIdsAdresse(suchstring, hoechstens, std::nullopt));
}

struct Gegenproben : Bib {
    Suche s;
    QJsonObject zuordnung;

    void SetUp() override {
        Bib::SetUp();
        suche(QStringLiteral("S1"), QStringLiteral("Dekubitus"));
        s.id = QStringLiteral("S1");
        s.projekt = p;
        s.strategie = zweiBloecke();
    }

    QString stueck(const QString& titel, const QString& name, const QString& doi, const QString& pmid) {
        const QString q = quelle(eintrag(titel, name, 2020, doi, pmid));
        b->sichte({q}, p, Sichtung::eingeschlossen, std::nullopt, utc("2031-01-01T10:00:00Z"));
        b->fuegePruefstueckHinzu(q, s.id, utc("2031-01-01T10:00:00Z"));
        return q;
    }
    void antworte(const QString& adresse, const QString& datei, int status = 200) {
        zuordnung.insert(adresse, status == 200 ? datei : QString::number(status) + QLatin1Char(' ') + datei);
    }
    // The places of the current strategy for these PMIDs.
    std::vector<Rechenkern::Probestelle> stellen(const std::vector<std::string>& pmids) {
        return Rechenkern::gegenprobeStellen(s.strategie, pmids);
    }
    Gegenprobe pruefe() {
        hilfen::schreibeDatei(tmp.filePath("a/zuordnung.json"), QJsonDocument(zuordnung).toJson());
        Netz netz;
        netz.abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"),
                                                                                       tmp.filePath("anfragen.txt"))),
                               false, nullptr};
        netz.pubmedTakt = std::make_shared<Takt>(Takt::Dauer::zero());
        return b->gegenprobe(s, netz);
    }
    // The addresses asked for that had no answer.
    QString ohneAntwort() { return QString::fromUtf8(hilfen::liesDatei(tmp.filePath("anfragen.txt"))); }
    std::optional<QString> gemerkt(const QString& quelle) {
        return hilfen::text(*b, "SELECT pmid FROM pruefstueck WHERE quelle_id = ?", quelle);
    }
};

}  // namespace

TEST_F(Gegenproben, OhnePruefstueckeKeineAnfrage) {
    const Gegenprobe g = pruefe();
    EXPECT_EQ(g.fehler, std::nullopt);
    EXPECT_EQ(g.satz, QString());
    EXPECT_TRUE(g.gefunden.isEmpty());
    EXPECT_TRUE(g.fehlend.isEmpty());
    EXPECT_EQ(g.suche, s.id);
    EXPECT_TRUE(ohneAntwort().isEmpty());
}

TEST_F(Gegenproben, AlleGefundenNachEinerAnfrage) {
    const QString a = stueck(QStringLiteral("Lagerung im Heim"), QStringLiteral("Abel"), {}, QStringLiteral("785981"));
    const QString c = stueck(QStringLiteral("Druck und Haut"), QStringLiteral("Berg"), {}, QStringLiteral("333627"));
    const QString d = stueck(QStringLiteral("Sturz und Haut"), QStringLiteral("Cramer"), {}, QStringLiteral("35533"));
    const auto orte = stellen({"785981", "333627", "35533"});
    ASSERT_EQ(orte.size(), 3u);  // the whole search and both blocks
    antworte(adresse(orte[0].suchstring, 3), kDreizehn);  // only the whole search has an answer
    const Gegenprobe g = pruefe();
    EXPECT_EQ(g.fehler, std::nullopt) << g.fehler.value_or(QString()).toStdString();
    EXPECT_TRUE(ohneAntwort().isEmpty()) << ohneAntwort().toStdString();
    EXPECT_EQ(g.gefunden, (QSet<QString>{a, c, d}));
    EXPECT_TRUE(g.fehlend.isEmpty());
    EXPECT_EQ(g.satz, QStringLiteral("3 von 3 gefunden."));
}

TEST_F(Gegenproben, FehlendeAnAllenStellenGefragt) {
    const QString a = stueck(QStringLiteral("Lagerung im Heim"), QStringLiteral("Abel"), {}, QStringLiteral("785981"));
    const QString c = stueck(QStringLiteral("Druck und Haut"), QStringLiteral("Berg"), {}, QStringLiteral("333627"));
    const QString d = stueck(QStringLiteral("Sturz und Haut"), QStringLiteral("Cramer"), {}, QStringLiteral("999"));
    const auto orte = stellen({"785981", "333627", "999"});
    ASSERT_EQ(orte.size(), 3u);
    antworte(adresse(orte[0].suchstring, 3), kDreizehn);
    antworte(adresse(orte[1].suchstring, 3), kDreizehn);
    antworte(adresse(orte[2].suchstring, 3), kEins);
    const Gegenprobe g = pruefe();
    EXPECT_EQ(g.fehler, std::nullopt) << g.fehler.value_or(QString()).toStdString();
    EXPECT_TRUE(ohneAntwort().isEmpty()) << ohneAntwort().toStdString();
    EXPECT_EQ(g.gefunden, (QSet<QString>{a, c}));
    EXPECT_EQ(g.fehlend, (QSet<QString>{d}));
    // Neither block's answer holds 999.
    EXPECT_EQ(g.satz, QStringLiteral("2 von 3 gefunden. Cramer 2020 fehlt; kein Block findet sie."));
}

TEST_F(Gegenproben, DoiNachgeschlagenUndGemerktAuchWennNichtEindeutig) {
    const QString eindeutig = stueck(QStringLiteral("Lagerung im Heim"), QStringLiteral("Abel"), QStringLiteral("10.1000/a1"), {});
    const QString mehrdeutig = stueck(QStringLiteral("Druck und Haut"), QStringLiteral("Berg"), QStringLiteral("10.1000/b2"), {});
    const QString ohneAlles = stueck(QStringLiteral("Sturz und Haut"), QStringLiteral("Cramer"), {}, {});
    antworte(adresse(Rechenkern::gegenprobeDoiSuchstring("10.1000/a1"), 2), kEins);
    antworte(adresse(Rechenkern::gegenprobeDoiSuchstring("10.1000/b2"), 2), kDreizehn);
    antworte(adresse(stellen({"503988"})[0].suchstring, 1), kEins);

    Gegenprobe g = pruefe();
    EXPECT_EQ(g.fehler, std::nullopt) << g.fehler.value_or(QString()).toStdString();
    EXPECT_TRUE(ohneAntwort().isEmpty()) << ohneAntwort().toStdString();
    EXPECT_EQ(g.gefunden, (QSet<QString>{eindeutig}));
    EXPECT_TRUE(g.fehlend.isEmpty());  // without a PMID in neither set
    EXPECT_EQ(gemerkt(eindeutig), QStringLiteral("503988"));
    EXPECT_EQ(gemerkt(mehrdeutig), QString());
    EXPECT_EQ(gemerkt(ohneAlles), std::nullopt);  // never looked up

    // The next check asks no DOI again.
    zuordnung = {};
    antworte(adresse(stellen({"503988"})[0].suchstring, 1), kEins);
    g = pruefe();
    EXPECT_EQ(g.fehler, std::nullopt) << g.fehler.value_or(QString()).toStdString();
    EXPECT_TRUE(ohneAntwort().isEmpty()) << ohneAntwort().toStdString();
    EXPECT_EQ(g.gefunden, (QSet<QString>{eindeutig}));
}

TEST_F(Gegenproben, FehlerDerZweitenAnfrageMerktNichts) {
    const QString doi = stueck(QStringLiteral("Lagerung im Heim"), QStringLiteral("Abel"), QStringLiteral("10.1000/a1"), {});
    stueck(QStringLiteral("Druck und Haut"), QStringLiteral("Berg"), {}, QStringLiteral("785981"));
    stueck(QStringLiteral("Sturz und Haut"), QStringLiteral("Cramer"), {}, QStringLiteral("999"));
    antworte(adresse(Rechenkern::gegenprobeDoiSuchstring("10.1000/a1"), 2), kEins);
    const auto orte = stellen({"503988", "785981", "999"});
    antworte(adresse(orte[0].suchstring, 3), kDreizehn, 500);
    antworte(adresse(orte[1].suchstring, 3), kDreizehn);
    antworte(adresse(orte[2].suchstring, 3), kDreizehn);
    const Gegenprobe g = pruefe();
    ASSERT_TRUE(g.fehler.has_value());
    EXPECT_TRUE(g.fehler->endsWith(QStringLiteral("Versuch es später noch einmal."))) << g.fehler->toStdString();
    EXPECT_EQ(g.satz, QString());
    EXPECT_TRUE(g.gefunden.isEmpty());
    EXPECT_TRUE(g.fehlend.isEmpty());
    EXPECT_EQ(g.strategie, s.strategie);
    EXPECT_EQ(gemerkt(doi), std::nullopt);
}

TEST_F(Gegenproben, StrategieOhneEingeschaltetenBegriffEndetSofort) {
    stueck(QStringLiteral("Lagerung im Heim"), QStringLiteral("Abel"), {}, QStringLiteral("785981"));
    for (auto& block : s.strategie.bloecke)
        for (auto& begriff : block.begriffe) begriff.aktiv = false;
    const Gegenprobe g = pruefe();
    EXPECT_EQ(g.fehler, QStringLiteral("Deine Suche hat noch keinen eingeschalteten Begriff."));
    EXPECT_TRUE(ohneAntwort().isEmpty());
}
