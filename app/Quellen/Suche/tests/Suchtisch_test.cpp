// The workspace's saved searches on a real library file: status lines,
// creating, editing in memory with ordered writes, removing a term and
// deleting a search with their undo, and the re-check map read for the
// selected project.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include "LesewerftKern/Netz/Netz.hpp"
#include "LesewerftKern/Netz/Probeantworten.hpp"
#include "LesewerftKern/Netz/Sitzung.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

QDateTime tischZeit(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }

Rechenkern::Suchbegriff tischWort(const char* text) {
    Rechenkern::Suchbegriff b;
    b.text = text;
    b.art = Rechenkern::Begriffsart::wort;
    b.aktiv = true;
    return b;
}

}  // namespace

struct Tisch : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    Suchtisch& tisch() { return *ap->suchtisch(); }
    void oeffneMitProjekt() {
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        ap->setzeGewaehltesProjekt(QStringLiteral("p"));
        hilfen::warte(*ap);
        tisch().lade();
        hilfen::warte(*ap);
    }
    QString neueSuche() {
        std::optional<QString> id;
        tisch().legeSucheAn([&](std::optional<QString> i) { id = i; });
        hilfen::warte(*ap);
        EXPECT_TRUE(id);
        return id.value_or(QString());
    }
};

TEST(Suchstand, Zeilen) {
    const QTimeZone zone("Europe/Berlin");
    struct Fall {
        const char* name;
        std::int64_t fassungen;
        std::optional<QDateTime> uebernommen;
        std::optional<QDateTime> nachgesehen;
        std::int64_t neue;
        QStringList dienste;
        QString zeile;
        QString hilfe;
    };
    const Fall faelle[] = {
        {"nie übernommen", 0, {}, {}, 0, {}, QStringLiteral("Noch nicht übernommen"), QString()},
        {"fünf neue", 3, tischZeit("2026-03-02T10:00:00Z"), tischZeit("2026-04-01T10:00:00Z"), 5, {},
         QStringLiteral("5 neue Treffer · Fassung 3 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 3 noch einmal laufen und zeigt, was seitdem neu ist.")},
        {"ein neuer", 1, tischZeit("2026-03-02T10:00:00Z"), {}, 1, {}, QStringLiteral("1 neuer Treffer · Fassung 1 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 1 noch einmal laufen und zeigt, was seitdem neu ist.")},
        {"tausender", 2, tischZeit("2026-03-02T10:00:00Z"), {}, 1234, {},
         QStringLiteral("1.234 neue Treffer · Fassung 2 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 2 noch einmal laufen und zeigt, was seitdem neu ist.")},
        {"später nachgesehen", 2, tischZeit("2026-03-02T10:00:00Z"), tischZeit("2026-03-05T10:00:00Z"), 0,
         {QStringLiteral("pubmed"), QStringLiteral("openalex")},
         QStringLiteral("Fassung 2 vom 02.03.2026 · nachgesehen am 05.03.2026"),
         QStringLiteral("Lässt Fassung 2 noch einmal in PubMed und OpenAlex laufen und zeigt, was seitdem neu ist.")},
        {"am selben Tag nachgesehen", 2, tischZeit("2026-03-02T08:00:00Z"), tischZeit("2026-03-02T15:00:00Z"), 0, {},
         QStringLiteral("Fassung 2 vom 02.03.2026"),
         QStringLiteral("Lässt Fassung 2 noch einmal laufen und zeigt, was seitdem neu ist.")},
        // Late in the evening in UTC is the next day in Berlin.
        {"Ortstag", 1, tischZeit("2026-03-02T23:30:00Z"), {}, 0, {}, QStringLiteral("Fassung 1 vom 03.03.2026"),
         QStringLiteral("Lässt Fassung 1 noch einmal laufen und zeigt, was seitdem neu ist.")},
    };
    for (const Fall& f : faelle) {
        Suche s;
        s.id = QStringLiteral("s");
        s.fassungen = f.fassungen;
        s.zuletztUebernommen = f.uebernommen;
        s.nachgesehen = f.nachgesehen;
        s.neueTreffer = f.neue;
        std::optional<Nachsehauftrag> auftrag;
        if (!f.dienste.isEmpty()) {
            auftrag = Nachsehauftrag{};
            auftrag->fassung.nummer = f.fassungen;
            for (const auto& d : f.dienste) auftrag->dienste << *Suchdienst::aus(d);
        }
        const Suchstand st = Suchstand::fuer(s, auftrag, zone);
        EXPECT_EQ(st.zeile, f.zeile) << f.name;
        EXPECT_EQ(st.hilfe, f.hilfe) << f.name;
    }
    EXPECT_EQ(Suchstand::neu(), (Suchstand{QStringLiteral("Noch nicht übernommen"), QString()}));
}

