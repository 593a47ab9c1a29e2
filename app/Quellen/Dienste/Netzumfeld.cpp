#include "Dienste/Netzumfeld.hpp"

#include "Dienste/Bibliotheksort.hpp"
#include "Dienste/KIKontingent.hpp"
#include "Dienste/Probehaken.hpp"
#include "Dienste/Schluessel.hpp"

#include "LesewerftKern/KI/KISitzung.hpp"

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

namespace {

// The test service named after "-kiDienst" in the probe build.
std::optional<QUrl> probeKIDienst() {
    static const std::optional<QUrl> dienst = []() -> std::optional<QUrl> {
        if (!Probehaken::aktiv()) return std::nullopt;
        const QStringList& argumente = Probehaken::argumente();
        const qsizetype i = argumente.indexOf(QStringLiteral("-kiDienst"));
        if (i < 0 || i + 1 >= argumente.size()) return std::nullopt;
        return LesewerftKern::KIDienst::probe(argumente[i + 1]);
    }();
    return dienst;
}

}  // namespace

namespace Netzumfeld {

LesewerftKern::KIZugang kiZugang() {
    using namespace LesewerftKern;
    const std::optional<QUrl> probeDienst = probeKIDienst();
    const QUrl dienst = probeDienst ? *probeDienst : KIDienst::adresse();
    KIZugang::Versand versand = KISitzung::versand(KISitzung::app());
    if (Probehaken::aktiv()) {
        const int port = probeDienst ? probeDienst->port() : -1;
        versand = [sitzung = KISitzung::app(), port](const KIHttpAnfrage& a) {
            const bool zumDienst = port > 0 && a.adresse.scheme() == QLatin1String("http") &&
                                   a.adresse.host() == QLatin1String("127.0.0.1") && a.adresse.port() == port;
            if (!zumDienst) throw KIVersandfehler(KIVersandfehler::Art::nichtsHinaus);
            return sitzung->sende(a);
        };
    }
    return Schluessel::zugang(dienst, std::move(versand), [](std::int64_t n) { KIKontingent::geteilt().meldeVerbleibend(n); });
}

}  // namespace Netzumfeld
