// The window state: start values from the settings, panel widths, the
// after-change hooks, the operations that move the window, the search
// field's text and re-entry across a restart.
#include "Fenster/tests/Fensterumfeld_fixture.hpp"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using LesewerftKern::Sortierung;
using LesewerftKern::Werkstatt;

namespace {

class Lauf : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int abgebrochen = 0;
    Q_INVOKABLE void brichAb() { ++abgebrochen; }
};

Literaturfilter mitSchlagwort(const QString& wort) {
    Literaturfilter f;
    f.setzeSchlagwort(wort);
    return f;
}

}  // namespace

TEST(Fensterstand, StartwerteAusDenEinstellungen) {
    Fenstereinstellungen weg;
    struct Fall {
        const char* schluessel;
        QVariant gespeichert;
        std::function<QVariant(const Fensterstand&)> lies;
        QVariant erwartet;
    };
    const auto sortierung = [](const Fensterstand& f) { return QVariant(f.sortierungWert()); };
    const auto ansicht = [](const Fensterstand& f) { return QVariant(f.literaturansichtWert()); };
    const auto wegweiser = [](const Fensterstand& f) { return QVariant(f.wegweiserbreite()); };
    const auto beiblatt = [](const Fensterstand& f) { return QVariant(f.beiblattbreite()); };
    const auto offen = [](const Fensterstand& f) { return QVariant(f.beiblattOffen()); };
    const std::vector<Fall> faelle = {
        {"sortierung", {}, sortierung, "hinzugefuegt"},
        {"sortierung", "jahr", sortierung, "jahr"},
        {"sortierung", "Jahr", sortierung, "hinzugefuegt"},
        {"literaturansichtStart", {}, ansicht, "liste"},
        {"literaturansichtStart", "bild", ansicht, "bild"},
        {"literaturansichtStart", "Tabelle", ansicht, "liste"},
        {"wegweiserbreite", {}, wegweiser, 300.0},
        {"wegweiserbreite", 250, wegweiser, 300.0},
        {"wegweiserbreite", 350, wegweiser, 350.0},
        {"wegweiserbreite", 1000, wegweiser, 440.0},
        {"wegweiserbreite", "400", wegweiser, 300.0},
        {"beiblattbreite", 1000, beiblatt, 480.0},
        {"beiblattStart", {}, offen, true},
        {"beiblattStart", false, offen, false},
        {"beiblattStart", "false", offen, true},
    };
    for (const Fall& fall : faelle) {
        weg.leeren();
        if (fall.gespeichert.isValid()) Vorgaben::setze(QString::fromLatin1(fall.schluessel), fall.gespeichert);
        Fensterstand stand;
        EXPECT_EQ(fall.lies(stand), fall.erwartet) << fall.schluessel << " = " << fall.gespeichert.toString().toStdString();
    }
    // Creating a window writes nothing.
    weg.leeren();
    Fensterstand stand;
    EXPECT_FALSE(Vorgaben::roh(QStringLiteral("sortierung")));
    EXPECT_FALSE(Vorgaben::roh(QStringLiteral("wegweiserbreite")));
}

TEST(Fensterstand, BreitenPassenSichDemFensterAn) {
    Fenstereinstellungen weg;
    struct Fall {
        double fenster;
        bool beiblattOffen;
        double beiblatt;
        bool nurBlatt;
        double wunsch;
        double erwartet;
    };
    const std::vector<Fall> faelle = {
        {1600, false, 300, false, 500, 440},   // the navigator's own bound
        {1200, true, 400, false, 380, 300},    // room 300: fitted to 300 whatever the wish
        {1200, true, 400, true, 380, 380},     // writing-only: the side panel does not count
        {1200, true, 400, true, 500, 440},
        {1320, false, 300, false, 333.5, 334}, // halves away from zero
        {1320, false, 300, false, 333.4, 333},
        {1320, false, 300, false, 100, 300},
        {0, true, 480, false, 440, 340},       // no window bound: 1320 points
    };
    for (const Fall& fall : faelle) {
        Fensterstand stand;
        stand.setzeFensterbreite(fall.fenster);
        stand.setzeBeiblattOffen(false);
        stand.setzeBeiblattbreite(fall.beiblatt);
        stand.setzeNurBlatt(fall.nurBlatt);
        stand.setzeBeiblattOffen(fall.beiblattOffen);
        stand.setzeBeiblattbreite(fall.beiblatt);
        stand.zieheWegweiser(fall.wunsch);
        EXPECT_EQ(stand.wegweiserbreite(), fall.erwartet) << fall.fenster << " " << fall.wunsch;
    }
    // A fit that changes the width stores it; one that does not writes and
    // tells nothing.
    weg.leeren();
    Fensterstand stand;
    stand.setzeFensterbreite(1600);
    stand.setzeBeiblattOffen(false);
    stand.zieheWegweiser(500.0);
    EXPECT_EQ(Vorgaben::roh(QStringLiteral("wegweiserbreite")).value_or(QVariant()).toDouble(), 440.0);
    Vorgaben::entferne(QStringLiteral("wegweiserbreite"));
    QSignalSpy spion(&stand, &Fensterstand::wegweiserbreiteChanged);
    stand.zieheWegweiser(600.0);
    EXPECT_EQ(spion.count(), 0);
    EXPECT_FALSE(Vorgaben::roh(QStringLiteral("wegweiserbreite")));
}