TEST_F(Tisch, AnlegenAendernUndReihenfolge) {
    oeffneMitProjekt();
    const QString a = neueSuche();
    const QString b = neueSuche();
    ASSERT_EQ(tisch().suchen().size(), 2u);
    EXPECT_EQ(tisch().suchen().front().id, b);
    EXPECT_EQ(tisch().suchen().front().titel, QStringLiteral("Neue Suche"));
    EXPECT_EQ(tisch().suchen().front().strategie.aufbau, "pico");
    EXPECT_EQ(tisch().stand(a).zeile, QStringLiteral("Noch nicht übernommen"));

    // An edit shows at once, moves the search to the front and is stored.
    EXPECT_TRUE(tisch().aendere(a, [](Suche& s) { s.titel = QStringLiteral("Sturzprävention"); }));
    EXPECT_EQ(tisch().suchen().front().id, a);
    EXPECT_EQ(tisch().suchen().front().titel, QStringLiteral("Sturzprävention"));
    // Nothing changed, a blank title, no such search: nothing happens.
    EXPECT_FALSE(tisch().aendere(a, [](Suche& s) { s.titel = QStringLiteral("Sturzprävention"); }));
    EXPECT_FALSE(tisch().aendere(a, [](Suche& s) { s.titel = QStringLiteral(" \n "); }));
    EXPECT_FALSE(tisch().aendere(QStringLiteral("gibtsnicht"), [](Suche& s) { s.titel = QStringLiteral("x"); }));
    hilfen::warte(*ap);
    const auto gespeichert = ap->bibliothek().suchen(QStringLiteral("p"));
    ASSERT_EQ(gespeichert.size(), 2u);
    EXPECT_EQ(gespeichert.front().id, a);
    EXPECT_EQ(gespeichert.front().titel, QStringLiteral("Sturzprävention"));

    // A reload read before a burst of edits must not take them back: its
    // answer arrives after the term was added in memory, and the keystrokes
    // after it must still store the term.
    tisch().lade();
    tisch().aendere(b, [](Suche& s) { fuegeEin(s.strategie, tischWort("Sturz"), 0); });
    QString titel;
    for (const QChar c : QStringLiteral("Stürze im Heim")) {
        titel += c;
        tisch().aendere(b, [&](Suche& s) { s.titel = titel; });
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    hilfen::warte(*ap);
    ASSERT_TRUE(tisch().suche(b));
    EXPECT_EQ(tisch().suche(b)->titel, QStringLiteral("Stürze im Heim"));
    EXPECT_EQ(tisch().suche(b)->strategie.bloecke[0].begriffe.size(), 1u);
    const auto b2 = ap->bibliothek().suchen(QStringLiteral("p"));
    ASSERT_EQ(b2.front().id, b);
    EXPECT_EQ(b2.front().strategie.bloecke[0].begriffe.size(), 1u);
    tisch().lade();
    hilfen::warte(*ap);
    EXPECT_EQ(tisch().suche(b)->titel, QStringLiteral("Stürze im Heim"));
    EXPECT_EQ(tisch().suche(b)->strategie.bloecke[0].begriffe.size(), 1u);
}

TEST_F(Tisch, BegriffEntfernenUndWiderrufen) {
    oeffneMitProjekt();
    const QString id = neueSuche();
    tisch().aendere(id, [](Suche& s) {
        fuegeEin(s.strategie, tischWort("Sturz"), 0);
        fuegeEin(s.strategie, tischWort("Fall"), 0);
    });
    int widerrufen = 0;
    tisch().entferne(Begriffsort{0, 0, QStringLiteral("Sturz")}, id, [&] { ++widerrufen; });
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("„Sturz“ entfernt."));
    EXPECT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe.size(), 1u);
    // A place that no longer fits removes nothing and shows nothing new.
    tisch().entferne(Begriffsort{0, 0, QStringLiteral("Sturz")}, id);
    EXPECT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe.size(), 1u);
    ap->fuehreHinweisAus();
    EXPECT_EQ(widerrufen, 1);
    ASSERT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe.size(), 2u);
    EXPECT_EQ(tisch().suche(id)->strategie.bloecke[0].begriffe[0].text, "Sturz");

    // Undo after the block is gone: the term stays removed.
    tisch().entferne(Begriffsort{0, 1, QStringLiteral("Fall")}, id);
    tisch().aendere(id, [](Suche& s) { s.strategie = Rechenkern::mitAufbau(s.strategie, "frei"); });
    tisch().aendere(id, [](Suche& s) { s.strategie.bloecke[0].titel = "Anders"; });
    ap->fuehreHinweisAus();
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Der Block ist nicht mehr da. „Fall“ bleibt entfernt."));
    hilfen::warte(*ap);
}

