// Switching workshops and projects in the main window on a seeded library,
// offscreen: the time per switch until the new view is on screen. A switch
// between kept workshop views builds nothing; a project switch rebuilds the
// main area.
#include "Arbeitsplatz/Arbeitsplatz.hpp"
#include "Huelle/tests/Bibliothekssaat.hpp"
#include "Anwendung/Start.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Umgebung {
    std::unique_ptr<Arbeitsplatz> arbeitsplatz;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> fenster;
    Bibliothekssaat::Saat saat;

    Umgebung() {
        const QString ordner =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Lesewerft");
        saat = Bibliothekssaat::saee(ordner + QStringLiteral("/bibliothek.sqlite"), 5, 200, 20);
        auto geoeffnet = Arbeitsplatz::oeffneJetzt();
        if (auto* a = std::get_if<std::unique_ptr<Arbeitsplatz>>(&geoeffnet)) arbeitsplatz = std::move(*a);
        Start::richteEngineEin(engine);
        QQmlComponent komponente(&engine, QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Hauptfenster.qml")));
        QObject* objekt = komponente.createWithInitialProperties(
            {{QStringLiteral("arbeitsplatz"), QVariant::fromValue(static_cast<QObject*>(arbeitsplatz.get()))}});
        fenster.reset(qobject_cast<QQuickWindow*>(objekt));
        fenster->show();
        if (!QTest::qWaitForWindowExposed(fenster.get())) qFatal("window not shown");
        QTest::qWait(100);
    }
    QObject* stand() const { return qvariant_cast<QObject*>(fenster->property("stand")); }
    QQuickItem* stapel() const { return fenster->findChild<QQuickItem*>(QStringLiteral("stapelFlaeche")); }
    QString oben() const {
        auto* v = qvariant_cast<QQuickItem*>(stapel()->property("oben"));
        return v ? v->objectName() : QString();
    }
};

Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

// Waits, turning the event loop, until the main area shows `typ`.
void warteAuf(const QString& typ) {
    for (int i = 0; i < 1000 && umgebung().oben() != typ; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

void WerkstattWechsel(benchmark::State& state) {
    Umgebung& u = umgebung();
    u.arbeitsplatz->setProperty("gewaehltesProjekt", u.saat.projekte.first());
    QTest::qWait(100);
    const QStringList werkstaetten = {QStringLiteral("literatur"), QStringLiteral("text"), QStringLiteral("abgabe"),
                                      QStringLiteral("uebersicht")};
    const QStringList typen = {QStringLiteral("LiteraturFlaeche"), QStringLiteral("TextFlaeche"),
                               QStringLiteral("AbgabeFlaeche"), QStringLiteral("UebersichtFlaeche")};
    // Every workshop once, so that all views exist.
    for (int i = 0; i < werkstaetten.size(); ++i) {
        u.stand()->setProperty("werkstatt", werkstaetten[i]);
        warteAuf(typen[i]);
    }
    const int gebautVorher = u.stapel()->property("gebaut").toInt();
    int i = 0;
    for (auto _ : state) {
        u.stand()->setProperty("werkstatt", werkstaetten[i % 4]);
        warteAuf(typen[i % 4]);
        ++i;
    }
    state.counters["neu gebaut"] = u.stapel()->property("gebaut").toInt() - gebautVorher;
}
BENCHMARK(WerkstattWechsel)->Unit(benchmark::kMillisecond);

void ProjektWechsel(benchmark::State& state) {
    Umgebung& u = umgebung();
    int i = 0;
    const int gebautVorher = u.stapel()->property("gebaut").toInt();
    for (auto _ : state) {
        const QString ziel = u.saat.projekte[i % u.saat.projekte.size()];
        const int vorher = u.stapel()->property("gebaut").toInt();
        u.arbeitsplatz->setProperty("gewaehltesProjekt", ziel);
        for (int n = 0; n < 2000 && (u.arbeitsplatz->property("gewaehltesProjekt").toString() != ziel ||
                                     u.stapel()->property("gebaut").toInt() == vorher);
             ++n)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ++i;
    }
    state.counters["neu gebaut"] =
        benchmark::Counter(u.stapel()->property("gebaut").toInt() - gebautVorher, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProjektWechsel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QTemporaryDir ordner;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString pfad = ordner.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(pfad);
        QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, pfad.toUtf8());
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QGuiApplication anwendung(argc, argv);
    Start::richteAnwendungEin(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
