// The main window on a seeded library, offscreen: the zones and their
// widths, every workshop in light and dark, writing-only mode, the
// new-project sheet, the notice row, kept workshop views and a swipe by
// synthetic trackpad scrolling. Each picture goes into build/bilder.
#include "Huelle/Ansichten.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Huelle/tests/Bibliothekssaat.hpp"
#include "Gestaltung/Bedienteile/tests/Ansicht.hpp"
#include "Gestaltung/tests/Bildschirmbild.hpp"
#include "Gestaltung/Farbwahl.hpp"
#include "Fenster/Fensterstand.hpp"
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One window over one opened workspace.
struct Fenster {
    std::unique_ptr<Arbeitsplatz> arbeitsplatz;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> fenster;
    Bibliothekssaat::Saat saat;

    explicit Fenster(bool mitProjekten = true) {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/Lesewerft");
        QDir(ordner).removeRecursively();
        if (mitProjekten) saat = Bibliothekssaat::saee(ordner + QStringLiteral("/bibliothek.sqlite"));
        auto geoeffnet = Arbeitsplatz::oeffneJetzt();
        if (auto* a = std::get_if<std::unique_ptr<Arbeitsplatz>>(&geoeffnet)) arbeitsplatz = std::move(*a);
        if (!arbeitsplatz) {
            ADD_FAILURE() << "the workspace did not open";
            return;
        }
        Start::richteEngineEin(engine);
        Bildschirmbild::warnungen().clear();
        vorher = qInstallMessageHandler(Bildschirmbild::sammle);
        QQmlComponent komponente(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Hauptfenster.qml")));
        for (const auto& f : komponente.errors()) ADD_FAILURE() << f.toString().toStdString();
        QObject* objekt = komponente.createWithInitialProperties(
            {{QStringLiteral("arbeitsplatz"), QVariant::fromValue(static_cast<QObject*>(arbeitsplatz.get()))}});
        fenster.reset(qobject_cast<QQuickWindow*>(objekt));
        if (!fenster) {
            ADD_FAILURE() << "no window";
            return;
        }
        fenster->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        for (int i = 0; i < 200 && mitProjekten && arbeitsplatz->property("projekte").toList().isEmpty(); ++i)
            warte(10);
        warte(100);
    }
    ~Fenster() {
        // No view may warn (a binding that yields nothing, an unknown name).
        qInstallMessageHandler(vorher);
        EXPECT_TRUE(Bildschirmbild::warnungen().isEmpty())
            << Bildschirmbild::warnungen().join(QLatin1Char('\n')).toStdString();
        fenster.reset();
        arbeitsplatz.reset();
    }
    QtMessageHandler vorher = nullptr;
    void warte(int ms = 60) { QTest::qWait(ms); }
    QObject* stand() const { return qvariant_cast<QObject*>(fenster->property("stand")); }
    QQuickItem* teil(const QString& name) const {
        return fenster->findChild<QQuickItem*>(name);
    }
    QRectF rahmen(const QString& name) const {
        QQuickItem* t = teil(name);
        if (!t || !t->isVisible()) return {};
        return QRectF(t->mapToScene(QPointF(0, 0)), t->size());
    }
    // The view the stack of a slot shows.
    QQuickItem* oben(const char* stapel) const {
        QQuickItem* s = teil(QString::fromLatin1(stapel));
        return s ? qvariant_cast<QQuickItem*>(s->property("oben")) : nullptr;
    }
    QImage bild(const QString& datei) {
        warte(150);
        const QImage b = fenster->grabWindow();
        QDir().mkpath(QStringLiteral(LESEWERFT_BILDER));
        b.save(QStringLiteral(LESEWERFT_BILDER "/") + datei);
        return b;
    }
    void setze(const char* feld, const QVariant& wert) {
        stand()->setProperty(feld, wert);
        warte();
    }
    void waehleProjekt(const QString& id) {
        arbeitsplatz->setProperty("gewaehltesProjekt", id);
        warte(150);
    }
    QString fensterfehler() const { return arbeitsplatz->property("fehler").toString(); }
};

bool zeigtText(QQuickItem* wurzel, const QString& text) {
    if (!wurzel) return false;
    for (QQuickItem* i : wurzel->findChildren<QQuickItem*>())
        if (i->isVisible() && i->property("text").toString() == text) return true;
    return false;
}

}  // namespace

