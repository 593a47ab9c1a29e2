// The quick jump's model: matching and ranking as tables of cases, the stock
// of a seeded library, moving the selection, the typing pause, whether the
// AI may be asked, and every kind of jump with its announcement and the
// window state after it.
#include "Huelle/Sprung/Sprung.hpp"

#include "Anwendung/Befehle.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Dienste/Ansage.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Huelle/tests/Bibliothekssaat.hpp"
#include "Gestaltung/Zeichenquelle.hpp"

#include "LesewerftKern/Belege/Belegmuster.hpp"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Art = Sprungtreffer::Art;
using Bereich = Gestaltung::Bereichsfarbe;

Sprungkandidat kandidat(Art art, const QString& titel, const QString& alles = {}, const QString& ziel = {}) {
    Sprungkandidat k;
    k.treffer.art = art;
    k.treffer.titel = titel;
    k.treffer.ziel = ziel.isEmpty() ? titel : ziel;
    k.titel = LesewerftKern::gefaltet(titel).text;
    k.alles = LesewerftKern::gefaltet(alles.isEmpty() ? titel : alles).text;
    return k;
}

QStringList titel(const std::vector<Sprungtreffer>& t) {
    QStringList l;
    for (const auto& x : t) l << x.titel;
    return l;
}

// A small stock in the stock's own order.
std::vector<Sprungkandidat> kleinerBestand() {
    return {kandidat(Art::werkstatt, QStringLiteral("Übersicht")),
            kandidat(Art::werkstatt, QStringLiteral("Literatur")),
            kandidat(Art::blatt, QStringLiteral("Grundlagen der Literatursuche")),
            kandidat(Art::blatt, QStringLiteral("Pflegequalität und Studie")),
            kandidat(Art::blatt, QStringLiteral("Methodik")),
            kandidat(Art::quelle, QStringLiteral("Pflege im Heim"), QStringLiteral("Pflege im Heim Studie 2020")),
            kandidat(Art::tabelle, QStringLiteral("Befragung"), QStringLiteral("Befragung Tabelle")),
            kandidat(Art::quelle, QStringLiteral("Quelle"), QStringLiteral("Quelle  ")),
            kandidat(Art::befehl, QStringLiteral("Neues Projekt …")),
            kandidat(Art::befehl, QStringLiteral("Exportieren …"))};
}

}  // namespace

TEST(SprungSuche, Tabelle) {
    struct Fall {
        const char* name;
        const char* text;
        bool ki;
        QStringList erwartet;
    };
    const QString ki = QStringLiteral("KI fragen: „%1“");
    const Fall faelle[] = {
        {"leer", "", false,
         {QStringLiteral("Übersicht"), QStringLiteral("Literatur"), QStringLiteral("Neues Projekt …"),
          QStringLiteral("Exportieren …")}},
        {"nur Leerzeichen", "   ", true,
         {QStringLiteral("Übersicht"), QStringLiteral("Literatur"), QStringLiteral("Neues Projekt …"),
          QStringLiteral("Exportieren …")}},
        {"Umlaut", "Über", false, {QStringLiteral("Übersicht")}},
        {"ohne Umlaut", "uber", false, {QStringLiteral("Übersicht")}},
        // rank 0 (title begins), rank 1 (a word begins), then the stock order
        // "lit" also inside "Pflegequalität" (rank 2)
        {"lit", "lit", false,
         {QStringLiteral("Literatur"), QStringLiteral("Grundlagen der Literatursuche"),
          QStringLiteral("Pflegequalität und Studie")}},
        // both words anywhere; rank 2 before the later rank 2 in stock order
        {"zwei Woerter", "pflege studie", false,
         {QStringLiteral("Pflegequalität und Studie"), QStringLiteral("Pflege im Heim")}},
        {"Leerzeichen zwischen", "  pflege    studie ", false,
         {QStringLiteral("Pflegequalität und Studie"), QStringLiteral("Pflege im Heim")}},
        {"Artwort", "tabelle", false, {QStringLiteral("Befragung")}},
        {"Quelle ohne Anzeige", "quelle", false, {QStringLiteral("Quelle")}},
        {"nichts, KI aus", "zzz", false, {}},
        {"nichts, KI an", "  Was ist Pflege?  ", true, {ki.arg(QStringLiteral("Was ist Pflege?"))}},
        {"Treffer schlagen die KI", "methodik", true, {QStringLiteral("Methodik")}},
    };
    const auto bestand = kleinerBestand();
    for (const Fall& f : faelle)
        EXPECT_EQ(titel(Sprung::suche(QString::fromUtf8(f.text), bestand, f.ki)), f.erwartet) << f.name;
}

