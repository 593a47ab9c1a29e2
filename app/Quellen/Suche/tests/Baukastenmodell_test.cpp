// The builder's model over a real library: the rows of a strategy, the live
// counts (when a pass asks, what shows pale), the limits typed and preset on
// an injected day, and the MeSH card's keys.
#include "Arbeitsplatz/tests/hilfen.hpp"
#include "Suche/Baukastenmodell.hpp"
#include "Suche/Nachschlag.hpp"

#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include "LesewerftKern/Netz/Probeantworten.hpp"
#include "LesewerftKern/Netz/Zaehlen.hpp"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QTemporaryDir>

#include <atomic>
#include <thread>
#include <QTest>

using namespace LesewerftKern;

namespace {

Rechenkern::Suchbegriff bauWort(const char* text, bool aktiv = true) {
    Rechenkern::Suchbegriff b;
    b.text = text;
    b.art = Rechenkern::Begriffsart::wort;
    b.aktiv = aktiv;
    return b;
}

QString bauArt(const Bauzeile& z) {
    switch (z.art) {
    case Bauzeile::Art::und: return QStringLiteral("und%1").arg(z.block);
    case Bauzeile::Art::begriff: return QStringLiteral("b%1.%2").arg(z.block).arg(z.begriff);
    case Bauzeile::Art::hinzufuegen: return QStringLiteral("h%1").arg(z.block);
    }
    return {};
}

}  // namespace

TEST(Bauzeilen, Reihenfolge) {
    struct Fall {
        const char* name;
        std::vector<int> begriffe;  // terms per block
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"ohne Block", {}, {}},
        {"ein leerer Block", {0}, {QStringLiteral("h0")}},
        {"A zwei, B leer", {2, 0},
         {QStringLiteral("b0.0"), QStringLiteral("b0.1"), QStringLiteral("h0"), QStringLiteral("und1"), QStringLiteral("h1")}},
        {"drei Blöcke", {1, 0, 1},
         {QStringLiteral("b0.0"), QStringLiteral("h0"), QStringLiteral("und1"), QStringLiteral("h1"), QStringLiteral("und2"),
          QStringLiteral("b2.0"), QStringLiteral("h2")}},
    };
    for (const Fall& f : faelle) {
        Rechenkern::Suchstrategie s;
        for (int n : f.begriffe) {
            Rechenkern::Suchblock b;
            for (int i = 0; i < n; ++i) b.begriffe.push_back(bauWort(("w" + std::to_string(i)).c_str()));
            s.bloecke.push_back(b);
        }
        QStringList z;
        for (const auto& zeile : bauzeilen(s)) z << bauArt(zeile);
        EXPECT_EQ(z, f.zeilen) << f.name;
    }
}

struct Bau : hilfen::Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    std::unique_ptr<Baukastenmodell> m;
    QString id;
    void TearDown() override {
        m.reset();
        ap.reset();
        hilfen::Ort::TearDown();
    }
    void baue() {
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        ap->setzeGewaehltesProjekt(QStringLiteral("p"));
        hilfen::warte(*ap);
        ap->suchtisch()->legeSucheAn([&](std::optional<QString> i) { id = i.value_or(QString()); });
        hilfen::warte(*ap);
        ASSERT_FALSE(id.isEmpty());
        m = std::make_unique<Baukastenmodell>();
        m->setzeArbeitsplatz(ap.get());
        m->setzeSuche(id);
    }
    Suchtisch& tisch() { return *ap->suchtisch(); }
    const Suche& suche() { return *tisch().suche(id); }
};

