#include "LesewerftApp.hpp"

#include "Aktualisierung.hpp"
#include "AppDelegate.hpp"
#include "Probehaken.hpp"
#include "Start.hpp"
#include "Vorgaben.hpp"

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
    if (Probehaken::text(QStringLiteral("budget-mikro"))) meldeUngebauteStartoption("budget-mikro");

    delegat_ = new AppDelegate(this);
    engine_ = new QQmlApplicationEngine(this);
    Start::richteEngineEin(*engine_);
    richteSignaleEin();
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { delegat_->wirdBeendet(); });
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

QObject* LesewerftApp::menueleiste(QQuickWindow* fenster, QObject* stand, QObject* arbeitsplatz) {
    QQmlComponent bauplan(engine_, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Menueleiste.qml")));
    QObject* leiste = bauplan.createWithInitialProperties(
        {{QStringLiteral("stand"), QVariant::fromValue(stand)},
         {QStringLiteral("arbeitsplatz"), QVariant::fromValue(arbeitsplatz)}},
        qmlContext(fenster));
    if (!leiste) {
        for (const auto& f : bauplan.errors()) std::fprintf(stderr, "%s\n", qPrintable(f.toString()));
        return nullptr;
    }
    fenster->setProperty("menuBar", QVariant::fromValue(leiste));
    return leiste;
}

void LesewerftApp::zeigeFenster() {
    engine_->load(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Hauptfenster.qml")));
    const auto wurzeln = engine_->rootObjects();
    haupt_ = wurzeln.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(wurzeln.last());
    if (!haupt_) {
        std::fputs("Das Fenster von Lesewerft ließ sich nicht aufbauen.\n", stderr);
        QCoreApplication::exit(1);
        return;
    }
    QObject* stand = haupt_->property("stand").value<QObject*>();
    menueleiste(haupt_, stand, nullptr);
    haupt_->installEventFilter(this);
    emit fensterDa();
    // Launching has finished once the first window is there.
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
