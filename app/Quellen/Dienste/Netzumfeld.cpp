#include "Dienste/Netzumfeld.hpp"

#include "Dienste/Bibliotheksort.hpp"
#include "Dienste/Probehaken.hpp"
#include "Dienste/Schluessel.hpp"

#include <QFileInfo>

#include <mutex>

namespace {

// The library database as an absolute path; none when its place cannot be
// made.
std::optional<QString> bibliothekspfad() {
    try {
        return QFileInfo(Bibliotheksort::datenbankpfad()).absoluteFilePath();
    } catch (...) {
        return std::nullopt;
    }
}

// Gives the shared client the probe build's session once, before the first
// piece of network work: recorded answers (unanswered requests logged next to
// the library, keys masked) or none at all.
void richteSitzungEin() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        using LesewerftKern::Probenetz;
        const Probenetz modus = Netzumfeld::probenetz();
        if (modus.art == Probenetz::Art::echt) return;
        if (modus.art == Probenetz::Art::aus) {
            LesewerftKern::Netzgrundlage::setzeSitzung(LesewerftKern::Sitzung::ohneNetz());
            return;
        }
        std::optional<QString> anfragen;
        if (const auto pfad = bibliothekspfad()) anfragen = LesewerftKern::Probeantworten::anfragenDateiBei(*pfad);
        auto antworten = std::make_shared<LesewerftKern::Probeantworten>(QFileInfo(modus.ordner).absoluteFilePath(), anfragen);
        LesewerftKern::Netzgrundlage::setzeSitzung(LesewerftKern::Sitzung::aufgezeichnet(std::move(antworten)));
    });
}

}  // namespace

namespace Netzumfeld {

LesewerftKern::Probenetz probenetz() {
    static const LesewerftKern::Probenetz modus = [] {
        if (!Probehaken::aktiv()) return LesewerftKern::Probenetz::echt();
        return LesewerftKern::probenetz(Probehaken::argumente(), bibliothekspfad());
    }();
    return modus;
}

LesewerftKern::Netz netz() {
    richteSitzungEin();
    return LesewerftKern::Netzgrundlage::netz(Schluessel::leser());
}

}  // namespace Netzumfeld
