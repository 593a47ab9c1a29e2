// Live PubMed counts on recorded answers: equal strings cost one request,
// counts are remembered, a missing network stops the pass.
#include "LesewerftKern/Netz/Zaehlen.hpp"

#include "hilfen.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace LesewerftKern;

namespace {

struct Zaehlung {
    QTemporaryDir tmp;
    Netz netz;
    int netzAufrufe = 0;
    explicit Zaehlung(bool mitAntwort) {
        QJsonObject z;
        if (mitAntwort)
            z.insert("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*",
                     QStringLiteral(DIENSTE) + "/pubmed/esearch_json_nucest_p53_805_hits.json");
        hilfen::schreibeDatei(tmp.filePath("a/zuordnung.json"), QJsonDocument(z).toJson());
        netz.abrufer = Abrufer{Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(tmp.filePath("a"), tmp.filePath("log.txt"))),
                               false, nullptr};
        netz.pubmedTakt = std::make_shared<Takt>(Takt::Dauer::zero());
    }
    std::function<Netz()> geber() {
        return [this] {
            ++netzAufrufe;
            return netz;
        };
    }
    int anfragen() const { return static_cast<int>(hilfen::liesDatei(tmp.filePath("log.txt")).count('\n')); }
};

std::vector<Rechenkern::Zaehlstelle> stellen(std::initializer_list<const char*> s) {
    std::vector<Rechenkern::Zaehlstelle> v;
    for (const char* t : s) v.push_back(Rechenkern::Zaehlstelle{std::nullopt, std::nullopt, t});
    return v;
}

}  // namespace

TEST(Zaehlen, GleicheSuchstringsEineAnfrageUndGemerkt) {
    Zaehlung z(true);
    Suchzahlen zahlen;
    zahlen.zaehle(stellen({"a", "a", "b"}), z.geber());
    EXPECT_EQ(zahlen["a"], Zahlstand::zahl(805));
    EXPECT_EQ(zahlen["b"], Zahlstand::zahl(805));
    EXPECT_EQ(z.netzAufrufe, 1);
    zahlen.zaehle(stellen({"a", "b"}), z.geber());  // all counted: nothing to do
    EXPECT_EQ(z.netzAufrufe, 1);
    EXPECT_EQ(offeneSuchstrings(stellen({"a", "c", "c"}), zahlen.staende()), QStringList{"c"});
}

TEST(Zaehlen, OhneNetzKeineWeiterenAnfragenUndNaechsterDurchgangFragtWieder) {
    Zaehlung z(false);
    int aenderungen = 0;
    Suchzahlen zahlen([&] { ++aenderungen; });
    zahlen.zaehle(stellen({"a", "b", "c", "d", "e"}), z.geber());
    for (const char* s : {"a", "b", "c", "d", "e"}) EXPECT_EQ(zahlen[s], Zahlstand::fehler("Kein Netz")) << s;
    EXPECT_EQ(z.anfragen(), 1);
    EXPECT_GT(aenderungen, 0);
    zahlen.zaehle(stellen({"a", "b"}), z.geber());
    EXPECT_EQ(z.anfragen(), 2);
    EXPECT_EQ(z.netzAufrufe, 2);
}

TEST(Zaehlen, AbgebrochenerDurchgangFragtNichtsMehrUndVergisstZaehlt) {
    Zaehlung z(true);
    Suchzahlen zahlen;
    std::stop_source halt;
    halt.request_stop();
    zahlen.zaehle(stellen({"a", "b"}), z.geber(), halt.get_token());
    EXPECT_EQ(zahlen["a"], std::nullopt);
    EXPECT_EQ(zahlen["b"], std::nullopt);
    EXPECT_TRUE(zaehlt({Suchdienst::pubmed()}));
    EXPECT_FALSE(zaehlt({Suchdienst::openalex()}));
}