TEST(SprungSuche, RaengeImEinzelnen) {
    // "lit" in the search text only, not in the title, ranks after a title
    // with a word beginning "lit".
    const std::vector<Sprungkandidat> bestand = {
        kandidat(Art::quelle, QStringLiteral("Sturz"), QStringLiteral("Sturz Litwin 2019")),
        kandidat(Art::blatt, QStringLiteral("Grundlagen der Literatursuche")),
        kandidat(Art::werkstatt, QStringLiteral("Literatur"))};
    EXPECT_EQ(titel(Sprung::suche(QStringLiteral("lit"), bestand, false)),
              (QStringList{QStringLiteral("Literatur"), QStringLiteral("Grundlagen der Literatursuche"),
                           QStringLiteral("Sturz")}));
}

TEST(SprungSuche, Grenzen) {
    struct Fall {
        const char* name;
        int quellen, blaetter;
        int erwartetQuellen, erwartetBlaetter;
    };
    const Fall faelle[] = {
        {"20 Quellen und 2 Blätter", 20, 2, 6, 2},
        {"30 Blätter", 0, 30, 0, 10},
        {"10 Quellen und 10 Blätter", 10, 10, 6, 4},
    };
    for (const Fall& f : faelle) {
        std::vector<Sprungkandidat> bestand;
        for (int i = 0; i < f.quellen; ++i)
            bestand.push_back(kandidat(Art::quelle, QStringLiteral("Pflege %1").arg(i)));
        for (int i = 0; i < f.blaetter; ++i)
            bestand.push_back(kandidat(Art::blatt, QStringLiteral("Pflege Blatt %1").arg(i)));
        const auto t = Sprung::suche(QStringLiteral("pflege"), bestand, true);
        int q = 0, b = 0;
        for (const auto& x : t) (x.art == Art::quelle ? q : b)++;
        EXPECT_EQ(q, f.erwartetQuellen) << f.name;
        EXPECT_EQ(b, f.erwartetBlaetter) << f.name;
        // the first sources in stock order are the ones kept
        if (f.quellen) EXPECT_EQ(t.front().titel, QStringLiteral("Pflege 0")) << f.name;
    }
}

TEST(SprungSuche, KIFrage) {
    const auto t = Sprung::suche(QStringLiteral(" Was ist Pflege? "), {}, true);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].art, Art::ki);
    EXPECT_EQ(t[0].zusatz, QString());
    EXPECT_EQ(t[0].zeichen, QStringLiteral("sparkles"));
    EXPECT_EQ(t[0].bereich, Bereich::uebersicht);
    EXPECT_TRUE(Sprung::suche(QStringLiteral("Was ist Pflege?"), {}, false).empty());
}

TEST(SprungTreffer, Kennung) {
    Sprungtreffer a{Art::blatt, QStringLiteral("x"), QStringLiteral("A"), {}, {}, Bereich::schreiben};
    Sprungtreffer b = a;
    b.titel = QStringLiteral("B");
    Sprungtreffer c = a;
    c.art = Art::quelle;
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    EXPECT_NE(a.id(), c.id());
}

// ---- with a workspace

namespace {

struct Platz {
    std::unique_ptr<Arbeitsplatz> arbeitsplatz;
    std::unique_ptr<Fensterstand> stand;
    std::unique_ptr<Sprung> sprung;
    Bibliothekssaat::Saat saat;

