// The re-check of a saved search run over recorded service answers: what it
// records, how a failed service stops it, taking its hits over as an update
// that a newer version of the search turns away, and the automatic re-check
// of a project once per local day.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include "hilfen.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LesewerftKern;

namespace {

const QString aufnahmen = QStringLiteral(DIENSTE);

struct Aktualisierung : ::testing::Test {
    QTemporaryDir ordner;
    Bibliothek b{ordner.filePath(QStringLiteral("bibliothek.sqlite")), false};
    QString p = hilfen::projektRoh(b, QStringLiteral("P"));
    Suche s = b.legeSucheAn(QStringLiteral("Dekubitus"), QStringLiteral("frei"), p);
    const QDateTime frueher = QDateTime(QDate(2031, 3, 1), QTime(10, 0), QTimeZone::utc());
    const QDateTime jetzt = QDateTime(QDate(2031, 3, 5), QTime(10, 0), QTimeZone::utc());

    void SetUp() override {
        b.sichere(hilfen::einWort("Was?", "pressure ulcer"), QString(), std::nullopt, s.id);
        s = b.suchen(p).front();
        // A first regular run of the saved draft on PubMed.
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "SELECT 'F1', id, 1, entwurf, ? FROM suche WHERE id = ?",
                        frueher, s.id);
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "treffer, neu, schon_da, dubletten) VALUES (?, ?, 'F1', 'suche', 'pubmed', ?, '', 0, 0, 0, 0)",
                        neueKennung(), p, frueher);
        });
    }

    // A network whose only answers are the recorded ones given.
    Netz netz(std::initializer_list<std::pair<QString, QString>> paare) {
        QJsonObject zuordnung;
        for (const auto& [name, wert] : paare) zuordnung.insert(name, wert);
        const QString a = ordner.filePath(QStringLiteral("antworten"));
        hilfen::schreibeDatei(a + QStringLiteral("/zuordnung.json"), QJsonDocument(zuordnung).toJson());
        Netz n;
        auto sitzung = Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(a, ordner.filePath("anfragen.txt")));
        n.abrufer = Abrufer{sitzung, false, nullptr};
        n.pubmedTakt = std::make_shared<Takt>(Takt::Dauer::zero());
        n.openalexTakt = std::make_shared<Takt>(Takt::Dauer::zero());
        return n;
    }
    Netz pubmed() {
        return netz({
            {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*",
             QString(aufnahmen + "/pubmed/esearch_json_assembly_1_hit.json")},
            {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*", QString(aufnahmen + "/pubmed/efetch_two_articles.xml")},
        });
    }
};

TEST_F(Aktualisierung, NachsehenMerktZeitUndNeueTreffer) {
    const std::int64_t neu = b.sieheNach(s.id, pubmed(), jetzt);
    EXPECT_GT(neu, 0);
    const Suche nachher = b.suchen(p).front();
    EXPECT_EQ(nachher.nachgesehen, jetzt);
    EXPECT_EQ(nachher.neueTreffer, neu);
    // A re-check takes nothing over.
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchlauf"), 1);
    // A search that was never run, or is unknown, is not re-checked.
    const Suche leer = b.legeSucheAn(QStringLiteral("Leer"), QStringLiteral("frei"), p);
    EXPECT_EQ(b.sieheNach(leer.id, pubmed(), jetzt), 0);
    EXPECT_EQ(b.sieheNach(QStringLiteral("fehlt"), pubmed(), jetzt), 0);
}

TEST_F(Aktualisierung, DienstOhneAntwortMerktNichts) {
    EXPECT_THROW(b.sieheNach(s.id, netz({}), jetzt), Nachsehfehler);
    EXPECT_EQ(hilfen::text(b, "SELECT nachgesehen FROM suche"), std::nullopt);
}

TEST_F(Aktualisierung, UebernahmeAlsAktualisierungNurFuerDieGleicheFassung) {
    const auto a = b.nachsehauftrag(s.id);
    ASSERT_TRUE(a);
    const Trefferliste liste = holeTreffer(s.id, s.titel, a->suche.strategie, a->dienste, pubmed(), {});
    ASSERT_EQ(liste.dienste.size(), 1);

    // A version saved since the re-check: the update no longer fits.
    b.schreibe([&](Verbindung& v) {
        v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) VALUES ('F2', ?, 2, ?, ?)",
                    s.id, Suchen::alsJson(Rechenkern::neueStrategie("frei")), jetzt);
    });
    EXPECT_TRUE(b.uebernimmAktualisierung(liste, p, {}, jetzt).empty());
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchlauf"), 1);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM quelle"), 0);

    b.schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM suchfassung WHERE id = 'F2'"); });
    const std::vector<Suchlauf> laeufe = b.uebernimmAktualisierung(liste, p, {}, jetzt);
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(hilfen::text(b, "SELECT art FROM suchlauf WHERE zeitpunkt = (SELECT max(zeitpunkt) FROM suchlauf)"),
              QStringLiteral("aktualisierung"));
    EXPECT_GT(hilfen::zahl(b, "SELECT count(*) FROM quelle"), 0);
    // The update is not a regular run: the re-check keeps its services.
    EXPECT_EQ(b.nachsehauftrag(s.id)->dienste, QList<Suchdienst>{Suchdienst::pubmed()});
}

