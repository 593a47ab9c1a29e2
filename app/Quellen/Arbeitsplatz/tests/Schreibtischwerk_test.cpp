// The writing desk's changes on a real library file: structure changes with
// their notices and undo, goals and writing days, pending texts, find and
// replace, the table of contents and the linking of plain-text citations.
#include "Arbeitsplatz/Schreibtisch.hpp"

#include "Dienste/Ansage.hpp"
#include "Dienste/Vorgaben.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>

using namespace LesewerftKern;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Werktisch : ::testing::Test {
    QTemporaryDir ordner;
    std::unique_ptr<Bibliothek> bib;
    std::unique_ptr<Schreibtisch> tisch;
    Projekt projekt;
    QString arbeit;
    QStringList fehler;
    std::vector<Schreibhinweis> hinweise;
    std::uint64_t uhr = 100000;
    QDateTime wand = QDateTime(QDate(2026, 3, 2), QTime(10, 0));

    void SetUp() override {
        hinweise.clear();
        fehler.clear();
        tisch.reset();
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
        r.hinweis = [this](const Schreibhinweis& h) { hinweise.push_back(h); };
        r.stilCsl = [] { return QString(); };
        tisch = std::make_unique<Schreibtisch>(*bib, r);
        tisch->setzeUhr([this] { return uhr; });
        tisch->setzeWanduhr([this] { return wand; });
        Kalender k;
        k.zeitzone = QTimeZone("Europe/Berlin");
        wand = QDateTime(QDate(2026, 3, 2), QTime(10, 0), k.zeitzone);
        tisch->setzeKalender(k);
    }
    void TearDown() override { tisch.reset(); }

    Textblatt blatt(const QString& markdown, Lage lage = Lage::haupt, std::optional<QString> bereich = std::nullopt) {
        return bib->legeBlattAn(projekt.id, std::nullopt,
                                lage == Lage::ablage ? std::nullopt : (bereich ? bereich : std::optional<QString>(arbeit)),
                                lage, false, markdown, QDateTime::currentDateTime());
    }
    void warte(int ms = 20000) {
        QElapsedTimer t;
        t.start();
        int ruhig = 0;
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (tisch->beschaeftigt()) {
                ruhig = 0;
            } else if (++ruhig > 5) {
                return;
            }
            QThread::msleep(1);
        }
        FAIL() << "the desk kept working";
    }
    void oeffne() {
        tisch->wechsle(projekt, std::nullopt);
        warte();
    }
    QString letzter() const { return hinweise.empty() ? QString() : hinweise.back().text; }
    // Types through the sheet's field, as a user would.
    Feldzugang* tippeIn(const QString& id, int von, int bis, const QString& text) {
        const Textblatt* b = nullptr;
        for (const Textblatt& x : tisch->textblaetter())
            if (x.id == id) b = &x;
        if (!b) return nullptr;
        Feldzugang* f = tisch->feld(*b);
        f->ersetzeText(von, bis, text);
        warte();
        return f;
    }
    QString gespeichert(const QString& id) {
        for (const Textblatt& b : bib->blaetter(projekt.id))
            if (b.id == id) return b.markdown;
        return QStringLiteral("<fehlt>");
    }
    // Every row the undo has to give back.
    QStringList zeilen() {
        return bib->lies([&](Verbindung& v) {
            QStringList z;
            auto a = v.anweisung(
                "SELECT id, coalesce(bereich_id,''), lage, rang, markdown, material, ohne_nummer, "
                "coalesce(geloescht,'') FROM textblatt WHERE projekt_id = ? ORDER BY id");
            a.binde(1, projekt.id);
            while (a.schritt()) {
                QStringList f;
                for (int i = 0; i < 8; ++i) f << a.text(i);
                z << f.join(QLatin1Char('|'));
            }
            auto s = v.anweisung("SELECT blatt_id, name FROM blattschlagwort ORDER BY blatt_id, name");
            while (s.schritt()) z << QStringLiteral("S ") + s.text(0) + QLatin1Char(' ') + s.text(1);
            auto n = v.anweisung("SELECT id, textblatt_id, stelle, zitat FROM textblatt_notiz ORDER BY id");
            while (n.schritt()) z << QStringLiteral("N ") + n.text(0) + QLatin1Char(' ') + n.text(1) + QLatin1Char(' ') +
                                         n.text(2) + QLatin1Char(' ') + n.text(3);
            return z;
        });
    }
    void widerrufe() {
        ASSERT_FALSE(hinweise.empty());
        ASSERT_EQ(hinweise.back().knopf, std::optional<QString>(QStringLiteral("Widerrufen")));
        hinweise.back().tun();
        warte();
    }
};

// ---- Structure changes: notices, selection, caret

TEST_F(Werktisch, MitteilungenDerAufbauaenderungen) {
    const Textblatt a = blatt(QStringLiteral("# Alpha\n\nText a."));
    const Textblatt b = blatt(QStringLiteral("# Beta\n\nText b."));
    const Textblatt c = blatt(QStringLiteral("# Gamma\n\nText c."));
    const Textblatt d = blatt(QStringLiteral("# Delta\n\nText d."));
    oeffne();
    const Bereich anderer = bib->legeBereichAn(projekt.id, QStringLiteral("Exposé"), QDateTime::currentDateTime());
    tisch->verschiebe(b.id, Rechenkern::Richtung::oben);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Beta“ verschoben."));
    EXPECT_EQ(hinweise.back().aktion, std::nullopt);
    EXPECT_EQ(hinweise.back().projekt, std::optional<QString>(projekt.id));

    struct Fall {
        Lage lage;
        const char* text;
    };
    for (const Fall& f : {Fall{Lage::vorn, "„Gamma“ liegt jetzt vor dem Inhalt."}, Fall{Lage::anhang, "„Gamma“ liegt jetzt im Anhang."},
                          Fall{Lage::ablage, "„Gamma“ liegt jetzt im Material."}, Fall{Lage::haupt, "„Gamma“ liegt jetzt im Hauptteil."}}) {
        tisch->lege(c.id, f.lage);
        warte();
        EXPECT_EQ(letzter(), QString::fromUtf8(f.text));
    }
    const std::size_t vorher = hinweise.size();
    tisch->lege(c.id, Lage::haupt);
    warte();
    EXPECT_EQ(hinweise.size(), vorher) << "a move to the group it lies in says nothing";

    tisch->verschiebeInBereich({d.id}, anderer.id);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Delta“ liegt jetzt in „Exposé“."));
    tisch->verschiebeInBereich({d.id}, anderer.id);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Delta“ liegt schon in „Exposé“."));
    EXPECT_FALSE(hinweise.back().knopf);
    tisch->verschiebeInBereich({a.id, c.id}, anderer.id);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("2 Blätter liegen jetzt in „Exposé“."));

    tisch->setzeMaterial({a.id}, true);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Alpha“ ist jetzt ein Materialblatt."));
    tisch->setzeMaterial({a.id, b.id, c.id}, true);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("2 Blätter sind jetzt Materialblätter.")) << "only the sheets that change count";
    tisch->setzeMaterial({a.id, b.id, c.id}, false);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("3 Blätter sind jetzt Textblätter."));

    bool gezeigt = false;
    tisch->vergibAllen(QStringLiteral("Pflege"), {a.id, b.id}, [&](bool j) { gezeigt = j; });
    warte();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(letzter(), QStringLiteral("2 Blätter tragen jetzt „Pflege“."));
    tisch->vergibAllen(QStringLiteral("pflege"), {a.id}, [&](bool j) { gezeigt = j; });
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Alpha“ trägt „pflege“ schon."));
    tisch->vergibAllen(QStringLiteral("   "), {a.id}, [&](bool j) { gezeigt = j; });
    warte();
    EXPECT_FALSE(gezeigt);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Werktisch, VerschiebenMitGruppeUndLoeschenMitMehrzahl) {
    const Textblatt a = blatt(QStringLiteral("# Eins"));
    const Textblatt a2 = blatt(QStringLiteral("## Eins unten"));
    const Textblatt b = blatt(QStringLiteral("# Zwei"));
    const Textblatt c = blatt(QStringLiteral("# Drei"));
    const Textblatt d = blatt(QStringLiteral("# Vier"));
    oeffne();
    ASSERT_FALSE(tisch->kann(Rechenkern::Richtung::oben, a.id));
    ASSERT_TRUE(tisch->kann(Rechenkern::Richtung::unten, a.id));
    tisch->verschiebe(a.id, Rechenkern::Richtung::unten);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Eins“ und 1 Blatt darunter verschoben."));
    EXPECT_EQ(tisch->blaetter(), (QStringList{b.id, a.id, a2.id, c.id, d.id}));

    tisch->loesche({b.id, c.id, d.id});
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("3 Blätter gelöscht."));
    EXPECT_EQ(hinweise.back().aktion, std::optional<QString>(QStringLiteral("Blatt in den Papierkorb")));
    tisch->loesche({a2.id});
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("Blatt „Eins unten“ gelöscht."));
}