TEST(Fensterstand, BeiblattZaehltDenWegweiserAuchImNurBlattModus) {
    Fenstereinstellungen weg;
    Fensterstand stand;
    stand.setzeFensterbreite(1200);
    stand.zieheWegweiser(400.0);  // side panel open at 300: room 400
    ASSERT_EQ(stand.wegweiserbreite(), 400);
    stand.setzeNurBlatt(true);
    QSignalSpy richten(&stand, &Fensterstand::suchfeldRichten);
    stand.zieheBeiblatt(480.0);
    EXPECT_EQ(stand.beiblattbreite(), 300);  // 1200 - 400 - 500
    stand.setzeWegweiserOffen(false);
    stand.zieheBeiblatt(480.0);
    EXPECT_EQ(stand.beiblattbreite(), 480);
    EXPECT_EQ(richten.count(), 1);  // the search field follows the side panel
    EXPECT_EQ(Vorgaben::roh(QStringLiteral("beiblattbreite")).value_or(QVariant()).toDouble(), 480.0);
}

TEST(Fensterstand, EinBreiterTischHaeltDasBeiblatt) {
    Fenstereinstellungen weg;
    Fensterstand stand;
    ASSERT_TRUE(stand.beiblattOffen());
    stand.tabelleZeigt(true);
    EXPECT_FALSE(stand.beiblattOffen());
    EXPECT_EQ(stand.beiblattVorTabelle(), std::optional<bool>(true));
    stand.setzeBeiblattOffen(true);  // the user opens it over the table
    stand.tabelleZeigt(true);        // held already: nothing
    EXPECT_TRUE(stand.beiblattOffen());
    EXPECT_EQ(stand.beiblattVorTabelle(), std::optional<bool>(true));
    stand.tabelleZeigt(false);
    EXPECT_TRUE(stand.beiblattOffen());
    EXPECT_FALSE(stand.beiblattVorTabelle());
    stand.tabelleZeigt(false);
    EXPECT_TRUE(stand.beiblattOffen());

    stand.setzeBeiblattOffen(false);
    stand.tabelleZeigt(true);
    stand.setzeBeiblattOffen(true);
    stand.tabelleZeigt(false);  // the held state was closed: closed again
    EXPECT_FALSE(stand.beiblattOffen());
}