TEST_F(Bau, ZeilenBleibenBeimEinfuegen) {
    baue();
    auto* liste = m->zeilenliste();
    const int anfang = liste->rowCount();
    ASSERT_EQ(anfang, 4 + 3);  // pico: four entry rows and three "und"
    liste->eingefuegt = 0;
    liste->entfernt = 0;
    // A term in block 0: one row comes, the entry rows stay (and keep focus).
    tisch().aendere(id, [](Suche& s) { fuegeEin(s.strategie, bauWort("Sturz"), 0); });
    EXPECT_EQ(liste->rowCount(), anfang + 1);
    EXPECT_EQ(liste->eingefuegt, 1);
    EXPECT_EQ(liste->entfernt, 0);
    const QVariantMap erste = liste->data(liste->index(0), Qt::UserRole).toMap();
    EXPECT_EQ(erste.value(QStringLiteral("art")).toString(), QStringLiteral("begriff"));
    EXPECT_EQ(erste.value(QStringLiteral("etikett")).toString(), QStringLiteral("name"));
    // The entry row of a block with terms shows no name field any more, and
    // only a block without terms can be removed (never the only one).
    const QVariantMap h0 = liste->data(liste->index(1), Qt::UserRole).toMap();
    EXPECT_EQ(h0.value(QStringLiteral("etikett")).toString(), QString());
    EXPECT_FALSE(h0.value(QStringLiteral("loeschbar")).toBool());
    EXPECT_TRUE(liste->data(liste->index(3), Qt::UserRole).toMap().value(QStringLiteral("loeschbar")).toBool());
    hilfen::warte(*ap);
}

TEST_F(Bau, UmbenennenUndEntfernenNurFuerDenGezeichnetenStand) {
    baue();
    const QString aufbau = m->aufbau();
    m->benenneBlock(1, 4, aufbau, QStringLiteral("Intervention"));
    EXPECT_EQ(suche().strategie.bloecke[1].titel, "Intervention");
    // Prepared for four blocks: after a fifth, nothing happens.
    m->haengeBlockAn();
    m->benenneBlock(1, 4, aufbau, QStringLiteral("Anders"));
    m->entferneBlock(4, 4, aufbau);
    EXPECT_EQ(suche().strategie.bloecke[1].titel, "Intervention");
    EXPECT_EQ(suche().strategie.bloecke.size(), 5u);
    m->entferneBlock(4, 5, aufbau);
    EXPECT_EQ(suche().strategie.bloecke.size(), 4u);
    // Choosing the structure already set stores nothing.
    const auto vorher = suche();
    m->waehleAufbau(aufbau);
    EXPECT_EQ(suche(), vorher);
    hilfen::warte(*ap);
}

TEST_F(Bau, ZaehlenNachDerPause) {
    baue();
    std::vector<QStringList> paesse;
    m->setzeZaehlen([&](const std::vector<Rechenkern::Zaehlstelle>& stellen, std::stop_token) {
        QStringList l;
        for (const auto& s : stellen) l << QString::fromStdString(s.suchstring);
        paesse.push_back(l);
    });
    m->setzePause(300);
    // A blank strategy cannot be counted: the bar's sentence, no places.
    EXPECT_EQ(m->satz(), QStringLiteral("Deine Suche hat noch keinen eingeschalteten Begriff."));
    EXPECT_TRUE(m->stellen().isEmpty());
    EXPECT_EQ(m->pfadsatz(), QStringLiteral("PubMed: –"));
    // Twenty edits ten per second: nothing is asked before the pause after
    // the last one; then exactly one pass.
    for (int i = 0; i < 20; ++i) {
        tisch().aendere(id, [&](Suche& s) {
            s.strategie.bloecke[0].begriffe.clear();
            fuegeEin(s.strategie, bauWort(("Sturz" + std::string(std::size_t(i % 5 + 1), 'e')).c_str()), 0);
        });
        QTest::qWait(100);
        EXPECT_TRUE(paesse.empty()) << i;
    }
    QTest::qWait(500);
    ASSERT_EQ(paesse.size(), 1u);
    EXPECT_TRUE(m->satz().isEmpty());
    // Whole search, block 0 and its term.
    EXPECT_EQ(m->stellen().size(), 3);
    EXPECT_EQ(m->pfadsatz(), QStringLiteral("PubMed: zählt …"));
    // A title is no part of a query: no pass.
    tisch().aendere(id, [](Suche& s) { s.titel = QStringLiteral("Nur der Titel"); });
    QTest::qWait(500);
    EXPECT_EQ(paesse.size(), 1u);
    // Without PubMed among the services nothing is counted.
    tisch().aendere(id, [](Suche& s) { s.dienste = {Suchdienst::openalex()}; });
    QTest::qWait(500);
    EXPECT_EQ(paesse.size(), 1u);
    EXPECT_FALSE(m->zaehltAn());
    EXPECT_EQ(m->pfadsatz(), QString());
    const auto a = m->anzeige(Zahlort{0, 0});
    EXPECT_EQ(a.text, QStringLiteral("–"));
    EXPECT_FALSE(a.blass);
    hilfen::warte(*ap);
}