TEST_F(Werktisch, AuswahlNachDemLoeschen) {
    struct Fall {
        const char* name;
        std::vector<int> weg;
        int gewaehlt;
        std::optional<int> danach;  // none: no sheet left to show
    };
    const std::vector<Fall> faelle = {
        {"vorwärts", {1}, 1, 2},
        {"rückwärts am Ende", {3}, 3, 2},
        {"mehrere, vorwärts über sie hinweg", {1, 2}, 1, 3},
        {"keines bleibt", {0, 1, 2, 3}, 2, std::nullopt},
        {"nicht gewählt: bleibt", {0}, 2, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        std::vector<Textblatt> b;
        for (int i = 0; i < 4; ++i) b.push_back(blatt(QStringLiteral("# Blatt %1").arg(i)));
        oeffne();
        tisch->oeffne(b[std::size_t(f.gewaehlt)].id);
        warte();
        QSet<QString> weg;
        for (int i : f.weg) weg.insert(b[std::size_t(i)].id);
        tisch->loesche(weg);
        warte();
        if (f.danach)
            EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(b[std::size_t(*f.danach)].id));
        else
            EXPECT_EQ(tisch->gewaehlt(), std::nullopt);
        // the undo shows the deleted selected sheet again
        widerrufe();
        if (weg.contains(b[std::size_t(f.gewaehlt)].id))
            EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(b[std::size_t(f.gewaehlt)].id));
        else
            EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(b[std::size_t(f.weg.front())].id));
        TearDown();
    }
}

TEST_F(Werktisch, SchreibmarkeNachDemZusammenfuehren) {
    const Textblatt a = blatt(QStringLiteral("Erster Text."));
    const Textblatt b = blatt(QStringLiteral("Zweiter Text."));
    const Textblatt c = blatt(QStringLiteral("Dritter Text.\n\n"));
    const Textblatt d = blatt(QStringLiteral("Vierter Text."));
    oeffne();
    // joining with the next: first text + 1
    tisch->oeffne(b.id);
    warte();
    tisch->setzeMarke(b.id, 3, 2, false);
    tisch->fuegeZusammen(a.id);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Erster Text.“ und „Zweiter Text.“ sind jetzt ein Blatt."));
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(a.id));
    ASSERT_NE(tisch->steuerung()->gezeigt(), nullptr);
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl(), (std::pair<int, int>{12 + 1 + 3, 2}));
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("Erster Text.\nZweiter Text."));

    // several, given in any order: the first in list order stays; the caret
    // in the third goes behind the joined texts before it + 2
    tisch->oeffne(d.id);
    warte();
    tisch->setzeMarke(d.id, 1, 0, false);
    ASSERT_TRUE(tisch->kannZusammenfuehren({d.id, c.id, a.id}));
    tisch->fuehreZusammen({d.id, c.id, a.id});
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Erster Text.“ und 2 weitere Blätter zusammengeführt."));
    EXPECT_EQ(tisch->auswahl(), QSet<QString>{a.id});
    const QString davor = QStringLiteral("Erster Text.\nZweiter Text.\n\nDritter Text.");
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl(), (std::pair<int, int>{int(davor.size()) + 2 + 1, 0}));
    EXPECT_EQ(gespeichert(a.id), davor + QStringLiteral("\n\nVierter Text."));
}

TEST_F(Werktisch, TeilenAmAnfangUndAmEndeTutNichts) {
    const Textblatt a = blatt(QStringLiteral("Vorn. Hinten."));
    oeffne();
    for (qint64 stelle : {qint64(-5), qint64(0), qint64(13), qint64(99999999999)}) {
        SCOPED_TRACE(stelle);
        const std::size_t vorher = hinweise.size();
        tisch->teile(a.id, stelle);
        warte();
        EXPECT_EQ(hinweise.size(), vorher);
        EXPECT_EQ(tisch->blaetter().size(), 1);
    }
    tisch->teile(a.id, 6);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Vorn. Hinten.“ geteilt."));
    ASSERT_EQ(tisch->blaetter().size(), 2);
    const QString neu = tisch->blaetter()[1];
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(neu));
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(gespeichert(neu), QStringLiteral("Hinten."));
    // the undo selects the split sheet only when the selected one is gone
    widerrufe();
    EXPECT_EQ(tisch->blaetter(), QStringList{a.id});
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(a.id));
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("Vorn. Hinten."));
}

TEST_F(Werktisch, WannSichBlaetterVerbindenLassen) {
    const Bereich zweiter = bib->legeBereichAn(projekt.id, QStringLiteral("Zweiter"), QDateTime::currentDateTime());
    const Textblatt h1 = blatt(QStringLiteral("a"));
    const Textblatt h2 = blatt(QStringLiteral("b"));
    const Textblatt an = blatt(QStringLiteral("c"), Lage::anhang);
    const Textblatt z1 = blatt(QStringLiteral("d"), Lage::haupt, zweiter.id);
    Textblatt zm = blatt(QStringLiteral("e"), Lage::haupt, zweiter.id);
    bib->setzeMaterial({zm.id}, true);
    const Textblatt ab1 = blatt(QStringLiteral("f"), Lage::ablage);
    const Textblatt ab2 = blatt(QStringLiteral("g"), Lage::ablage);
    bib->setzeMaterial({ab2.id}, true);
    oeffne();
    const QStringList ids = tisch->blaetter();
    ASSERT_EQ(ids.size(), 7);
    struct Fall {
        QString id;
        bool ja;
        const char* warum;
    };
    for (const Fall& f : {Fall{h1.id, true, "same place"}, Fall{h2.id, false, "next in the appendix"},
                          Fall{an.id, false, "next in another section"}, Fall{z1.id, false, "next is material"},
                          Fall{ab1.id, true, "set aside, whatever the flag"}, Fall{ab2.id, false, "last sheet"},
                          Fall{QStringLiteral("fehlt"), false, "unknown"}}) {
        SCOPED_TRACE(f.warum);
        EXPECT_EQ(tisch->kannZusammenfuegen(f.id), f.ja);
    }
    struct Mehr {
        QSet<QString> ids;
        bool ja;
        const char* warum;
    };
    for (const Mehr& m : {Mehr{{h1.id}, false, "one sheet"}, Mehr{{h1.id, z1.id}, true, "sections may differ"},
                          Mehr{{h1.id, an.id}, true, "groups may differ"}, Mehr{{h1.id, zm.id}, false, "material and text"},
                          Mehr{{zm.id, ab1.id}, true, "material of both kinds"},
                          Mehr{{h1.id, QStringLiteral("fehlt")}, false, "one of them unknown"}}) {
        SCOPED_TRACE(m.warum);
        EXPECT_EQ(tisch->kannZusammenfuehren(m.ids), m.ja);
    }
    tisch->fuehreZusammen({h1.id, zm.id});
    warte();
    EXPECT_EQ(fehler.value(0), QStringLiteral("Nur Blätter derselben Art lassen sich zusammenführen."));
}

