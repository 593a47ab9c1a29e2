// The history of places: recording steps, capacity, back and forward over
// places that no longer exist, the announcement, and the workshops the Go-to
// menu offers.
#include "Dienste/Ansage.hpp"
#include "Fenster/tests/Fensterumfeld_fixture.hpp"

#include <QSignalSpy>

#include <gtest/gtest.h>

using LesewerftKern::Sichtung;
using LesewerftKern::Werkstatt;

TEST(Verlauf, MerkenZurueckVorUndGrenze) {
    Verlauf<int> v(100);
    EXPECT_EQ(v.stelle, -1);
    for (int i = 0; i <= 100; ++i) v.merke(i, true);
    EXPECT_EQ(v.orte.size(), 100);
    EXPECT_EQ(v.stelle, 99);
    EXPECT_EQ(v.orte.front(), 1);  // the oldest was dropped

    Verlauf<int> w(100);
    w.merke(1, true);
    w.merke(2, true);
    w.merke(3, true);
    w.merke(30, false);  // a change within the step rewrites the current entry
    EXPECT_EQ(w.orte, (QList<int>{1, 2, 30}));
    w.merke(30, true);  // equal to the current entry: rewritten, not appended
    EXPECT_EQ(w.orte.size(), 3);
    const auto gerade = [](int o) { return o % 2 == 0; };
    ASSERT_TRUE(w.zurueck(gerade));
    EXPECT_EQ(w.stelle, 1);
    EXPECT_FALSE(w.zurueck(gerade));  // nothing even before: stays
    EXPECT_EQ(w.stelle, 1);
    w.merke(4, true);  // a new step after going back drops the forward part
    EXPECT_EQ(w.orte, (QList<int>{1, 2, 4}));
    EXPECT_FALSE(w.kannVor());
    ASSERT_TRUE(w.zurueck([](int) { return true; }));
    ASSERT_TRUE(w.zurueck([](int) { return true; }));
    EXPECT_EQ(*w.vor([](int o) { return o == 4; }), 4);  // passes over 2, which stays
    EXPECT_EQ(w.orte.size(), 3);
}

TEST(Fensterort, GleicherSchritt) {
    const Fensterort basis;
    struct Fall {
        const char* was;
        std::function<void(Fensterort&)> aendere;
        bool gleich;      // same step
        bool identisch;   // equal place
    };
    const std::vector<Fall> faelle = {
        {"Leseart", [](Fensterort& o) { o.leseart = Leseart::angaben; }, true, false},
        {"Reiter", [](Fensterort& o) { o.literaturreiter = Literaturreiter::ki; }, true, false},
        {"Suchtext", [](Fensterort& o) { o.filter.suchtext = QStringLiteral("x"); }, true, false},
        {"Blatt gewählt, wo keins war", [](Fensterort& o) { o.blatt = QStringLiteral("b"); }, true, false},
        {"Sichtungsstände", [](Fensterort& o) { o.filter.setzeSichtung(Sichtung::offen); }, false, false},
        {"Suchort alle", [](Fensterort& o) { o.suchort = Suchort::alle(); }, false, false},
        {"Werkstatt", [](Fensterort& o) { o.werkstatt = Werkstatt::text; }, false, false},
        {"Interview außerhalb der Daten", [](Fensterort& o) { o.interview = QStringLiteral("i"); }, true, false},
    };
    for (const Fall& fall : faelle) {
        Fensterort o = basis;
        fall.aendere(o);
        EXPECT_EQ(o.gleicherSchritt(basis), fall.gleich) << fall.was;
        EXPECT_EQ(o == basis, fall.identisch) << fall.was;
    }
    Fensterort a, b;
    a.blatt = QStringLiteral("b1");
    b.blatt = QStringLiteral("b2");
    EXPECT_FALSE(a.gleicherSchritt(b));
    a.werkstatt = b.werkstatt = Werkstatt::daten;
    a.blatt = b.blatt = std::nullopt;
    a.tabelle = QStringLiteral("t");
    EXPECT_FALSE(a.gleicherSchritt(b));
    a.tabelle.reset();
    a.interview = QStringLiteral("i");
    EXPECT_TRUE(a.gleicherSchritt(b));
    b.interview = QStringLiteral("j");
    EXPECT_FALSE(a.gleicherSchritt(b));
}

