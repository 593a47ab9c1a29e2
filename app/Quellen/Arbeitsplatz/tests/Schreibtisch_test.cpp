// The writing desk on a real library file: loading, the save timer on an
// injected clock, keys typed while a save is under way, quitting, the
// catch-up of edits, the derived figures, the citation run and the jumps.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "LesewerftKern/Grund/Fehler.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <map>
#include <memory>

using namespace LesewerftKern;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString q(const std::string& t) { return QString::fromStdString(t); }

struct Tisch : ::testing::Test {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> bib;
    std::unique_ptr<Schreibtisch> tisch;
    Projekt projekt;
    QString arbeit;
    QStringList fehler;
    QStringList hinweise;
    std::uint64_t uhr = 100000;
    QString csl;
    bool cslFehlt = false;

    void SetUp() override {
        bib = std::make_unique<Bibliothek>(ordner.filePath(QStringLiteral("bibliothek.sqlite")), false);
        Projektentwurf e;
        e.titel = QStringLiteral("Pflegearbeit");
        e.typ = QStringLiteral("Hausarbeit");
        e.zitierstil = QStringLiteral("apa");
        e.kiRegel = QStringLiteral("erlaubt");
        projekt = bib->legeProjektAn(e);
        arbeit = bib->arbeit(projekt.id).id;
        Schreibtisch::Rueckrufe r;
        r.fehler = [this](const QString& s) { fehler << s; };
        r.zeige = [this](const QString& s) { hinweise << s; };
        r.stilCsl = [this]() -> QString {
            if (cslFehlt) throw Dateifehler(Dateifehler::fileNoSuchFile);
            return csl;
        };
        r.kurzname = [](const QString& quelle) -> std::optional<QString> {
            if (quelle == QLatin1String("q1")) return QStringLiteral("Meier 2020");
            return std::nullopt;
        };
        tisch = std::make_unique<Schreibtisch>(*bib, r);
        tisch->setzeUhr([this] { return uhr; });
    }
    void TearDown() override { tisch.reset(); }

    Textblatt blatt(const QString& markdown, Lage lage = Lage::haupt, std::optional<QString> bereich = std::nullopt) {
        return bib->legeBlattAn(projekt.id, std::nullopt, bereich ? bereich : std::optional<QString>(arbeit), lage,
                                false, markdown, QDateTime::currentDateTime());
    }
    // Runs the event loop until the desk has no task left for a moment.
    void warte(int ms = 15000) {
        QElapsedTimer t;
        t.start();
        int ruhig = 0;
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (tisch->beschaeftigt() || tisch->laeuft()) {
                ruhig = 0;
            } else if (++ruhig > 5) {
                return;
            }
            QThread::msleep(1);
        }
        FAIL() << "the desk kept working";
    }
    // Waits for the pending citation run too.
    void warteAufLauf() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && (tisch->laufGeplant() || tisch->laeuft() || tisch->beschaeftigt())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
    }
    void oeffne() {
        tisch->wechsle(projekt, std::nullopt);
        warte();
    }
    // What a field reports after an edit.
    void tippe(const QString& blatt, const QString& text) {
        const Rechenkern::Belegtext bt = Rechenkern::liesBelege(text.toStdString());
        tisch->geaendert(blatt, QString::fromStdString(bt.text), Rechenkern::liesBlatt(bt.text), bt.belege);
    }
    QString gespeichert(const QString& id) {
        for (const Textblatt& b : bib->blaetter(projekt.id))
            if (b.id == id) return b.markdown;
        return QStringLiteral("<fehlt>");
    }
    // Ticks every 250 ms up to `bis`, running `vorTakt` before each tick;
    // returns the clock at the tick that started the first save, or 0.
    std::uint64_t erstesSichern(std::uint64_t bis, const std::function<void()>& vorTakt = {}) {
        const int vorher = tisch->sicherungen();
        while (uhr < bis) {
            uhr += 250;
            if (vorTakt) vorTakt();
            tisch->takt();
            if (tisch->sicherungen() > vorher) return uhr;
        }
        return 0;
    }
};

// ---- Loading and showing

TEST_F(Tisch, LaedtBlaetterInListenfolgeUndZeigtDasErste) {
    const Textblatt a = blatt(QStringLiteral("# Einleitung\n\nText eins."));
    const Textblatt b = blatt(QStringLiteral("# Methode\n\nText zwei."));
    const Textblatt m = blatt(QStringLiteral("Notizen"), Lage::ablage, std::nullopt);
    oeffne();
    EXPECT_EQ(tisch->blaetter(), (QStringList{a.id, b.id, m.id}));
    EXPECT_EQ(tisch->gewaehlt(), a.id);
    ASSERT_TRUE(Feldzugang::macher());
    ASSERT_NE(tisch->steuerung()->gezeigt(), nullptr);
    EXPECT_EQ(tisch->steuerung()->gezeigt()->blatt(), a.id);
    EXPECT_TRUE(tisch->zu().contains(QStringLiteral("material")));
    EXPECT_FALSE(tisch->zu().contains(arbeit));
    EXPECT_EQ(tisch->titel(b.id), QStringLiteral("Methode"));
    EXPECT_EQ(tisch->stand(a.id)->woerter(), 3);
    EXPECT_EQ(tisch->ort(m.id), QStringLiteral("material"));
}

TEST_F(Tisch, KehrtZumGemerktenBlattZurueckUndLeertOhneProjekt) {
    blatt(QStringLiteral("eins"));
    const Textblatt b = blatt(QStringLiteral("zwei"));
    oeffne();
    tisch->oeffne(b.id);
    warte();
    tisch->wechsle(std::nullopt, std::nullopt);
    warte();
    EXPECT_TRUE(tisch->blaetter().isEmpty());
    EXPECT_FALSE(tisch->gewaehlt());
    oeffne();
    EXPECT_EQ(tisch->gewaehlt(), b.id);
}