const QStringList alleWerkstaetten = {QStringLiteral("uebersicht"), QStringLiteral("gesetz"), QStringLiteral("plan"),
                                      QStringLiteral("literatur"), QStringLiteral("leinwand"), QStringLiteral("daten"),
                                      QStringLiteral("auswertung"), QStringLiteral("text"), QStringLiteral("abgabe")};
const QStringList flaechen = {QStringLiteral("UebersichtFlaeche"), QStringLiteral("GesetzFlaeche"),
                              QStringLiteral("PlanFlaeche"), QStringLiteral("LiteraturFlaeche"),
                              QStringLiteral("LeinwandFlaeche"), QStringLiteral("DatenFlaeche"),
                              QStringLiteral("AuswertungFlaeche"), QStringLiteral("TextFlaeche"),
                              QStringLiteral("AbgabeFlaeche")};
const QStringList wegweiser = {QStringLiteral("UebersichtWegweiser"), QStringLiteral("GesetzWegweiser"),
                               QStringLiteral("PlanWegweiser"), QStringLiteral("LiteraturWegweiser"),
                               QStringLiteral("LeinwandWegweiser"), QStringLiteral("DatenWegweiser"),
                               QStringLiteral("AuswertungWegweiser"), QStringLiteral("Blaetterweg"),
                               QStringLiteral("AbgabeWegweiser")};

TEST(Hauptfenster, ZonenUndJedeWerkstattHellUndDunkel) {
    Farbwahl& wahl = Farbwahl::gemeinsam();
    for (const auto thema : {Gestaltung::Thema::hell, Gestaltung::Thema::daemmerung}) {
        wahl.setzeThema(thema);
        const QString art = thema == Gestaltung::Thema::hell ? QStringLiteral("hell") : QStringLiteral("dunkel");
        SCOPED_TRACE(art.toStdString());
        Fenster f;
        ASSERT_TRUE(f.fenster);
        EXPECT_EQ(f.fenster->width(), 1320);
        EXPECT_EQ(f.fenster->height(), 820);
        EXPECT_EQ(f.fenster->minimumWidth(), 1100);
        EXPECT_EQ(f.fenster->minimumHeight(), 680);
        // The project with all nine workshops; its title is the window's.
        f.waehleProjekt(f.saat.projekte.first());
        EXPECT_EQ(f.fenster->title(), QStringLiteral("Sturzprophylaxe im Pflegeheim"));
        f.setze("wegweiserOffen", true);
        f.setze("beiblattOffen", true);
        // The zones: navigator and side panel at their default widths, the
        // main area between them, all under the 52-point bar.
        const QRectF weg = f.rahmen(QStringLiteral("wegweiser"));
        const QRectF mitte = f.rahmen(QStringLiteral("arbeitsflaeche"));
        const QRectF bei = f.rahmen(QStringLiteral("beiblatt"));
        EXPECT_EQ(weg, QRectF(0, 52, 300, 820 - 52));
        EXPECT_EQ(bei, QRectF(1320 - 300, 52, 300, 820 - 52));
        EXPECT_EQ(mitte, QRectF(300, 52, 720, 820 - 52));
        EXPECT_EQ(f.fenster->property("flaechenbreite").toDouble(), 720);
        // The zones' grounds: the sidebar colour for the navigator, the ground
        // for the main area and the side panel.
        const QImage erstes = f.bild(QStringLiteral("hauptfenster-zonen-%1.png").arg(art));
        EXPECT_EQ(QColor(erstes.pixel(150, 700)), wahl.seitenleiste());
        EXPECT_EQ(QColor(erstes.pixel(660, 700)), wahl.grund());
        EXPECT_EQ(QColor(erstes.pixel(1200, 700)), wahl.grund());

        for (int i = 0; i < alleWerkstaetten.size(); ++i) {
            const QString& w = alleWerkstaetten[i];
            SCOPED_TRACE(w.toStdString());
            f.setze("werkstatt", w);
            QQuickItem* flaeche = f.oben("stapelFlaeche");
            ASSERT_TRUE(flaeche);
            EXPECT_EQ(flaeche->objectName(), flaechen[i]);
            EXPECT_EQ(f.oben("stapelWegweiser")->objectName(), wegweiser[i]);
            // Nothing of the workshops is built yet: each says so under its
            // title.
            EXPECT_TRUE(zeigtText(flaeche, LesewerftKern::Werkstaetten::titel(*LesewerftKern::Werkstaetten::ausRawValue(w))));
            EXPECT_TRUE(zeigtText(flaeche, QStringLiteral("Dieser Teil ist noch nicht gebaut.")));
            f.bild(QStringLiteral("hauptfenster-%1-%2.png").arg(w, art));
        }
    }
    wahl.setzeThema(Gestaltung::Thema::automatisch);
}