namespace {
struct Fenster {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    Fensterstand stand;
    Fenster() {
        umfeld.neuesProjekt(QStringLiteral("p1"));
        umfeld.neuesProjekt(QStringLiteral("p2"));
        umfeld.gewaehlt = QStringLiteral("p1");
        umfeld.neueQuelle(QStringLiteral("q1"), true);
        umfeld.titel[QStringLiteral("q1")] = QStringLiteral("Sturzprophylaxe");
        stand.setzeUmfeld(&umfeld);
        stand.setzeMitProjekt(true);
        stand.inhaltGezeigt();
    }
    // What the shell does after every change of the place.
    void weiter() { stand.pruefeOrt(); }
};
}  // namespace

TEST(Navigationsverlauf, SchritteUndUmschreiben) {
    Fenster f;
    EXPECT_EQ(f.stand.verlaufLaenge(), 1);
    EXPECT_FALSE(f.stand.kannZurueck());
    EXPECT_FALSE(f.stand.kannVor());

    f.stand.lies(QStringLiteral("q1"), Leseart::pdf);
    f.weiter();
    EXPECT_EQ(f.stand.verlaufLaenge(), 2);
    f.stand.setzeLeseart(Leseart::angaben);
    f.weiter();
    f.stand.setzeLiteraturreiter(Literaturreiter::bewertung);
    f.weiter();
    f.stand.setzeSuchtext(QStringLiteral("Sturz"));
    f.weiter();
    EXPECT_EQ(f.stand.verlaufLaenge(), 2);  // rewritten, not added
    EXPECT_EQ(f.stand.verlauf().orte.last().leseart, Leseart::angaben);
    EXPECT_EQ(f.stand.verlauf().orte.last().filter.suchtext, QStringLiteral("Sturz"));

    f.stand.aendereFilter([](Literaturfilter& l) { l.setzeSichtung(Sichtung::eingeschlossen); });
    f.weiter();
    EXPECT_EQ(f.stand.verlaufLaenge(), 3);

    // Choosing a sheet where none was is the same step; another sheet is not.
    f.stand.setzeWerkstatt(Werkstatt::text);
    f.weiter();
    const int vorBlatt = f.stand.verlaufLaenge();
    f.umfeld.blatt = QStringLiteral("b1");
    f.stand.umfeldGeaendert();
    f.weiter();
    EXPECT_EQ(f.stand.verlaufLaenge(), vorBlatt);
    f.umfeld.blatt = QStringLiteral("b2");
    f.stand.umfeldGeaendert();
    f.weiter();
    EXPECT_EQ(f.stand.verlaufLaenge(), vorBlatt + 1);
}

TEST(Navigationsverlauf, AenderungenWerdenEinmalGemerkt) {
    Fenster f;
    QSignalSpy spur(&f.stand, &Fensterstand::spurSchritt);
    f.stand.setzeWerkstatt(Werkstatt::text);
    f.stand.setzeSchreibreiter(Schreibreiter::ki);
    EXPECT_EQ(f.stand.verlaufLaenge(), 1);  // recorded one turn of the event loop later
    QCoreApplication::processEvents();
    EXPECT_EQ(f.stand.verlaufLaenge(), 2);
    EXPECT_EQ(f.stand.verlauf().orte.last().schreibreiter, Schreibreiter::ki);
    ASSERT_EQ(spur.count(), 1);
    EXPECT_EQ(spur.at(0).at(0).toString(), QStringLiteral("Ort: Projekt › Schreiben › kein Blatt › Beiblatt KI"));
}

