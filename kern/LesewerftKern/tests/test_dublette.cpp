// The duplicate search for a new entry or PDF, the duplicates among a list
// of sources, keeping a new source beside its duplicate, taking one back from
// the trash, and the merge sheet's choices and texts.
#include "dublettenhilfen.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace LesewerftKern;
using dublettenhilfen::Dublettenplatz;

namespace {

QString werk(const char* titel, int jahr, const char* doi = nullptr, const char* pmid = nullptr) {
    nlohmann::json j = {{"type", "article-journal"}, {"title", titel}, {"issued", {{"date-parts", {{jahr}}}}}};
    if (doi) j["DOI"] = doi;
    if (pmid) j["PMID"] = pmid;
    return QString::fromStdString(j.dump());
}

const char* kTitel = "Sturzprävention in der stationären Altenpflege: eine Übersicht";

struct Dub : ::testing::Test {
    Dublettenplatz p;
    Bibliothek& b() { return *p.b; }
    // A source stored as given, without matching against the library.
    Quelle neu(const QString& id, const QString& csl) {
        return b().schreibe([&](Verbindung& v) {
            return b().fuegeHinzu(csl, std::nullopt, std::nullopt, std::nullopt, v, false, QuellenId(id)).first.quelle();
        });
    }
    void weg(const QString& id) { p.sql("UPDATE quelle SET geloescht = ? WHERE id = ?", dublettenhilfen::kZeit, id); }
    void merge(const QString& von, const QString& in) {
        p.sql("UPDATE quelle SET geloescht = ?, zusammengefuehrt_in = ? WHERE id = ?", dublettenhilfen::kZeit, in, von);
    }
    void mitPdf(const QString& id, const QByteArray& daten) {
        p.sql("UPDATE quelle SET pdf_seit = ? WHERE id = ?", dublettenhilfen::kZeit, id);
        p.pdf(id, daten);
    }
    std::optional<std::pair<Dublettenfund::Art, QString>> frage(const std::optional<QString>& csl,
                                                                const std::optional<QByteArray>& pdf = std::nullopt,
                                                                const std::optional<QString>& ausser = std::nullopt) {
        const auto f = b().dublette(csl, pdf, std::nullopt, ausser);
        if (!f) return std::nullopt;
        return std::make_pair(f->art, f->quelle.id);
    }
};

using Art = Dublettenfund::Art;
using Antwort = std::optional<std::pair<Art, QString>>;
Antwort fund(Art a, const char* id) { return std::make_pair(a, QString::fromLatin1(id)); }

}  // namespace

TEST_F(Dub, DateiDoiPmidWerk) {
    neu("A", werk(kTitel, 2020, "10.1000/a", "111"));
    neu("B", werk(kTitel, 2020));
    mitPdf("B", "%PDF-1.4 B");
    weg("B");
    neu("C", werk("Pflege und Technik", 2019, "10.1000/c", "333"));
    neu("D", werk("Etwas ganz anderes", 2018, nullptr, "444"));
    // Byte-identical to the trashed B's file.
    const auto datei = b().dublette(std::nullopt, QByteArray("%PDF-1.4 B"), std::nullopt, std::nullopt);
    ASSERT_TRUE(datei);
    EXPECT_EQ(datei->art, Art::datei);
    EXPECT_TRUE(datei->imPapierkorb());
    EXPECT_EQ(datei->grund(), QStringLiteral("gleiche Datei"));
    // Same size, other bytes: no file duplicate.
    EXPECT_EQ(frage(std::nullopt, QByteArray("%PDF-1.4 X")), std::nullopt);
    // Its own file dropped onto B again.
    EXPECT_EQ(frage(std::nullopt, QByteArray("%PDF-1.4 B"), QStringLiteral("B")), std::nullopt);
    // DOI in another case or as resolver address; DOI before PMID.
    EXPECT_EQ(frage(werk("x", 2000, "https://doi.org/10.1000/C", "444")), fund(Art::doi, "C"));
    EXPECT_EQ(frage(werk("x", 2000, nullptr, "444")), fund(Art::pmid, "D"));
    // DOI only at the excluded source: the PMID still finds another.
    EXPECT_EQ(frage(werk("x", 2000, "10.1000/c", "444"), std::nullopt, QStringLiteral("C")), fund(Art::pmid, "D"));
    // Title and year: the live one before the trashed one.
    EXPECT_EQ(frage(werk(kTitel, 2020)), fund(Art::werk, "A"));
    EXPECT_EQ(frage(werk(kTitel, 2021)), std::nullopt);
    EXPECT_EQ(frage(std::nullopt), std::nullopt);
    EXPECT_THROW(b().dublette(QStringLiteral("kein json"), std::nullopt, std::nullopt, std::nullopt), std::exception);
}