TEST_F(Bau, GrenzenUndVoreinstellungen) {
    baue();
    m->setzeHeute([] { return QDateTime(QDate(2026, 12, 18), QTime(12, 0)); });
    struct Fall {
        const char* name;
        bool von;
        QString text;
        bool angenommen;
        QString anzeige;
    };
    const Fall faelle[] = {
        {"zu kurz", true, QStringLiteral("2"), false, QString()},
        {"Jahr", true, QStringLiteral("2015"), true, QStringLiteral("2015")},
        {"Tag", false, QStringLiteral("1.3.2020"), true, QStringLiteral("01.03.2020")},
        {"kein Tag", false, QStringLiteral("31.2.2020"), false, QStringLiteral("01.03.2020")},
        {"leer", true, QString(), true, QString()},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(m->setzeGrenze(f.von, f.text), f.angenommen) << f.name;
        EXPECT_EQ(m->grenzanzeige(f.von), f.anzeige) << f.name;
    }
    // The preset of five years: first end five years before the day, last
    // end cleared; only that box is on.
    m->schalteJahre(5, true);
    EXPECT_TRUE(m->jahreAn(5));
    EXPECT_FALSE(m->jahreAn(1));
    EXPECT_FALSE(m->jahreAn(10));
    EXPECT_EQ(m->grenzanzeige(false), QString());
    EXPECT_EQ(m->grenzanzeige(true), QStringLiteral("18.12.2021"));
    // A typed last year: the span is no preset any more.
    m->setzeGrenze(false, QStringLiteral("2025"));
    EXPECT_FALSE(m->jahreAn(5));
    m->schalteJahre(5, false);
    EXPECT_EQ(m->grenzanzeige(true), QString());
    // Options keep the catalogue's order whatever the order of clicks.
    const QVariantList sprachen = Baukastenmodell::wahlen().value(QStringLiteral("sprachen")).toList();
    ASSERT_GE(sprachen.size(), 2);
    const QString erste = sprachen[0].toMap().value(QStringLiteral("kennung")).toString();
    const QString zweite = sprachen[1].toMap().value(QStringLiteral("kennung")).toString();
    m->schalteWahl(QStringLiteral("sprachen"), zweite, true);
    m->schalteWahl(QStringLiteral("sprachen"), erste, true);
    ASSERT_EQ(suche().strategie.eingrenzung.sprachen.size(), 2u);
    EXPECT_EQ(QString::fromStdString(suche().strategie.eingrenzung.sprachen[0]), erste);
    EXPECT_FALSE(m->eingrenzungKurz().isEmpty());
    // An excluded term, removed only while its row still matches.
    tisch().aendere(id, [](Suche& s) { fuegeEin(s.strategie, bauWort("Kinder"), ohneBlock); });
    const QVariantMap kinder = m->ohne().value(0).toMap();
    QVariantMap veraltet = kinder;
    veraltet.insert(QStringLiteral("aktiv"), false);
    m->entferneOhne(0, veraltet);
    EXPECT_EQ(m->ohne().size(), 1);
    m->entferneOhne(0, kinder);
    EXPECT_TRUE(m->ohne().isEmpty());
    m->zuruecksetzen();
    EXPECT_EQ(suche().strategie.eingrenzung, Rechenkern::Eingrenzung{});
    EXPECT_TRUE(m->eingrenzungKurz().isEmpty());
    hilfen::warte(*ap);
}

