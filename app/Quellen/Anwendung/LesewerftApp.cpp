#include "Anwendung/LesewerftApp.hpp"

#include "Dienste/Aktualisierung.hpp"
#include "Anwendung/AppDelegate.hpp"
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "LesewerftKern/Sicherung/Tageskopien.hpp"
#include "Huelle/Startfehlerstand.hpp"
#include "Dienste/Probehaken.hpp"
#include "Anwendung/Start.hpp"
#include "Dienste/Vorgaben.hpp"
#include "Dienste/Bibliotheksort.hpp"
#include "LesewerftKern/Diktat/Diktierer.hpp"
#include "LesewerftKern/Diktat/Modellort.hpp"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

LesewerftApp* dieAnwendung = nullptr;
int signalpaar[2] = {-1, -1};

// SIGTERM and SIGHUP arrive when the session or the system ends: the handler
// only wakes the event loop, which then quits in the ordinary way.
void beiEnde(int) {
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(signalpaar[0], &b, 1);
}

void meldeUngebauteStartoption(const char* schluessel) {
    std::fprintf(stderr, "Die Startoption „-%s“ ist in dieser Fassung noch nicht gebaut.\n", schluessel);
}

}  // namespace

LesewerftApp::LesewerftApp(bool probe, const QStringList& argumente) {
    dieAnwendung = this;
    Start::richteAnwendungEin(probe);
    QCoreApplication::setApplicationVersion(Aktualisierung::fassung());
    if (probe) {
        Probehaken::setzeArgumente(argumente);
        Vorgaben::setzeStartargumente(argumente);
    }
    Probehaken::endeStillBeiAbsturz();
    if (Probehaken::imHintergrund()) meldeUngebauteStartoption("hinten");
    Probehaken::setzeBudget();

    delegat_ = new AppDelegate(this);
    engine_ = new QQmlApplicationEngine(this);
    Start::richteEngineEin(*engine_);
    richteSignaleEin();
    // The shared dictation engine finds its model beside the library (or at
    // the setting "diktatmodell") and is released before the process ends.
    LesewerftKern::Diktierer::richteEin([] {
        QString bibliothek;
        try {
            bibliothek = Bibliotheksort::datenbankpfad();
        } catch (...) {
        }
        return LesewerftKern::Sprachmodell::ort(Vorgaben::text(QStringLiteral("diktatmodell"), QString()), bibliothek);
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        delegat_->wirdBeendet();
        LesewerftKern::Diktierer::gibFrei();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        systemEndet_ = true;
        beende();
    });
}

LesewerftApp::~LesewerftApp() {
    if (dieAnwendung == this) dieAnwendung = nullptr;
    delete engine_;
    engine_ = nullptr;
}

LesewerftApp* LesewerftApp::instanz() { return dieAnwendung; }

void LesewerftApp::richteSignaleEin() {
    if (signalpaar[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalpaar) != 0) return;
    signalwaechter_ = new QSocketNotifier(signalpaar[1], QSocketNotifier::Read, this);
    connect(signalwaechter_, &QSocketNotifier::activated, this, [this] {
        char b;
        [[maybe_unused]] const auto n = ::read(signalpaar[1], &b, 1);
        systemEndet_ = true;
        beende();
    });
    struct sigaction art {};
    art.sa_handler = beiEnde;
    sigemptyset(&art.sa_mask);
    art.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &art, nullptr);
    ::sigaction(SIGHUP, &art, nullptr);
}

void LesewerftApp::starte() {
    connect(delegat_, &AppDelegate::entschieden, this, &LesewerftApp::zeigeFenster, Qt::SingleShotConnection);
    delegat_->oeffne();
}