TEST(Fensterstand, NachAenderungshaken) {
    Fenstereinstellungen weg;
    {
        Fensterstand stand;
        stand.setzeZurueckZumBlatt(QStringLiteral("b1"));
        stand.setzeWerkstatt(Werkstatt::literatur);
        EXPECT_EQ(stand.zurueckZumBlatt(), std::optional<QString>(QStringLiteral("b1")));
        stand.setzeWerkstatt(Werkstatt::text);
        EXPECT_FALSE(stand.zurueckZumBlatt());
    }
    {
        // Without a project every assignment writes the default order, with
        // one none does.
        Fensterstand stand;
        stand.setzeSortierung(Sortierung::hinzugefuegt);
        EXPECT_EQ(Vorgaben::text(QStringLiteral("sortierung"), {}), QStringLiteral("hinzugefuegt"));
        stand.setzeMitProjekt(true);
        stand.setzeSortierung(Sortierung::autor);
        EXPECT_EQ(Vorgaben::text(QStringLiteral("sortierung"), {}), QStringLiteral("hinzugefuegt"));
        stand.setzeMitProjekt(false);
        stand.setzeSortierung(Sortierung::jahr);
        EXPECT_EQ(Vorgaben::text(QStringLiteral("sortierung"), {}), QStringLiteral("jahr"));
    }
    {
        Fensterstand stand;
        stand.setzeSchlagwortsuche(QStringLiteral("Pflege"));
        stand.setzeFilter(mitSchlagwort(QStringLiteral("pflege")));  // other case still matches
        EXPECT_EQ(stand.schlagwortsuche(), std::optional<QString>(QStringLiteral("Pflege")));
        stand.setzeFilter(mitSchlagwort(QStringLiteral("Ethik")));
        EXPECT_FALSE(stand.schlagwortsuche());
    }
    {
        Fensterstand stand;
        stand.setzeAuswahl({QStringLiteral("a"), QStringLiteral("b")});
        EXPECT_FALSE(stand.einzelauswahl());
        stand.setzeSichtungsquelle(QStringLiteral("c"));
        EXPECT_EQ(stand.auswahl(), std::set<QString>{QStringLiteral("c")});
        EXPECT_EQ(stand.einzelauswahl(), std::optional<QString>(QStringLiteral("c")));
        stand.setzeSichtungsquelle(std::nullopt);
        EXPECT_EQ(stand.auswahl(), std::set<QString>{QStringLiteral("c")});
        stand.setzeAuswahl({});
        EXPECT_FALSE(stand.einzelauswahl());
    }
    {
        Fensterstand stand;
        stand.setzeEvidenztabelleOffen(true);
        stand.setzeLeereQuellenZeigen(true);
        stand.setzeEvidenztabelleOffen(true);
        EXPECT_TRUE(stand.leereQuellenZeigen());
        stand.setzeEvidenztabelleOffen(false);
        EXPECT_FALSE(stand.leereQuellenZeigen());
    }
    {
        Fensterstand stand;
        stand.setzeSuchreiter(Suchreiter::pruefstuecke);
        stand.setzeBegriffsauswahl(Begriffsort{0, 1, QStringLiteral("Sturz")});
        EXPECT_EQ(stand.suchreiter(), Suchreiter::begriff);
        stand.setzeBegriffsauswahl(std::nullopt);
        EXPECT_EQ(stand.suchreiter(), Suchreiter::suchstring);
        stand.setzeSuchreiter(Suchreiter::pruefstuecke);
        stand.setzeBegriffsauswahl(std::nullopt);
        EXPECT_EQ(stand.suchreiter(), Suchreiter::pruefstuecke);
    }
    {
        Fensterstand stand;
        stand.setzeNurBlatt(true);
        stand.setzeBeiblattOffen(false);
        stand.setzeSchreibreiter(Schreibreiter::belege);
        stand.setzeBlattfeld(Blattfeld::ziel);
        EXPECT_FALSE(stand.nurBlatt());
        EXPECT_TRUE(stand.beiblattOffen());
        EXPECT_EQ(stand.schreibreiter(), Schreibreiter::blatt);
    }
}

TEST(Fensterstand, BlattUndWartendesVolltextblatt) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    const auto eintrag = umfeld.neueQuelle(QStringLiteral("q1"), false);
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    QSignalSpy spur(&stand, &Fensterstand::spurSchritt);
    QSignalSpy blatt(&stand, &Fensterstand::blattChanged);

    ASSERT_TRUE(stand.zeigeBlatt(QStringLiteral("export")));
    EXPECT_EQ(stand.blattFall(), QStringLiteral("export"));
    EXPECT_TRUE(stand.zeigeBlatt(QStringLiteral("export")));  // equal: no step, no signal
    EXPECT_EQ(spur.count(), 1);
    EXPECT_EQ(blatt.count(), 1);
    EXPECT_EQ(spur.at(0).at(0).toString(), QStringLiteral("Blatt: export"));
    EXPECT_FALSE(stand.zeigeBlatt(QStringLiteral("gibtsnicht")));
    EXPECT_FALSE(stand.zeigeBlatt(QStringLiteral("kennungen")));  // needs its text

    const Blatt volltext = Blatt::volltext(eintrag, Volltextanlass{Volltextanlass::Fall::bremse});
    stand.parkeVolltext(volltext, [&] { return umfeld.gibtEs(QStringLiteral("q1")); });
    stand.schliesseBlatt();
    ASSERT_TRUE(stand.blatt());
    EXPECT_TRUE(*stand.blatt() == volltext);
    EXPECT_EQ(spur.last().at(0).toString(), QStringLiteral("Blatt: volltext"));
    EXPECT_FALSE(stand.volltextWartet());

    // The source is gone by the time the sheet closes: nothing is shown and
    // the waiting sheet is forgotten.
    stand.parkeVolltext(volltext, [&] { return umfeld.gibtEs(QStringLiteral("q1")); });
    umfeld.bibliothek.clear();
    stand.schliesseBlatt();
    EXPECT_FALSE(stand.blatt());
    EXPECT_FALSE(stand.volltextWartet());
}