TEST(Hauptfenster, NurSchreibenVerbirgtLeistenUndSeiten) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    f.waehleProjekt(f.saat.projekte.first());
    f.setze("werkstatt", QStringLiteral("text"));
    f.setze("wegweiserOffen", true);
    f.setze("beiblattOffen", true);
    f.setze("nurBlatt", true);
    f.warte(200);
    // Navigator, side panel and bar are gone; the main area fills the window.
    EXPECT_TRUE(f.rahmen(QStringLiteral("wegweiser")).isNull());
    EXPECT_TRUE(f.rahmen(QStringLiteral("beiblatt")).isNull());
    EXPECT_FALSE(f.teil(QStringLiteral("kopfleiste"))->isVisible());
    const QRectF mitte = f.rahmen(QStringLiteral("arbeitsflaeche"));
    EXPECT_EQ(mitte.topLeft(), QPointF(0, 0));
    EXPECT_EQ(mitte.width(), f.fenster->width());
    f.bild(QStringLiteral("hauptfenster-nurschreiben.png"));
    // The panels keep their state for the way back.
    EXPECT_TRUE(f.stand()->property("wegweiserOffen").toBool());
    EXPECT_TRUE(f.stand()->property("beiblattOffen").toBool());
    f.setze("nurBlatt", false);
    f.warte(200);
    EXPECT_EQ(f.rahmen(QStringLiteral("wegweiser")).width(), 300);
    EXPECT_TRUE(f.teil(QStringLiteral("kopfleiste"))->isVisible());
}

TEST(Hauptfenster, WerkstattansichtenBleibenUndFallenMitDemProjekt) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    f.waehleProjekt(f.saat.projekte.first());
    f.setze("werkstatt", QStringLiteral("text"));
    QPointer<QQuickItem> textFlaeche = f.oben("stapelFlaeche");
    QPointer<QQuickItem> textWeg = f.oben("stapelWegweiser");
    ASSERT_TRUE(textFlaeche);
    QQuickItem* stapel = f.teil(QStringLiteral("stapelFlaeche"));
    f.setze("werkstatt", QStringLiteral("literatur"));
    QPointer<QQuickItem> literaturWeg = f.oben("stapelWegweiser");
    const int gebaut = stapel->property("gebaut").toInt();
    f.setze("werkstatt", QStringLiteral("text"));
    // Back in the writing workshop: the same views, nothing built.
    EXPECT_EQ(f.oben("stapelFlaeche"), textFlaeche.data());
    EXPECT_EQ(f.oben("stapelWegweiser"), textWeg.data());
    EXPECT_EQ(stapel->property("gebaut").toInt(), gebaut);
    // Another project: the main area is built anew, the navigator keeps the
    // view on screen and drops the others.
    f.waehleProjekt(f.saat.projekte.last());
    f.setze("werkstatt", QStringLiteral("text"));
    EXPECT_TRUE(textFlaeche.isNull());
    EXPECT_TRUE(f.oben("stapelFlaeche"));
    EXPECT_EQ(f.oben("stapelWegweiser"), textWeg.data());
    EXPECT_TRUE(literaturWeg.isNull());
}