TEST_F(Tisch, WiedereinstiegGibtDieNochNichtAngewandteLage) {
    blatt(QStringLiteral("eins"));
    const Textblatt b = blatt(QStringLiteral("zwei drei vier"));
    tisch->wechsle(projekt, Schreibtisch::Stelle{b.id, 4, 120.0});
    warte();
    EXPECT_EQ(tisch->gewaehlt(), b.id);
    const Schreibtisch::Stelle s = tisch->wiedereinstieg(false);
    EXPECT_EQ(s.stelle, 4);
    EXPECT_EQ(s.rollstand, 120.0);
}

TEST_F(Tisch, FeldNimmtUngesichertenTextOhneUmwegUeberMarkdown) {
    const Textblatt a = blatt(QStringLiteral("alt"));
    const Textblatt b = blatt(QStringLiteral("anderes"));
    oeffne();
    tippe(b.id, QStringLiteral("neu getippt"));
    Feldzugang* f = tisch->feld(*std::find_if(tisch->textblaetter().begin(), tisch->textblaetter().end(),
                                              [&](const Textblatt& x) { return x.id == b.id; }));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->letzterText(), QStringLiteral("neu getippt"));
    Q_UNUSED(a);
}

TEST_F(Tisch, IchEntstehtAusDemNamenDesSystemnutzers) {
    QString erwartet;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_gecos)
        erwartet = QString::fromLocal8Bit(pw->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
    if (erwartet.isEmpty()) erwartet = QStringLiteral("Ich");
    std::optional<Teammitglied> ich;
    tisch->ich([&](std::optional<Teammitglied> t) { ich = t; });
    warte();
    ASSERT_TRUE(ich);
    EXPECT_EQ(ich->name, erwartet);
    EXPECT_TRUE(ich->ich);
    // asked again, the same record
    std::optional<Teammitglied> wieder;
    tisch->ich([&](std::optional<Teammitglied> t) { wieder = t; });
    warte();
    ASSERT_TRUE(wieder);
    EXPECT_EQ(wieder->id, ich->id);
}

// ---- The save timer on an injected clock

struct Tippfolge {
    const char* name;
    int abstand;       // ms between keys; 0: one key only
    int dauer;         // how long typing goes on
    std::uint64_t frueh;  // first save no earlier than this after the first key
    std::uint64_t spaet;  // and no later
};

TEST_F(Tisch, SichertNachDerFaelligkeitsregel) {
    const Tippfolge faelle[] = {
        {"ein Tastendruck", 0, 0, 1000, 1250},
        {"ununterbrochen alle 100 ms", 100, 10000, 3000, 3250},
        {"alle 900 ms", 900, 10000, 3000, 3250},
    };
    const Textblatt a = blatt(QStringLiteral("x"));
    oeffne();
    for (const Tippfolge& f : faelle) {
        SCOPED_TRACE(f.name);
        warte();
        ASSERT_FALSE(tisch->hatUngesichertes());
        // the first key falls between two ticks
        uhr += 110;
        const std::uint64_t start = uhr;
        int n = 0;
        tippe(a.id, QStringLiteral("Text %1").arg(n));
        std::uint64_t naechste = start + std::uint64_t(f.abstand);
        const std::uint64_t bei = erstesSichern(start + 20000, [&] {
            while (f.abstand > 0 && naechste <= uhr && naechste < start + std::uint64_t(f.dauer)) {
                const std::uint64_t jetzt = uhr;
                uhr = naechste;
                tippe(a.id, QStringLiteral("Text %1").arg(++n));
                uhr = jetzt;
                naechste += std::uint64_t(f.abstand);
            }
        });
        ASSERT_NE(bei, 0u);
        EXPECT_GE(bei - start, f.frueh);
        EXPECT_LE(bei - start, f.spaet);
        // typing stops: the rest is saved, the timer stops
        for (int i = 0; i < 20 && tisch->hatUngesichertes(); ++i) {
            warte();
            uhr += 250;
            tisch->takt();
        }
        warte();
        EXPECT_FALSE(tisch->hatUngesichertes());
        EXPECT_FALSE(tisch->uhrLaeuft());
        EXPECT_EQ(gespeichert(a.id), QStringLiteral("Text %1").arg(n));
    }
    // the next edit starts the timer again
    tippe(a.id, QStringLiteral("weiter"));
    EXPECT_TRUE(tisch->uhrLaeuft());
}

TEST_F(Tisch, TastenWaehrendDesSicherensGehenNichtVerloren) {
    const Textblatt a = blatt(QStringLiteral("x"));
    oeffne();
    tippe(a.id, QStringLiteral("erster Stand"));
    const std::uint64_t bei = erstesSichern(uhr + 2000);
    ASSERT_NE(bei, 0u);
    // the write is under way on the library thread; the user types on
    uhr += 40;
    tippe(a.id, QStringLiteral("erster Stand und mehr"));
    const std::uint64_t zweite = uhr;
    warte();
    ASSERT_TRUE(tisch->hatUngesichertes());
    EXPECT_EQ(tisch->offen().value(a.id).text, QStringLiteral("erster Stand und mehr"));
    EXPECT_EQ(tisch->offen().value(a.id).erste, zweite);
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("erster Stand"));
    bool fertig = false;
    tisch->sichereAlles([&](bool ok) { fertig = ok; });
    warte();
    EXPECT_TRUE(fertig);
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("erster Stand und mehr"));
}