TEST(Fensterstand, LiesWaehltDenReiter) {
    Fenstereinstellungen weg;
    struct Fall {
        Leseart art;
        std::optional<Literaturreiter> reiter;
        Literaturreiter vorher, nachher;
    };
    const std::vector<Fall> faelle = {
        {Leseart::pdf, std::nullopt, Literaturreiter::angaben, Literaturreiter::zitate},
        {Leseart::pdf, std::nullopt, Literaturreiter::bewertung, Literaturreiter::bewertung},
        {Leseart::angaben, std::nullopt, Literaturreiter::angaben, Literaturreiter::angaben},
        {Leseart::pdf, Literaturreiter::ki, Literaturreiter::angaben, Literaturreiter::ki},
    };
    for (const Fall& fall : faelle) {
        Fensterstand stand;
        stand.setzeLiteraturreiter(fall.vorher);
        stand.setzeZurueckZumBlatt(QStringLiteral("b1"));
        stand.lies(QStringLiteral("q1"), fall.art, fall.reiter);
        EXPECT_EQ(stand.literaturreiter(), fall.nachher);
        EXPECT_EQ(stand.gelesen(), std::optional<QString>(QStringLiteral("q1")));
        EXPECT_EQ(stand.auswahl(), std::set<QString>{QStringLiteral("q1")});
        EXPECT_FALSE(stand.zurueckZumBlatt());
    }

    // Only the jump from a sheet keeps the way back.
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    umfeld.neueQuelle(QStringLiteral("q2"), false);
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    stand.setzeWerkstatt(Werkstatt::text);
    stand.zeigeImPdf(QStringLiteral("q2"), 4, std::nullopt, QStringLiteral("b7"));
    EXPECT_EQ(stand.werkstatt(), Werkstatt::literatur);
    EXPECT_EQ(stand.leseart(), Leseart::angaben);  // no PDF
    EXPECT_EQ(stand.literaturreiter(), Literaturreiter::zitate);
    EXPECT_EQ(stand.zurueckZumBlatt(), std::optional<QString>(QStringLiteral("b7")));
    ASSERT_TRUE(stand.leseSprung());
    EXPECT_EQ(stand.leseSprung()->seite, std::optional<int>(4));
}

TEST(Fensterstand, SuchorteUndTrefferlauf) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    std::vector<Lauf*> laeufe;
    stand.setzeTrefferlaufBauer([&] {
        laeufe.push_back(new Lauf);
        return laeufe.back();
    });
    stand.setzeGelesen(QStringLiteral("q1"));
    stand.setzeSichten(true);
    stand.setzePapierkorbOffen(true);
    stand.setzeEvidenztabelleOffen(true);
    stand.oeffne(Suchort::treffer(QStringLiteral("s1")));
    EXPECT_FALSE(stand.gelesen());
    EXPECT_FALSE(stand.sichten());
    EXPECT_FALSE(stand.papierkorbOffen());
    EXPECT_FALSE(stand.evidenztabelleOffen());
    ASSERT_EQ(laeufe.size(), 1u);
    EXPECT_EQ(stand.trefferlauf(), laeufe[0]);
    EXPECT_EQ(stand.letzteSuche(), std::optional<QString>(QStringLiteral("s1")));

    // The same place again: the first run is cancelled, a new idle one held.
    QPointer<Lauf> erster = laeufe[0];
    stand.oeffne(Suchort::treffer(QStringLiteral("s1")));
    ASSERT_EQ(laeufe.size(), 2u);
    EXPECT_EQ(erster->abgebrochen, 1);
    EXPECT_EQ(stand.trefferlauf(), laeufe[1]);

    stand.schliesseSuche();
    EXPECT_EQ(laeufe[1]->abgebrochen, 1);
    EXPECT_EQ(stand.trefferlauf(), nullptr);
    EXPECT_FALSE(stand.suchort());
    EXPECT_EQ(stand.letzteSuche(), std::optional<QString>(QStringLiteral("s1")));
    EXPECT_EQ(stand.suchauswahl(), std::optional<QString>(QStringLiteral("s1")));

    // Without anyone who makes hit runs the window says so.
    Fensterstand ohne;
    ohne.setzeUmfeld(&umfeld);
    ohne.oeffne(Suchort::treffer(QStringLiteral("s2")));
    EXPECT_EQ(umfeld.fehler, QStringLiteral("Die Trefferliste ist noch nicht gebaut."));
    EXPECT_EQ(ohne.suchortFall(), QStringLiteral("treffer"));
}

