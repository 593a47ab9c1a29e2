// The search screens offscreen over a real library: the list (empty, with
// searches and hand searches), a new search opened in the builder, a term
// typed through the MeSH card by keyboard, the finer limits; each drawn in
// light and dark into build/bilder.
#include "Arbeitsplatz/tests/hilfen.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Gestaltung/Farbwahl.hpp"

#include "LesewerftKern/Suchen/Bearbeitung.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTimeZone>

using namespace LesewerftKern;

namespace {

template <class F>
void suchHellUndDunkel(F zeichne) {
    const QPalette vorher = QGuiApplication::palette();
    zeichne(QStringLiteral("hell"));
    QPalette dunkel = vorher;
    dunkel.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dunkel.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    QGuiApplication::setPalette(dunkel);
    zeichne(QStringLiteral("dunkel"));
    QGuiApplication::setPalette(vorher);
}

void suchBild(Ansicht& a, const QString& name) {
    QTest::qWait(80);
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    a.fenster.grabWindow().save(QStringLiteral(LESEWERFT_BILDER "/") + name);
}

const char* const kSuchflaeche =
    "Rectangle { color: Farbwahl.grund; property var ap: null; property var st: null\n"
    " Suchflaeche { objectName: \"flaeche\"; anchors.fill: parent; arbeitsplatz: parent.ap; stand: parent.st } }";

bool suchWarteBis(const std::function<bool()>& bedingung, int ms = 5000) {
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < ms) {
        if (bedingung()) return true;
        QTest::qWait(10);
    }
    return bedingung();
}

}  // namespace

struct Suchansicht : hilfen::Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    std::unique_ptr<Fensterstand> stand;
    // The views count nothing: no service is asked, so no request leaves
    // the test.
    void SetUp() override {
        hilfen::Ort::SetUp();
        Vorgaben::setze(QStringLiteral("nieFragen"), QStringLiteral("pubmed,openalex"));
    }
    void TearDown() override {
        stand.reset();
        ap.reset();
        Vorgaben::entferne(QStringLiteral("nieFragen"));
        hilfen::Ort::TearDown();
    }
    void oeffneMitProjekt(const char* typ = "Hausarbeit") {
        // Each theme starts on a new library file.
        for (const char* endung : {"", "-wal", "-shm"}) QFile::remove(datei() + QString::fromLatin1(endung));
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("p"), QStringLiteral("2030-01-01 10:00:00.000"));
            b.schreibe([&](Verbindung& v) {
                v.fuehreAus("UPDATE projekt SET typ = ?, frage = 'Wie wirkt Krafttraining auf Stürze im Heim?'",
                            QString::fromLatin1(typ));
            });
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        ap->setzeGewaehltesProjekt(QStringLiteral("p"));
        hilfen::warte(*ap);
        ap->suchtisch()->lade();
        hilfen::warte(*ap);
        stand = std::make_unique<Fensterstand>();
        stand->setProperty("arbeitsplatz", QVariant::fromValue(static_cast<QObject*>(ap.get())));
        stand->setProperty("werkstatt", QStringLiteral("literatur"));
        stand->oeffneSuchort(QStringLiteral("alle"));
    }
    void setze(Ansicht& a) {
        a.wurzel->setProperty("ap", QVariant::fromValue(static_cast<QObject*>(ap.get())));
        a.wurzel->setProperty("st", QVariant::fromValue(static_cast<QObject*>(stand.get())));
        QTest::qWait(30);
    }
    QString sucheMit(const QString& titel) {
        std::optional<QString> id;
        ap->suchtisch()->legeSucheAn([&](std::optional<QString> i) { id = i; });
        hilfen::warte(*ap);
        ap->suchtisch()->aendere(*id, [&](Suche& s) { s.titel = titel; });
        hilfen::warte(*ap);
        return *id;
    }
};