// ---- Undo

TEST_F(Werktisch, WiderrufenNachTippenWirdAbgelehnt) {
    const Textblatt a = blatt(QStringLiteral("# Anfang\n\nEins."));
    const Textblatt b = blatt(QStringLiteral("# Weiter\n\nZwei."));
    oeffne();
    tisch->fuegeZusammen(a.id);
    warte();
    const Schreibhinweis zusammen = hinweise.back();
    tippeIn(a.id, 10, 10, QStringLiteral("X"));
    tisch->sichereAlles();
    warte();
    zusammen.tun();
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("„Anfang“ hat sich seitdem geändert. Es bleibt, wie es ist."));
    EXPECT_FALSE(hinweise.back().knopf);
    EXPECT_EQ(tisch->blaetter(), QStringList{a.id});
    Q_UNUSED(b);
}

TEST_F(Werktisch, WiderrufInEinemAnderenProjektTutNichts) {
    const Textblatt a = blatt(QStringLiteral("Eins"));
    blatt(QStringLiteral("Zwei"));
    oeffne();
    tisch->loesche({a.id});
    warte();
    const Schreibhinweis h = hinweise.back();
    Projektentwurf e;
    e.titel = QStringLiteral("Anderes");
    e.typ = QStringLiteral("Hausarbeit");
    e.zitierstil = QStringLiteral("apa");
    e.kiRegel = QStringLiteral("erlaubt");
    const Projekt anderes = bib->legeProjektAn(e);
    tisch->wechsle(anderes, std::nullopt);
    warte();
    h.tun();
    warte();
    EXPECT_EQ(bib->blaetter(projekt.id).size(), 1u);
}

// Random structure changes, each undone at once or after typing in a sheet
// it touched: the rows come back exactly, or the undo refuses and says why.
TEST_F(Werktisch, ZufaelligeAenderungenWiderrufen) {
    for (quint32 saat : {3u, 77u, 2026u}) {
        SCOPED_TRACE(saat);
        SetUp();
        QRandomGenerator zufall(saat);
        const Bereich zweiter = bib->legeBereichAn(projekt.id, QStringLiteral("Zweiter"), QDateTime::currentDateTime());
        for (int i = 0; i < 6; ++i) {
            const Lage l = i == 5 ? Lage::ablage : (i == 4 ? Lage::anhang : Lage::haupt);
            const Textblatt t = blatt(QStringLiteral("# Blatt %1\n\nText %1 mit Inhalt.").arg(i), l,
                                      i == 3 ? std::optional<QString>(zweiter.id) : std::nullopt);
            bib->vergibBlaettern(QStringLiteral("W%1").arg(i % 2), {t.id});
            Randnotiz n;
            n.id = QStringLiteral("n%1").arg(i);
            n.blatt = t.id;
            n.text = QStringLiteral("Notiz");
            n.stelle = 11;
            n.zitat = QStringLiteral("Text");
            n.erstellt = QDateTime::currentDateTime();
            bib->sichere(std::vector<Randnotiz>{n});
        }
        oeffne();
        for (int schritt = 0; schritt < 14; ++schritt) {
            const QStringList ids = tisch->blaetter();
            if (ids.size() < 2) break;
            const QString x = ids[int(zufall.bounded(ids.size()))];
            const QString y = ids[int(zufall.bounded(ids.size()))];
            const QStringList vorher = zeilen();
            const std::size_t hinweiseVorher = hinweise.size();
            switch (zufall.bounded(7)) {
                case 0: tisch->fuegeZusammen(x); break;
                case 1: tisch->fuehreZusammen({x, y}); break;
                case 2: tisch->teile(x, 1 + zufall.bounded(12)); break;
                case 3: tisch->loesche({x}); break;
                case 4: tisch->verschiebe(x, zufall.bounded(2) ? Rechenkern::Richtung::oben : Rechenkern::Richtung::unten); break;
                case 5: tisch->setzeMaterial({x}, zufall.bounded(2)); break;
                default: tisch->vergibAllen(QStringLiteral("Neu%1").arg(schritt), {x, y}); break;
            }
            warte();
            if (hinweise.size() == hinweiseVorher || !hinweise.back().knopf) continue;
            const Schreibhinweis h = hinweise.back();
            // sometimes type into a living sheet whose row the change altered
            QString getippt;
            if (zufall.bounded(3) == 0) {
                const QStringList nachher = zeilen();
                for (const QString& z : nachher) {
                    const QString id = z.section(QLatin1Char('|'), 0, 0);
                    if (z.startsWith(QLatin1String("S ")) || z.startsWith(QLatin1String("N ")) || vorher.contains(z) ||
                        !tisch->blaetter().contains(id))
                        continue;
                    Feldzugang* f = tippeIn(id, 0, 0, QStringLiteral("Z"));
                    ASSERT_NE(f, nullptr);
                    tisch->sichereAlles();
                    warte();
                    getippt = id;
                    break;
                }
            }
            const QStringList vorDemWiderruf = zeilen();
            h.tun();
            warte();
            const QStringList danach = zeilen();
            if (danach == vorDemWiderruf) {
                // refused: said so, nothing changed
                EXPECT_TRUE(letzter().endsWith(QStringLiteral("“ hat sich seitdem geändert. Es bleibt, wie es ist.")))
                    << letzter().toStdString();
            } else {
                // what was typed since stays; everything else is as before
                QStringList erwartet = danach;
                for (QString& z : erwartet)
                    if (!getippt.isEmpty() && z.startsWith(getippt + QLatin1Char('|'))) {
                        EXPECT_TRUE(z.contains(QLatin1String("|Z"))) << "the typed text was lost";
                        z.replace(z.indexOf(QLatin1String("|Z")), 2, QStringLiteral("|"));
                    }
                EXPECT_EQ(erwartet.join(QLatin1Char('\n')), vorher.join(QLatin1Char('\n'))) << "Schritt " << schritt;
            }
        }
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
        TearDown();
    }
}