    explicit Platz(int quellen = 12) {
        Vorgaben::entferne(QStringLiteral("kiStellung"));
        const QString ordner =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lesewerft");
        QDir(ordner).removeRecursively();
        saat = Bibliothekssaat::saee(ordner + QStringLiteral("/bibliothek.sqlite"), 3, quellen, 2);
        auto geoeffnet = Arbeitsplatz::oeffneJetzt();
        if (auto* a = std::get_if<std::unique_ptr<Arbeitsplatz>>(&geoeffnet)) arbeitsplatz = std::move(*a);
        if (!arbeitsplatz) {
            ADD_FAILURE() << "the workspace did not open";
            return;
        }
        for (int i = 0; i < 300 && !arbeitsplatz->istAufgebaut(); ++i) QTest::qWait(10);
        stand = std::make_unique<Fensterstand>();
        stand->setzeArbeitsplatz(arbeitsplatz.get());
        sprung = std::make_unique<Sprung>();
        sprung->setzeArbeitsplatz(arbeitsplatz.get());
        sprung->setzeStand(stand.get());
        sprung->setzeBefehle(Befehle::create(nullptr, nullptr));
    }
    ~Platz() { Vorgaben::entferne(QStringLiteral("kiStellung")); }

    void waehle(const std::optional<QString>& projekt) {
        const int vorher = arbeitsplatz->ladungen();
        arbeitsplatz->setzeGewaehltesProjekt(projekt);
        for (int i = 0; i < 300 && arbeitsplatz->ladungen() == vorher; ++i) QTest::qWait(10);
        stand->wechsle();
    }
    // The project with every workshop is the first seeded.
    void waehleAlle() { waehle(saat.projekte.value(0)); }
    QStringList bestandstitel() const {
        QStringList l;
        for (const auto& k : sprung->bestand()) l << k.treffer.titel;
        return l;
    }
    QStringList arten() const {
        QStringList l;
        for (const auto& k : sprung->bestand()) l << k.treffer.id().section(QLatin1Char(':'), 0, 0);
        return l;
    }
};

}  // namespace

TEST(SprungBestand, OhneProjekt) {
    Platz p;
    p.waehle(std::nullopt);
    p.sprung->oeffne();
    const QStringList t = p.bestandstitel();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.first(), QStringLiteral("Literatur"));
    // every source of the library, then the commands that are built, without
    // "Neues Blatt"
    EXPECT_EQ(p.arten().count(QStringLiteral("quelle")), 36);
    EXPECT_FALSE(t.contains(QStringLiteral("Neues Blatt")));
    EXPECT_EQ(t.mid(t.size() - 3), (QStringList{QStringLiteral("Quellen hinzufügen …"),
                                                QStringLiteral("Exportieren …"), QStringLiteral("Neues Projekt …")}));
}

TEST(SprungBestand, ProjektMitAllenWerkstaetten) {
    Platz p;
    p.waehleAlle();
    p.sprung->oeffne();
    const QStringList a = p.arten();
    // workshops first, sources after them, commands last
    EXPECT_EQ(a.mid(0, 9), QStringList(9, QStringLiteral("werkstatt")));
    EXPECT_EQ(a.count(QStringLiteral("quelle")), 12);
    EXPECT_EQ(a.last(), QStringLiteral("befehl"));
    const auto& erste = p.sprung->bestand().front();
    EXPECT_EQ(erste.treffer.titel, QStringLiteral("Übersicht"));
    EXPECT_EQ(erste.treffer.zusatz, QStringLiteral("Werkstatt"));
    EXPECT_EQ(erste.titel, QStringLiteral("ubersicht"));
    // a source: its title, the short label, searchable by author and year
    for (const auto& k : p.sprung->bestand()) {
        if (k.treffer.art != Art::quelle) continue;
        EXPECT_TRUE(k.treffer.titel.startsWith(QStringLiteral("Studie "))) << k.treffer.titel.toStdString();
        EXPECT_TRUE(k.alles.contains(QStringLiteral("muller"))) << k.alles.toStdString();
        EXPECT_TRUE(k.alles.contains(QStringLiteral("2010"))) << k.alles.toStdString();
        EXPECT_FALSE(k.treffer.zusatz.isEmpty());
        EXPECT_EQ(k.treffer.zeichen, QStringLiteral("text.book.closed"));
        break;
    }
    // the commands show the menu's key texts
    for (const auto& k : p.sprung->bestand())
        if (k.treffer.titel == QStringLiteral("Neues Projekt …")) EXPECT_EQ(k.treffer.zusatz, QStringLiteral("Strg+Umschalt+N"));
    // typing "werkstatt" finds no workshop: the extra text is not searched
    EXPECT_TRUE(Sprung::suche(QStringLiteral("werkstatt"), p.sprung->bestand(), false).empty());
}