TEST(Hauptfenster, NeuesProjektBlattUndSchliessen) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    QQuickItem* buehne = f.teil(QStringLiteral("blattbuehne"));
    ASSERT_TRUE(buehne);
    bool gezeigt = false;
    QMetaObject::invokeMethod(f.stand(), "zeigeBlatt", Q_RETURN_ARG(bool, gezeigt),
                              Q_ARG(QString, QStringLiteral("neuesProjekt")), Q_ARG(QVariant, QVariant()));
    EXPECT_TRUE(gezeigt);
    f.warte(300);
    EXPECT_TRUE(buehne->property("offen").toBool());
    EXPECT_EQ(buehne->property("gezeigterFall").toString(), QStringLiteral("neuesProjekt"));
    f.bild(QStringLiteral("hauptfenster-neuesprojekt.png"));
    QObject* ansicht = qvariant_cast<QObject*>(buehne->property("ansicht"));
    ASSERT_TRUE(ansicht);
    // The new-project sheet of its own part, or the page that says it is not
    // built yet; either closes back to no sheet.
    if (!Ansichten::gibtEs(QStringLiteral("NeuesProjekt"))) {
        QQuickItem* inhalt = qvariant_cast<QQuickItem*>(ansicht->property("inhalt"));
        ASSERT_TRUE(inhalt);
        EXPECT_TRUE(zeigtText(inhalt, QStringLiteral("Neues Projekt")));
        EXPECT_TRUE(zeigtText(inhalt, QStringLiteral("Dieses Blatt ist noch nicht gebaut.")));
    }
    QMetaObject::invokeMethod(ansicht, "close");
    f.warte(300);
    EXPECT_EQ(f.stand()->property("blattFall").toString(), QString());
    EXPECT_FALSE(buehne->property("offen").toBool());
}

TEST(Hauptfenster, FehlerzeileZeigtUndBlendetAus) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    QQuickItem* zeile = f.teil(QStringLiteral("fehlerzeile"));
    ASSERT_TRUE(zeile);
    EXPECT_FALSE(zeile->isVisible());
    f.arbeitsplatz->setProperty("fehler", QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern."));
    f.warte(100);
    EXPECT_TRUE(zeile->isVisible());
    EXPECT_TRUE(zeigtText(zeile, QStringLiteral("Die Bibliothek ließ sich nicht lesen oder speichern.")));
    f.bild(QStringLiteral("hauptfenster-fehlerzeile.png"));
    QQuickItem* aus = zeile->findChild<QQuickItem*>(QStringLiteral("ausblenden"));
    ASSERT_TRUE(aus);
    QTest::mouseClick(f.fenster.get(), Qt::LeftButton, {},
                      aus->mapToScene(QPointF(aus->width() / 2, aus->height() / 2)).toPoint());
    f.warte(100);
    EXPECT_EQ(f.fensterfehler(), QString());
    EXPECT_FALSE(zeile->isVisible());
}

namespace {
void rolle(QQuickWindow* fenster, Qt::ScrollPhase phase, int dx) {
    const QPointF ort(660, 400);
    QWheelEvent e(ort, fenster->mapToGlobal(ort.toPoint()), QPoint(dx, 0), QPoint(dx, 0), Qt::NoButton, Qt::NoModifier,
                  phase, false);
    QCoreApplication::sendEvent(fenster, &e);
}
}  // namespace

