// The notice with its waiting slot, the undo offers behind "Widerrufen" in
// the notice and in the window's menu, the error line's after-change step.
#include "Arbeitsplatz/tests/hilfen.hpp"

#include <QSignalSpy>

using namespace LesewerftKern;
using hilfen::Ort;

namespace {

struct Hinweise : Ort {
    std::unique_ptr<Arbeitsplatz> ap;
    QObject fenster;
    void SetUp() override {
        Ort::SetUp();
        {
            Bibliothek b(datei(), false);
            hilfen::projektRoh(b, QStringLiteral("a"), QStringLiteral("2030-01-01 10:00:00.000"));
            hilfen::projektRoh(b, QStringLiteral("b"), QStringLiteral("2030-02-01 10:00:00.000"));
        }
        ap = oeffne();
        ASSERT_TRUE(ap);
        ASSERT_EQ(ap->gewaehltesProjekt(), std::optional<QString>(QStringLiteral("b")));
        ap->setzeFensterstand(&fenster);
    }
    void TearDown() override {
        ap.reset();
        Ort::TearDown();
    }
    static Arbeitsplatz::Hinweis text(const QString& t, std::optional<QString> projekt = std::nullopt) {
        Arbeitsplatz::Hinweis h;
        h.text = t;
        h.projekt = projekt;
        return h;
    }
    static Arbeitsplatz::Hinweis widerrufbar(const QString& t, int& zaehler, std::optional<QString> projekt = std::nullopt) {
        Arbeitsplatz::Hinweis h = text(t, projekt);
        h.aktion = QStringLiteral("Sichten");
        h.handlung = Arbeitsplatz::Hinweis::Handlung{QStringLiteral("Widerrufen"), [&zaehler] { ++zaehler; }};
        return h;
    }
};

TEST_F(Hinweise, HintangestellterHinweisWartetHinterDemWiderruf) {
    int n = 0;
    ap->zeige(widerrufbar(QStringLiteral("Eingeschlossen."), n));
    ap->zeige(text(QStringLiteral("Abgeglichen.")), true);
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Eingeschlossen."));
    ap->schliesseHinweis();
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Abgeglichen."));
    ap->schliesseHinweis();
    EXPECT_FALSE(ap->hinweis());
}

TEST_F(Hinweise, HinweisOhneWartenErsetztDenWiderrufDerWartendeBleibt) {
    int n = 0;
    ap->zeige(widerrufbar(QStringLiteral("Eingeschlossen."), n));
    ap->zeige(text(QStringLiteral("Abgeglichen.")), true);
    ap->zeige(text(QStringLiteral("Kopiert.")), false);
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Kopiert."));
    ap->schliesseHinweis();
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Abgeglichen."));
}

TEST_F(Hinweise, NichtsHintangestelltLeertDenWartendenPlatz) {
    int n = 0;
    ap->zeige(widerrufbar(QStringLiteral("Eingeschlossen."), n));
    ap->zeige(text(QStringLiteral("Abgeglichen.")), true);
    ap->zeige(std::nullopt, true);
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Eingeschlossen."));
    EXPECT_FALSE(ap->wartenderHinweis());
}

TEST_F(Hinweise, KnopfUndMenueWiderrufenNurEinmal) {
    int n = 0;
    ap->zeige(widerrufbar(QStringLiteral("Eingeschlossen."), n));
    EXPECT_TRUE(ap->kannWiderrufen());
    EXPECT_EQ(ap->widerrufAktion(), QStringLiteral("Sichten"));
    ap->fuehreHinweisAus();
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(ap->hinweis());
    EXPECT_FALSE(ap->kannWiderrufen());
    ap->widerrufe();
    EXPECT_EQ(n, 1);
}

TEST_F(Hinweise, MenueWiderrufRaeumtSeinenHinweisAberKeinenFremden) {
    int n = 0, m = 0;
    ap->zeige(widerrufbar(QStringLiteral("Erster."), n));
    ap->widerrufe();
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(ap->hinweis());

    ap->zeige(widerrufbar(QStringLiteral("Zweiter."), n));
    ap->zeige(widerrufbar(QStringLiteral("Dritter."), m));
    ap->zeige(text(QStringLiteral("Anderes.")));
    ap->widerrufe();  // the newest entry: "Dritter."
    EXPECT_EQ(m, 1);
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Anderes."));
    ap->widerrufe();
    EXPECT_EQ(n, 2);
}

TEST_F(Hinweise, OhneFensterWirktNurDerKnopf) {
    ap->setzeFensterstand(nullptr);
    int n = 0;
    ap->zeige(widerrufbar(QStringLiteral("Eingeschlossen."), n));
    EXPECT_FALSE(ap->kannWiderrufen());
    ap->fuehreHinweisAus();
    EXPECT_EQ(n, 1);
}

TEST_F(Hinweise, ProjektwechselRaeumtHinweisUndWiderrufeDesAltenProjekts) {
    int projektgebunden = 0, frei = 0;
    ap->zeige(widerrufbar(QStringLiteral("Frei."), frei));
    ap->zeige(widerrufbar(QStringLiteral("Gebunden."), projektgebunden, QStringLiteral("b")));
    EXPECT_EQ(ap->offeneWiderrufe(), 2u);
    ap->setzeGewaehltesProjekt(QStringLiteral("a"));
    EXPECT_FALSE(ap->hinweis());
    EXPECT_EQ(ap->offeneWiderrufe(), 1u);
    ap->widerrufe();
    EXPECT_EQ(frei, 1);
    EXPECT_EQ(projektgebunden, 0);
    hilfen::warte(*ap);
}

TEST_F(Hinweise, HinweisOhneProjektUeberstehtDenWechsel) {
    ap->zeige(text(QStringLiteral("Bleibt.")));
    ap->setzeGewaehltesProjekt(QStringLiteral("a"));
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Bleibt."));
    ap->zeige(text(QStringLiteral("Von a."), QStringLiteral("a")));
    ap->setzeGewaehltesProjekt(std::nullopt);
    EXPECT_FALSE(ap->hinweis());
    EXPECT_EQ(Vorgaben::text(QStringLiteral("letztesProjekt"), QString()), QStringLiteral("a"));
    hilfen::warte(*ap);
    EXPECT_EQ(ap->schreibtisch()->projektId(), QString());
}

TEST_F(Hinweise, BetreutSatzWirdZumHinweisUndDieZeileBleibt) {
    ap->setzeFehler(QStringLiteral("Vorher."));
    ap->setzeFehler(QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; Randnotizen gehen."));
    EXPECT_EQ(ap->fehler(), std::optional<QString>(QStringLiteral("Vorher.")));
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Du betreust dieses Projekt. Ändern können alle, die mitschreiben; du "
                                                  "liest und schreibst Randnotizen."));
    EXPECT_EQ(ap->hinweis()->projekt, ap->gewaehltesProjekt());
}