TEST(Navigationsverlauf, ZurueckUndVor) {
    Fenster f;
    f.stand.setzeWerkstatt(Werkstatt::text);
    f.weiter();
    f.stand.setzeWerkstatt(Werkstatt::uebersicht);
    f.weiter();
    ASSERT_EQ(f.stand.verlaufLaenge(), 3);

    f.stand.zurueck();
    f.weiter();
    EXPECT_EQ(f.stand.werkstatt(), Werkstatt::text);
    EXPECT_EQ(f.stand.verlaufStelle(), 1);
    EXPECT_EQ(f.stand.verlaufLaenge(), 3);
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Schreiben"));
    EXPECT_TRUE(f.stand.kannVor());

    f.stand.vor();
    f.weiter();
    EXPECT_EQ(f.stand.werkstatt(), Werkstatt::uebersicht);
    f.stand.zurueck();
    f.weiter();
    f.stand.zurueck();
    f.weiter();
    EXPECT_EQ(f.stand.werkstatt(), Werkstatt::literatur);
    EXPECT_EQ(f.stand.verlaufStelle(), 0);

    // A change after going back drops everything after the current entry.
    f.stand.setzeWerkstatt(Werkstatt::plan);
    f.weiter();
    EXPECT_EQ(f.stand.verlaufLaenge(), 2);
    EXPECT_FALSE(f.stand.kannVor());
}

TEST(Navigationsverlauf, GeloeschtesProjektWirdUebersprungen) {
    Fenster f;
    f.stand.oeffneProjekt(QStringLiteral("p2"));
    f.weiter();
    f.stand.setzeWerkstatt(Werkstatt::text);
    f.weiter();
    ASSERT_EQ(f.stand.verlaufLaenge(), 3);
    // p2 is deleted: back lands on the place in p1.
    f.umfeld.projektliste.erase(f.umfeld.projektliste.begin() + 1);
    f.umfeld.gewaehlt = QStringLiteral("p1");
    f.stand.zurueck();
    f.weiter();
    EXPECT_EQ(f.stand.verlaufStelle(), 0);
    EXPECT_EQ(f.umfeld.gewaehlt, std::optional<QString>(QStringLiteral("p1")));

    // With no existing place before, nothing happens.
    Fenster g;
    g.stand.oeffneProjekt(QStringLiteral("p2"));
    g.weiter();
    g.umfeld.projektliste.erase(g.umfeld.projektliste.begin());
    const auto orte = g.stand.verlauf().orte;
    g.stand.zurueck();
    EXPECT_EQ(g.stand.verlaufStelle(), 1);
    EXPECT_EQ(g.stand.verlauf().orte, orte);
}

TEST(Navigationsverlauf, GeloeschteSucheUndAbgeschalteteWerkstatt) {
    Fenster f;
    f.umfeld.suchliste = {QStringLiteral("s1")};
    f.stand.oeffne(Suchort::suche(QStringLiteral("s1")));
    f.weiter();
    f.stand.schliesseSuche();
    f.stand.setzeGelesen(QStringLiteral("q1"));
    f.weiter();
    f.umfeld.suchliste.clear();
    f.stand.zurueck();
    f.weiter();
    EXPECT_FALSE(f.stand.suchort());    // the search is gone: closed
    EXPECT_FALSE(f.stand.gelesen());    // the rest of the place is restored
    EXPECT_EQ(f.stand.werkstatt(), Werkstatt::literatur);

    // A place whose workshop was switched off lands on the overview, which is
    // recorded as a new step right after the target.
    Fenster g;
    g.umfeld.projektliste[0].werkstaetten = QStringLiteral("literatur,text");
    g.stand.setzeWerkstatt(Werkstatt::text);
    g.weiter();
    g.stand.setzeWerkstatt(Werkstatt::literatur);
    g.weiter();
    ASSERT_EQ(g.stand.verlaufLaenge(), 3);
    g.umfeld.projektliste[0].werkstaetten = QStringLiteral("literatur");
    g.stand.zurueck();
    g.weiter();
    EXPECT_EQ(g.stand.werkstatt(), Werkstatt::uebersicht);
    EXPECT_EQ(g.stand.verlaufLaenge(), 3);
    EXPECT_EQ(g.stand.verlaufStelle(), 2);
    EXPECT_EQ(g.stand.verlauf().orte[1].werkstatt, Werkstatt::text);
    EXPECT_EQ(g.stand.verlauf().orte[2].werkstatt, Werkstatt::uebersicht);
}

TEST(Navigationsverlauf, TrefferWerdenAlsSucheGemerkt) {
    Fenster f;
    f.umfeld.suchliste = {QStringLiteral("s1")};
    f.stand.oeffne(Suchort::treffer(QStringLiteral("s1")));
    EXPECT_TRUE(f.stand.ort().suchort == Suchort::suche(QStringLiteral("s1")));
}