TEST_F(Tisch, LoeschenUndWiederherstellen) {
    oeffneMitProjekt();
    const QString id = neueSuche();
    tisch().aendere(id, [](Suche& s) { s.titel = QStringLiteral("Mobilität"); });
    tisch().loesche(id);
    hilfen::warte(*ap);
    EXPECT_TRUE(tisch().suchen().empty());
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Suche „Mobilität“ gelöscht."));
    EXPECT_TRUE(ap->bibliothek().suchen(QStringLiteral("p")).empty());
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    ASSERT_EQ(tisch().suchen().size(), 1u);
    EXPECT_EQ(tisch().suchen().front().titel, QStringLiteral("Mobilität"));
}

TEST_F(Tisch, HandsuchenUndEntfernen) {
    oeffneMitProjekt();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const Handsuche h = ap->bibliothek().trageHandsucheEin(QStringLiteral("Pflegezeitschrift 2020–2024"),
                                                           tischZeit("2026-11-20T12:00:00Z"), QStringLiteral("p"), zone);
    tisch().lade();
    hilfen::warte(*ap);
    ASSERT_EQ(tisch().handsuchen().size(), 1u);
    EXPECT_EQ(tisch().handsuchsaetze().value(h.id), QStringLiteral("Handsuche am 20.11.2026 · keine Quelle"));
    tisch().entferneEintrag(h.id, QStringLiteral("Handsuche"), h.wo);
    hilfen::warte(*ap);
    EXPECT_TRUE(tisch().handsuchen().empty());
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Handsuche „Pflegezeitschrift 2020–2024“ entfernt."));
    ap->fuehreHinweisAus();
    hilfen::warte(*ap);
    EXPECT_EQ(tisch().handsuchen().size(), 1u);
}

TEST_F(Tisch, VonSelbstNachProjektGelesen) {
    oeffneMitProjekt();
    const QString id = neueSuche();
    EXPECT_FALSE(tisch().prueftVonSelbst(id));
    // The map is keyed by project, its value the search being checked.
    tisch().setzeVonSelbstPrueft(QStringLiteral("p"), id);
    EXPECT_TRUE(tisch().prueftVonSelbst(id));
    EXPECT_FALSE(tisch().prueftVonSelbst(QStringLiteral("p")));
    // Another project's re-check does not touch this project's button.
    tisch().setzeVonSelbstPrueft(QStringLiteral("p"), std::nullopt);
    tisch().setzeVonSelbstPrueft(QStringLiteral("q"), id);
    EXPECT_FALSE(tisch().prueftVonSelbst(id));
}