// Another connection holds the write lock past the busy timeout: every
// change ends in its sentence and changes nothing.
TEST_F(Werktisch, GesperrteBibliothekAendertNichts) {
    const Textblatt a = blatt(QStringLiteral("# Eins\n\nText."));
    const Textblatt b = blatt(QStringLiteral("# Zwei\n\nText."));
    oeffne();
    const QStringList vorher = zeilen();
    sqlite3* fremd = nullptr;
    ASSERT_EQ(sqlite3_open(ordner.filePath(QStringLiteral("bibliothek.sqlite")).toUtf8().constData(), &fremd), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(fremd, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::vector<std::function<void()>> aenderungen = {
        [&] { tisch->fuegeZusammen(a.id); },
        [&] { tisch->loesche({b.id}); },
        [&] { tisch->setzeMaterial({a.id}, true); },
    };
    for (std::size_t i = 0; i < aenderungen.size(); ++i) {
        SCOPED_TRACE(i);
        fehler.clear();
        const std::size_t n = hinweise.size();
        aenderungen[i]();
        warte(30000);
        EXPECT_EQ(fehler.size(), 1);
        EXPECT_FALSE(fehler.value(0).isEmpty());
        EXPECT_EQ(hinweise.size(), n);
    }
    sqlite3_exec(fremd, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(fremd);
    EXPECT_EQ(zeilen(), vorher);
}

// ---- Goals and writing days

struct Zieltisch : Werktisch {
    // Waits for the citation run (after it, day starts are taken).
    void warteAufLauf() {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && (tisch->laufGeplant() || tisch->laeuft() || tisch->beschaeftigt() || !tisch->gelaufen())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        warte();
    }
    std::optional<std::int64_t> gespeichertesZiel(const QString& id) {
        for (const Textblatt& b : bib->blaetter(projekt.id))
            if (b.id == id) return b.ziel;
        return std::nullopt;
    }
    QString woerter(int n) {
        QStringList w;
        for (int i = 0; i < n; ++i) w << QStringLiteral("wort");
        return w.join(QLatin1Char(' '));
    }
};

TEST_F(Zieltisch, ZielAusDerEingabe) {
    const Textblatt a = blatt(QStringLiteral("Ein Text."));
    const Textblatt m = blatt(QStringLiteral("Material."), Lage::ablage);
    oeffne();
    struct Fall {
        const char* text;
        std::optional<QString> satz;
        std::optional<std::int64_t> ziel;
    };
    const QString unlesbar = QStringLiteral("Gib das Ziel als Zahl ein, etwa 1.000.");
    for (const Fall& f : {Fall{"1.000", std::nullopt, 1000}, Fall{"1 000", std::nullopt, 1000}, Fall{"01000", unlesbar, 1000},
                          Fall{"1000001", unlesbar, 1000}, Fall{"2500", std::nullopt, 2500}, Fall{"", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(f.text);
        std::optional<QString> satz = QStringLiteral("<keiner>");
        tisch->setzeZiel(a.id, QString::fromUtf8(f.text), [&](std::optional<QString> s) { satz = s; });
        warte();
        EXPECT_EQ(satz, f.satz);
        EXPECT_EQ(gespeichertesZiel(a.id), f.ziel);
    }
    // the current amount again stores nothing: a value put in behind the
    // desk's back stays
    tisch->setzeZiel(a.id, QStringLiteral("700"));
    warte();
    bib->setzeZiel(a.id, 5);
    tisch->setzeZiel(a.id, QStringLiteral("700"));
    warte();
    EXPECT_EQ(gespeichertesZiel(a.id), std::optional<std::int64_t>(5));
    // removing resets measure and kind
    Ziel z;
    z.wert = 700;
    z.mass = Zielmass::zeichen;
    z.art = Zielart::hoechstens;
    tisch->setzeZielangabe(a.id, z);
    warte();
    tisch->setzeZiel(a.id, QString());
    warte();
    for (const Textblatt& b : tisch->textblaetter())
        if (b.id == a.id) {
            EXPECT_EQ(b.ziel, std::nullopt);
            EXPECT_EQ(b.zielMass, QStringLiteral("woerter"));
            EXPECT_EQ(b.zielArt, QStringLiteral("mindestens"));
        }
    tisch->setzeZiel(m.id, QStringLiteral("100"));
    warte();
    EXPECT_EQ(gespeichertesZiel(m.id), std::nullopt) << "material has no goal";
}

TEST_F(Zieltisch, GruppenzielZaehltDieGruppeOhneMaterial) {
    const Textblatt a = blatt(QStringLiteral("# Kapitel\n\n") + woerter(10));
    blatt(QStringLiteral("## Unter\n\n") + woerter(20));
    const Textblatt m = blatt(QStringLiteral("## Notiz\n\n") + woerter(40));
    bib->setzeMaterial({m.id}, true);
    blatt(QStringLiteral("## Noch\n\n") + woerter(5));
    blatt(QStringLiteral("# Nächstes\n\n") + woerter(100));
    bib->setzeZiel(a.id, 1000);
    oeffne();
    warte();
    Blattstand* s = tisch->stand(a.id);
    ASSERT_TRUE(s->ziel());
    // headings count as words too: 1 + 10, 1 + 20, 1 + 5
    EXPECT_EQ(s->zielwert(), 11 + 21 + 6);
}

TEST_F(Zieltisch, TagesanfangEinmalProTagUndErstNachDemLauf) {
    const Textblatt a = blatt(woerter(10));
    Ziel z;
    z.wert = 100;
    z.bis = QDateTime(QDate(2026, 3, 20), QTime(0, 0), tisch->kalender().zeitzone);
    bib->setzeZielangabe(a.id, z, tisch->kalender());
    oeffne();
    auto tagUndAnfang = [&]() {
        return bib->lies([&](Verbindung& v) {
            auto q = v.anweisung("SELECT coalesce(ziel_tag, ''), coalesce(ziel_tagesanfang, -1) FROM textblatt WHERE id = ?");
            q.binde(1, a.id);
            q.schritt();
            return std::make_pair(q.text(0), q.ganzzahl(1));
        });
    };
    if (!tisch->gelaufen()) {
        EXPECT_EQ(tagUndAnfang().first, QString()) << "no day start before the first run";
    }
    warteAufLauf();
    EXPECT_EQ(tagUndAnfang(), std::make_pair(QStringLiteral("2026-03-02"), std::int64_t(10)));
    tippeIn(a.id, 0, 0, woerter(5) + QLatin1Char(' '));
    tisch->ziehNach();
    warte();
    EXPECT_EQ(tagUndAnfang(), std::make_pair(QStringLiteral("2026-03-02"), std::int64_t(10))) << "the first count stays";
    ASSERT_TRUE(tisch->stand(a.id)->ziel());
    // the next day starts from the count then
    wand = wand.addDays(1);
    tippeIn(a.id, 0, 0, woerter(1) + QLatin1Char(' '));
    tisch->ziehNach();
    warte();
    EXPECT_EQ(tagUndAnfang(), std::make_pair(QStringLiteral("2026-03-03"), std::int64_t(16)));
}

TEST_F(Zieltisch, ArbeitLaeuftBisZurAbgabe) {
    projekt.abgabe = QDateTime(QDate(2026, 6, 30), QTime(0, 0), tisch->kalender().zeitzone);
    bib->aendere(projekt);
    blatt(woerter(50));
    oeffne();
    Ziel z;
    z.wert = 5000;
    z.bis = QDateTime(QDate(2026, 4, 1), QTime(0, 0), tisch->kalender().zeitzone);
    tisch->setzeZielangabeBereich(arbeit, z);
    warte();
    const auto ziel = tisch->bereichsziel(arbeit);
    ASSERT_TRUE(ziel);
    EXPECT_EQ(ziel->ziel.bis, projekt.abgabe);
    EXPECT_EQ(ziel->stand, 50);
    for (const Bereich& b : bib->bereiche(projekt.id))
        if (b.id == arbeit) {
            EXPECT_EQ(b.zielBis, std::nullopt) << "the work's own deadline is not stored";
        }
}

TEST_F(Zieltisch, TageszielWirdEinmalAngesagt) {
    projekt.tagesziel = 500;
    bib->aendere(projekt);
    const Textblatt a = blatt(woerter(100));
    oeffne();
    warteAufLauf();
    ASSERT_TRUE(tisch->tagesstand());
    EXPECT_EQ(tisch->tagesstand()->anfang, 100);
    Ansage::gemeinsam().sage(QString());
    auto schreibe = [&](int n) {
        tippeIn(a.id, 0, 0, woerter(n) + QLatin1Char(' '));
        tisch->ziehNach();
        warte();
    };
    schreibe(300);
    EXPECT_EQ(tisch->zielmoment(), 0);
    schreibe(220);
    EXPECT_EQ(tisch->zielmoment(), 1);
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QStringLiteral("Tagesziel erreicht"));
    schreibe(80);
    EXPECT_EQ(tisch->zielmoment(), 1) << "once a day";
    tisch->sichereAlles();
    warte();
    // opening the project with the goal reached announces nothing
    Ansage::gemeinsam().sage(QString());
    tisch->wechsle(std::nullopt, std::nullopt);
    warte();
    oeffne();
    warteAufLauf();
    EXPECT_EQ(tisch->zielmoment(), 1);
    EXPECT_EQ(Ansage::gemeinsam().letzte(), QString());
    ASSERT_TRUE(tisch->tagesstand());
    EXPECT_EQ(tisch->tagesstand()->stand - tisch->tagesstand()->anfang, 600);
}

TEST_F(Zieltisch, SchreibtageOhneTageszielUndVerlauf) {
    blatt(woerter(40));
    oeffne();
    warteAufLauf();
    EXPECT_EQ(tisch->tagesstand(), std::nullopt) << "no daily goal, nothing to show";
    const std::vector<Schreibtag> tage = bib->schreibtage(projekt.id);
    ASSERT_EQ(tage.size(), 1u);
    EXPECT_EQ(tage.front().tag, QStringLiteral("2026-03-02"));
    EXPECT_EQ(tage.front().stand, 40);
    projekt.tagesziel = 100;
    bib->aendere(projekt);
    tisch->wechsle(projekt, std::nullopt);
    warte();
    std::optional<Schreibverlauf> verlauf;
    bool gefragt = false;
    tisch->schreibverlauf([&](std::optional<Schreibverlauf> v) {
        verlauf = v;
        gefragt = true;
    });
    warte();
    EXPECT_TRUE(gefragt);
    ASSERT_TRUE(tisch->tagesstand());
    ASSERT_TRUE(verlauf);
    EXPECT_EQ(verlauf->woche, 0);
}

// ---- Pending goal and note texts

TEST_F(Zieltisch, ZieltextNachDerFaelligkeit) {
    const Textblatt a = blatt(QStringLiteral("A"));
    const Textblatt b = blatt(QStringLiteral("B"));
    oeffne();
    tisch->merkeZiel(QStringLiteral("1.0"), a.id);
    uhr += 1000;
    tisch->takt();
    warte();
    EXPECT_EQ(tisch->zielsatz(), std::nullopt) << "not shown while typing";
    ASSERT_TRUE(tisch->zielOffen());
    EXPECT_TRUE(tisch->zielOffen()->wartet);
    uhr += 1000;
    tisch->takt();
    warte();
    EXPECT_EQ(gespeichertesZiel(a.id), std::nullopt);
    tisch->merkeZiel(QStringLiteral("1.000"), a.id);
    uhr += 999;
    tisch->takt();
    warte();
    EXPECT_EQ(gespeichertesZiel(a.id), std::nullopt) << "not due yet";
    uhr += 1;
    tisch->takt();
    warte();
    EXPECT_EQ(gespeichertesZiel(a.id), std::optional<std::int64_t>(1000));
    // another sheet's field takes over: A's text is applied first, due or not
    tisch->merkeZiel(QStringLiteral("zwei"), a.id);
    tisch->merkeZiel(QStringLiteral("3"), b.id);
    warte();
    EXPECT_EQ(tisch->zielsatz(), (std::optional<Schreibtisch::Zielsatz>(
                                     Schreibtisch::Zielsatz{a.id, QStringLiteral("Gib das Ziel als Zahl ein, etwa 1.000.")})));
    tisch->merkeZiel(QStringLiteral("2.000"), a.id);
    warte();
    EXPECT_EQ(gespeichertesZiel(b.id), std::optional<std::int64_t>(3));
    tisch->sichereZiel(Schreibtisch::Zielanlass::bestaetigt);
    warte();
    EXPECT_EQ(gespeichertesZiel(a.id), std::optional<std::int64_t>(2000));
    EXPECT_EQ(tisch->zielsatz(), std::nullopt);
    EXPECT_EQ(tisch->zielOffen(), std::nullopt);
}

TEST_F(Zieltisch, AnmerkungScheitertUndWartetAufDieNaechsteEingabe) {
    const Textblatt a = blatt(QStringLiteral("# Alpha"));
    oeffne();
    bib->schreibe([](Verbindung& v) {
        v.skript("CREATE TRIGGER anmerkung_nein BEFORE UPDATE OF anmerkung ON textblatt BEGIN SELECT RAISE(ABORT, 'nein'); END;");
    });
    tisch->merkeAnmerkung(QStringLiteral("Neu"), a.id);
    for (int i = 0; i < 12; ++i) {
        uhr += 250;
        tisch->takt();
        warte();
    }
    ASSERT_EQ(fehler.size(), 1) << "tried once, then it waits";
    EXPECT_TRUE(fehler.front().startsWith(QStringLiteral("Die Anmerkung zu „Alpha“ ließ sich nicht sichern. ")));
    ASSERT_TRUE(tisch->anmerkungOffen());
    EXPECT_TRUE(tisch->anmerkungOffen()->wartet);
    bool ok = true;
    tisch->sichereAlles([&](bool r) { ok = r; });
    warte();
    EXPECT_FALSE(ok) << "saving everything counts the note";
    bib->schreibe([](Verbindung& v) { v.skript("DROP TRIGGER anmerkung_nein;"); });
    tisch->merkeAnmerkung(QStringLiteral("Neuer"), a.id);
    uhr += 1000;
    tisch->takt();
    warte();
    EXPECT_EQ(tisch->anmerkungOffen(), std::nullopt);
    EXPECT_EQ(bib->blaetter(projekt.id).front().anmerkung, QStringLiteral("Neuer"));
}

// ---- Find and replace

TEST_F(Werktisch, SuchfaelleUeberDenTisch) {
    struct Fall {
        const char* text;
        const char* wort;
        bool gross;
        bool ganz;
        int treffer;
    };
    const std::vector<Fall> faelle = {
        {"Ein **Wort**. Wortlaut", "Wort", false, true, 1},
        {"WORT und wort", "wort", false, false, 2},
        {"WORT und wort", "wort", true, false, 1},
        {"_Wort_ und Wort", "_Wort_", false, false, 1},
        {"## Wort\n\nText", "Wort", false, false, 1},
        {"## Wort\n\nText", "# Wort", false, false, 0},
        {"> Zitat mit Wort", "Zitat", false, false, 1},
        {"<!-- Wort -->", "Wort", false, true, 1},
        {"nichts", "   ", false, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        SetUp();
        const Textblatt a = blatt(QString::fromUtf8(f.text));
        oeffne();
        tisch->setzeSuchoptionen({f.gross, f.ganz});
        tisch->suche(QString::fromUtf8(f.wort));
        warte();
        if (QString::fromUtf8(f.wort).trimmed().isEmpty()) {
            EXPECT_EQ(tisch->suchwort(), std::nullopt);
            EXPECT_TRUE(tisch->treffer().isEmpty());
        } else {
            EXPECT_EQ(tisch->treffer().value(a.id), f.treffer);
        }
        TearDown();
    }
}

// Typing recounts the edited lines only; the counts equal a full count.
TEST_F(Werktisch, NachzaehlenBeimTippenGleichtDemGanzen) {
    const Textblatt a = blatt(QStringLiteral("# Pflege\n\nPflege ist Pflege.\n\n- Pflege\n- Alltag\n\nEnde."));
    oeffne();
    tisch->suche(QStringLiteral("pflege"));
    warte();
    QRandomGenerator zufall(11);
    const QStringList stuecke = {QStringLiteral("Pflege"), QStringLiteral("\n"), QStringLiteral("- "),
                                 QStringLiteral("x"), QStringLiteral("**"), QStringLiteral("# "), QStringLiteral("pfl")};
    for (int i = 0; i < 80; ++i) {
        Feldzugang* f = tisch->feld(*std::find_if(tisch->textblaetter().begin(), tisch->textblaetter().end(),
                                                  [&](const Textblatt& b) { return b.id == a.id; }));
        const int n = int(f->letzterText().size());
        const int von = int(zufall.bounded(n + 1));
        const int bis = std::min(n, von + int(zufall.bounded(4)));
        tippeIn(a.id, von, zufall.bounded(2) ? bis : von, stuecke[int(zufall.bounded(stuecke.size()))]);
        EXPECT_EQ(tisch->treffer().value(a.id), Textsuche::zahl(f->letzterText(), QStringLiteral("pflege"), false, false))
            << f->letzterText().toStdString();
    }
}

TEST_F(Werktisch, TrefferstandWeiterUndZurueckMitUmlauf) {
    const Textblatt a = blatt(QStringLiteral("eins Ziel, zwei Ziel, drei Ziel"));
    const Textblatt leer = blatt(QStringLiteral("nichts"));
    const Textblatt b = blatt(QStringLiteral("Ziel vier und Ziel fünf"));
    oeffne();
    tisch->suche(QStringLiteral("Ziel"));
    warte();
    EXPECT_EQ(tisch->trefferstand().alle, 5);
    EXPECT_EQ(tisch->trefferstand().blaetter, 2);
    EXPECT_EQ(tisch->trefferzahl(leer.id), std::optional<int>(0));
    std::vector<std::pair<QString, int>> wege;
    for (int i = 0; i < 6; ++i) {
        tisch->naechsterTreffer(false);
        wege.emplace_back(*tisch->gewaehlt(), tisch->trefferstand().nummer.value_or(-1));
    }
    const std::vector<std::pair<QString, int>> vorwaerts = {{a.id, 1}, {a.id, 2}, {a.id, 3}, {b.id, 4}, {b.id, 5}, {a.id, 1}};
    EXPECT_EQ(wege, vorwaerts);
    tisch->naechsterTreffer(true);
    EXPECT_EQ(*tisch->gewaehlt(), b.id);
    EXPECT_EQ(tisch->trefferstand().nummer, std::optional<int>(5));
    EXPECT_EQ(tisch->trefferstand().hier, 2);
    // the caret inside a hit: forward goes to the next one after it
    tisch->setzeMarke(b.id, 1, 0, false);
    tisch->naechsterTreffer(false);
    EXPECT_EQ(tisch->trefferstand().nummer, std::optional<int>(5));
    tisch->setzeMarke(b.id, 2, 1, false);
    EXPECT_EQ(tisch->trefferstand().nummer, std::nullopt) << "part of a hit is no hit";
}

TEST_F(Werktisch, VorschlagBis80Einheiten) {
    const Textblatt a = blatt(QString(81, QLatin1Char('a')) + QStringLiteral("\nb"));
    oeffne();
    struct Fall {
        int von, laenge;
        bool vorschlag;
    };
    for (const Fall& f : {Fall{0, 80, true}, Fall{0, 81, false}, Fall{0, 0, false}, Fall{80, 2, false}}) {
        SCOPED_TRACE(f.laenge);
        tisch->setzeMarke(a.id, f.von, f.laenge, false);
        const int gerufen = tisch->suchleisteGerufen();
        tisch->oeffneSuchleiste();
        EXPECT_EQ(tisch->suchvorschlag().has_value(), f.vorschlag);
        EXPECT_EQ(tisch->suchleisteGerufen(), gerufen + 1);
        EXPECT_TRUE(tisch->suchleisteOffen());
    }
    EXPECT_EQ(tisch->kopfraum(a.id), 112.0);
}

TEST_F(Werktisch, ErsetzenUndAllesErsetzen) {
    const Textblatt a = blatt(QStringLiteral("Pflege, Pflege und Pflege."));
    const Textblatt b = blatt(QStringLiteral("Noch Pflege und Pflege."));
    oeffne();
    tisch->suche(QStringLiteral("Pflege"));
    warte();
    // a selection that is no hit replaces nothing and selects the next hit
    tisch->setzeMarke(a.id, 0, 3, false);
    tisch->ersetzeTreffer(QStringLiteral("Sorge"));
    warte();
    Feldzugang* fa = tisch->steuerung()->vorhandenes(a.id);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->letzterText(), QStringLiteral("Pflege, Pflege und Pflege."));
    EXPECT_EQ(fa->auswahl(), (std::pair<int, int>{8, 6}));
    tisch->ersetzeTreffer(QStringLiteral("Sorge"));
    warte();
    EXPECT_EQ(fa->letzterText(), QStringLiteral("Pflege, Sorge und Pflege."));
    EXPECT_EQ(fa->letzterSchritt(), QStringLiteral("Ersetzen"));
    EXPECT_EQ(tisch->treffer().value(a.id), 2);
    fa->rueckgaengig();
    warte();
    EXPECT_EQ(fa->letzterText(), QStringLiteral("Pflege, Pflege und Pflege."));

    tisch->ersetzeAlle(QStringLiteral("Sorge"), true);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("5 Stellen in 2 Blättern ersetzt."));
    EXPECT_EQ(hinweise.back().aktion, std::optional<QString>(QStringLiteral("Alle ersetzen")));
    Feldzugang* fb = tisch->steuerung()->vorhandenes(b.id);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->letzterText(), QStringLiteral("Noch Sorge und Sorge."));
    EXPECT_EQ(fb->letzterSchritt(), QStringLiteral("Alle ersetzen"));
    EXPECT_EQ(tisch->trefferstand().alle, 0);
    // typed in A since: the undo restores B alone and names A
    const Schreibhinweis alle = hinweise.back();
    tippeIn(a.id, 0, 0, QStringLiteral("X"));
    alle.tun();
    warte();
    EXPECT_EQ(fb->letzterText(), QStringLiteral("Noch Pflege und Pflege."));
    EXPECT_EQ(fa->letzterText(), QStringLiteral("XSorge, Sorge und Sorge."));
    EXPECT_EQ(letzter(), QStringLiteral("„XSorge, Sorge und Sorge.“ hat sich seitdem geändert. Es bleibt, wie es ist."));
    EXPECT_EQ(tisch->treffer().value(b.id), 2);

    // only the sheet on screen
    tisch->oeffne(b.id);
    warte();
    tisch->ersetzeAlle(QStringLiteral("Sorge"), false);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("2 Stellen ersetzt."));
}

TEST_F(Werktisch, AbgeschlosseneBereicheBleiben) {
    const Bereich zu1 = bib->legeBereichAn(projekt.id, QStringLiteral("Fertig"), QDateTime::currentDateTime());
    const Bereich zu2 = bib->legeBereichAn(projekt.id, QStringLiteral("Auch fertig"), QDateTime::currentDateTime());
    blatt(QStringLiteral("Pflege"), Lage::haupt, zu1.id);
    blatt(QStringLiteral("Pflege"), Lage::haupt, zu2.id);
    bib->schliesseAb(zu1.id, true);
    bib->schliesseAb(zu2.id, true);
    oeffne();
    tisch->suche(QStringLiteral("Pflege"));
    warte();
    tisch->ersetzeAlle(QStringLiteral("Sorge"), true);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("Nichts ersetzt. 2 Blätter in abgeschlossenen Bereichen blieben, wie sie sind."));
    EXPECT_EQ(tisch->gemachteFelder(), 0) << "no field for a sheet of a closed section";
}