TEST(SprungModell, OeffnenSuchenSchliessen) {
    Platz p;
    p.waehleAlle();
    EXPECT_FALSE(p.sprung->offen());
    p.sprung->oeffne();
    EXPECT_TRUE(p.sprung->offen());
    EXPECT_TRUE(p.sprung->klickwaechterLaeuft());
    const int laeufe = p.sprung->suchlaeufe();
    // empty text: workshops and commands
    EXPECT_EQ(p.sprung->treffer().front().titel, QStringLiteral("Übersicht"));
    // opening an open jump neither rebuilds nor searches, but ends quiet mode
    p.stand->setzeTippt(true);
    p.sprung->oeffne();
    EXPECT_EQ(p.sprung->suchlaeufe(), laeufe);
    // Moving: no wrap-around, every search selects the first hit again.
    p.sprung->setzeText(QStringLiteral("studie 1"));
    QTest::qWait(Sprung::pause + 60);
    ASSERT_GE(p.sprung->treffer().size(), 3u);
    const int n = int(p.sprung->treffer().size());
    for (int i = 0; i < n + 2; ++i) p.sprung->bewege(1);
    EXPECT_EQ(p.sprung->gewaehlt(), n - 1);
    for (int i = 0; i < n + 2; ++i) p.sprung->bewege(-1);
    EXPECT_EQ(p.sprung->gewaehlt(), 0);
    p.sprung->bewege(1);
    p.sprung->suche();
    EXPECT_EQ(p.sprung->gewaehlt(), 0);
    p.sprung->schliesse();
    EXPECT_FALSE(p.sprung->offen());
    EXPECT_TRUE(p.sprung->text().isEmpty());
    EXPECT_TRUE(p.sprung->treffer().empty());
    EXPECT_FALSE(p.sprung->klickwaechterLaeuft());
    // switching the mode closes an open jump; the same mode changes nothing
    p.sprung->oeffne();
    p.sprung->stelle(false);
    EXPECT_TRUE(p.sprung->offen());
    p.sprung->stelle(true);
    EXPECT_FALSE(p.sprung->offen());
    EXPECT_TRUE(p.sprung->kompakt());
}

TEST(SprungModell, VierTastenInDerPauseSuchenEinmal) {
    Platz p;
    p.waehleAlle();
    p.sprung->oeffne();
    const int laeufe = p.sprung->suchlaeufe();
    for (const char* t : {"s", "st", "stu", "stud"}) {
        p.sprung->setzeText(QString::fromLatin1(t));
        QTest::qWait(20);
    }
    EXPECT_EQ(p.sprung->suchlaeufe(), laeufe);
    QTest::qWait(Sprung::pause + 60);
    EXPECT_EQ(p.sprung->suchlaeufe(), laeufe + 1);
    EXPECT_TRUE(p.sprung->treffer().front().titel.startsWith(QStringLiteral("Studie")));
    // closing within the pause runs no search
    p.sprung->setzeText(QStringLiteral("studi"));
    p.sprung->schliesse();
    QTest::qWait(Sprung::pause + 60);
    EXPECT_EQ(p.sprung->suchlaeufe(), laeufe + 1);
}

