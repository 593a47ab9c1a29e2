// The re-check of a saved search run over recorded service answers: what it
// records, how a failed service stops it, and taking its hits over as an
// update that a newer version of the search turns away.
#include "LesewerftKern/Bibliothek/Bibliothek.hpp"
#include "LesewerftKern/Netz/Treffer.hpp"
#include "LesewerftKern/Suchen/Uebernahme.hpp"

#include "hilfen.hpp"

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
        Rechenkern::Suchstrategie st;
        st.aufbau = "frei";
        Rechenkern::Suchblock blk;
        blk.titel = "Was?";
        blk.begriffe.push_back(Rechenkern::Suchbegriff{"pressure ulcer", Rechenkern::Begriffsart::wort, true, std::nullopt, ""});
        st.bloecke.push_back(blk);
        b.sichere(st, QString(), std::nullopt, s.id);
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

}  // namespace