// The automatic re-check through the desk, over recorded PubMed answers: a
// search taken over yesterday in a project whose notices come by themselves
// is checked once; meanwhile the desk names it for its project; afterwards
// its status line counts the new hits, and no request went unanswered.
TEST_F(Tisch, VonSelbstNachgesehenUeberAufgezeichneteAntworten) {
    const QDateTime gestern = QDateTime::currentDateTime().addDays(-1);
    QString id;
    {
        Bibliothek b(datei(), false);
        hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
        const Suche s = b.legeSucheAn(QStringLiteral("Dekubitus"), QStringLiteral("frei"), QStringLiteral("p"));
        id = s.id;
        Rechenkern::Suchstrategie st = s.strategie;
        fuegeEin(st, tischWort("pressure ulcer"), 0);
        b.sichere(st, QString(), QList<Suchdienst>{Suchdienst::pubmed()}, id);
        b.schreibe([&](Verbindung& v) {
            v.fuehreAus("UPDATE projekt SET hinweise = 'selbst'");
            v.fuehreAus("INSERT INTO suchfassung (id, suche_id, nummer, strategie, erstellt) "
                        "SELECT 'F1', id, 1, entwurf, ? FROM suche WHERE id = ?",
                        gestern, id);
            v.fuehreAus("INSERT INTO suchlauf (id, projekt_id, suchfassung_id, art, dienst, zeitpunkt, gesendet, "
                        "treffer, neu, schon_da, dubletten) VALUES ('L1', 'p', 'F1', 'suche', 'pubmed', ?, '', 0, 0, 0, 0)",
                        gestern);
        });
    }
    // PubMed lists the two recorded articles; nothing of them is in the project.
    QTemporaryDir antworten;
    hilfen::schreibeDatei(antworten.filePath(QStringLiteral("esearch.json")),
                          R"({"header":{"type":"esearch","version":"0.3"},"esearchresult":{"count":"2","retmax":"2",)"
                          R"("retstart":"0","idlist":["12091962","9997"],"translationset":[]}})");
    QJsonObject zuordnung;
    zuordnung.insert(QStringLiteral("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/esearch.fcgi*"), QStringLiteral("esearch.json"));
    zuordnung.insert(QStringLiteral("https://eutils.ncbi.nlm.nih.gov/entrez/eutils/efetch.fcgi*"),
                     QStringLiteral(LESEWERFT_QUELLE "/../shared/data/dienste/pubmed/efetch_two_articles.xml"));
    hilfen::schreibeDatei(antworten.filePath(QStringLiteral("zuordnung.json")), QJsonDocument(zuordnung).toJson());
    const QString anfragen = antworten.filePath(QStringLiteral("anfragen.txt"));
    Netzgrundlage::setzeSitzung(
        Sitzung::aufgezeichnet(std::make_shared<Probeantworten>(antworten.path(), anfragen)));

    ap = oeffne();
    ASSERT_TRUE(ap);
    ap->setzeGewaehltesProjekt(QStringLiteral("p"));
    hilfen::warte(*ap);
    tisch().lade();
    hilfen::warte(*ap);
    ASSERT_TRUE(tisch().suche(id));
    EXPECT_TRUE(tisch().stand(id).zeile.startsWith(QStringLiteral("Fassung 1 vom ")));

    QStringList genannt;
    QObject::connect(&tisch(), &Suchtisch::vonSelbstGeaendert, [&] {
        genannt << tisch().vonSelbstPrueft().value(QStringLiteral("p"), QStringLiteral("-"));
    });
    tisch().sieheVonSelbstNach(QStringLiteral("p"));
    QElapsedTimer uhr;
    uhr.start();
    while (!tisch().vonSelbstEnde().contains(QStringLiteral("p")) && uhr.elapsed() < 30000) QTest::qWait(20);
    ASSERT_TRUE(tisch().vonSelbstEnde().contains(QStringLiteral("p")));
    hilfen::warte(*ap);
    // Named while it was checked, and no longer afterwards.
    EXPECT_TRUE(genannt.contains(id)) << genannt.join(',').toStdString();
    EXPECT_FALSE(tisch().vonSelbstPrueft().contains(QStringLiteral("p")));
    const QString tag = gestern.toString(QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(tisch().stand(id).zeile, QStringLiteral("2 neue Treffer · Fassung 1 vom ") + tag);
    EXPECT_FALSE(QFile::exists(anfragen)) << "a request went unanswered";
    // The same day again: nothing is due, the line stays.
    tisch().sieheVonSelbstNach(QStringLiteral("p"));
    QTest::qWait(300);
    hilfen::warte(*ap);
    EXPECT_EQ(tisch().stand(id).zeile, QStringLiteral("2 neue Treffer · Fassung 1 vom ") + tag);
    Netzgrundlage::setzeSitzung(Sitzung::ohneNetz());
}