// The automatic re-check of a project: due searches and suggestions, on
// recorded answers. Unanswered requests are written to the request log, so a
// network without answers shows whether anything was asked at all.
struct VonSelbst : Aktualisierung {
    const QTimeZone berlin = QTimeZone("Europe/Berlin");
    QStringList ereignisse;  // what `pruefe` and the suggestions were told, in order
    Suche zweite;

    void SetUp() override {
        Aktualisierung::SetUp();
        // A second search, last run on a service that does not answer here.
        zweite = b.legeSucheAn(QStringLiteral("Sturz"), QStringLiteral("frei"), p);
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "SELECT 'Z1', id, 1, (SELECT strategie FROM suchfassung WHERE id = 'F1'), ? FROM suche "
                        "WHERE id = ?",
                        frueher, zweite.id);
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "treffer, neu, schon_da, dubletten) "
                        "VALUES (?, ?, 'Z1', 'suche', 'openalex', ?, '', 0, 0, 0, 0)",
                        neueKennung(), p, frueher);
        });
        // A search never run is never due.
        b.legeSucheAn(QStringLiteral("Entwurf"), QStringLiteral("frei"), p);
        // The project already holds one of the two articles PubMed will
        // answer, included and with a DOI (so the suggestions are due too).
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, doi, pmid, hinzugefuegt) VALUES ('Q9997', ?, "
                        "'10.1016/0005-2795(76)90109-4', '9997', '2031-02-01 10:00:00.000')",
                        QStringLiteral(R"({"type":"article-journal","DOI":"10.1016/0005-2795(76)90109-4",)"
                                       R"("PMID":"9997","title":"Magnetic studies"})"));
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, 'Q9997', 'eingeschlossen')",
                        p);
        });
    }

    // PubMed reporting `zahl` hits and listing the two recorded articles
    // (a hand-made search answer); OpenAlex is not answered.
    Netz pubmedMit(int zahl) {
        const QString suche = ordner.filePath(QStringLiteral("esearch.json"));
        hilfen::schreibeDatei(suche, QStringLiteral(R"({"header":{"type":"esearch","version":"0.3"},)"
                                                    R"("esearchresult":{"count":"%1","retmax":"2","retstart":"0",)"
                                                    R"("idlist":["12091962","9997"],"translationset":[]}})")
                                         .arg(zahl)
                                         .toUtf8());
        return netz({
            {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*", suche},
            {"https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*",
             QString(aufnahmen + "/pubmed/efetch_two_articles.xml")},
        });
    }
    Faelligkeit vonSelbst(const Netz& n, const QDateTime& wann, std::function<void()> schlageVor = {}) {
        if (!schlageVor) schlageVor = [this] { ereignisse << QStringLiteral("Vorschläge"); };
        return b.sieheVonSelbstNach(
            p, n, wann, berlin,
            [this](const std::optional<QString>& suche) { ereignisse << suche.value_or(QStringLiteral("-")); },
            schlageVor);
    }
    bool angefragt() const { return QFile::exists(ordner.filePath(QStringLiteral("anfragen.txt"))); }
    void vergiss() {
        QFile::remove(ordner.filePath(QStringLiteral("anfragen.txt")));
        ereignisse.clear();
    }
    void hinweise(const char* wert) {
        b.schreibe([&](Verbindung& v) { v.fuehreAus("UPDATE projekt SET hinweise = ? WHERE id = ?", wert, p); });
    }
    Suche gelistet(const QString& id) {
        for (const Suche& x : b.suchen(p))
            if (x.id == id) return x;
        ADD_FAILURE() << id.toStdString();
        return {};
    }
};