// ---- Table of contents

TEST_F(Werktisch, InhaltsverzeichnisDerArbeit) {
    const Bereich anderer = bib->legeBereichAn(projekt.id, QStringLiteral("Exposé"), QDateTime::currentDateTime());
    const Textblatt h = blatt(QStringLiteral("# Einleitung\n\nText."));
    const Textblatt v = blatt(QStringLiteral("# Vorwort"), Lage::vorn);
    const Textblatt p = blatt(QStringLiteral("Nur Text.\n\n## Später"));
    const Textblatt an = blatt(QStringLiteral("# Anhang A"), Lage::anhang);
    blatt(QStringLiteral("# Abgelegt"), Lage::ablage);
    Textblatt m = blatt(QStringLiteral("# Material"));
    bib->setzeMaterial({m.id}, true);
    blatt(QStringLiteral("# Anderswo"), Lage::haupt, anderer.id);
    oeffne();
    const Schreibtisch::Inhalt inhalt = tisch->inhaltsverzeichnis();
    QStringList vorn, anhang;
    for (const auto& e : inhalt.vorn) vorn << QString::fromStdString(e.titel);
    for (const auto& e : inhalt.anhang) anhang << QString::fromStdString(e.titel);
    // the front matter first although it comes after a main-part sheet
    EXPECT_EQ(vorn, (QStringList{QStringLiteral("Vorwort"), QStringLiteral("Einleitung"), QStringLiteral("Später")}));
    EXPECT_EQ(anhang, QStringList{QStringLiteral("Anhang A")});
    // picking the first line of a sheet puts the caret at its very start
    tisch->setzeVerzeichnis(true, true);
    tisch->zeigeEintrag(inhalt.vorn[2]);
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(p.id));
    EXPECT_FALSE(tisch->zeigtVerzeichnis());
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl().first, 11);
    tisch->zeigeEintrag(inhalt.vorn[1]);
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl().first, 0);
    // a sheet deleted since changes nothing
    tisch->setzeVerzeichnis(true, true);
    Rechenkern::Wegeintrag weg = inhalt.vorn[0];
    weg.blatt = "fehlt";
    tisch->zeigeEintrag(weg);
    EXPECT_TRUE(tisch->zeigtVerzeichnis());
    Q_UNUSED(h);
    Q_UNUSED(v);
    Q_UNUSED(an);
}