TEST(Fensterstand, ProjektWechselnUndOeffnen) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.neuesProjekt(QStringLiteral("p2"), QStringLiteral("literatur"));
    umfeld.gewaehlt = QStringLiteral("p1");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    stand.setzeMitProjekt(true);
    stand.setzeWerkstatt(Werkstatt::text);
    stand.setzeLetzteSuche(QStringLiteral("s1"));
    stand.setzeSchlagwortsuche(QStringLiteral("x"));
    stand.setzeAuswahl({QStringLiteral("q")});
    stand.setzeSortierung(Sortierung::autor);

    umfeld.lage = Wiederlage{};
    umfeld.lage->werkstatt = Werkstatt::abgabe;  // not active in p2
    umfeld.lage->beiblattReiter = QStringLiteral("zitate");
    stand.oeffneProjekt(QStringLiteral("p2"));
    EXPECT_EQ(umfeld.gewaehlt, std::optional<QString>(QStringLiteral("p2")));
    EXPECT_EQ(stand.werkstatt(), Werkstatt::abgabe);  // re-entry sets the workshop as stored
    EXPECT_FALSE(stand.letzteSuche());
    EXPECT_FALSE(stand.schlagwortsuche());
    EXPECT_TRUE(stand.auswahl().empty());
    EXPECT_EQ(stand.literaturreiter(), Literaturreiter::zitate);

    // A project without the workshop shown lands on the overview.
    stand.setzeWerkstatt(Werkstatt::text);
    stand.wechsle(umfeld.projektliste[1]);
    EXPECT_EQ(stand.werkstatt(), Werkstatt::uebersicht);

    // Opening the selected project again does nothing, not even re-entry.
    stand.setzeLiteraturreiter(Literaturreiter::ki);
    stand.oeffneProjekt(QStringLiteral("p2"));
    EXPECT_EQ(stand.literaturreiter(), Literaturreiter::ki);

    // To no project: literature with the stored default order, written back.
    Vorgaben::setze(QStringLiteral("sortierung"), QStringLiteral("unbekannt"));
    stand.oeffneProjekt(std::optional<QString>());
    EXPECT_FALSE(umfeld.gewaehlt);
    EXPECT_TRUE(stand.bibliothekOhneProjekt());
    EXPECT_EQ(stand.werkstatt(), Werkstatt::literatur);
    EXPECT_EQ(stand.sortierung(), Sortierung::hinzugefuegt);
    EXPECT_EQ(Vorgaben::text(QStringLiteral("sortierung"), {}), QStringLiteral("hinzugefuegt"));
    EXPECT_FALSE(stand.mitProjekt());
    // None while the library is already shown: nothing.
    stand.setzeGelesen(QStringLiteral("q"));
    stand.oeffneProjekt(std::optional<QString>());
    EXPECT_EQ(stand.gelesen(), std::optional<QString>(QStringLiteral("q")));

    // From the welcome screen (no projects) none opens the library.
    Testumfeld leer;
    Fensterstand willkommen;
    willkommen.setzeUmfeld(&leer);
    willkommen.oeffneProjekt(std::optional<QString>());
    EXPECT_TRUE(willkommen.bibliothekOhneProjekt());
}

TEST(Fensterstand, Filterbar) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.neueQuelle(QStringLiteral("q1"), true);
    struct Fall {
        const char* was;
        bool projekt;
        std::function<void(Fensterstand&)> setze;
        bool erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Liste im Projekt", true, [](Fensterstand&) {}, true},
        {"nurBlatt", true, [](Fensterstand& s) { s.setzeNurBlatt(true); }, false},
        {"Blatt offen", true, [](Fensterstand& s) { s.zeigeBlatt(QStringLiteral("teilen")); }, false},
        {"Schreiben mit Wegweiser", true, [](Fensterstand& s) { s.setzeWerkstatt(Werkstatt::text); }, true},
        {"Schreiben ohne Wegweiser", true,
         [](Fensterstand& s) {
             s.setzeWerkstatt(Werkstatt::text);
             s.setzeWegweiserOffen(false);
         },
         false},
        {"Übersicht", true, [](Fensterstand& s) { s.setzeWerkstatt(Werkstatt::uebersicht); }, false},
        {"Quelle gelesen", true, [](Fensterstand& s) { s.setzeGelesen(QStringLiteral("q1")); }, false},
        {"Suchort", true, [](Fensterstand& s) { s.setzeSuchort(Suchort::alle()); }, false},
        {"Sichten", true, [](Fensterstand& s) { s.setzeSichten(true); }, false},
        {"Evidenztabelle im Projekt", true, [](Fensterstand& s) { s.setzeEvidenztabelleOffen(true); }, false},
        {"Evidenztabelle ohne Projekt", false, [](Fensterstand& s) { s.setzeEvidenztabelleOffen(true); }, true},
        {"Papierkorb im Projekt", true, [](Fensterstand& s) { s.setzePapierkorbOffen(true); }, true},
        {"Papierkorb ohne Projekt", false, [](Fensterstand& s) { s.setzePapierkorbOffen(true); }, false},
    };
    for (const Fall& fall : faelle) {
        umfeld.gewaehlt = fall.projekt ? std::optional<QString>(QStringLiteral("p1")) : std::nullopt;
        Fensterstand stand;
        stand.setzeUmfeld(&umfeld);
        fall.setze(stand);
        EXPECT_EQ(stand.filterbar(), fall.erwartet) << fall.was;
    }
    Testumfeld leer;
    Fensterstand willkommen;
    willkommen.setzeUmfeld(&leer);
    EXPECT_FALSE(willkommen.filterbar());
}

