// The menu bar in a window without a workspace (as beside the start-failure
// screen): the menus in their order, every command listed, those that need
// the main window or an unbuilt part disabled, and each shortcut the one of
// the command table.
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Anwendung/Befehle.hpp"
#include "Anwendung/Start.hpp"
#include "Dienste/Vorgaben.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QQmlApplicationEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

struct Eintrag {
    QString titel;   // "—" for a divider
    bool an = false; // enabled
    QString kuerzel;
    QObject* objekt = nullptr;
    QObject* untermenue = nullptr;
};

// The i-th item of a menu or of the menu bar (its title buttons).
QQuickItem* punktAn(QObject* o, int i) {
    QQuickItem* ergebnis = nullptr;
    EXPECT_TRUE(QMetaObject::invokeMethod(o, "itemAt", Q_RETURN_ARG(QQuickItem*, ergebnis), Q_ARG(int, i)));
    return ergebnis;
}

QList<Eintrag> eintraege(QObject* menue) {
    QList<Eintrag> liste;
    const int anzahl = menue->property("count").toInt();
    for (int i = 0; i < anzahl; ++i) {
        QObject* punkt = punktAn(menue, i);
        Eintrag e;
        e.objekt = punkt;
        if (punkt->inherits("QQuickMenuSeparator")) {
            e.titel = QStringLiteral("—");
        } else {
            e.titel = punkt->property("text").toString();
            e.an = punkt->property("enabled").toBool();
            if (auto* aktion = punkt->property("action").value<QObject*>())
                e.kuerzel = aktion->property("shortcut").toString();
            e.untermenue = punkt->property("subMenu").value<QObject*>();
        }
        liste.append(e);
    }
    return liste;
}

QStringList titel(const QList<Eintrag>& liste) {
    QStringList t;
    for (const auto& e : liste) t.append(e.titel);
    return t;
}

const Eintrag* finde(const QList<Eintrag>& liste, const QString& titel) {
    for (const auto& e : liste)
        if (e.titel == titel) return &e;
    return nullptr;
}

class Menueleiste : public ::testing::Test {
protected:
    void SetUp() override {
        Start::richteEngineEin(engine);
        engine.loadData(R"(
            import QtQuick
            import QtQuick.Controls
            import Lesewerft
            ApplicationWindow {
                width: 1000; height: 700; visible: true
                color: Farbwahl.grund
                menuBar: Menueleiste { }
            })");
        ASSERT_EQ(engine.rootObjects().size(), 1);
        fenster = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        ASSERT_TRUE(fenster);
        leiste = fenster->property("menuBar").value<QObject*>();
        ASSERT_TRUE(leiste);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster));
    }
    QList<QObject*> menues() {
        QList<QObject*> m;
        QQmlListReference liste(leiste, "menus");
        for (qsizetype i = 0; i < liste.count(); ++i) m.append(liste.at(i));
        return m;
    }
    QQmlApplicationEngine engine;
    QQuickWindow* fenster = nullptr;
    QObject* leiste = nullptr;
};

}  // namespace

TEST_F(Menueleiste, MenuesInIhrerReihenfolge) {
    QStringList titelliste;
    for (QObject* m : menues()) titelliste.append(m->property("title").toString());
    EXPECT_EQ(titelliste, Befehle::menues());
}

TEST_F(Menueleiste, DateimenueInDerReihenfolgeDerBefehle) {
    const auto datei = eintraege(menues().at(0));
    EXPECT_EQ(titel(datei).mid(0, 12),
              (QStringList{"Neues Blatt", "Neuer Bereich …", "—", "Neues Projekt …", "Beispielprojekt hinzufügen",
                           "Beispiel zur Auswertung hinzufügen", "Als Fachartikel weiterführen", "—", "Projekt teilen …",
                           "Geteiltes Projekt öffnen …", "Springe zu …", "—"}));
    EXPECT_EQ(titel(datei).mid(12),
              (QStringList{"Quellen importieren …", "Arbeit importieren …", "Aus MAXQDA, ATLAS.ti, NVivo …",
                           "Rückmeldung einlesen …", "Exportieren …", "—", "Bibliothek sichern …",
                           "Sicherung zurückholen …", "—", "Einstellungen …", "—", "Lesewerft beenden"}));
    // No main window: what needs it is disabled, quitting is not.
    EXPECT_FALSE(finde(datei, QStringLiteral("Neues Projekt …"))->an);
    EXPECT_FALSE(finde(datei, QStringLiteral("Springe zu …"))->an);
    EXPECT_TRUE(finde(datei, QStringLiteral("Lesewerft beenden"))->an);
}