TEST_F(Werktisch, OhneArbeitKeinInhalt) {
    blatt(QStringLiteral("# Ohne"), Lage::ablage);
    oeffne();
    EXPECT_TRUE(tisch->inhaltsverzeichnis().vorn.empty());
    EXPECT_TRUE(tisch->inhaltsverzeichnis().anhang.empty());
}

// ---- Citations written as plain text

TEST_F(Werktisch, BelegeImTextVerknuepfen) {
    auto quelle = [&](const QString& id, const char* familie, int jahr) {
        bib->schreibe([&](Verbindung& v) {
            v.fuehreAus("INSERT INTO quelle (id, csl_json, hinzugefuegt) VALUES (?, ?, '2026-03-01 10:00:00.000')", id,
                        QStringLiteral(R"({"author":[{"family":"%1"}],"issued":{"date-parts":[[%2]]},"title":"T"})")
                            .arg(QString::fromUtf8(familie))
                            .arg(jahr));
            v.fuehreAus("INSERT INTO zuordnung (projekt_id, quelle_id) VALUES (?, ?)", projekt.id, id);
        });
    };
    struct Fall {
        QStringList texte;
        bool still;
        std::optional<QString> satz;
        bool fussnoten;
    };
    const std::vector<Fall> faelle = {
        {{QStringLiteral("Gar nichts.")}, false, QStringLiteral("Im Text steht kein Beleg, der noch nicht verknüpft ist."), false},
        {{QStringLiteral("Gar nichts.")}, true, std::nullopt, false},
        {{QStringLiteral("Wie (Huber 2017), (Jung 2001) und (Alt 1999).")},
         false,
         QStringLiteral("Kein Beleg verknüpft. 3 Stellen fanden keine Quelle, sie stehen unter „Literatur“."),
         false},
        {{QStringLiteral("Erst.^[Meier 2018.]")},
         false,
         QStringLiteral("Ein Beleg mit deinen Quellen verknüpft. Er stand in einer Fußnote; so setzt ihn auch die Abgabe."),
         true},
        {{QStringLiteral("Erst (Meier 2018), dann (Meier 2018) und (Meier 2018).^[Meier 2018.]^[Meier 2018.]")},
         false,
         QStringLiteral("5 Belege mit deinen Quellen verknüpft. 2 davon standen in Fußnoten; darum setzt die Abgabe "
                        "Belege in Fußnoten."),
         true},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(n++);
        SetUp();
        Vorgaben::entferne(QStringLiteral("belegeInFussnoten.") + projekt.id);
        quelle(QStringLiteral("q-meier-") + projekt.id, "Meier", 2018);
        QStringList ids;
        for (const QString& t : f.texte) ids << blatt(t).id;
        oeffne();
        tisch->erkenneBelege(f.still);
        warte();
        if (f.satz)
            EXPECT_EQ(letzter(), *f.satz);
        else
            EXPECT_TRUE(hinweise.empty());
        EXPECT_EQ(Vorgaben::wahrheit(QStringLiteral("belegeInFussnoten.") + projekt.id, false), f.fussnoten);
        if (f.fussnoten) {
            EXPECT_EQ(hinweise.back().aktion, std::optional<QString>(QStringLiteral("Belege erkennen")));
            const QString verknuepft = gespeichert(ids.front());
            widerrufe();
            EXPECT_EQ(gespeichert(ids.front()), f.texte.front());
            EXPECT_NE(verknuepft, f.texte.front());
            EXPECT_TRUE(Vorgaben::wahrheit(QStringLiteral("belegeInFussnoten.") + projekt.id, false))
                << "the setting stays after the undo";
        }
        Vorgaben::entferne(QStringLiteral("belegeInFussnoten.") + projekt.id);
        TearDown();
    }
}