TEST(Fensterstand, SuchfeldInDerLiteratur) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.schlagwoerter = {QStringLiteral("Pflege")};
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    QSignalSpy filter(&stand, &Fensterstand::filterChanged);

    // Three quick keystrokes are applied once, as the whole text.
    stand.tippeSuchfeld(QStringLiteral("S"));
    stand.tippeSuchfeld(QStringLiteral("St"));
    stand.tippeSuchfeld(QStringLiteral("Stu"));
    EXPECT_EQ(stand.suchtext(), QString());
    EXPECT_EQ(stand.sucheingabe(), std::optional<QString>(QStringLiteral("Stu")));
    for (int i = 0; i < 100 && stand.suchtext() != QStringLiteral("Stu"); ++i) QTest::qWait(20);
    EXPECT_EQ(stand.suchtext(), QStringLiteral("Stu"));
    const int nachEinmal = int(filter.count());
    QTest::qWait(3 * Fensterstand::suchverzug);
    EXPECT_EQ(filter.count(), nachEinmal);
    EXPECT_FALSE(stand.sucheingabe());

    // Return right after typing applies at once; the timer then does nothing.
    stand.tippeSuchfeld(QStringLiteral("Sturz"));
    stand.setzeSuchfeld(*stand.sucheingabe());
    EXPECT_EQ(stand.suchtext(), QStringLiteral("Sturz"));
    const int nachReturn = int(filter.count());
    QTest::qWait(3 * Fensterstand::suchverzug);
    EXPECT_EQ(filter.count(), nachReturn);

    // "#" alone: an empty keyword search that restricts nothing.
    stand.setzeSuchfeld(QStringLiteral("#"));
    EXPECT_EQ(stand.schlagwortsuche(), std::optional<QString>(QString()));
    EXPECT_TRUE(stand.filter().schlagwoerter.empty());
    EXPECT_EQ(stand.suchtext(), QString());
    EXPECT_EQ(stand.suchfeld(), QStringLiteral("#"));

    // The library's spelling filters; the field keeps what was typed.
    stand.setzeSuchfeld(QStringLiteral("#pflege"));
    EXPECT_EQ(stand.filter().schlagwoerter, std::set<QString>{QStringLiteral("Pflege")});
    EXPECT_EQ(stand.suchfeld(), QStringLiteral("#pflege"));
    stand.setzeSuchfeld(QStringLiteral("#Ethik"));
    EXPECT_EQ(stand.filter().schlagwoerter, std::set<QString>{QStringLiteral("Ethik")});

    // Deleting the "#" turns the rest into the search text.
    stand.setzeSuchfeld(QStringLiteral("Ethik"));
    EXPECT_FALSE(stand.schlagwortsuche());
    EXPECT_TRUE(stand.filter().schlagwoerter.empty());
    EXPECT_EQ(stand.suchtext(), QStringLiteral("Ethik"));

    // A keyword set by other means survives plain typing.
    stand.setzeFilter(mitSchlagwort(QStringLiteral("Pflege")));
    stand.setzeSuchfeld(QStringLiteral("Sturz"));
    EXPECT_EQ(stand.filter().schlagwoerter, std::set<QString>{QStringLiteral("Pflege")});
    EXPECT_FALSE(stand.sucheAbschicken());
}

TEST(Fensterstand, SuchfeldImSchreiben) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    stand.setzeWerkstatt(Werkstatt::text);
    stand.setzeSchlagwortsuche(QStringLiteral("fremd"));
    umfeld.blattwort = QStringLiteral("Ethik");
    EXPECT_EQ(stand.suchfeld(), QStringLiteral("#Ethik"));  // the desk's keyword, not the window's

    stand.setzeSuchfeld(QStringLiteral("#Methodik"));
    EXPECT_EQ(umfeld.blattwort, std::optional<QString>(QStringLiteral("Methodik")));
    EXPECT_FALSE(umfeld.suchwort);
    EXPECT_EQ(stand.suchtext(), QString());
    EXPECT_EQ(stand.suchfeld(), QStringLiteral("#Methodik"));
    EXPECT_TRUE(stand.sucheAbschicken());
    EXPECT_EQ(umfeld.ersteTreffer, 0);  // a sheet keyword: nothing opened, still handled

    stand.setzeSuchfeld(QStringLiteral("Pflegeprozess"));
    EXPECT_FALSE(umfeld.blattwort);
    EXPECT_EQ(umfeld.suchwort, std::optional<QString>(QStringLiteral("Pflegeprozess")));
    EXPECT_EQ(stand.suchtext(), QStringLiteral("Pflegeprozess"));
    EXPECT_TRUE(stand.sucheAbschicken());
    EXPECT_EQ(umfeld.ersteTreffer, 1);
}