TEST_F(Menueleiste, JederBefehlDerTabelleStehtImMenueUndTraegtSeinKuerzel) {
    QSet<QString> kuerzel;
    QHash<QString, int> titelImMenue;  // "Menü/Titel" → count
    std::function<void(QObject*, const QString&)> geh = [&](QObject* menue, const QString& pfad) {
        for (const Eintrag& e : eintraege(menue)) {
            if (e.titel == QLatin1String("—")) continue;
            titelImMenue[pfad + QLatin1Char('/') + e.titel] += 1;
            if (e.untermenue) {
                geh(e.untermenue, pfad + QStringLiteral(" › ") + e.titel);
                continue;
            }
            if (!e.kuerzel.isEmpty()) {
                EXPECT_FALSE(kuerzel.contains(e.kuerzel)) << e.kuerzel.toStdString();
                kuerzel.insert(e.kuerzel);
            }
        }
    };
    for (QObject* m : menues()) geh(m, m->property("title").toString());

    for (const Befehl& b : Befehle::tabelle()) {
        // Workshop entries are titled by the project; the top bar's keys stand on its buttons.
        if (b.titel.isEmpty() || b.menue == QLatin1String("Kopfleiste")) continue;
        const QString schluessel = b.menue + QLatin1Char('/') + b.titel;
        EXPECT_TRUE(titelImMenue.contains(schluessel)) << schluessel.toStdString();
        if (!b.kuerzel.isEmpty()) {
            EXPECT_TRUE(kuerzel.contains(b.kuerzel)) << b.name.toStdString();
        }
    }
}

TEST_F(Menueleiste, UngebautesStehtAusgegrautDa) {
    for (QObject* m : menues()) {
        for (const Eintrag& e : eintraege(m)) {
            if (e.titel == QLatin1String("—") || e.untermenue) continue;
            for (const Befehl& b : Befehle::tabelle()) {
                if (!b.gebaut && b.titel == e.titel && b.menue == m->property("title").toString()) {
                    EXPECT_FALSE(e.an) << e.titel.toStdString();
                }
            }
        }
    }
    // Without a main window "Gehe zu" lists back and forward only.
    const auto gehezu = eintraege(menues().at(6));
    EXPECT_EQ(titel(gehezu), (QStringList{"Zurück", "Vor", "—"}));
    EXPECT_FALSE(gehezu.at(0).an);
    EXPECT_FALSE(gehezu.at(1).an);
}

TEST_F(Menueleiste, OffenesDateimenueAlsBild) {
    QObject* datei = menues().at(0);
    QQuickItem* kopf = punktAn(leiste, 0);
    ASSERT_TRUE(kopf);
    QTest::mouseClick(fenster, Qt::LeftButton, {}, kopf->mapToScene(QPointF(kopf->width() / 2, kopf->height() / 2)).toPoint());
    QTest::qWait(300);
    EXPECT_TRUE(datei->property("visible").toBool());
    const QImage bild = fenster->grabWindow();
    QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
    bild.save(QStringLiteral(LESEWERFT_BILDER "/menue-datei.png"));
    QMetaObject::invokeMethod(datei, "close");
}

