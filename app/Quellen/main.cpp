// Lesewerft and its probe build: the same program; the probe build carries its
// own identity and reads launch arguments ("-key value") as settings.
#include "Start.hpp"
#include "Vorgaben.hpp"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(LesewerftPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication anwendung(argc, argv);
#ifdef LESEWERFT_PROBE
    Start::richteAnwendungEin(true);
    Vorgaben::setzeStartargumente(anwendung.arguments().mid(1));
#else
    Start::richteAnwendungEin(false);
#endif
    QQmlApplicationEngine engine;
    Start::richteEngineEin(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &anwendung, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Lesewerft/Hauptfenster.qml")));
    return anwendung.exec();
}