// ---- Sidebar selection, filter, keywords

TEST_F(Werktisch, AuswahlUndFilterzeile) {
    const Bereich zweiter = bib->legeBereichAn(projekt.id, QStringLiteral("Zweiter"), QDateTime::currentDateTime());
    const Textblatt a = blatt(QStringLiteral("# A\n\nText"));
    const Textblatt b = blatt(QStringLiteral("# B"));
    const Textblatt c = blatt(QStringLiteral("# C"), Lage::haupt, zweiter.id);
    bib->vergibBlaettern(QStringLiteral("Pflege"), {a.id, c.id});
    oeffne();
    tisch->setzeZu({});
    tisch->waehleAus({QStringLiteral("literatur")});
    EXPECT_TRUE(tisch->zeigtLiteratur());
    EXPECT_EQ(tisch->auswahl(), QSet<QString>{QStringLiteral("literatur")});
    tisch->waehleAus({QStringLiteral("literatur"), a.id, b.id});
    EXPECT_FALSE(tisch->zeigtVerzeichnis());
    EXPECT_EQ(tisch->auswahl(), (QSet<QString>{a.id, b.id}));
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(a.id));
    tisch->waehleAus({});
    EXPECT_EQ(tisch->auswahl(), QSet<QString>{a.id});
    // selecting all takes the rows of the shown sheet's group only
    tisch->waehleAlle({a.id, b.id, c.id});
    EXPECT_EQ(tisch->auswahl(), (QSet<QString>{a.id, b.id}));
    EXPECT_EQ(tisch->blattauswahl(), (QStringList{a.id, b.id}));
    // a filter no selected sheet passes leaves the selected one
    tisch->setzeFilter(QStringLiteral("pflege"));
    EXPECT_EQ(tisch->auswahl(), QSet<QString>{a.id});
    EXPECT_EQ(tisch->filterzeile(), std::optional<QString>(QStringLiteral("pflege — 2 von 3")));
    Blattfilter f = tisch->blattfilter();
    f.leer = true;
    tisch->setzeBlattfilter(f);
    EXPECT_EQ(tisch->filterzeile(), std::optional<QString>(QStringLiteral("pflege · Leer — 1 von 3")));
    tisch->setzeFilter(std::nullopt);
    tisch->setzeBlattfilter(Blattfilter{});
    EXPECT_EQ(tisch->filterzeile(), std::nullopt);
    // a closed section's sheet is never acted on
    tisch->schliesseAb(zweiter.id, true);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("Bereich „Zweiter“ abgeschlossen."));
    tisch->waehleAus({a.id, c.id});
    EXPECT_EQ(tisch->blattauswahl(), QStringList{a.id});
    EXPECT_EQ(tisch->bereichDesGewaehlten(), arbeit);

    tisch->nimm(QStringLiteral("PFLEGE"), {a.id, b.id, c.id});
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("Schlagwort „PFLEGE“ von 2 Blättern entfernt."));
    widerrufe();
    EXPECT_EQ(tisch->schlagwoerter().value(a.id), QStringList{QStringLiteral("Pflege")});
    EXPECT_EQ(tisch->schlagwoerter().value(b.id), QStringList{});
}