// With a main window (its state and the workspace): the project commands
// follow whether the window presents a sheet.
TEST(MenueleisteMitFenster, NeuesProjektNurOhneOffenesBlatt) {
    auto geoeffnet = Arbeitsplatz::oeffneJetzt();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Arbeitsplatz>>(geoeffnet));
    Arbeitsplatz* arbeitsplatz = std::get<std::unique_ptr<Arbeitsplatz>>(geoeffnet).get();

    QQmlApplicationEngine engine;
    Start::richteEngineEin(engine);
    engine.setInitialProperties({{QStringLiteral("arbeitsplatz"), QVariant::fromValue<QObject*>(arbeitsplatz)}});
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Lesewerft
        ApplicationWindow {
            id: w
            property var arbeitsplatz
            width: 1000; height: 700; visible: true
            menuBar: Menueleiste {
                stand: Fensterstand { }
                arbeitsplatz: w.arbeitsplatz
            }
        })");
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto* fenster = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QObject* leiste = fenster->property("menuBar").value<QObject*>();
    ASSERT_TRUE(leiste->property("fenster").toBool());
    QObject* stand = leiste->property("stand").value<QObject*>();
    ASSERT_TRUE(stand);

    QQmlListReference menues(leiste, "menus");
    auto datei = eintraege(menues.at(0));
    const Eintrag* neu = finde(datei, QStringLiteral("Neues Projekt …"));
    ASSERT_TRUE(neu);
    EXPECT_TRUE(neu->an);
    // "Suchen …" outside the writing workshop calls the window's search field.
    auto bearbeiten = eintraege(menues.at(1));
    const Eintrag* suchen = finde(bearbeiten, QStringLiteral("Suchen …"));
    ASSERT_TRUE(suchen);
    EXPECT_TRUE(suchen->an);
    const int anlass = stand->property("suchanlass").toInt();
    QMetaObject::invokeMethod(suchen->objekt->property("action").value<QObject*>(), "trigger");
    EXPECT_EQ(stand->property("suchanlass").toInt(), anlass + 1);

    // Choosing it presents the new-project sheet; then the window is not free.
    QMetaObject::invokeMethod(neu->objekt->property("action").value<QObject*>(), "trigger");
    EXPECT_EQ(stand->property("blattFall").toString(), QStringLiteral("neuesProjekt"));
    datei = eintraege(menues.at(0));
    EXPECT_FALSE(finde(datei, QStringLiteral("Neues Projekt …"))->an);
    bearbeiten = eintraege(menues.at(1));
    EXPECT_FALSE(finde(bearbeiten, QStringLiteral("Suchen …"))->an);
    // A fresh window has no history: back and forward stay disabled.
    const auto gehezu = eintraege(menues.at(6));
    EXPECT_FALSE(gehezu.at(0).an);
    EXPECT_FALSE(gehezu.at(1).an);
}

// "Als Fachartikel weiterführen": enabled for a selected thesis in a desk
// that may be changed; choosing it selects the new journal article, opens
// its overview and shows the notice.
TEST(MenueleisteMitFenster, AlsFachartikelWeiterfuehren) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bibliothek.sqlite"));
    {
        LesewerftKern::Bibliothek b(datei, false);
        b.schreibe([](LesewerftKern::Verbindung& v) {
            for (const char* typ : {"Bachelorarbeit", "Fachartikel", "Themenfeld", "Stellungnahme", "Artikel"})
                v.fuehreAus("INSERT INTO projekt (id, titel, typ, frage, zitierstil, ki_regel, erstellt) "
                            "VALUES (?, ?, ?, '', 'apa', 'keine', '2030-01-01 10:00:00.000')",
                            QString::fromUtf8(typ), QString::fromUtf8(typ), QString::fromUtf8(typ));
        });
    }
    Vorgaben::setze(QStringLiteral("datenbank"), datei);
    Vorgaben::setze(QStringLiteral("letztesProjekt"), QStringLiteral("Bachelorarbeit"));
    auto geoeffnet = Arbeitsplatz::oeffneJetzt();
    Vorgaben::entferne(QStringLiteral("datenbank"));
    Vorgaben::entferne(QStringLiteral("letztesProjekt"));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Arbeitsplatz>>(geoeffnet));
    Arbeitsplatz* ap = std::get<std::unique_ptr<Arbeitsplatz>>(geoeffnet).get();
    const auto ruhe = [ap] {
        QElapsedTimer uhr;
        uhr.start();
        int ruhig = 0;
        while (uhr.elapsed() < 20000 && ruhig < 5) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            ruhig = ap->beschaeftigt() ? 0 : ruhig + 1;
            QThread::msleep(2);
        }
    };
    ruhe();
    ASSERT_EQ(ap->projekte().size(), 5u);

    QQmlApplicationEngine engine;
    Start::richteEngineEin(engine);
    engine.setInitialProperties({{QStringLiteral("arbeitsplatz"), QVariant::fromValue<QObject*>(ap)}});
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Lesewerft
        ApplicationWindow {
            id: w
            property var arbeitsplatz
            width: 1000; height: 700; visible: true
            menuBar: Menueleiste {
                stand: Fensterstand { arbeitsplatz: w.arbeitsplatz }
                arbeitsplatz: w.arbeitsplatz
            }
        })");
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto* fenster = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QObject* leiste = fenster->property("menuBar").value<QObject*>();
    QObject* stand = leiste->property("stand").value<QObject*>();
    ASSERT_TRUE(stand);
    QQmlListReference menues(leiste, "menus");
    const auto punkt = [&] {
        return *finde(eintraege(menues.at(0)), QStringLiteral("Als Fachartikel weiterführen"));
    };

    struct Fall {
        const char* projekt;  // nullptr: none selected
        bool nurLesen;
        bool an;
    };
    const Fall faelle[] = {{"Fachartikel", false, false}, {"Themenfeld", false, false}, {"Stellungnahme", false, false},
                           {"Artikel", false, true},      {"Bachelorarbeit", true, false}, {nullptr, false, false},
                           {"Bachelorarbeit", false, true}};
    for (const Fall& f : faelle) {
        ap->setzeGewaehltesProjekt(f.projekt ? std::optional<QString>(QString::fromUtf8(f.projekt)) : std::nullopt);
        ruhe();
        ap->schreibtisch()->setzeNurLesen(f.nurLesen);
        QCoreApplication::processEvents();
        EXPECT_EQ(punkt().an, f.an) << (f.projekt ? f.projekt : "(none)") << (f.nurLesen ? " read-only" : "");
    }

    stand->setProperty("werkstatt", QStringLiteral("literatur"));
    QMetaObject::invokeMethod(punkt().objekt->property("action").value<QObject*>(), "trigger");
    ruhe();
    ASSERT_TRUE(ap->projekt());
    EXPECT_EQ(ap->projekt()->typ, QStringLiteral("Fachartikel"));
    EXPECT_NE(ap->projekt()->id, QStringLiteral("Fachartikel"));
    EXPECT_EQ(ap->projekte().size(), 6u);
    EXPECT_EQ(stand->property("werkstatt").toString(), QStringLiteral("uebersicht"));
    ASSERT_TRUE(ap->hinweis());
    EXPECT_EQ(ap->hinweis()->text, QStringLiteral("Als Fachartikel angelegt, mit denselben Quellen. Deine Arbeit liegt "
                                                  "in „Schreiben“ unter „Aus der Arbeit“."));
    // The new journal article cannot be continued again.
    EXPECT_FALSE(punkt().an);
}