TEST_F(Tisch, NachzugHoechstensAlle100Millisekunden) {
    const Textblatt a = blatt(QStringLiteral("x"));
    oeffne();
    const int vorher = tisch->getippt();
    uhr += 5000;
    tippe(a.id, QStringLiteral("a"));
    EXPECT_EQ(tisch->getippt(), vorher + 1);
    EXPECT_FALSE(tisch->nachzugIn());
    uhr += 30;
    tippe(a.id, QStringLiteral("ab"));
    EXPECT_EQ(tisch->nachzugIn(), 70);
    uhr += 30;
    tippe(a.id, QStringLiteral("abc"));
    EXPECT_EQ(tisch->nachzugIn(), 70);
    EXPECT_EQ(tisch->getippt(), vorher + 1);
    tisch->ziehNach();
    EXPECT_EQ(tisch->getippt(), vorher + 2);
    EXPECT_EQ(tisch->koepfe().value(a.id).aus, QStringLiteral("abc"));
}

// ---- Quitting

TEST(Beendensatz, NenntDieBlaetterSortiertMitDemRichtigenVerb) {
    struct Fall {
        QStringList titel;
        std::optional<QString> anmerkung;
        QString beginn;
    };
    const QString rest = QStringLiteral(
        " sich nicht sichern. Kopier den Text, wenn du ihn behalten willst. Ein zweites Beenden schließt Lesewerft "
        "trotzdem.");
    const Fall faelle[] = {
        {{QStringLiteral("Methode"), QStringLiteral("Einleitung")}, std::nullopt,
         QStringLiteral("„Einleitung“ und „Methode“ ließen")},
        {{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}, std::nullopt,
         QStringLiteral("„A“, „B“ und „C“ ließen")},
        {{QStringLiteral("Fazit")}, std::nullopt, QStringLiteral("„Fazit“ ließ")},
        {{}, QStringLiteral("Fazit"), QStringLiteral("Die Anmerkung zu „Fazit“ ließ")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Schreibtisch::beendenSatz(f.titel, f.anmerkung), f.beginn + rest);
}

TEST_F(Tisch, BeendenMitGescheitertemSichernZweitesBeendenIn60Sekunden) {
    const Textblatt a = blatt(QStringLiteral("# Einleitung\n\nx"));
    const Textblatt b = blatt(QStringLiteral("# Methode\n\ny"));
    oeffne();
    bib->schreibe([](Verbindung& v) {
        v.fuehreAus("CREATE TRIGGER gesperrt BEFORE UPDATE ON textblatt BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    });
    tippe(a.id, QStringLiteral("# Einleitung\n\nneu"));
    tippe(b.id, QStringLiteral("# Methode\n\nneu"));
    QDateTime wand = QDateTime::currentDateTime();
    tisch->setzeWanduhr([&] { return wand; });
    fehler.clear();
    EXPECT_FALSE(tisch->darfBeenden(false));
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler.last().startsWith(QStringLiteral("„Einleitung“ und „Methode“ ließen sich nicht sichern.")))
        << fehler.last().toStdString();
    // a failure repeating on every save is reported once
    EXPECT_EQ(fehler.filter(QStringLiteral("ließ sich nicht sichern")).size(), 2);
    wand = wand.addSecs(10);
    EXPECT_TRUE(tisch->darfBeenden(false));
    const QStringList dateien = QDir(tisch->ungesichertOrdner()).entryList(QDir::Files);
    EXPECT_EQ(dateien.size(), 2);
    wand = wand.addSecs(61);
    EXPECT_FALSE(tisch->darfBeenden(false));
    EXPECT_TRUE(tisch->darfBeenden(true));
    EXPECT_TRUE(tisch->hatUngesichertes());
}

TEST_F(Tisch, GeloeschtesBlattLegtDenTextInsMaterial) {
    const Textblatt a = blatt(QStringLiteral("alt"));
    blatt(QStringLiteral("bleibt"));
    oeffne();
    // deleted for good elsewhere (another device emptied the trash)
    bib->schreibe([&](Verbindung& v) { v.fuehreAus("DELETE FROM textblatt WHERE id = ?", a.id); });
    tippe(a.id, QStringLiteral("Wichtiger neuer Text"));
    bool ok = false;
    tisch->sichereAlles([&](bool r) { ok = r; });
    warte();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(fehler.contains(
        QStringLiteral("Dieses Blatt gibt es nicht mehr. Dein ungesicherter Text liegt jetzt im Material.")));
    bool gefunden = false;
    for (const Textblatt& b : bib->blaetter(projekt.id))
        if (b.lage == Lage::ablage && b.markdown == QLatin1String("Wichtiger neuer Text")) gefunden = true;
    EXPECT_TRUE(gefunden);
    EXPECT_FALSE(tisch->hatUngesichertes());
}

// ---- Derived figures

TEST_F(Tisch, SeitenZu260Woertern) {
    struct Fall {
        int woerter;
        int seiten;
    };
    for (const Fall f : {Fall{260, 1}, Fall{261, 2}, Fall{0, 0}}) {
        SCOPED_TRACE(f.woerter);
        for (const Textblatt& b : bib->blaetter(projekt.id)) bib->loesche(BlattId(b.id), QDateTime::currentDateTime());
        QStringList w;
        for (int i = 0; i < f.woerter; ++i) w << QStringLiteral("wort");
        blatt(w.join(QLatin1Char(' ')));
        tisch->wechsle(std::nullopt, std::nullopt);
        warte();
        oeffne();
        EXPECT_EQ(tisch->summen().value(arbeit).woerter, f.woerter);
        EXPECT_EQ(tisch->summen().value(arbeit).seiten, f.seiten);
        EXPECT_EQ(tisch->woerterDerArbeit(), f.woerter);
    }
}

TEST(Randnummern, GleicheZeilenWerdenNurNachStelleGefunden) {
    Randnummern r;
    r.setze(QStringLiteral("Tab. 1"), QStringLiteral("Tabelle: Werte"), 10);
    r.setze(QStringLiteral("Tab. 2"), QStringLiteral("Tabelle: Werte"), 80);
    r.setze(QStringLiteral("Tab. 3"), QStringLiteral("Tabelle: Werte"), 150);
    r.setze(QStringLiteral("Abb. 1"), QStringLiteral("![Bild](a.png)"), 200);
    EXPECT_TRUE(r.doppelt.contains(QStringLiteral("Tabelle: Werte")));
    EXPECT_EQ(r.nummer(QStringLiteral("Tabelle: Werte"), 80), QStringLiteral("Tab. 2"));
    EXPECT_EQ(r.nummer(QStringLiteral("Tabelle: Werte"), 150), QStringLiteral("Tab. 3"));
    EXPECT_EQ(r.nummer(QStringLiteral("Tabelle: Werte"), 99), std::nullopt);
    // moved by text typed above: found by its text
    EXPECT_EQ(r.nummer(QStringLiteral("![Bild](a.png)"), 230), QStringLiteral("Abb. 1"));
}

TEST_F(Tisch, AbbildungenUndRandnummern) {
    const Textblatt vorn = blatt(QStringLiteral("![Vorne](v.png)"), Lage::vorn);
    const Textblatt haupt = blatt(QStringLiteral("Text\n\n![Zwei](z.png){#abb:zwei}\n\n| a | b |\n|---|---|\n| 1 | 2 |"));
    const Textblatt ablage = blatt(QStringLiteral("![Weg](w.png)"), Lage::ablage, std::nullopt);
    oeffne();
    std::vector<Einschubzeile> abb;
    for (const auto& z : tisch->einschuebe())
        if (!z.kapitel) abb.push_back(z);
    ASSERT_EQ(abb.size(), 3u);
    // the front matter's figure comes first, whatever the list order
    EXPECT_EQ(abb[0].blatt, vorn.id);
    EXPECT_EQ(abb[0].nummer, 1);
    EXPECT_EQ(abb[1].blatt, haupt.id);
    EXPECT_EQ(abb[1].nummer, 2);
    EXPECT_TRUE(abb[2].tabelle);
    EXPECT_EQ(tisch->bilddatei(abb[0]), QStringLiteral("v.png"));
    EXPECT_EQ(tisch->bilddatei(abb[2]), std::nullopt);
    EXPECT_EQ(tisch->randnummern().value(haupt.id).nummer(QStringLiteral("![Zwei](z.png){#abb:zwei}"), 0),
              QStringLiteral("Abb. 2"));
    EXPECT_FALSE(tisch->randnummern().contains(ablage.id));
    EXPECT_EQ(tisch->eigenesKennwort(abb[1]), QStringLiteral("abb:zwei"));
}

TEST_F(Tisch, JetztFindetEinschubNachKennungUndNachStelle) {
    blatt(QStringLiteral("vorn"));
    const QString abbildungen = QStringLiteral("![Eins](e.png)\n\n![Zwei](z.png){#abb:zwei}");
    const Textblatt b = blatt(abbildungen);
    oeffne();
    std::vector<Einschubzeile> abb;
    for (const auto& z : tisch->einschuebe())
        if (!z.kapitel) abb.push_back(z);
    ASSERT_EQ(abb.size(), 2u);
    // 200 characters typed above both figures; the numbering has not caught
    // up yet (the catch-up waits for its timer)
    uhr += 5000;
    tippe(b.id, abbildungen);
    uhr += 10;
    tippe(b.id, QString(200, QLatin1Char('x')) + QStringLiteral("\n\n") + abbildungen);
    ASSERT_TRUE(tisch->nachzugIn());
    struct Fall {
        const char* name;
        std::size_t zeile;
    };
    for (const Fall& fall : {Fall{"nach Kennung", 1}, Fall{"nach Stelle", 0}}) {
        SCOPED_TRACE(fall.name);
        const auto j = tisch->jetzt(abb[fall.zeile]);
        ASSERT_TRUE(j);
        EXPECT_EQ(j->second.von, abb[fall.zeile].von + 202);
    }
}

TEST_F(Tisch, KennwortSchreibtBeschriftungszeileInDerProjektsprache) {
    struct Fall {
        const char* sprache;
        const char* wort;
    };
    for (const Fall f : {Fall{"de-CH", "Tabelle"}, Fall{"en", "Table"}}) {
        SCOPED_TRACE(f.sprache);
        projekt.sprache = QString::fromLatin1(f.sprache);
        bib->aendere(projekt);
        const Textblatt t = blatt(QStringLiteral("Davor\n\n| a | b |\n|---|---|\n| 1 | 2 |"));
        tisch->wechsle(std::nullopt, std::nullopt);
        warte();
        oeffne();
        std::optional<Einschubzeile> ziel;
        for (const auto& z : tisch->einschuebe())
            if (z.blatt == t.id && z.tabelle) ziel = z;
        ASSERT_TRUE(ziel);
        EXPECT_FALSE(tisch->eigenesKennwort(*ziel));
        tisch->setzeNurLesen(true);
        EXPECT_FALSE(tisch->kennwort(*ziel));
        tisch->setzeNurLesen(false);
        const auto k = tisch->kennwort(*ziel);
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->kennung.startsWith(QStringLiteral("tab:")));
        ASSERT_TRUE(k->anhaengen);
        k->anhaengen();
        Feldzugang* feld = tisch->steuerung()->vorhandenes(t.id);
        ASSERT_NE(feld, nullptr);
        EXPECT_EQ(feld->letzterText(), QStringLiteral("Davor\n\n%1: {#%2}\n| a | b |\n|---|---|\n| 1 | 2 |")
                                           .arg(QString::fromLatin1(f.wort), k->kennung));
    }
}

TEST_F(Tisch, GruppenUndVerschiebeziele) {
    const Textblatt los = blatt(QStringLiteral("nur Text"));
    const Textblatt k = blatt(QStringLiteral("# Kapitel"));
    const Textblatt u = blatt(QStringLiteral("## Unter"));
    const Textblatt m = bib->legeBlattAn(projekt.id, std::nullopt, arbeit, Lage::haupt, true, QStringLiteral("## Stoff"),
                                         QDateTime::currentDateTime());
    oeffne();
    // a chapter owns the deeper sheets after it, material included
    EXPECT_EQ(tisch->gruppe(k.id), (QStringList{k.id, u.id, m.id}));
    // but only the non-material ones count with it
    const QStringList mit = tisch->zaehltMit(k.id);
    ASSERT_EQ(mit.size(), 1);
    EXPECT_TRUE(mit[0].endsWith(QStringLiteral("Unter")));
    // a sheet without level is a group of its own
    EXPECT_EQ(tisch->gruppe(los.id), (QStringList{los.id}));
    EXPECT_TRUE(tisch->zaehltMit(los.id).isEmpty());
    // the first sheet of its group cannot move up
    EXPECT_FALSE(tisch->ziele().value(los.id).oben);
    EXPECT_TRUE(tisch->ziele().value(k.id).oben);
}

TEST_F(Tisch, VerschobeneBlaetterBleibenGewaehltWoSieSichtbarSind) {
    struct Fall {
        const char* name;
        bool abgeschlossen;
    };
    for (const Fall f : {Fall{"eingeklappter Bereich", false}, Fall{"abgeschlossener Bereich", true}}) {
        SCOPED_TRACE(f.name);
        const Textblatt a = blatt(QStringLiteral("eins"));
        const Textblatt b = blatt(QStringLiteral("zwei"));
        const Textblatt c = blatt(QStringLiteral("drei"));
        const Bereich ziel = bib->legeBereichAn(projekt.id, QString::fromLatin1(f.name), QDateTime::currentDateTime());
        if (f.abgeschlossen) bib->schliesseAb(ziel.id, true);
        tisch->wechsle(std::nullopt, std::nullopt);
        warte();
        oeffne();
        ASSERT_TRUE(tisch->zu().contains(ziel.id));
        const Blattwechsel w = bib->verschiebe(QStringList{a.id, b.id, c.id}, ziel.id);
        tisch->nachTextwechsel(w);
        warte();
        tisch->zeigeAbschnitte({a.id, b.id, c.id}, {a.id, b.id});
        EXPECT_FALSE(tisch->zu().contains(ziel.id));
        EXPECT_EQ(tisch->auswahl().contains(a.id), !f.abgeschlossen);
        EXPECT_EQ(tisch->auswahl().contains(b.id), !f.abgeschlossen);
        EXPECT_FALSE(tisch->auswahl().contains(c.id));
    }
    tisch->erneuereTabelle();
    tisch->erneuereTabelle();
    EXPECT_TRUE(tisch->tabelleLeer());
    QTest::qWait(80);
    EXPECT_FALSE(tisch->tabelleLeer());
}

TEST(Gliederung, GleichBleibtSieNurOhneAenderungDerUeberschriften) {
    auto kopf = [](int stufe, std::vector<std::pair<std::string, std::uint32_t>> ue, std::string anfang) {
        Rechenkern::Blattkopf k;
        k.stufe = std::uint8_t(stufe);
        k.anfang = anfang;
        for (auto& [t, von] : ue) k.ueberschriften.push_back(Rechenkern::Ueberschrift{1, t, von, ""});
        return k;
    };
    struct Fall {
        const char* name;
        Rechenkern::Blattkopf alt, neu;
        bool gleich;
    };
    const Fall faelle[] = {
        {"Text im Absatz", kopf(1, {{"A", 0}}, "x"), kopf(1, {{"A", 0}}, "y"), true},
        {"Ueberschrift verschoben", kopf(1, {{"A", 0}}, "x"), kopf(1, {{"A", 40}}, "x"), true},
        {"Ueberschrift umbenannt", kopf(1, {{"A", 0}}, "x"), kopf(1, {{"B", 0}}, "x"), false},
        {"erste Ueberschrift", kopf(0, {}, "x"), kopf(0, {{"A", 0}}, "x"), false},
        {"Anfang ohne Ueberschrift", kopf(0, {}, "Erste Worte"), kopf(0, {}, "Andere Worte"), false},
        {"Stufe", kopf(1, {{"A", 0}}, "x"), kopf(2, {{"A", 0}}, "x"), false},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Schreibtisch::gleicheGliederung(f.alt, f.neu), f.gleich) << f.name;
}

TEST_F(Tisch, PfadUndListenansichten) {
    const Textblatt a = blatt(QStringLiteral("# Einleitung\n\n## Frage"));
    const Textblatt m = blatt(QStringLiteral("Stoff"), Lage::ablage, std::nullopt);
    oeffne();
    Schreibtisch::Pfad p = tisch->pfad();
    ASSERT_FALSE(p.glieder.isEmpty());
    EXPECT_TRUE(p.glieder.contains(QStringLiteral("1 Einleitung")));
    tisch->setzeVerzeichnis(true, true);
    EXPECT_EQ(tisch->pfad().glieder, QStringList{QStringLiteral("Inhaltsverzeichnis")});
    EXPECT_EQ(tisch->auswahl(), QSet<QString>{QStringLiteral("inhaltsverzeichnis")});
    tisch->setzeVerzeichnis(false, false);
    EXPECT_EQ(tisch->auswahl(), QSet<QString>{a.id});
    tisch->oeffne(m.id);
    warte();
    EXPECT_EQ(tisch->pfad().glieder.value(0), QStringLiteral("Material"));
    // an unknown id changes nothing, not even the list views
    tisch->setzeVerzeichnis(true, false);
    tisch->oeffne(QStringLiteral("gibt-es-nicht"));
    EXPECT_TRUE(tisch->zeigtLiteratur());
}

// ---- Quotations and jumps

TEST(Interviewbelege, QuellenangabenImText) {
    struct Fall {
        const char* text;
        std::vector<Schreibtisch::Interviewbeleg> erwartet;
    };
    using B = Schreibtisch::Interviewbeleg;
    const Fall faelle[] = {
        {"wie sie sagt (B3, Z. 12).", {B{QStringLiteral("B3"), 12, 12, 13, 11}}},
        {"(B3, Z. 12\u201315)", {B{QStringLiteral("B3"), 12, 15, 0, 14}}},
        {"(B3, Z. 12-15)", {B{QStringLiteral("B3"), 12, 15, 0, 14}}},
        {"(B3, Z. 15-12)", {B{QStringLiteral("B3"), 15, 15, 0, 14}}},
        {"(B 3, Z. 12)", {}},
        {"(B;3, Z. 12)", {}},
        {"(ABCDEFGHIJKLM, Z. 1)", {}},
        {"(B3, Z.12)", {}},
        {"(B3, Z. 123456)", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Schreibtisch::interviewbelege(QString::fromUtf8(f.text)), f.erwartet) << f.text;
}

TEST_F(Tisch, ZeigeZitatWaehltDieUeberlappendeStelle) {
    const QString text = QStringLiteral("Erst (B3, Z. 13-15) dann (B3, Z. 12-15) und (C1, Z. 11).");
    const Textblatt a = blatt(text);
    blatt(QStringLiteral("anderes"));
    oeffne();
    tisch->zeigeZitat(a.id, QStringLiteral("B3"), 10, 12);
    warte();
    Feldzugang* f = tisch->steuerung()->vorhandenes(a.id);
    ASSERT_NE(f, nullptr);
    const auto [von, laenge] = f->auswahl();
    EXPECT_EQ(text.mid(von, laenge), QStringLiteral("(B3, Z. 12-15)"));
}

TEST_F(Tisch, ZitatindexZaehltUngesichertesUndMaterial) {
    const Textblatt a = blatt(QStringLiteral("(B3, Z. 2) und (B3, Z. 2)"));
    const Textblatt b = blatt(QStringLiteral("leer"));
    const Textblatt m = blatt(QStringLiteral("(K1, Z. 9-10)"), Lage::ablage, std::nullopt);
    oeffne();
    tippe(b.id, QStringLiteral("neu (D2, Z. 4)"));
    const auto index = tisch->interviewzitate();
    ASSERT_EQ(index.count(QStringLiteral("B3")), 1u);
    EXPECT_EQ(index.at(QStringLiteral("B3")).size(), 2u);
    ASSERT_EQ(index.count(QStringLiteral("D2")), 1u);
    EXPECT_EQ(std::get<2>(index.at(QStringLiteral("D2")).front()), b.id);
    ASSERT_EQ(index.count(QStringLiteral("K1")), 1u);
    EXPECT_EQ(std::get<2>(index.at(QStringLiteral("K1")).front()), m.id);
    Q_UNUSED(a);
}

TEST_F(Tisch, ZeigeZielOhneZielGibtDenHinweis) {
    blatt(QStringLiteral("![Eins](e.png){#abb:eins}"));
    const Textblatt b = blatt(QStringLiteral("anderes"));
    oeffne();
    tisch->oeffne(b.id);
    warte();
    tisch->zeigeZiel(QStringLiteral("abb:weg"));
    EXPECT_EQ(hinweise.value(0), QStringLiteral("Das Ziel dieses Verweises gibt es nicht mehr."));
    EXPECT_EQ(tisch->gewaehlt(), b.id);
    tisch->setzeVerzeichnis(true, true);
    tisch->zeigeZiel(QStringLiteral("abb:eins"));
    EXPECT_FALSE(tisch->zeigtVerzeichnis());
    EXPECT_NE(tisch->gewaehlt(), b.id);
}

// ---- Citation run

TEST_F(Tisch, VorlaeufigeMarkeUndVerweisworte) {
    struct Fall {
        const char* sprache;
        const char* wort;
    };
    blatt(QStringLiteral("![Bild](b.png){#abb:bild}"));
    for (const Fall f : {Fall{"de-CH", "Abbildung 1"}, Fall{"DE", "Abbildung 1"}, Fall{"en", "Figure 1"}}) {
        SCOPED_TRACE(f.sprache);
        projekt.sprache = QString::fromLatin1(f.sprache);
        tisch->wechsle(projekt, std::nullopt);
        oeffne();
        Rechenkern::Beleg verweis;
        verweis.teile = {Rechenkern::Belegteil{"abb:bild", ""}};
        const Markensatz m = tisch->vorlaeufig(verweis);
        EXPECT_TRUE(m.verweis);
        ASSERT_EQ(m.gesetzt.size(), 1u);
        EXPECT_EQ(q(m.gesetzt[0].text), QString::fromLatin1(f.wort));
    }
    Rechenkern::Beleg zwei;
    zwei.teile = {Rechenkern::Belegteil{"q1", ""}, Rechenkern::Belegteil{"q2", ""}};
    const Markensatz m = tisch->vorlaeufig(zwei);
    ASSERT_EQ(m.gesetzt.size(), 1u);
    EXPECT_EQ(q(m.gesetzt[0].text), QStringLiteral("(Meier 2020; …)"));
    EXPECT_EQ(m.kurzname, QStringLiteral("Meier 2020"));
}

TEST_F(Tisch, ZehnAnfragenEinLaufUndOhneBelegeSofortAngewandt) {
    blatt(QStringLiteral("ohne Belege"));
    oeffne();
    warteAufLauf();
    const int gestartet = tisch->gestarteteLaeufe();
    const int angewandt = tisch->laeufe();
    for (int i = 0; i < 10; ++i) {
        tisch->setzeBelegeNeu();
        QThread::msleep(20);
        QCoreApplication::processEvents();
    }
    warteAufLauf();
    EXPECT_EQ(tisch->gestarteteLaeufe(), gestartet + 1);
    EXPECT_EQ(tisch->laeufe(), angewandt + 1);
    EXPECT_TRUE(tisch->gelaufen());
    EXPECT_FALSE(tisch->verzeichnisDerArbeit());
    EXPECT_EQ(tisch->belegzahl(QStringLiteral("q1")), 0);
}

TEST_F(Tisch, AnfrageWaehrendDesLaufsVerwirftUndLaeuftNeu) {
    csl = QStringLiteral("kein CSL");
    blatt(QStringLiteral("Wie gezeigt [@q1] und [@q2]."));
    oeffne();
    warteAufLauf();
    const int gestartet = tisch->gestarteteLaeufe();
    const int angewandt = tisch->laeufe();
    tisch->setzeBelegeNeu();
    QElapsedTimer t;
    t.start();
    while (!tisch->laeuft() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(tisch->laeuft());
    tisch->setzeBelegeNeu();
    warteAufLauf();
    EXPECT_EQ(tisch->gestarteteLaeufe(), gestartet + 2);
    EXPECT_LE(tisch->laeufe(), angewandt + 1);
}

TEST_F(Tisch, GleicherLauffehlerWirdEinmalGemeldet) {
    cslFehlt = true;
    blatt(QStringLiteral("Wie gezeigt [@q1]."));
    oeffne();
    warteAufLauf();
    tisch->setzeBelegeNeu();
    warteAufLauf();
    const QStringList laufsaetze = fehler.filter(QStringLiteral("Die Belege ließen sich nicht setzen. "));
    EXPECT_EQ(laufsaetze.size(), 1) << fehler.join(QLatin1Char('|')).toStdString();
}

QString stilDatei(const char* name) {
    QFile f(QStringLiteral("/usr/share/citation-style-language/styles/%1.csl").arg(QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

struct Lauf : Tisch {
    void quelle(const QString& id, const QString& familie, int jahr) {
        const QString json = QStringLiteral(R"({"id":"%1","type":"article-journal","title":"Titel %1",)"
                                            R"("author":[{"family":"%2","given":"Anna"}],"issued":{"date-parts":[[%3]]}})")
                                 .arg(id, familie)
                                 .arg(jahr);
        bib->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, zurueckgezogen, hinzugefuegt) "
                        "VALUES (?, ?, 0, '2031-01-01 00:00:00.000')",
                        id, json);
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id, sichtung) VALUES (?, ?, 'eingeschlossen')",
                        projekt.id, id);
        });
    }
    QStringList gesetzt(const QString& blatt) {
        QStringList aus;
        for (const Markensatz& m : tisch->markensatz().value(blatt)) {
            QString t;
            for (const auto& st : m.gesetzt) t += QString::fromStdString(st.text);
            aus << t;
        }
        return aus;
    }
};

TEST_F(Lauf, VancouverZaehltJedenBereichAbEins) {
    csl = stilDatei("vancouver");
    if (csl.isEmpty()) GTEST_SKIP() << "vancouver.csl fehlt (citation-style-language-styles)";
    quelle(QStringLiteral("s1"), QStringLiteral("Meier"), 2020);
    quelle(QStringLiteral("s2"), QStringLiteral("Huber"), 2019);
    quelle(QStringLiteral("s3"), QStringLiteral("Keller"), 2018);
    const Bereich anderer = bib->legeBereichAn(projekt.id, QStringLiteral("Beilage"), QDateTime::currentDateTime());
    const Textblatt w = blatt(QStringLiteral("Erst [@s1], dann [@s2]."));
    const Textblatt b = blatt(QStringLiteral("Hier [@s3] und [@s1]."), Lage::haupt, anderer.id);
    oeffne();
    warteAufLauf();
    const QStringList ws = gesetzt(w.id), bs = gesetzt(b.id);
    ASSERT_EQ(ws.size(), 2);
    ASSERT_EQ(bs.size(), 2);
    EXPECT_TRUE(ws[0].contains(QLatin1Char('1'))) << ws[0].toStdString();
    EXPECT_TRUE(ws[1].contains(QLatin1Char('2'))) << ws[1].toStdString();
    // the other section starts at 1 again with its own first source
    EXPECT_TRUE(bs[0].contains(QLatin1Char('1'))) << bs[0].toStdString();
    EXPECT_TRUE(bs[1].contains(QLatin1Char('2'))) << bs[1].toStdString();
    EXPECT_EQ(tisch->belegzahl(QStringLiteral("s1")), 2);
    EXPECT_EQ(tisch->belegt().value(QStringLiteral("s1")).value(b.id), 1);
    ASSERT_TRUE(tisch->verzeichnisDerArbeit());
    EXPECT_EQ(tisch->verzeichnisDerArbeit()->size(), 2u);
    ASSERT_TRUE(tisch->dokumentlaufMs());
    // the rendered citations count in the sheet's words
    EXPECT_GT(tisch->zaehlungen().value(w.id).woerter, tisch->koepfe().value(w.id).zahl.woerter);
}

TEST_F(Lauf, VerweisworteNachProjektsprache) {
    csl = stilDatei("apa");
    if (csl.isEmpty()) GTEST_SKIP() << "apa.csl fehlt (citation-style-language-styles)";
    const Textblatt a = blatt(QStringLiteral("![Bild](b.png){#abb:bild}\n\nSiehe [@abb:bild]."));
    struct Fall {
        const char* sprache;
        const char* beginn;
    };
    for (const Fall f : {Fall{"de-CH", "Abbildung"}, Fall{"en", "Figure"}}) {
        SCOPED_TRACE(f.sprache);
        projekt.sprache = QString::fromLatin1(f.sprache);
        bib->aendere(projekt);
        tisch->wechsle(std::nullopt, std::nullopt);
        warte();
        oeffne();
        warteAufLauf();
        const QStringList g = gesetzt(a.id);
        ASSERT_EQ(g.size(), 1);
        EXPECT_TRUE(g[0].startsWith(QString::fromLatin1(f.beginn))) << g[0].toStdString();
    }
}

// ---- What a desk derives after any edits equals what a fresh desk reads

std::map<QString, Randnummern> geordnet(const QHash<QString, Randnummern>& h) {
    std::map<QString, Randnummern> m;
    for (auto it = h.cbegin(); it != h.cend(); ++it) m.emplace(it.key(), *it);
    return m;
}

TEST_F(Tisch, AbgeleitetesGleichtEinemFrischGeladenenTisch) {
    const QStringList stuecke = {
        QStringLiteral("# Kapitel %1"),
        QStringLiteral("## Abschnitt %1 {#kap:k%1}"),
        QStringLiteral("![Bild %1](b%1.png){#abb:b%1}"),
        QStringLiteral("![Ohne Kennung](o.png)"),
        QStringLiteral("Tabelle: Werte %1 {#tab:t%1}\n\n| a | b |\n|---|---|\n| 1 | %1 |"),
        QStringLiteral("| x | y |\n|---|---|\n| 3 | 4 |"),
        QStringLiteral("Wie in [@abb:b%1] gezeigt."),
        QStringLiteral("Siehe [@kap:k%1] und [@tab:t%1]."),
        QStringLiteral("Nach [@q%1] ist das so."),
        QStringLiteral("Ein Absatz mit einigen Woertern %1."),
    };
    for (quint32 saat : {7u, 2026u, 424242u}) {
        SCOPED_TRACE(saat);
        SetUp();
        QRandomGenerator zufall(saat);
        std::vector<Textblatt> blaetter;
        const Lage lagen[] = {Lage::vorn, Lage::haupt, Lage::haupt, Lage::anhang, Lage::ablage};
        for (int i = 0; i < 6; ++i) {
            const Lage l = lagen[zufall.bounded(5)];
            blaetter.push_back(blatt(QStringLiteral("# Blatt %1").arg(i), l,
                                     l == Lage::ablage ? std::nullopt : std::optional<QString>(arbeit)));
        }
        // the edits below are reports as a field sends them; no field of
        // the desk may hold an older text of their sheets
        auto oeffneOhneFelder = [&] {
            oeffne();
            tisch->steuerung()->vergissAlle();
        };
        oeffneOhneFelder();
        for (int schritt = 0; schritt < 60; ++schritt) {
            uhr += 20 + zufall.bounded(300);
            const int art = int(zufall.bounded(10));
            if (art < 7) {
                QStringList teile;
                const int n = 1 + int(zufall.bounded(5));
                for (int k = 0; k < n; ++k)
                    teile << stuecke[int(zufall.bounded(stuecke.size()))].arg(zufall.bounded(4));
                tippe(blaetter[zufall.bounded(quint32(blaetter.size()))].id, teile.join(QStringLiteral("\n\n")));
            } else if (art == 7) {
                tisch->takt();
            } else if (art == 8) {
                tisch->sichereAlles();
                warte();
            } else {
                tisch->wechsle(std::nullopt, std::nullopt);
                warte();
                oeffneOhneFelder();
            }
        }
        bool ok = false;
        tisch->sichereAlles([&](bool r) { ok = r; });
        warte();
        tisch->ziehNach();
        // the cross-reference review reads the citations a run gathered
        warteAufLauf();
        ASSERT_TRUE(ok);
        Schreibtisch frisch(*bib, Schreibtisch::Rueckrufe{});
        frisch.wechsle(projekt, std::nullopt);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 &&
               (frisch.beschaeftigt() || frisch.blaetter().isEmpty() || frisch.laeuft() || frisch.laufGeplant()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(tisch->gliederung(), frisch.gliederung());
        EXPECT_EQ(tisch->zeilen(), frisch.zeilen());
        EXPECT_EQ(tisch->einschuebe(), frisch.einschuebe());
        EXPECT_EQ(tisch->verweisluecken(), frisch.verweisluecken());
        EXPECT_TRUE(geordnet(tisch->randnummern()) == geordnet(frisch.randnummern()));
        EXPECT_EQ(tisch->summen(), frisch.summen());
        EXPECT_EQ(tisch->zaehlungen(), frisch.zaehlungen());
        for (const QString& id : tisch->blaetter()) {
            EXPECT_EQ(tisch->gruppe(id), frisch.gruppe(id));
            EXPECT_EQ(tisch->ziele().value(id).oben, frisch.ziele().value(id).oben);
            EXPECT_EQ(tisch->ziele().value(id).unten, frisch.ziele().value(id).unten);
            EXPECT_EQ(tisch->stand(id)->woerter(), frisch.stand(id)->woerter());
        }
        TearDown();
    }
}

}  // namespace