TEST_F(Dub, WerkMitAnderenDoisIstKeinesUndDerNaechsteZaehlt) {
    neu("A", werk(kTitel, 2020, "10.1000/a"));
    neu("B", werk(kTitel, 2020));
    EXPECT_EQ(frage(werk(kTitel, 2020, "10.1000/b")), fund(Art::werk, "B"));
    EXPECT_EQ(frage(werk(kTitel, 2020, "10.1000/a")), fund(Art::doi, "A"));
}

TEST_F(Dub, ZusammenfuehrungenWerdenVerfolgt) {
    neu("A", werk("Erstes Werk", 2020, "10.1000/a"));
    neu("B", werk("Zweites Werk", 2020));
    neu("C", werk("Drittes Werk", 2020));
    merge("A", "B");
    merge("B", "C");
    EXPECT_EQ(frage(werk("x", 2000, "10.1000/a")), fund(Art::doi, "C"));
    // The excluded source is the one it was merged into.
    EXPECT_EQ(frage(werk("x", 2000, "10.1000/a"), std::nullopt, QStringLiteral("C")), std::nullopt);
    // A link to a missing source ends the walk where it is.
    p.sql("UPDATE quelle SET zusammengefuehrt_in = 'fehlt' WHERE id = 'C'");
    EXPECT_EQ(frage(werk("x", 2000, "10.1000/a")), fund(Art::doi, "C"));
    // A chain longer than ten steps ends after ten.
    QString vorher = QStringLiteral("K0");
    neu(vorher, werk("Kette", 2001, "10.1000/k"));
    for (int i = 1; i <= 12; ++i) {
        const QString id = QStringLiteral("K%1").arg(i);
        neu(id, werk("Kette", 2001 + i));
        merge(vorher, id);
        vorher = id;
    }
    EXPECT_EQ(frage(werk("x", 2000, "10.1000/k")), fund(Art::doi, "K10"));
}

TEST_F(Dub, ImProjekt) {
    p.projekt("P");
    neu("A", werk("Erstes Werk", 2020, "10.1000/a"));
    EXPECT_FALSE(b().dublette(werk("x", 1, "10.1000/a"), std::nullopt, QStringLiteral("P"), std::nullopt)->imProjekt);
    p.zuordnung("P", "A");
    EXPECT_TRUE(b().dublette(werk("x", 1, "10.1000/a"), std::nullopt, QStringLiteral("P"), std::nullopt)->imProjekt);
}

TEST(Dubletten, InDerListe) {
    const auto q = [](const char* id, std::optional<QString> titel, std::optional<QString> doi = std::nullopt) {
        Eintragung e;
        e.quelle.id = QString::fromLatin1(id);
        e.quelle.titelSchluessel = std::move(titel);
        e.quelle.doi = std::move(doi);
        return e;
    };
    const QString t = QStringLiteral("sturz|2020");
    const std::vector<Eintragung> liste = {q("A", t), q("X", QStringLiteral("anders|2020"), QStringLiteral("10.1/x")),
                                           q("B", t), q("Y", QStringLiteral("noch|2020"), QStringLiteral("10.1/x")),
                                           q("D1", t, QStringLiteral("10.1/d1")), q("C", t),
                                           q("D2", t, QStringLiteral("10.1/d2")), q("N", std::nullopt)};
    const QHash<QString, QString> erwartet = {{"B", "A"}, {"C", "A"}, {"D1", "A"}, {"D2", "A"}};
    EXPECT_EQ(Bibliothek::dubletten(liste), erwartet);
    // Two with different DOIs: the second is not the first's twin, but both are A's.
    const std::vector<Eintragung> zwei = {q("D1", t, QStringLiteral("10.1/d1")), q("D2", t, QStringLiteral("10.1/d2"))};
    EXPECT_TRUE(Bibliothek::dubletten(zwei).isEmpty());
    EXPECT_TRUE(Bibliothek::dubletten(std::vector<Eintragung>{}).isEmpty());
}