TEST_F(Suchansicht, LeereListeUndNeueSuche) {
    suchHellUndDunkel([&](const QString& art) {
        oeffneMitProjekt();
        Ansicht a(QString::fromLatin1(kSuchflaeche), 900, 700);
        setze(a);
        QQuickItem* flaeche = a.teil("flaeche");
        EXPECT_EQ(finde(flaeche, QStringLiteral("suchenzahl"))->property("text").toString(), QStringLiteral("0 Suchen"));
        EXPECT_EQ(finde(flaeche, QStringLiteral("suchenleersatz"))->property("text").toString(),
                  QStringLiteral("Bau deine Suche aus deiner Frage."));
        EXPECT_FALSE(finde(flaeche, QStringLiteral("neueSuche"))->isVisible());
        EXPECT_EQ(finde(flaeche, QStringLiteral("vonHandKopf"))->property("text").toString(), QStringLiteral("Von Hand"));
        suchBild(a, QStringLiteral("suchenliste-leer-") + art + QStringLiteral(".png"));
        // "Neue Suche" creates a search and opens it in the builder.
        QQuickItem* knopf = finde(flaeche, QStringLiteral("neueSucheLeer"));
        ASSERT_TRUE(knopf);
        a.klick(knopf->mapToScene(QPointF(knopf->width() / 2, knopf->height() / 2)).toPoint());
        ASSERT_TRUE(suchWarteBis([&] { return stand->suchortFall() == QLatin1String("suche"); }));
        ASSERT_EQ(ap->suchtisch()->suchen().size(), 1u);
        EXPECT_EQ(stand->suchortId(), ap->suchtisch()->suchen().front().id);
        QTest::qWait(50);
        QQuickItem* titel = finde(flaeche, QStringLiteral("titelfeld"));
        ASSERT_TRUE(titel);
        EXPECT_EQ(titel->property("text").toString(), QStringLiteral("Neue Suche"));
        EXPECT_EQ(finde(flaeche, QStringLiteral("statuszeile"))->property("text").toString(),
                  QStringLiteral("Noch nicht übernommen"));
        EXPECT_FALSE(finde(flaeche, QStringLiteral("nachsehknopf"))->isVisible());
        suchBild(a, QStringLiteral("baukasten-neu-") + art + QStringLiteral(".png"));
        TearDown();
        SetUp();
    });
}

TEST_F(Suchansicht, ListeMitSuchenUndHandsuchen) {
    suchHellUndDunkel([&](const QString& art) {
        oeffneMitProjekt("Themenfeld");
        const QString alt = sucheMit(QStringLiteral("Sturzprävention im Pflegeheim"));
        const QString neu = sucheMit(QStringLiteral("Krafttraining und Mobilität bei Hochaltrigen in der stationären "
                                                    "Langzeitpflege: Wirkung auf Stürze, Frakturen und Lebensqualität"));
        ap->bibliothek().trageHandsucheEin(QStringLiteral("Pflegezeitschrift, Jahrgänge 2020–2024"),
                                           QDateTime::currentDateTime(), QStringLiteral("p"), QTimeZone::systemTimeZone());
        ap->suchtisch()->lade();
        hilfen::warte(*ap);
        Ansicht a(QString::fromLatin1(kSuchflaeche), 900, 900);
        setze(a);
        QQuickItem* flaeche = a.teil("flaeche");
        EXPECT_EQ(finde(flaeche, QStringLiteral("suchenzahl"))->property("text").toString(), QStringLiteral("2 Suchen"));
        // Nothing was selected: the first (most recently changed) search is.
        EXPECT_EQ(stand->suchauswahlWert(), neu);
        EXPECT_TRUE(finde(flaeche, QStringLiteral("neueSuche"))->isVisible());
        EXPECT_EQ(finde(flaeche, QStringLiteral("vonHandKopf"))->property("text").toString(), QStringLiteral("Von Hand · 1"));
        // The long title wraps to at most two lines; the status keeps one.
        QQuickItem* erste = finde(flaeche, QStringLiteral("suchzeile0"));
        ASSERT_TRUE(erste);
        EXPECT_EQ(finde(erste, QStringLiteral("suchtitel"))->property("lineCount").toInt(), 2);
        EXPECT_EQ(finde(erste, QStringLiteral("suchstatus"))->property("text").toString(),
                  QStringLiteral("Noch nicht übernommen"));
        suchBild(a, QStringLiteral("suchenliste-") + art + QStringLiteral(".png"));
        // Keys: Down selects the next search, Return opens it.
        finde(flaeche, QStringLiteral("suchenansicht"))->forceActiveFocus();
        a.taste(Qt::Key_Down);
        EXPECT_EQ(stand->suchauswahlWert(), alt);
        a.taste(Qt::Key_Return);
        EXPECT_EQ(stand->suchortFall(), QStringLiteral("suche"));
        EXPECT_EQ(stand->suchortId(), alt);
        QTest::qWait(30);
        EXPECT_EQ(finde(flaeche, QStringLiteral("frage"))->property("text").toString(),
                  QStringLiteral("Wie wirkt Krafttraining auf Stürze im Heim?"));
        // Back to the list: the selection stays on the search opened.
        stand->oeffneSuchort(QStringLiteral("alle"));
        QTest::qWait(30);
        EXPECT_EQ(stand->suchauswahlWert(), alt);
        // A place naming a search the project no longer holds shows the list.
        stand->oeffneSuchort(QStringLiteral("suche"), QStringLiteral("gibtsnicht"));
        QTest::qWait(30);
        EXPECT_TRUE(flaeche->property("suchenliste").value<QQuickItem*>());
        EXPECT_FALSE(flaeche->property("baukasten").value<QQuickItem*>());
        TearDown();
        SetUp();
    });
}