QObject* LesewerftApp::menueleiste(QQuickWindow* fenster, bool mitHauptfenster) {
    QQmlComponent bauplan(engine_, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Menueleiste.qml")));
    QVariantMap eigenschaften;
    if (mitHauptfenster) eigenschaften.insert(QStringLiteral("haupt"), QVariant::fromValue<QObject*>(fenster));
    QObject* leiste = bauplan.createWithInitialProperties(eigenschaften, qmlContext(fenster));
    if (!leiste) {
        for (const auto& f : bauplan.errors()) std::fprintf(stderr, "%s\n", qPrintable(f.toString()));
        return nullptr;
    }
    fenster->setProperty("menuBar", QVariant::fromValue(leiste));
    return leiste;
}

void LesewerftApp::zeigeFenster() {
    Arbeitsplatz* arbeitsplatz = delegat_->arbeitsplatz();
    if (!arbeitsplatz) {
        zeigeStartfehler(delegat_->startfehler().value_or(Startfehler{}));
        return;
    }
    engine_->setInitialProperties({{QStringLiteral("arbeitsplatz"), QVariant::fromValue(arbeitsplatz)}});
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Hauptfenster.qml")));
    const auto wurzeln = engine_->rootObjects();
    haupt_ = wurzeln.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(wurzeln.last());
    if (!haupt_) {
        std::fputs("Das Fenster von Lesewerft ließ sich nicht aufbauen.\n", stderr);
        QCoreApplication::exit(1);
        return;
    }
    menueleiste(haupt_, true);
    haupt_->installEventFilter(this);
    haupt_->show();
    emit fensterDa();
    // Launching has finished once the first window is there.
    QTimer::singleShot(0, this, [this] { delegat_->startGeschafft(); });
}

namespace {

// What the start-failure screen needs to know of the failed start.
Startfehlerstand::Lage lageVon(const Startfehler& fehler) {
    Startfehlerstand::Lage lage;
    const QString art = fehler.art();
    if (art == QLatin1String("EinsetzenHaengt"))
        lage.art = Startfehlerstand::Art::haengt;
    else if (art == QLatin1String("BibliothekFehlt"))
        lage.art = Startfehlerstand::Art::fehlt;
    else if (art == QLatin1String("NeuereBibliothek") || art == QLatin1String("KeineKopieVorDemUmbau"))
        lage.art = Startfehlerstand::Art::nurBeenden;
    lage.grundSatz = fehler.satz();
    if (!fehler.ursache().isEmpty()) lage.ursache = fehler.ursache();
    lage.saetze = fehler.saetze;
    if (art != QLatin1String("Ordner")) {
        try {
            lage.ort = Arbeitsplatz::datenbankpfad();
        } catch (...) {
        }
    }
    if (lage.ort)
        if (const auto kopie = LesewerftKern::Sicherung::juengsteTageskopie(*lage.ort)) lage.juengsteTageskopie = kopie->tag;
    return lage;
}

}  // namespace

void LesewerftApp::zeigeStartfehler(const Startfehler& fehler) {
    auto* stand = new Startfehlerstand(lageVon(fehler), this);
    engine_->setInitialProperties({{QStringLiteral("stand"), QVariant::fromValue(stand)}});
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Startfehlerfenster.qml")));
    const auto wurzeln = engine_->rootObjects();
    QQuickWindow* fenster = wurzeln.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(wurzeln.last());
    if (!fenster) {
        std::fprintf(stderr, "Die Bibliothek ließ sich nicht öffnen: %s\n", qPrintable(fehler.satz()));
        QCoreApplication::exit(1);
        return;
    }
    startfehler_ = fenster;
    // Beside the failure the menus have no main window to act on.
    menueleiste(fenster, false);
    fenster->show();
    emit fensterDa();
    QTimer::singleShot(0, this, [this] { delegat_->startGeschafft(); });
}

void LesewerftApp::zeigeUeberblick() {
    if (ueberblick_) {
        ueberblick_->show();
        ueberblick_->raise();
        ueberblick_->requestActivate();
        return;
    }
    QQmlComponent bauplan(engine_, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Ueberblickfenster.qml")));
    QObject* objekt = bauplan.create();
    ueberblick_ = qobject_cast<QQuickWindow*>(objekt);
    if (!ueberblick_) {
        for (const auto& f : bauplan.errors()) std::fprintf(stderr, "%s\n", qPrintable(f.toString()));
        delete objekt;
        return;
    }
    static_cast<QObject*>(ueberblick_.data())->setParent(this);
    ueberblick_->show();
}

void LesewerftApp::beende() {
    if (beendetWird_) return;
    if (!delegat_->darfBeenden(systemEndet_)) return;
    beendetWird_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool LesewerftApp::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Closing the main window quits the application, by the same way as the
    // menu: the desks are asked first.
    if (objekt == haupt_ && ereignis->type() == QEvent::Close && !beendetWird_) {
        ereignis->ignore();
        beende();
        return true;
    }
    return QObject::eventFilter(objekt, ereignis);
}

// ---- Anwendung ----

Anwendung* Anwendung::create(QQmlEngine*, QJSEngine*) {
    static Anwendung* instanz = new Anwendung();
    QJSEngine::setObjectOwnership(instanz, QJSEngine::CppOwnership);
    return instanz;
}

void Anwendung::beende() {
    if (LesewerftApp* app = LesewerftApp::instanz())
        app->beende();
    else
        QCoreApplication::quit();
}

void Anwendung::zeigeUeberblick() {
    emit ueberblickGewuenscht();
    if (LesewerftApp* app = LesewerftApp::instanz()) app->zeigeUeberblick();
}

QString Anwendung::fassung() const { return Aktualisierung::fassung(); }