TEST(Hauptfenster, WischenSchaltetDieSeitenUm) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    f.waehleProjekt(f.saat.projekte.first());
    f.setze("wegweiserOffen", true);
    f.setze("beiblattOffen", true);
    // Two fingers to the left (content follows to the left): the navigator
    // closes first.
    rolle(f.fenster.get(), Qt::ScrollBegin, 0);
    for (int i = 0; i < 4; ++i) rolle(f.fenster.get(), Qt::ScrollUpdate, 30);
    rolle(f.fenster.get(), Qt::ScrollEnd, 0);
    f.warte(100);
    EXPECT_FALSE(f.stand()->property("wegweiserOffen").toBool());
    EXPECT_TRUE(f.stand()->property("beiblattOffen").toBool());
    EXPECT_TRUE(f.rahmen(QStringLiteral("wegweiser")).isNull());
    EXPECT_EQ(f.rahmen(QStringLiteral("arbeitsflaeche")).x(), 0);
    // A second swipe within the lock's 0.6 s changes nothing; after it the
    // side panel closes too.
    rolle(f.fenster.get(), Qt::ScrollBegin, 0);
    for (int i = 0; i < 4; ++i) rolle(f.fenster.get(), Qt::ScrollUpdate, 30);
    rolle(f.fenster.get(), Qt::ScrollEnd, 0);
    EXPECT_TRUE(f.stand()->property("beiblattOffen").toBool());
    f.warte(700);
    rolle(f.fenster.get(), Qt::ScrollBegin, 0);
    for (int i = 0; i < 4; ++i) rolle(f.fenster.get(), Qt::ScrollUpdate, 30);
    rolle(f.fenster.get(), Qt::ScrollEnd, 0);
    f.warte(100);
    EXPECT_FALSE(f.stand()->property("beiblattOffen").toBool());
    f.bild(QStringLiteral("hauptfenster-gewischt.png"));
}

TEST(Hauptfenster, LeereBibliothekZeigtNurDenWillkommensplatz) {
    Fenster f(false);
    ASSERT_TRUE(f.fenster);
    EXPECT_TRUE(f.fenster->property("leer").toBool());
    EXPECT_EQ(f.fenster->title(), QStringLiteral("Lesewerft"));
    f.setze("wegweiserOffen", true);
    f.setze("beiblattOffen", true);
    EXPECT_TRUE(f.rahmen(QStringLiteral("wegweiser")).isNull());
    EXPECT_TRUE(f.rahmen(QStringLiteral("beiblatt")).isNull());
    EXPECT_EQ(f.rahmen(QStringLiteral("arbeitsflaeche")).width(), f.fenster->width());
    // The bar keeps only the project menu.
    EXPECT_FALSE(f.teil(QStringLiteral("wegweiserKnopf"))->isVisible());
    EXPECT_FALSE(f.teil(QStringLiteral("rechts"))->isVisible());
    EXPECT_TRUE(f.teil(QStringLiteral("projektmenueLeiste"))->isVisible());
    f.bild(QStringLiteral("hauptfenster-leer.png"));
}

TEST(Hauptfenster, ProjektLoeschenFragtVorher) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    const QString id = f.saat.projekte.last();
    f.waehleProjekt(id);
    QVariantMap projekt;
    for (const auto& p : f.arbeitsplatz->property("projekte").toList())
        if (p.toMap().value(QStringLiteral("id")).toString() == id) projekt = p.toMap();
    ASSERT_FALSE(projekt.isEmpty());
    QMetaObject::invokeMethod(f.fenster.get(), "frageNachLoeschen", Q_ARG(QVariant, projekt));
    f.warte(300);
    QObject* frage = f.fenster->findChild<QObject*>(QStringLiteral("loeschfrage"));
    ASSERT_TRUE(frage);
    EXPECT_TRUE(frage->property("visible").toBool());
    EXPECT_EQ(frage->property("frageText").toString(),
              QStringLiteral("Projekt „") + projekt.value(QStringLiteral("titel")).toString() + QStringLiteral("“ löschen?"));
    // The project has sheets.
    EXPECT_TRUE(frage->property("nachricht").toString().startsWith(QStringLiteral("Sichtung, Ausschlussgründe und der Text")));
    f.bild(QStringLiteral("hauptfenster-loeschfrage.png"));
    QQuickItem* nur = finde(qvariant_cast<QQuickItem*>(frage->property("contentItem")), QStringLiteral("knopf0"));
    ASSERT_TRUE(nur);
    QTest::mouseClick(f.fenster.get(), Qt::LeftButton, {},
                      nur->mapToScene(QPointF(nur->width() / 2, nur->height() / 2)).toPoint());
    for (int i = 0; i < 100 && f.arbeitsplatz->property("projekte").toList().size() == f.saat.projekte.size(); ++i)
        f.warte(20);
    EXPECT_EQ(f.arbeitsplatz->property("projekte").toList().size(), f.saat.projekte.size() - 1);
    EXPECT_NE(f.arbeitsplatz->property("gewaehltesProjekt").toString(), id);
    EXPECT_NE(f.fenster->title(), projekt.value(QStringLiteral("titel")).toString());
}