TEST(SprungModell, KiErlaubt) {
    struct Fall {
        const char* stellung;  // nullptr: not stored
        const char* regel;     // the selected project's rule; nullptr: no project
        bool erwartet;
    };
    const Fall faelle[] = {
        {nullptr, "erlaubt", false}, {"aus", "erlaubt", false},        {"irgendwas", nullptr, false},
        {"eigenerZugang", nullptr, true}, {"kontingent", "lernziel", true}, {"eigenerZugang", "erlaubt", true},
        {"kontingent", "keine", false},  {"eigenerZugang", "unbekannt", false},
    };
    Platz p;
    for (const Fall& f : faelle) {
        if (f.stellung)
            Vorgaben::setze(QStringLiteral("kiStellung"), QString::fromLatin1(f.stellung));
        else
            Vorgaben::entferne(QStringLiteral("kiStellung"));
        if (f.regel) {
            auto projekt = p.arbeitsplatz->projekte().front();
            projekt.kiRegel = QString::fromLatin1(f.regel);
            p.arbeitsplatz->speichere(projekt);
            for (int i = 0; i < 100 && p.arbeitsplatz->projekte().front().kiRegel != projekt.kiRegel; ++i)
                QTest::qWait(10);
            if (p.arbeitsplatz->gewaehltesProjekt() != projekt.id) p.waehle(projekt.id);
        } else if (p.arbeitsplatz->gewaehltesProjekt()) {
            p.waehle(std::nullopt);
        }
        EXPECT_EQ(p.sprung->kiErlaubt(), f.erwartet) << (f.stellung ? f.stellung : "-") << " " << (f.regel ? f.regel : "-");
    }
}