// "Zurück" (Strg+[) is the one command on its key: while the search builder
// shows, it leads to the list of searches ("Deine Suche") instead of the
// window's history, so no second shortcut competes for the key.
TEST(MenueleisteMitFenster, ZurueckFuehrtAusDemBaukastenZurListe) {
    auto geoeffnet = Arbeitsplatz::oeffneJetzt();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Arbeitsplatz>>(geoeffnet));
    Arbeitsplatz* arbeitsplatz = std::get<std::unique_ptr<Arbeitsplatz>>(geoeffnet).get();
    QQmlApplicationEngine engine;
    Start::richteEngineEin(engine);
    engine.setInitialProperties({{QStringLiteral("arbeitsplatz"), QVariant::fromValue<QObject*>(arbeitsplatz)}});
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        import Lesewerft
        ApplicationWindow {
            id: w
            property var arbeitsplatz
            width: 1000; height: 700; visible: true
            menuBar: Menueleiste {
                stand: Fensterstand { }
                arbeitsplatz: w.arbeitsplatz
            }
        })");
    ASSERT_EQ(engine.rootObjects().size(), 1);
    auto* fenster = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    QObject* leiste = fenster->property("menuBar").value<QObject*>();
    QObject* stand = leiste->property("stand").value<QObject*>();
    ASSERT_TRUE(stand);
    stand->setProperty("werkstatt", QStringLiteral("literatur"));
    QMetaObject::invokeMethod(stand, "oeffneSuchort", Q_ARG(QString, QStringLiteral("suche")),
                              Q_ARG(QString, QStringLiteral("s1")));
    QQmlListReference menues(leiste, "menus");
    auto gehezu = eintraege(menues.at(6));
    ASSERT_TRUE(gehezu.at(0).an);
    QMetaObject::invokeMethod(gehezu.at(0).objekt->property("action").value<QObject*>(), "trigger");
    EXPECT_EQ(stand->property("suchortFall").toString(), QStringLiteral("alle"));
    // In the list the command is the history again (empty in a new window).
    gehezu = eintraege(menues.at(6));
    EXPECT_FALSE(gehezu.at(0).an);
}