TEST(Hauptfenster, ProjektmenueListetProjekteUndBefehle) {
    Fenster f;
    ASSERT_TRUE(f.fenster);
    f.waehleProjekt(f.saat.projekte.first());
    f.setze("wegweiserOffen", true);
    QQuickItem* knopf = f.teil(QStringLiteral("projektmenueWegweiser"));
    ASSERT_TRUE(knopf && knopf->isVisible());
    EXPECT_FALSE(f.teil(QStringLiteral("projektmenueLeiste"))->isVisible());
    QTest::mouseClick(f.fenster.get(), Qt::LeftButton, {},
                      knopf->mapToScene(QPointF(knopf->width() / 2, knopf->height() / 2)).toPoint());
    f.warte(200);
    QObject* menue = knopf->findChild<QObject*>(QStringLiteral("projektmenue"));
    ASSERT_TRUE(menue);
    EXPECT_TRUE(menue->property("visible").toBool());
    f.bild(QStringLiteral("hauptfenster-projektmenue.png"));
    // Projects in the workspace's order, then the library, the workshops,
    // "Neues Projekt …" and "Projekt löschen …".
    QStringList titel;
    for (int i = 0; i < menue->property("count").toInt(); ++i) {
        QQuickItem* eintrag = nullptr;
        QMetaObject::invokeMethod(menue, "itemAt", Q_RETURN_ARG(QQuickItem*, eintrag), Q_ARG(int, i));
        if (eintrag && !eintrag->property("text").toString().isEmpty()) titel << eintrag->property("text").toString();
    }
    const int n = f.saat.projekte.size();
    ASSERT_GE(titel.size(), n + 3);
    EXPECT_EQ(titel[n], QStringLiteral("Bibliothek · alle Quellen"));
    EXPECT_EQ(titel[titel.size() - 2], QStringLiteral("Neues Projekt …"));
    EXPECT_EQ(titel.last(), QStringLiteral("Projekt löschen …"));
    QMetaObject::invokeMethod(menue, "close");
    f.warte(100);
}

TEST(Hauptfenster, NeuesProjektFuehrtInSeineUebersicht) {
    if (!Ansichten::gibtEs(QStringLiteral("NeuesProjekt"))) GTEST_SKIP() << "the new-project sheet is not built";
    Fenster f;
    ASSERT_TRUE(f.fenster);
    f.setze("werkstatt", QStringLiteral("text"));
    QMetaObject::invokeMethod(f.stand(), "zeigeBlatt", Q_ARG(QString, QStringLiteral("neuesProjekt")),
                              Q_ARG(QVariant, QVariant()));
    f.warte(300);
    QQuickItem* buehne = f.teil(QStringLiteral("blattbuehne"));
    QObject* blatt = qvariant_cast<QObject*>(buehne->property("ansicht"));
    ASSERT_TRUE(blatt);
    const QVariantMap entwurf{{QStringLiteral("titel"), QStringLiteral("Mundpflege auf der Intensivstation")},
                              {QStringLiteral("typ"), QStringLiteral("Hausarbeit")},
                              {QStringLiteral("frage"), QString()},
                              {QStringLiteral("zitierstil"), QStringLiteral("apa")},
                              {QStringLiteral("kiRegel"), QStringLiteral("keine")},
                              {QStringLiteral("werkstaetten"), QStringList{QStringLiteral("literatur"), QStringLiteral("text")}}};
    // The sheet hands its draft over and closes.
    QMetaObject::invokeMethod(blatt, "anlegen", Q_ARG(QVariant, entwurf));
    QMetaObject::invokeMethod(blatt, "close");
    for (int i = 0; i < 100 && f.fenster->title() != QStringLiteral("Mundpflege auf der Intensivstation"); ++i)
        f.warte(20);
    f.warte(100);
    EXPECT_EQ(f.fenster->title(), QStringLiteral("Mundpflege auf der Intensivstation"));
    EXPECT_EQ(f.stand()->property("werkstatt").toString(), QStringLiteral("uebersicht"));
    EXPECT_EQ(f.stand()->property("blattFall").toString(), QString());
    EXPECT_EQ(f.oben("stapelFlaeche")->objectName(), QStringLiteral("UebersichtFlaeche"));
}

