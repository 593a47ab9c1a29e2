// Readers not built yet: each says so in its error.
#include "LesewerftKern/Arbeitlesen/Arbeitlesen.hpp"
#include "LesewerftKern/Grund/Fehler.hpp"
namespace LesewerftKern {
namespace {
[[noreturn]] void unfertigNochNicht() {
    throw Lesefehler(QStringLiteral("Dieses Dateiformat kann Lesewerft noch nicht lesen."));
}
}  // namespace
Arbeitsdokument liesRtf(const QString&, std::stop_token) { unfertigNochNicht(); }
Arbeitsdokument liesRtfDaten(const QByteArray&, std::stop_token) { unfertigNochNicht(); }
Arbeitsdokument liesDoc(const QString&, std::stop_token) { unfertigNochNicht(); }
}  // namespace LesewerftKern