TEST(SprungSpringen, TabelleD) {
    struct Fall {
        const char* name;
        std::function<Sprungtreffer(Platz&)> treffer;
        QString ansage;
        QString werkstatt;
        std::function<void(Platz&)> pruefe;
    };
    const auto befehl = [](const char* name, const char* titel) {
        return [=](Platz&) {
            return Sprungtreffer{Art::befehl, QString::fromLatin1(name), QString::fromUtf8(titel), {}, {},
                                 Bereich::uebersicht};
        };
    };
    const Fall faelle[] = {
        {"Werkstatt Literatur",
         [](Platz&) {
             return Sprungtreffer{Art::werkstatt, QStringLiteral("literatur"), QStringLiteral("Literatur"), {}, {},
                                  Bereich::literatur};
         },
         QStringLiteral("Literatur geöffnet."), QStringLiteral("literatur"), {}},
        {"Werkstatt Atlas",
         [](Platz&) {
             return Sprungtreffer{Art::werkstatt, QStringLiteral("leinwand"), QStringLiteral("Atlas"), {}, {},
                                  Bereich::uebersicht};
         },
         QStringLiteral("Atlas geöffnet."), QStringLiteral("leinwand"), {}},
        {"Quelle aus dem Papierkorb",
         [](Platz& p) {
             p.stand->setzeWerkstatt(LesewerftKern::Werkstatt::text);
             p.stand->setzePapierkorbOffen(true);
             const auto& e = p.arbeitsplatz->eintraege().front();
             return Sprungtreffer{Art::quelle, e.id(), QStringLiteral("Studie X"), {}, {}, Bereich::literatur};
         },
         QStringLiteral("Quelle Studie X geöffnet."), QStringLiteral("literatur"),
         [](Platz& p) {
             EXPECT_FALSE(p.stand->papierkorbOffen());
             EXPECT_FALSE(p.stand->evidenztabelleOffen());
             EXPECT_EQ(p.stand->gelesen(), p.arbeitsplatz->eintraege().front().id());
             EXPECT_EQ(p.stand->leseart(), Leseart::angaben);
         }},
        {"Blatt",
         [](Platz&) {
             return Sprungtreffer{Art::blatt, QStringLiteral("b1"), QStringLiteral("2.1 Methodik"), {}, {},
                                  Bereich::schreiben};
         },
         QStringLiteral("Blatt 2.1 Methodik geöffnet."), QStringLiteral("text"), {}},
        {"Tabelle",
         [](Platz&) {
             return Sprungtreffer{Art::tabelle, QStringLiteral("t1"), QStringLiteral("Befragung"), {}, {},
                                  Bereich::uebersicht};
         },
         QStringLiteral("Tabelle Befragung geöffnet."), QStringLiteral("daten"), {}},
        {"Kategorie",
         [](Platz&) {
             return Sprungtreffer{Art::kategorie, QStringLiteral("k1"), QStringLiteral("Angst"), {}, {},
                                  Bereich::uebersicht};
         },
         QStringLiteral("Kategorie Angst geöffnet."), QStringLiteral("auswertung"), {}},
        {"Interview",
         [](Platz&) {
             return Sprungtreffer{Art::interview, QStringLiteral("i1"), QStringLiteral("B03"), {}, {},
                                  Bereich::uebersicht};
         },
         QStringLiteral("Interview B03 geöffnet."), QStringLiteral("daten"), {}},
        {"Berechnung",
         [](Platz&) {
             return Sprungtreffer{Art::rechnung, QStringLiteral("r1"), QStringLiteral("Alter"), {}, {},
                                  Bereich::uebersicht};
         },
         QStringLiteral("Berechnung Alter geöffnet."), QStringLiteral("auswertung"), {}},
        {"Exportieren", befehl("exportieren", "Exportieren …"), QStringLiteral("Exportieren geöffnet."), {},
         [](Platz& p) { EXPECT_EQ(p.stand->blattFall(), QStringLiteral("export")); }},
        {"Neues Projekt", befehl("neuesProjekt", "Neues Projekt …"), QStringLiteral("Neues Projekt geöffnet."), {},
         [](Platz& p) { EXPECT_EQ(p.stand->blattFall(), QStringLiteral("neuesProjekt")); }},
        {"Quellen hinzufügen", befehl("quellenHinzufuegen", "Quellen hinzufügen …"),
         QStringLiteral("Quellen hinzufügen geöffnet."), {},
         [](Platz& p) { EXPECT_EQ(p.stand->blattFall(), QStringLiteral("hinzufuegen")); }},
        {"Quellen hinzufügen betreut",
         [](Platz& p) {
             p.arbeitsplatz->schreibtisch()->setzeNurLesen(true);
             return Sprungtreffer{Art::befehl, QStringLiteral("quellenHinzufuegen"), {}, {}, {}, Bereich::literatur};
         },
         QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; du liest und schreibst "
                        "Randnotizen."),
         {}, [](Platz& p) { EXPECT_EQ(p.stand->blattFall(), QString()); }},
        {"KI-Frage in der Schreibwerkstatt",
         [](Platz& p) {
             p.stand->setzeWerkstatt(LesewerftKern::Werkstatt::uebersicht);
             p.stand->setzeBeiblattOffen(false);
             p.sprung->oeffne();
             p.sprung->setzeText(QStringLiteral("  Was ist Pflege?  "));
             return Sprungtreffer{Art::ki, {}, QStringLiteral("KI fragen: „Was ist Pflege?“"), {}, {},
                                  Bereich::uebersicht};
         },
         QStringLiteral("Die Frage steht im Reiter KI. Gefragt wird erst, wenn du dort auf Fragen klickst."),
         QStringLiteral("text"),
         [](Platz& p) {
             const auto& f = p.arbeitsplatz->kiFragen();
             ASSERT_EQ(f.count(KIOrt::schreiben), 1u);
             EXPECT_EQ(f.at(KIOrt::schreiben).frage, QStringLiteral("Was ist Pflege?"));
             EXPECT_FALSE(f.at(KIOrt::schreiben).lage.has_value());
             EXPECT_EQ(f.count(KIOrt::literatur), 0u);
             EXPECT_EQ(p.stand->schreibreiter(), Schreibreiter::ki);
             EXPECT_TRUE(p.stand->beiblattOffen());
         }},
        {"KI-Frage in der Literaturwerkstatt",
         [](Platz& p) {
             p.stand->setzeWerkstatt(LesewerftKern::Werkstatt::literatur);
             p.sprung->oeffne();
             p.sprung->setzeText(QStringLiteral("Sturz"));
             return Sprungtreffer{Art::ki, {}, QStringLiteral("KI fragen: „Sturz“"), {}, {}, Bereich::uebersicht};
         },
         QStringLiteral("Die Frage steht im Reiter KI. Gefragt wird erst, wenn du dort auf Fragen klickst."),
         QStringLiteral("literatur"),
         [](Platz& p) {
             EXPECT_EQ(p.arbeitsplatz->kiFragen().at(KIOrt::literatur).frage, QStringLiteral("Sturz"));
             EXPECT_EQ(p.stand->literaturreiter(), Literaturreiter::ki);
         }},
    };
    for (const Fall& f : faelle) {
        Platz p(2);
        p.waehleAlle();
        const Sprungtreffer t = f.treffer(p);
        Ansage::gemeinsam().sage(QStringLiteral("vorher"));
        p.sprung->springe(t);
        EXPECT_FALSE(p.sprung->offen()) << f.name;
        EXPECT_TRUE(p.sprung->text().isEmpty()) << f.name;
        EXPECT_EQ(Ansage::gemeinsam().letzte(), f.ansage) << f.name;
        if (!f.werkstatt.isEmpty()) EXPECT_EQ(p.stand->werkstattWert(), f.werkstatt) << f.name;
        if (f.pruefe) f.pruefe(p);
    }
}