TEST_F(Suchansicht, BegriffUeberDieKarteUndGenauerEingrenzen) {
    if (!Arbeitsplatz::meshOrdner()) GTEST_SKIP() << "no MeSH tables";
    suchHellUndDunkel([&](const QString& art) {
        oeffneMitProjekt();
        const QString id = sucheMit(QStringLiteral("Stürze"));
        stand->oeffneSuchort(QStringLiteral("suche"), id);
        Ansicht a(QString::fromLatin1(kSuchflaeche), 1000, 1100);
        setze(a);
        QQuickItem* flaeche = a.teil("flaeche");
        QQuickItem* feld = finde(flaeche, QStringLiteral("nachschlagfeld"));
        ASSERT_TRUE(feld);
        QQuickItem* eingabe = feld->property("eingabe").value<QQuickItem*>();
        ASSERT_TRUE(eingabe);
        eingabe->forceActiveFocus();
        for (const QChar c : QStringLiteral("falls")) QTest::keyClick(&a.fenster, c.toLatin1());
        QQuickItem* karte = finde(flaeche, QStringLiteral("trefferkarte"));
        ASSERT_TRUE(karte);
        QObject* bau = finde(flaeche, QStringLiteral("baukasten"));
        ASSERT_TRUE(bau);
        QObject* nachschlag = bau->property("nachschlag").value<QObject*>();
        ASSERT_TRUE(nachschlag);
        EXPECT_EQ(nachschlag->property("text").toString(), QStringLiteral("falls"));
        suchWarteBis([&] { return nachschlag->property("hatErgebnis").toBool(); }, 8000);
        EXPECT_TRUE(nachschlag->property("hatErgebnis").toBool());
        EXPECT_TRUE(nachschlag->property("offen").toBool());
        ASSERT_TRUE(suchWarteBis([&] { return karte->isVisible(); }, 8000));
        QTest::qWait(50);
        // The first hit is marked; its row reads as found.
        QQuickItem* erster = finde(karte, QStringLiteral("karteTreffer0"));
        ASSERT_TRUE(erster);
        suchBild(a, QStringLiteral("baukasten-karte-") + art + QStringLiteral(".png"));
        const QString name = erster->property("name").toString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(" als MeSH hinzufügen"))) << name.toStdString();
        // Down, Up and Return take the first hit into block 0; the field empties.
        a.taste(Qt::Key_Down);
        a.taste(Qt::Key_Up);
        a.taste(Qt::Key_Return);
        QTest::qWait(30);
        const Suche* s = ap->suchtisch()->suche(id);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->strategie.bloecke[0].begriffe.size(), 1u);
        EXPECT_EQ(s->strategie.bloecke[0].begriffe[0].art, Rechenkern::Begriffsart::mesh);
        EXPECT_TRUE(name.contains(QString::fromStdString(s->strategie.bloecke[0].begriffe[0].text)));
        EXPECT_FALSE(karte->isVisible());
        EXPECT_EQ(feld->property("text").toString(), QString());
        // A free word: type, wait, the free-word row by End of the list.
        for (const QChar c : QStringLiteral("Heimbewohner")) QTest::keyClick(&a.fenster, c.toLatin1());
        ASSERT_TRUE(suchWarteBis([&] { return karte->isVisible(); }, 8000));
        a.taste(Qt::Key_Escape);
        EXPECT_FALSE(karte->isVisible());
        EXPECT_EQ(feld->property("text").toString(), QString());
        // A word that is a trap in MeSH: the note on top, no row marked,
        // Return takes nothing.
        for (const QChar c : QStringLiteral("pflege")) QTest::keyClick(&a.fenster, c.toLatin1());
        ASSERT_TRUE(suchWarteBis([&] { return karte->isVisible(); }, 8000));
        QTest::qWait(50);
        EXPECT_TRUE(finde(karte, QStringLiteral("karteFalle"))->isVisible());
        EXPECT_EQ(nachschlag->property("markiert").toInt(), -1);
        suchBild(a, QStringLiteral("baukasten-falle-") + art + QStringLiteral(".png"));
        a.taste(Qt::Key_Return);
        EXPECT_EQ(ap->suchtisch()->suche(id)->strategie.bloecke[0].begriffe.size(), 1u);
        a.taste(Qt::Key_Escape);

        // The finer limits, opened for this search only.
        QQuickItem* genauer = finde(flaeche, QStringLiteral("genauerEingrenzen"));
        ASSERT_TRUE(genauer);
        a.klick(genauer->mapToScene(QPointF(10, genauer->height() / 2)).toPoint());
        QTest::qWait(30);
        EXPECT_TRUE(finde(flaeche, QStringLiteral("genauerKarte"))->isVisible());
        QQuickItem* fl = finde(flaeche, QStringLiteral("baufläche"));
        fl->setProperty("contentY", fl->property("contentHeight").toDouble() - fl->height());
        suchBild(a, QStringLiteral("baukasten-genauer-") + art + QStringLiteral(".png"));
        a.klick(genauer->mapToScene(QPointF(10, genauer->height() / 2)).toPoint());
        hilfen::warte(*ap);
        TearDown();
        SetUp();
    });
}