TEST(Navigationsverlauf, Ansage) {
    Fenster f;
    Fensterort o = f.stand.ort();
    o.quelle = QStringLiteral("q1");
    EXPECT_EQ(f.stand.ansage(o), QStringLiteral("Literatur, Sturzprophylaxe"));
    f.umfeld.tabellen[QStringLiteral("t1")] = QStringLiteral("Befragung 2024");
    f.umfeld.tabelle = QStringLiteral("t1");
    o.werkstatt = Werkstatt::daten;
    EXPECT_EQ(f.stand.ansage(o), QStringLiteral("Daten, Befragung 2024"));
    f.umfeld.gewaehlt.reset();
    EXPECT_EQ(f.stand.ansage(o), QStringLiteral("Bibliothek, Befragung 2024"));
    o.werkstatt = Werkstatt::plan;
    EXPECT_EQ(f.stand.ansage(o), QStringLiteral("Bibliothek"));
}

TEST(Gehezu, KurzwahlUndWaehlen) {
    Fenster f;
    f.umfeld.projektliste[0].werkstaetten = QStringLiteral("literatur,text,abgabe");
    EXPECT_EQ(f.stand.kurzwahl(), (QStringList{"uebersicht", "literatur", "text", "abgabe"}));
    EXPECT_TRUE(Fensterstand::kurzwahl(nullptr).empty());
    f.umfeld.projektliste[0].werkstaetten =
        QStringLiteral("gesetz,plan,literatur,leinwand,daten,auswertung,text,abgabe");
    EXPECT_EQ(f.stand.kurzwahl().size(), 9);
    f.umfeld.gewaehlt = QStringLiteral("fehlt");
    EXPECT_TRUE(f.stand.kurzwahl().isEmpty());
    f.umfeld.gewaehlt = QStringLiteral("p1");

    EXPECT_TRUE(f.stand.kannWaehlen(QStringLiteral("text")));
    EXPECT_EQ(f.stand.property("waehlbareWerkstaetten").toStringList().size(), 9);
    QSignalSpy lage(&f.stand, &Fensterstand::lageGeaendert);
    f.stand.zeigeBlatt(QStringLiteral("teilen"));
    EXPECT_GE(lage.count(), 1);
    EXPECT_TRUE(f.stand.property("waehlbareWerkstaetten").toStringList().isEmpty());
    EXPECT_FALSE(f.stand.kannWaehlen(QStringLiteral("text")));
    f.stand.waehle(QStringLiteral("text"));
    EXPECT_EQ(f.stand.werkstatt(), Werkstatt::literatur);
    f.stand.schliesseBlatt();
    f.stand.waehle(QStringLiteral("literatur"));  // already shown: still announced
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Literatur"));
    f.stand.waehle(QStringLiteral("text"));
    EXPECT_EQ(f.stand.werkstatt(), Werkstatt::text);
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Schreiben"));
    EXPECT_EQ(Fensterstand::werkstattTitel(QStringLiteral("leinwand")), QStringLiteral("Atlas"));
}

TEST(Fensterort, Beschreibung) {
    Fensterort o;
    o.projekt = QStringLiteral("p1");
    o.quelle = QStringLiteral("q1");
    o.leseart = Leseart::angaben;
    o.literaturreiter = Literaturreiter::ki;
    EXPECT_EQ(o.beschreibung(), QStringLiteral("Projekt › Literatur › Angaben › Beiblatt KI"));
    o.suchort = Suchort::vorschlaege();
    EXPECT_EQ(o.beschreibung(), QStringLiteral("Projekt › Literatur › Suche (Vorschläge) › Beiblatt KI"));
    Fensterort t;
    t.werkstatt = Werkstatt::text;
    t.schreibreiter = Schreibreiter::belege;
    EXPECT_EQ(t.beschreibung(), QStringLiteral("Bibliothek › Schreiben › kein Blatt › Beiblatt Fundstücke"));
    t.werkstatt = Werkstatt::auswertung;
    t.auswertung.fall = Auswertungsblick::Fall::fall;
    EXPECT_EQ(t.beschreibung(), QStringLiteral("Bibliothek › Auswertung › Interview"));
    t.werkstatt = Werkstatt::leinwand;
    EXPECT_EQ(t.beschreibung(), QStringLiteral("Bibliothek › Atlas"));
}