TEST_F(VonSelbst, NurFaelligeSuchenEinmalProOrtstag) {
    // "Auf Anfrage": nothing is done, nothing asked, no day marked.
    EXPECT_EQ(vonSelbst(netz({}), jetzt), Faelligkeit{});
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_FALSE(angefragt());
    EXPECT_EQ(hilfen::text(b, "SELECT von_selbst_versucht FROM projekt"), std::nullopt);

    hinweise("selbst");
    const Faelligkeit faellig = b.vonSelbstFaellig(p, jetzt, berlin);
    ASSERT_EQ(faellig.suchen.size(), 2);
    EXPECT_TRUE(faellig.suchen.contains(s.id));
    EXPECT_TRUE(faellig.suchen.contains(zweite.id));
    EXPECT_TRUE(faellig.vorschlaege);

    // The searches one after another, each announced before and cleared
    // after; the suggestions last. The search whose service did not answer
    // is only left out.
    EXPECT_EQ(vonSelbst(pubmedMit(2), jetzt), (Faelligkeit{{s.id}, true}));
    EXPECT_EQ(ereignisse, (QStringList{faellig.suchen[0], QStringLiteral("-"), faellig.suchen[1],
                                       QStringLiteral("-"), QStringLiteral("Vorschläge")}));
    // 10:00 UTC is 11:00 in Berlin.
    EXPECT_EQ(hilfen::text(b, "SELECT von_selbst_versucht FROM projekt"), QStringLiteral("2031-03-05T11:00"));

    // New since: of the two hits one is already in the project. The kind of
    // the new one (a review) is counted too. Nothing is taken over.
    const Suche nachgesehen = gelistet(s.id);
    EXPECT_EQ(nachgesehen.nachgesehen, jetzt);
    EXPECT_EQ(nachgesehen.neueTreffer, 1);
    EXPECT_EQ(hilfen::text(b, "SELECT neue_arten FROM suche WHERE id = ?", s.id), QStringLiteral("1,0,0,0"));
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM suchlauf"), 2);
    EXPECT_EQ(hilfen::zahl(b, "SELECT count(*) FROM zuordnung"), 1);
    // The search whose service did not answer keeps no state.
    EXPECT_EQ(hilfen::text(b, "SELECT nachgesehen FROM suche WHERE id = ?", zweite.id), std::nullopt);

    // Later the same local day: nothing is due, nothing is asked, not even
    // the search that failed.
    vergiss();
    EXPECT_EQ(vonSelbst(netz({}), jetzt.addSecs(11 * 3600)), Faelligkeit{});
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_FALSE(angefragt());
    EXPECT_EQ(hilfen::text(b, "SELECT von_selbst_versucht FROM projekt"), QStringLiteral("2031-03-05T11:00"));
}

TEST_F(VonSelbst, UnvollstaendigeAntwortUndFehlschlagendeVorschlaegeMerkenNichts) {
    hinweise("selbst");
    ASSERT_EQ(vonSelbst(pubmedMit(2), jetzt), (Faelligkeit{{s.id}, true}));
    const char* const zustand =
        "SELECT nachgesehen || ' ' || neue_treffer || ' ' || neue_arten FROM suche WHERE id = ?";
    const std::optional<QString> stand = hilfen::text(b, zustand, s.id);
    ASSERT_TRUE(stand);

    // 23:30 UTC is already the next day in Berlin: both searches are due
    // again. PubMed now reports three hits but lists only two: the answer is
    // incomplete and the search keeps the state of the day before. The
    // suggestions fail: they are left out, and the day stays marked.
    vergiss();
    const QDateTime spaet = QDateTime(QDate(2031, 3, 5), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(vonSelbst(pubmedMit(3), spaet, [this] {
                  ereignisse << QStringLiteral("Vorschläge");
                  throw std::runtime_error("OpenAlex antwortet nicht");
              }),
              Faelligkeit{});
    EXPECT_EQ(ereignisse.size(), 5);
    EXPECT_EQ(ereignisse.last(), QStringLiteral("Vorschläge"));
    EXPECT_EQ(hilfen::text(b, zustand, s.id), stand);
    EXPECT_EQ(hilfen::text(b, "SELECT von_selbst_versucht FROM projekt"), QStringLiteral("2031-03-06T00:30"));
    EXPECT_EQ(b.vonSelbstFaellig(p, spaet.addSecs(60), berlin), Faelligkeit{});
}

// What a re-check by hand says when a service answered incompletely: the
// service's own sentence, else the general one; nothing is recorded.
TEST_F(VonSelbst, UnvollstaendigeAntwortGibtDenSatz) {
    const struct {
        int zahl;
        const char* satz;
    } faelle[] = {
        {3, "PubMed hat nur 2 von 3 Treffern geliefert. Versuch es gleich noch einmal."},
        {2500, "Nicht jeder Dienst hat geantwortet. Versuch es später noch einmal."},
    };
    for (const auto& f : faelle) {
        try {
            b.sieheNach(s.id, pubmedMit(f.zahl), jetzt);
            ADD_FAILURE() << f.zahl;
        } catch (const Nachsehfehler& e) {
            EXPECT_EQ(e.satz(), QString::fromUtf8(f.satz));
        }
        EXPECT_EQ(hilfen::text(b, "SELECT nachgesehen FROM suche WHERE id = ?", s.id), std::nullopt);
    }
    EXPECT_EQ(b.sieheNach(s.id, pubmedMit(2), jetzt), 1);
}

TEST_F(VonSelbst, NurDerFehlerDesAnfangsGehtWeiter) {
    hinweise("selbst");
    // A library whose project cannot be read: the start fails, and nothing
    // else is done.
    b.schreibe([&](Verbindung& v) { v.fuehreAus("ALTER TABLE projekt RENAME COLUMN von_selbst_versucht TO weg"); });
    EXPECT_ANY_THROW(vonSelbst(netz({}), jetzt));
    EXPECT_TRUE(ereignisse.isEmpty());
    EXPECT_FALSE(angefragt());
}

}  // namespace