TEST_F(Dub, OhneVergebeneKennungenUndLegeNeuAn) {
    neu("A", werk(kTitel, 2020, "10.1000/A", nullptr));
    neu("B", werk("Anderes", 2020, nullptr, "222"));
    weg("B");
    const auto ohne = [&](const QString& csl) {
        return b().lies([&](Verbindung& v) { return nlohmann::json::parse(Bibliothek::ohneVergebeneKennungen(csl, v).toStdString()); });
    };
    const auto j1 = ohne(werk("Neu", 2021, "https://doi.org/10.1000/a", "999"));
    EXPECT_FALSE(j1.contains("DOI"));
    EXPECT_EQ(j1.at("PMID"), "999");
    // Carried only by a source in the trash: removed as well.
    EXPECT_FALSE(ohne(werk("Neu", 2021, nullptr, "222")).contains("PMID"));
    EXPECT_EQ(ohne(werk("Neu", 2021)), nlohmann::json::parse(werk("Neu", 2021).toStdString()));
    EXPECT_THROW(ohne(QStringLiteral("[1]")), OhneTitel);
    EXPECT_THROW(ohne(QStringLiteral("{kaputt")), std::exception);

    const Quelle q = b().legeNeuAn(werk(kTitel, 2020, "10.1000/a"), QStringLiteral("hand"), std::nullopt, std::nullopt);
    EXPECT_NE(q.id, QStringLiteral("A"));
    EXPECT_FALSE(q.doi);
    EXPECT_FALSE(nlohmann::json::parse(q.cslJson.toStdString()).contains("DOI"));
    EXPECT_EQ(p.text("SELECT doi FROM quelle WHERE id = ?", "A"), "10.1000/a");
}

TEST_F(Dub, HoleZurueck) {
    p.projekt("P");
    neu("A", werk(kTitel, 2020));
    p.zuordnung("P", "A");
    weg("A");
    b().holeZurueck("A", QStringLiteral("P"));
    EXPECT_FALSE(p.text("SELECT geloescht FROM quelle WHERE id = ?", "A"));
    EXPECT_EQ(p.zahl("SELECT count(*) FROM zuordnung WHERE quelle_id = 'A'"), 1);
    weg("A");
    b().holeZurueck("A", std::nullopt);
    EXPECT_FALSE(p.text("SELECT geloescht FROM quelle WHERE id = ?", "A"));
    // Inside a block it refuses before writing anything.
    weg("A");
    EXPECT_THROW(b().inEinemZug([&] { b().holeZurueck("A", std::nullopt); }), std::exception);
    EXPECT_TRUE(p.text("SELECT geloescht FROM quelle WHERE id = ?", "A"));
}