TEST(Fensterstand, WiedereinstiegSetztReiterUndAnsicht) {
    Fenstereinstellungen weg;
    struct Fall {
        QString reiter;
        Schreibreiter schreiben;
        Literaturreiter literatur;
    };
    const std::vector<Fall> faelle = {
        {QStringLiteral("zitate"), Schreibreiter::belege, Literaturreiter::zitate},
        {QStringLiteral("blatt"), Schreibreiter::blatt, Literaturreiter::bewertung},
        {QStringLiteral("ki"), Schreibreiter::ki, Literaturreiter::ki},
        {QStringLiteral("Blatt"), Schreibreiter::belege, Literaturreiter::bewertung},
    };
    for (const Fall& fall : faelle) {
        Fensterstand stand;
        stand.setzeSchreibreiter(Schreibreiter::belege);
        stand.setzeLiteraturreiter(Literaturreiter::bewertung);
        Wiederlage lage;
        lage.beiblattReiter = fall.reiter;
        lage.literaturansicht = QStringLiteral("kacheln");
        stand.setzeLiteraturansicht(Literaturansicht::bild);
        stand.steigeWiederEin(lage, false);
        EXPECT_EQ(stand.schreibreiter(), fall.schreiben) << fall.reiter.toStdString();
        EXPECT_EQ(stand.literaturreiter(), fall.literatur) << fall.reiter.toStdString();
        EXPECT_EQ(stand.literaturansicht(), Literaturansicht::liste);
        EXPECT_EQ(stand.werkstatt(), Werkstatt::literatur);  // without the workshop
    }

    // While a wide table holds the panel, the point goes to the held state.
    Fensterstand stand;
    stand.tabelleZeigt(true);
    Wiederlage lage;
    lage.beiblattOffen = false;
    stand.steigeWiederEin(lage, true);
    EXPECT_EQ(stand.beiblattVorTabelle(), std::optional<bool>(false));
    EXPECT_FALSE(stand.beiblattOffen());
    stand.steigeWiederEin(std::nullopt, true);  // no point: nothing
    EXPECT_EQ(stand.beiblattVorTabelle(), std::optional<bool>(false));
}

TEST(Fensterstand, WiedereinstiegUeberEinenNeustart) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;  // stands for the library across the restart
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    umfeld.neueQuelle(QStringLiteral("q1"), true);
    umfeld.neueQuelle(QStringLiteral("q2"), false);

    struct Fall {
        const char* was;
        std::function<void(Fensterstand&)> setze;
    };
    const std::vector<Fall> faelle = {
        {"PDF gelesen mit Zitaten",
         [](Fensterstand& s) {
             s.setzeWerkstatt(Werkstatt::literatur);
             s.lies(QStringLiteral("q1"), Leseart::pdf);
             s.setzeLiteraturansicht(Literaturansicht::tabelle);
             s.setzeSortierung(Sortierung::jahr);
             s.setzeWegweiserZu({QStringLiteral("b"), QStringLiteral("a")});
         }},
        {"Schreiben ohne Beiblatt",
         [](Fensterstand& s) {
             s.setzeWerkstatt(Werkstatt::text);
             s.setzeSchreibreiter(Schreibreiter::belege);
             s.setzeBeiblattOffen(false);
         }},
        {"Angaben ohne PDF",
         [](Fensterstand& s) {
             s.setzeLiteraturreiter(Literaturreiter::bewertung);
             s.lies(QStringLiteral("q2"), Leseart::angaben);
         }},
    };
    for (const Fall& fall : faelle) {
        weg.leeren();
        QString anlass;
        Wiederlage punkt;
        {
            Fensterstand vorher;
            vorher.setzeUmfeld(&umfeld);
            vorher.setzeMitProjekt(true);
            vorher.zieheWegweiser(360.0);
            fall.setze(vorher);
            punkt = vorher.wiedereinstiegspunkt();
            anlass = vorher.wiedereinstiegsAnlass();
        }
        umfeld.lage = punkt;
        Fensterstand nachher;  // the next start
        nachher.setzeUmfeld(&umfeld);
        nachher.setzeMitProjekt(true);
        nachher.steigeWiederEin(umfeld.wiederlage(), true);
        EXPECT_EQ(nachher.wiedereinstiegsAnlass(), anlass) << fall.was;
        EXPECT_EQ(nachher.wiedereinstiegspunkt(), punkt) << fall.was;
        EXPECT_EQ(nachher.wegweiserbreite(), 360) << fall.was;  // through the settings
    }

    // A wide table held the panel open: the point keeps it open, and the
    // next start shows it.
    {
        Fensterstand vorher;
        vorher.setzeUmfeld(&umfeld);
        vorher.tabelleZeigt(true);
        umfeld.lage = vorher.wiedereinstiegspunkt();
        EXPECT_TRUE(umfeld.lage->beiblattOffen);
        Fensterstand nachher;
        nachher.setzeBeiblattOffen(false);
        nachher.setzeUmfeld(&umfeld);
        nachher.steigeWiederEin(true);
        EXPECT_TRUE(nachher.beiblattOffen());
    }

    // A source with a PDF opens on the PDF with the current source tab.
    Wiederlage lage;
    lage.quelleId = QStringLiteral("q1");
    lage.beiblattReiter = QStringLiteral("blatt");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    stand.setzeLiteraturreiter(Literaturreiter::bewertung);
    stand.steigeWiederEin(lage, true);
    EXPECT_EQ(stand.gelesen(), std::optional<QString>(QStringLiteral("q1")));
    EXPECT_EQ(stand.literaturreiter(), Literaturreiter::bewertung);
    EXPECT_TRUE(stand.liestPdf());
    lage.quelleId = QStringLiteral("q2");
    stand.steigeWiederEin(lage, true);
    EXPECT_EQ(stand.zeigt(umfeld.eintragsliste[1]), std::optional<Leseart>(Leseart::angaben));
}