TEST(SprungSpringen, OhneFensterNurSchliessen) {
    Sprung s;
    s.oeffne();
    Ansage::gemeinsam().sage(QStringLiteral("vorher"));
    s.springe(Sprungtreffer{Art::werkstatt, QStringLiteral("literatur"), QStringLiteral("Literatur"), {}, {},
                            Bereich::literatur});
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("vorher"));
    EXPECT_FALSE(s.offen());
    // without a workspace the stock is empty; a typed text can only ask the AI
    EXPECT_TRUE(s.bestand().empty());
}

TEST(SprungSpringen, UngebauteBefehleWerdenNichtAngeboten) {
    // A command whose part is not built is not offered, so no jump can
    // announce what did not happen.
    Platz p;
    p.waehleAlle();
    p.sprung->oeffne();
    const QStringList t = p.bestandstitel();
    EXPECT_EQ(t.contains(QStringLiteral("Neues Blatt")), Befehle::create(nullptr, nullptr)->gebaut(QStringLiteral("neuesBlatt")));
    EXPECT_EQ(t.contains(QStringLiteral("Einstellungen …")),
              Befehle::create(nullptr, nullptr)->gebaut(QStringLiteral("einstellungen")));
    EXPECT_TRUE(t.contains(QStringLiteral("Exportieren …")));
}

TEST(SprungTreffer, JedesZeichenStehtInDerZeichentabelle) {
    // The views' own scan reads only QML; the jump names its symbols in C++.
    QStringList fehlend;
    for (const QString& name : Sprung::zeichennamen())
        if (!Gestaltung::Zeichentabelle::gemeinsam().zeile(name)) fehlend << name;
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char(' ')).toStdString();
}

TEST(SprungBestand, TitelUndSuchtextGefaltetWieEinzeln) {
    // The title is folded as the beginning of the search text; it must be
    // what folding the title alone gives, also where folding changes length.
    std::vector<Rechenkern::Wegeintrag> zeilen;
    for (const char* t : {"Straße und Maß", "Übergänge", "Ǆemal", "ﬁligran", "Œuvre 𝔄"}) {
        Rechenkern::Wegeintrag z{};
        z.blatt = t;
        z.titel = t;
        zeilen.push_back(z);
    }
    std::vector<::Interview> interviews = {{QStringLiteral("i"), QStringLiteral("Bärbel")}};
    Sprung::Bestandsquellen q;
    q.werkstaetten = std::vector<LesewerftKern::Werkstatt>{LesewerftKern::Werkstatt::text, LesewerftKern::Werkstatt::daten};
    q.zeilen = &zeilen;
    q.interviews = &interviews;
    const auto bestand = Sprung::baueBestand(q);
    ASSERT_EQ(bestand.size(), 2u + zeilen.size() + 1u);
    for (const auto& k : bestand) {
        EXPECT_EQ(k.titel, LesewerftKern::gefaltet(k.treffer.titel).text) << k.treffer.titel.toStdString();
        EXPECT_TRUE(k.alles.startsWith(k.titel)) << k.treffer.titel.toStdString();
    }
    EXPECT_EQ(bestand.back().alles, LesewerftKern::gefaltet(QStringLiteral("Bärbel Interview")).text);
}
