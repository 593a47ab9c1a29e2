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

}  // namespace