TEST(Fensterstand, AnlassAendertSichNurMitDemGemerkten) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    stand.setzeWegweiserZu({QStringLiteral("zwei"), QStringLiteral("eins")});
    EXPECT_EQ(stand.wiedereinstiegsAnlass(), QStringLiteral("literatur - true blatt angaben liste hinzugefuegt eins,zwei"));
    const QString vorher = stand.wiedereinstiegsAnlass();
    stand.setzeGelesen(QStringLiteral("q9"));
    EXPECT_EQ(stand.wiedereinstiegsAnlass(), vorher);
    umfeld.blatt = QStringLiteral("b1");
    EXPECT_NE(stand.wiedereinstiegsAnlass(), vorher);
}

TEST(Fensterstand, SchreibenErstmalsUeberEinenNeustart) {
    Fenstereinstellungen weg;
    {
        Fensterstand stand;
        stand.setzeWerkstatt(Werkstatt::text);
        stand.schreibenErstmals(QStringLiteral("p1"));
        EXPECT_FALSE(stand.beiblattOffen());
        stand.setzeBeiblattOffen(true);
        stand.schreibenErstmals(QStringLiteral("p1"));
        EXPECT_TRUE(stand.beiblattOffen());
    }
    {
        Fensterstand stand;  // the next start remembers p1
        stand.setzeWerkstatt(Werkstatt::text);
        stand.schreibenErstmals(QStringLiteral("p1"));
        EXPECT_TRUE(stand.beiblattOffen());
        stand.schreibenErstmals(QStringLiteral("p2"));
        EXPECT_FALSE(stand.beiblattOffen());
        stand.setzeWerkstatt(Werkstatt::literatur);
        stand.setzeBeiblattOffen(true);
        stand.schreibenErstmals(QStringLiteral("p3"));  // not in the writing workshop
        EXPECT_TRUE(stand.beiblattOffen());
    }
    EXPECT_EQ(Vorgaben::roh(QStringLiteral("schreibenGesehen")).value_or(QVariant()).toStringList(),
              (QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
    // An unreadable value counts as an empty list.
    Vorgaben::setze(QStringLiteral("schreibenGesehen"), 5);
    Fensterstand stand;
    stand.setzeWerkstatt(Werkstatt::text);
    stand.schreibenErstmals(QStringLiteral("p1"));
    EXPECT_FALSE(stand.beiblattOffen());
}

TEST(Fensterstand, LandeImNeuen) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    umfeld.neuesProjekt(QStringLiteral("p1"));
    umfeld.gewaehlt = QStringLiteral("p1");
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    stand.setzeWerkstatt(Werkstatt::text);
    stand.landeImNeuen([] {});
    EXPECT_EQ(stand.werkstatt(), Werkstatt::text);
    stand.landeImNeuen([&] {
        umfeld.neuesProjekt(QStringLiteral("p2"));
        umfeld.gewaehlt = QStringLiteral("p2");
    });
    EXPECT_EQ(stand.werkstatt(), Werkstatt::uebersicht);
    EXPECT_TRUE(stand.mitProjekt());
}

TEST(Fensterstand, NichtGebautesSagtEs) {
    Fenstereinstellungen weg;
    Testumfeld umfeld;
    Fensterstand stand;
    stand.setzeUmfeld(&umfeld);
    QSignalSpy fehler(&stand, &Fensterstand::fehlerMeldung);
    stand.holeVolltext(QStringLiteral("q1"));
    EXPECT_EQ(umfeld.fehler, QStringLiteral("Der Volltextabruf ist noch nicht gebaut."));
    EXPECT_FALSE(stand.schalteKurzblick());
    EXPECT_EQ(fehler.count(), 2);
}

#include "Fensterstand_test.moc"