TEST_F(Bau, NachschlagTastenUndNehmen) {
    baue();
    Nachschlag n;
    n.setzeTisch(ap->suchtisch());
    n.setProperty("suche", id);
    n.setzePause(30);
    QStringList gefragt;
    n.setzeNachschlagen([&](const QString& text) {
        gefragt << text;
        QPromise<Nachschlagergebnis> p;
        p.start();
        Nachschlagergebnis e;
        e.fuer = text;
        Rechenkern::Meshtreffer t;
        t.kennung = "D000058";
        t.englisch = "Accidental Falls";
        t.gefundenAls = "Falls";
        e.treffer << t;
        e.wort = text.trimmed();
        p.addResult(e);
        p.finish();
        return p.future();
    });
    // Three quick letters: one look-up, for the last text.
    n.tippe(QStringLiteral("S"), 0);
    n.tippe(QStringLiteral("St"), 0);
    n.tippe(QStringLiteral("Stu"), 0);
    EXPECT_FALSE(n.bewege(1));  // no answer yet: the key goes on
    QTest::qWait(120);
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Stu")});
    ASSERT_TRUE(n.hatErgebnis());
    EXPECT_TRUE(n.offen());
    EXPECT_EQ(n.markiertWert(), 0);
    // Up on row 0 and Down on the free-word row keep the mark.
    EXPECT_TRUE(n.bewege(-1));
    EXPECT_EQ(n.markiertWert(), 0);
    EXPECT_TRUE(n.bewege(1));
    EXPECT_TRUE(n.bewege(1));
    EXPECT_EQ(n.markiertWert(), 1);
    // Return takes the free word; the field empties.
    n.nimmMarkierte();
    ASSERT_EQ(suche().strategie.bloecke[0].begriffe.size(), 1u);
    EXPECT_EQ(suche().strategie.bloecke[0].begriffe[0].text, "Stu");
    EXPECT_EQ(n.text(), QString());
    // The same word again: the notice, nothing stored, the text stays.
    n.tippe(QStringLiteral("stu"), 0);
    QTest::qWait(120);
    n.bewege(1);
    n.nimmMarkierte();
    EXPECT_EQ(n.satzText(), QStringLiteral("Steht schon in diesem Block."));
    EXPECT_EQ(suche().strategie.bloecke[0].begriffe.size(), 1u);
    EXPECT_EQ(n.text(), QStringLiteral("stu"));
    // The MeSH row of the excluded terms goes to the limits, not a block.
    n.tippe(QStringLiteral("Falls"), n.ohneBlock());
    QTest::qWait(120);
    n.nimmMarkierte();
    ASSERT_EQ(suche().strategie.eingrenzung.ohne.size(), 1u);
    EXPECT_EQ(suche().strategie.eingrenzung.ohne[0].text, "Accidental Falls");
    EXPECT_EQ(suche().strategie.eingrenzung.ohne[0].kennung, std::optional<std::string>("D000058"));
    // Closed for a text: an answer for that text does not open it again.
    n.tippe(QStringLiteral("Fall"), 1);
    n.schliesse();
    QTest::qWait(120);
    EXPECT_TRUE(n.hatErgebnis());
    EXPECT_FALSE(n.offen());
    // Return while the card shows the answer for an earlier text does nothing.
    n.bewege(1);
    n.tippe(QStringLiteral("Falle"), 1);
    n.nimmMarkierte();
    EXPECT_EQ(suche().strategie.bloecke[1].begriffe.size(), 0u);
    hilfen::warte(*ap);
}