TEST_F(Hinweise, GleicherFehlerZweimalWirdEinmalFestgehalten) {
    const int vorher = ap->gezeigteFehler();
    QSignalSpy spion(ap.get(), &Arbeitsplatz::fehlerGeaendert);
    ap->setzeFehler(QStringLiteral("Etwas ging schief."));
    ap->setzeFehler(QStringLiteral("Etwas ging schief."));
    EXPECT_EQ(ap->gezeigteFehler(), vorher + 1);
    EXPECT_EQ(spion.count(), 1);
    EXPECT_EQ(Arbeitsplatz::letzterFehler(), QStringLiteral("Etwas ging schief."));
}

TEST_F(Hinweise, DarfAendernNichtWennDerSchreibtischNurLiest) {
    EXPECT_TRUE(ap->darfAendern());
    EXPECT_FALSE(ap->hinweis());
    ap->schreibtisch()->setzeNurLesen(true);
    EXPECT_FALSE(ap->darfAendern());
    ASSERT_TRUE(ap->hinweis());
    EXPECT_TRUE(ap->hinweis()->text.startsWith(Arbeitsplatz::betreutAnfang));
    ap->schreibtisch()->setzeNurLesen(false);
}

TEST_F(Hinweise, JederHinweisMeldetSichAuchWennErGleichIst) {
    QSignalSpy spion(ap.get(), &Arbeitsplatz::hinweisGeaendert);
    ap->zeige(text(QStringLiteral("Gleich.")));
    ap->zeige(text(QStringLiteral("Gleich.")));
    EXPECT_EQ(spion.count(), 2);
}

}  // namespace

namespace {

// A change of the writing desk offers its undo through the workspace's stack.
TEST_F(Hinweise, WiderrufDesSchreibtischsLiegtAufDemStapel) {
    Schreibtisch* t = ap->schreibtisch();
    auto warteAufBeide = [&] {
        for (int i = 0; i < 200 && (t->beschaeftigt() || ap->beschaeftigt()); ++i) ASSERT_TRUE(hilfen::warte(*ap));
        ASSERT_TRUE(hilfen::warte(*ap));
    };
    t->wechsle(ap->projekt(), std::nullopt);
    warteAufBeide();
    t->neuesBlattIn(std::nullopt);
    warteAufBeide();
    ASSERT_TRUE(t->gewaehlt());
    const QString id = *t->gewaehlt();
    t->loesche({id});
    warteAufBeide();
    ASSERT_TRUE(ap->hinweis());
    EXPECT_TRUE(ap->hinweis()->text.endsWith(QStringLiteral("“ gelöscht."))) << ap->hinweis()->text.toStdString();
    EXPECT_TRUE(ap->kannWiderrufen());
    EXPECT_EQ(ap->widerrufAktion(), QStringLiteral("Blatt in den Papierkorb"));
    EXPECT_FALSE(t->blaetter().contains(id));
    ap->widerrufe();
    warteAufBeide();
    EXPECT_TRUE(t->blaetter().contains(id));
}

}  // namespace