// ---- Documents placed into the work, versions

TEST_F(Werktisch, MaterialAnhaengenUndFassungen) {
    const Textblatt a = blatt(QStringLiteral("# Text"));
    oeffne();
    std::optional<QString> erstes, zweites;
    tisch->legeInsMaterial(QStringLiteral("Ein Absatz."), std::nullopt, QStringLiteral("Aus der Literatur"), std::nullopt,
                           [&](std::optional<QString> id) { erstes = id; });
    warte();
    ASSERT_TRUE(erstes);
    EXPECT_EQ(gespeichert(*erstes), QStringLiteral("# Aus der Literatur\n\nEin Absatz."));
    EXPECT_EQ(letzter(), QStringLiteral("In „Aus der Literatur“ gelegt."));
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(a.id)) << "the material sheet is not selected";
    tisch->legeInsMaterial(QStringLiteral("Noch einer."), std::nullopt, QStringLiteral("Egal"), std::nullopt,
                           [&](std::optional<QString> id) { zweites = id; });
    warte();
    EXPECT_EQ(zweites, erstes);
    EXPECT_EQ(gespeichert(*erstes), QStringLiteral("# Aus der Literatur\n\nEin Absatz.\n\nNoch einer."));
    widerrufe();
    EXPECT_EQ(gespeichert(*erstes), QStringLiteral("# Aus der Literatur\n\nEin Absatz."));
    std::optional<QString> keines = QStringLiteral("x");
    tisch->legeInsMaterial(QStringLiteral("X"), a.id, QStringLiteral("H"), std::nullopt,
                           [&](std::optional<QString> id) { keines = id; });
    EXPECT_EQ(keines, std::nullopt) << "a sheet of the work is no target";

    tippeIn(a.id, 6, 6, QStringLiteral(" neu"));
    EXPECT_EQ(tisch->markdown(a.id), std::optional<QString>(QStringLiteral("# Text neu")));
    tisch->fuegeAn(QStringLiteral("Antwort."), a.id);
    warte();
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("# Text neu\n\nAntwort."));
    EXPECT_EQ(tisch->steuerung()->vorhandenes(a.id)->letzterText(), QStringLiteral("# Text neu\n\nAntwort."));

    tisch->sichereFassung(a.id);
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("Fassung gesichert."));
    std::vector<Blattfassung> liste;
    tisch->fassungen(a.id, [&](std::vector<Blattfassung> l) { liste = std::move(l); });
    warte();
    ASSERT_FALSE(liste.empty());
    tippeIn(a.id, 0, 0, QStringLiteral("Später "));
    tisch->holeZurueck(liste.front());
    warte();
    EXPECT_EQ(letzter(), QStringLiteral("Frühere Fassung zurückgeholt."));
    EXPECT_EQ(hinweise.back().aktion, std::optional<QString>(QStringLiteral("Zurückholen")));
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("# Text neu\n\nAntwort."));
    widerrufe();
    EXPECT_EQ(gespeichert(a.id), QStringLiteral("Später # Text neu\n\nAntwort."));

    fehler.clear();
    tisch->beginneMitGliederung();
    warte();
    EXPECT_TRUE(fehler.isEmpty()) << "a project that shows sheets: nothing happens";
}

TEST_F(Werktisch, GliederungNurOhneJedesBlatt) {
    const Textblatt a = blatt(QStringLiteral("weg"));
    bib->loesche(BlattId(a.id), QDateTime::currentDateTime());
    oeffne();
    tisch->beginneMitGliederung();
    warte();
    EXPECT_EQ(fehler.value(0), QStringLiteral("Mit der Gliederung beginnt nur ein Text ohne jedes Blatt, auch ohne "
                                              "gelöschte. Beginn leer und leg die Blätter selbst an."));
    SetUp();
    oeffne();
    tisch->beginneMitGliederung();
    warte();
    ASSERT_FALSE(tisch->blaetter().isEmpty());
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(tisch->blaetter().front()));
}

// ---- New sheets and sections, jumps

TEST_F(Werktisch, NeueBlaetterUndBereiche) {
    const Textblatt a = blatt(QStringLiteral("# Eins\n\nText\n\n## Zwei"));
    const Textblatt b = blatt(QStringLiteral("# Drei"));
    blatt(QStringLiteral("Notiz"), Lage::ablage);
    oeffne();
    tisch->oeffne(a.id);
    warte();
    // a stale id falls back to the selected sheet
    tisch->setzeVerzeichnis(true, false);
    tisch->neuesBlatt(QStringLiteral("fehlt"), false);
    warte();
    ASSERT_EQ(tisch->blaetter().size(), 4);
    EXPECT_EQ(tisch->blaetter()[0], a.id);
    EXPECT_EQ(tisch->gewaehlt(), std::optional<QString>(tisch->blaetter()[1]));
    EXPECT_FALSE(tisch->zeigtVerzeichnis());
    tisch->neuesBlattIn(std::nullopt);
    warte();
    const QString neu = *tisch->gewaehlt();
    EXPECT_EQ(tisch->blaetter().back(), neu);
    for (const Textblatt& t : tisch->textblaetter())
        if (t.id == neu) {
            EXPECT_EQ(t.lage, Lage::ablage);
        }
    std::optional<QString> satz = QStringLiteral("<keiner>");
    tisch->legeBereichAn(QStringLiteral("Methodik"), [&](std::optional<QString> s) { satz = s; });
    warte();
    EXPECT_EQ(satz, std::nullopt);
    tisch->legeBereichAn(QStringLiteral("methodik"), [&](std::optional<QString> s) { satz = s; });
    warte();
    EXPECT_EQ(satz, std::optional<QString>(QStringLiteral(
                        "Einen Bereich mit diesem Namen gibt es schon. Gib ihm einen anderen Namen.")));
    EXPECT_EQ(tisch->bereiche().size(), 2u);
    EXPECT_TRUE(fehler.isEmpty()) << "the caller shows the sentence";
    // jumps inside the shown sheet
    tisch->oeffne(a.id);
    warte();
    tisch->springe(2);
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl(), (std::pair<int, int>{14, 0}));
    tisch->springe(3);
    tisch->springe(0);
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl(), (std::pair<int, int>{14, 0}));
    tisch->springeZurStelle(2, 4);
    EXPECT_EQ(tisch->steuerung()->gezeigt()->auswahl(), (std::pair<int, int>{2, 4}));
    Q_UNUSED(b);
}

}  // namespace
