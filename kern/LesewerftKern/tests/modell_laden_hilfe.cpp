// Runs one model download in a process of its own, so that a test can kill
// it mid-transfer: modell_laden_hilfe <address> <target> <sha256> <size>.
#include "LesewerftKern/Diktat/Sprachmodell.hpp"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) return 2;
    LesewerftKern::Sprachmodell::Quelle q = LesewerftKern::Sprachmodell::quelle();
    q.adresse = QUrl(QString::fromUtf8(argv[1]));
    q.summe = QByteArray(argv[3]);
    q.groesse = QByteArray(argv[4]).toLongLong();
    std::atomic<bool> abbruch{false};
    try {
        LesewerftKern::Sprachmodell::laden(QString::fromUtf8(argv[2]), q, [](double) {}, abbruch);
    } catch (const LesewerftKern::Kernfehler& f) {
        std::fprintf(stderr, "%s\n", f.meldung().toUtf8().constData());
        return 1;
    }
    return 0;
}