TEST(Zusammenfuehrtexte, VorschlagKopfSatzHerkunft) {
    Quelle a, b;
    a.id = "a";
    b.id = "b";
    a.cslJson = R"({"id":"a","_herkunft":"x","title":"  ","volume":3,"author":[{"family":"X"}],"note":null})";
    b.cslJson = R"({"title":"T"})";
    a.hinzugefuegt = b.hinzugefuegt = QDateTime::fromString("2031-01-01T00:00:00Z", Qt::ISODate);
    EXPECT_EQ(behaltenVorschlag(a, b), "a");  // 2 filled fields (number, list) against 1
    b.doi = "10.1/b";
    EXPECT_EQ(behaltenVorschlag(a, b), "b");  // the one with a DOI, whatever the counts
    a.doi = "10.1/a";
    b.cslJson = a.cslJson;
    EXPECT_EQ(behaltenVorschlag(a, b), "a");  // all equal: the first
    b.hinzugefuegt = a.hinzugefuegt.addSecs(-1);
    EXPECT_EQ(behaltenVorschlag(a, b), "b");  // added earlier

    const QString anders = QStringLiteral("Du führst zwei Einträge zusammen. Was sich unterscheidet, steht dunkel.");
    EXPECT_EQ(zusammenfuehrkopf(&a, nullptr), anders);
    a.titelSchluessel = b.titelSchluessel = QStringLiteral("t|2020");
    a.doi = b.doi = std::nullopt;
    EXPECT_EQ(zusammenfuehrkopf(&a, &b), QStringLiteral("Zwei Einträge beschreiben dieselbe Arbeit. Was sich unterscheidet, steht dunkel."));

    Markierung mit, ohne;
    mit.seite = 1;
    const QString kurz = QStringLiteral("Markierungen und Schlagwörter kommen zusammen. Widerrufen geht.");
    EXPECT_EQ(zusammenfuehrsatz(a, b, {mit, mit}), kurz);
    a.pdfSeit = b.pdfSeit = a.hinzugefuegt;
    EXPECT_EQ(zusammenfuehrsatz(a, b, {ohne}), kurz);
    EXPECT_EQ(zusammenfuehrsatz(a, b, {mit, ohne}),
              QStringLiteral("Markierungen und Schlagwörter kommen zusammen. Beide haben ein PDF: 1 Markierung aus „Dazu“ "
                             "verliert ihre Stelle, bleibt aber als Zitat erhalten. Widerrufen geht."));
    EXPECT_EQ(zusammenfuehrsatz(a, b, {mit, mit}),
              QStringLiteral("Markierungen und Schlagwörter kommen zusammen. Beide haben ein PDF: 2 Markierungen aus „Dazu“ "
                             "verlieren ihre Stelle, bleiben aber als Zitate erhalten. Widerrufen geht."));

    const Kalender k{QTimeZone("Europe/Berlin")};
    const QDateTime neujahr = QDateTime::fromString("2031-01-01T10:00:00Z", Qt::ISODate);
    a.herkunft = "pubmed";
    a.hinzugefuegt = QDateTime::fromString("2030-12-31T10:00:00Z", Qt::ISODate);
    EXPECT_EQ(herkunftssatz(a, neujahr, k), QStringLiteral("aus PubMed, 31.12.2030"));
    a.hinzugefuegt = neujahr;
    for (const auto& [h, t] : std::vector<std::pair<std::optional<QString>, QString>>{
             {"crossref", "über die DOI geholt"}, {"verweis", "aus einem Literaturverzeichnis"},
             {"openalex", "hinzugefügt"}, {std::nullopt, "hinzugefügt"}}) {
        a.herkunft = h;
        EXPECT_EQ(herkunftssatz(a, neujahr, k), t + QStringLiteral(", 01.01."));
    }
}

// A key stored before markup tags were left out of it is brought up to date
// when the library opens (once), so the duplicate search finds the source
// again.
TEST_F(Dub, AlteTitelschluesselMitAuszeichnungBeimOeffnen) {
    neu("A", werk("<i>Sturzprävention</i> in der stationären Altenpflege", 2020));
    // as a library written before the renewal holds it
    p.sql("UPDATE quelle SET titel_schluessel = 'isturzpräventionidnerstationärenaltenpflege|2020' WHERE id = 'A'");
    p.sql("DELETE FROM erneuerung");
    EXPECT_EQ(frage(werk("Sturzprävention in der stationären Altenpflege", 2020)), std::nullopt);
    p.oeffne();
    EXPECT_EQ(frage(werk("Sturzprävention in der stationären Altenpflege", 2020)), fund(Art::werk, "A"));
}