// Counts over recorded PubMed answers: the earlier number stays pale while
// a block is counted again, a wording counted before shows at once and asks
// nothing.
TEST_F(Bau, ZahlenBlassUndOhneNeueAnfrage) {
    baue();
    Rechenkern::Suchstrategie mitEinem = suche().strategie;
    fuegeEin(mitEinem, bauWort("Zahlprobe Sturz"), 0);
    Rechenkern::Suchstrategie mitZwei = mitEinem;
    fuegeEin(mitZwei, bauWort("Zahlprobe Fall"), 0);
    QTemporaryDir antworten;
    QJsonObject zuordnung;
    int n = 0;
    QHash<QString, std::int64_t> zahlen;
    for (const auto* st : {&mitEinem, &mitZwei}) {
        for (const auto& z : Rechenkern::zaehlstellen(*st)) {
            const QString q = QString::fromStdString(z.suchstring);
            if (zahlen.contains(q)) continue;
            zahlen.insert(q, 1000 + 111 * ++n);
            const QString datei = QStringLiteral("n%1.json").arg(n);
            QFile f(antworten.filePath(datei));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral(R"({"header":{"type":"esearch","version":"0.3"},"esearchresult":{"count":"%1","retmax":"0","retstart":"0","idlist":[]}})")
                        .arg(zahlen.value(q))
                        .toUtf8());
            zuordnung.insert(QString::fromStdString(Rechenkern::pubmedIdsAdresse(z.suchstring, 0, std::nullopt)), datei);
        }
    }
    {
        QFile f(antworten.filePath(QStringLiteral("zuordnung.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(zuordnung).toJson());
    }
    Netz netz;
    netz.abrufer.sitzung = Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(antworten.path(), std::nullopt));
    netz.pubmedTakt = std::make_shared<Takt>(Takt::Dauer(0));
    std::atomic<int> gefragt{0};
    std::vector<std::thread> faeden;
    m->setzeZaehlen([&](const std::vector<Rechenkern::Zaehlstelle>& stellen, std::stop_token halt) {
        gefragt += int(offeneSuchstrings(stellen, Suchtisch::suchzahlen().staende()).size());
        faeden.emplace_back([stellen, netz, halt] { Suchtisch::suchzahlen().zaehle(stellen, [netz] { return netz; }, halt); });
    });
    m->setzePause(50);
    const auto warteAufZahl = [&](const Zahlort& ort) {
        for (int i = 0; i < 300 && !(m->anzeige(ort).zahl && !m->anzeige(ort).blass); ++i) QTest::qWait(10);
    };
    tisch().aendere(id, [&](Suche& s) { s.strategie = mitEinem; });
    warteAufZahl(Zahlort{0, std::nullopt});
    const auto block = m->anzeige(Zahlort{0, std::nullopt});
    ASSERT_TRUE(block.zahl);
    EXPECT_FALSE(block.blass);
    const int nachEins = gefragt;
    // The whole search, its one block and its one term share one query:
    // one request.
    EXPECT_EQ(nachEins, 1);
    EXPECT_TRUE(m->pfadsatz().startsWith(QStringLiteral("PubMed: "))) << m->pfadsatz().toStdString();
    EXPECT_TRUE(m->pfadsatz().endsWith(QStringLiteral(" Treffer")));

    // A second term: the block keeps its number, pale, until counted again;
    // the new term shows "–".
    tisch().aendere(id, [&](Suche& s) { s.strategie = mitZwei; });
    const auto blass = m->anzeige(Zahlort{0, std::nullopt});
    EXPECT_TRUE(blass.blass);
    EXPECT_EQ(blass.zahl, block.zahl);
    EXPECT_EQ(blass.ansage(QStringLiteral("Wer?")).value_or(QString()),
              QStringLiteral("Wer?: %1 Treffer, wird neu gezählt").arg(tausender(*block.zahl)));
    EXPECT_EQ(m->anzeige(Zahlort{0, 1}).text, QStringLiteral("–"));
    warteAufZahl(Zahlort{0, std::nullopt});
    EXPECT_NE(m->anzeige(Zahlort{0, std::nullopt}).zahl, block.zahl);
    // The block (the same as the whole search) and the new term.
    EXPECT_EQ(gefragt, nachEins + 2);

    // Back to the first wording: its numbers at once, nothing asked.
    tisch().aendere(id, [&](Suche& s) { s.strategie = mitEinem; });
    const auto zurueck = m->anzeige(Zahlort{0, std::nullopt});
    EXPECT_EQ(zurueck.zahl, block.zahl);
    EXPECT_FALSE(zurueck.blass);
    QTest::qWait(200);
    EXPECT_EQ(gefragt, nachEins + 2);
    for (auto& f : faeden) f.join();
    hilfen::warte(*ap);
}
