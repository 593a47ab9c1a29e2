// Lesewerft and its probe build: the same program. The ordinary build takes
// no arguments; the probe build carries its own identity and reads its launch
// arguments ("-key value") as start options.
#include "Anwendung/LesewerftApp.hpp"

#include "LesewerftKern/Pdf/Texterkennung.hpp"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(LesewerftPlugin)

int main(int argc, char* argv[]) {
    LesewerftKern::begrenzeOpenMp(argv);
    QGuiApplication anwendung(argc, argv);
#ifdef LESEWERFT_PROBE
    LesewerftApp lesewerft(true, anwendung.arguments().mid(1));
#else
    LesewerftApp lesewerft(false, {});
#endif
    lesewerft.starte();
    return anwendung.exec();
}