namespace {
// The visible item that shows exactly this text, searched through the whole
// item tree (sheets live in the window's overlay).
QQuickItem* sichtbarMitText(QQuickItem* wurzel, const QString& text) {
    if (!wurzel || !wurzel->isVisible()) return nullptr;
    if (wurzel->property("text").toString() == text) return wurzel;
    for (QQuickItem* kind : wurzel->childItems())
        if (QQuickItem* t = sichtbarMitText(kind, text)) return t;
    return nullptr;
}
void klicke(QQuickWindow* fenster, QQuickItem* ziel) {
    QTest::mouseClick(fenster, Qt::LeftButton, {},
                      ziel->mapToScene(QPointF(ziel->width() / 2, ziel->height() / 2)).toPoint());
}
}  // namespace

TEST(Hauptfenster, ErstesProjektAusDerLeerenBibliothekZeigtJedeWerkstatt) {
    if (!Ansichten::gibtEs(QStringLiteral("NeuesProjekt"))) GTEST_SKIP() << "the new-project sheet is not built";
    // A new user's way: the empty library's welcome screen, "Leer beginnen",
    // a title, "Anlegen" — and then every workshop of the new project shows
    // its page, without restarting.
    Fenster f(false);
    ASSERT_TRUE(f.fenster);
    ASSERT_TRUE(f.fenster->property("leer").toBool());
    QQuickItem* leer = sichtbarMitText(f.fenster->contentItem(), QStringLiteral("Leer beginnen"));
    ASSERT_TRUE(leer);
    klicke(f.fenster.get(), leer);
    f.warte(400);
    const QString titel = QStringLiteral("Dekubitusprophylaxe in der ambulanten Pflege");
    for (const QChar c : titel) QTest::keyClick(f.fenster.get(), c.toLatin1());
    f.warte();
    QQuickItem* anlegen = sichtbarMitText(f.fenster->contentItem(), QStringLiteral("Anlegen"));
    ASSERT_TRUE(anlegen);
    klicke(f.fenster.get(), anlegen);
    for (int i = 0; i < 150 && f.fenster->title() != titel; ++i) f.warte(20);
    ASSERT_EQ(f.fenster->title(), titel);
    EXPECT_FALSE(f.fenster->property("leer").toBool());
    f.setze("wegweiserOffen", true);
    f.setze("beiblattOffen", true);

    QVariantMap projekt;
    for (const auto& p : f.arbeitsplatz->property("projekte").toList())
        if (p.toMap().value(QStringLiteral("titel")).toString() == titel) projekt = p.toMap();
    ASSERT_FALSE(projekt.isEmpty());
    std::unique_ptr<Ansichten> ansichten(Ansichten::create(nullptr, nullptr));
    const QStringList aktiv = ansichten->aktiveWerkstaetten(projekt);
    ASSERT_FALSE(aktiv.isEmpty());
    for (const QString& w : aktiv) {
        SCOPED_TRACE(w.toStdString());
        f.setze("werkstatt", w);
        const int i = alleWerkstaetten.indexOf(w);
        ASSERT_GE(i, 0);
        QQuickItem* flaeche = f.oben("stapelFlaeche");
        ASSERT_TRUE(flaeche);
        EXPECT_EQ(flaeche->objectName(), flaechen[i]);
        ASSERT_TRUE(f.oben("stapelWegweiser"));
        EXPECT_EQ(f.oben("stapelWegweiser")->objectName(), wegweiser[i]);
        EXPECT_TRUE(f.oben("stapelBeiblatt"));
        EXPECT_TRUE(zeigtText(flaeche, QStringLiteral("Dieser Teil ist noch nicht gebaut.")));
        f.bild(QStringLiteral("erstes-projekt-%1.png").arg(w));
    }
}
