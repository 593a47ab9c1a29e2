// Accesses for the AI tests: built as the keyring store builds them, with a
// transport that reaches the stand-in server. Hosts are never weakened: the
// way and `anfrage` check the real addresses, and only the transport below
// them carries the request to 127.0.0.1, keeping its path and headers.
#pragma once

#include "kiersatz.hpp"

#include "LesewerftKern/KI/KISitzung.hpp"
#include "LesewerftKern/KI/KIVersand.hpp"

#include <chrono>
#include <mutex>
#include <vector>

namespace kihilfen {

using namespace LesewerftKern;

// What the transport was handed, before it was redirected.
struct Mitschrift {
    std::mutex schloss;
    std::vector<KIHttpAnfrage> anfragen;
    std::vector<std::chrono::milliseconds> wartezeiten;
    std::vector<std::int64_t> verbleibend;
};

// Sends through `sitzung` to the stand-in, wherever the request was
// addressed; the original request is noted in `mit`.
inline KIZugang::Versand zumErsatz(std::shared_ptr<KISitzung> sitzung, quint16 port,
                                   std::shared_ptr<Mitschrift> mit) {
    return [sitzung, port, mit](const KIHttpAnfrage& a) {
        {
            std::lock_guard<std::mutex> g(mit->schloss);
            mit->anfragen.push_back(a);
        }
        KIHttpAnfrage umgeleitet = a;
        umgeleitet.adresse.setScheme(QStringLiteral("http"));
        umgeleitet.adresse.setHost(QStringLiteral("127.0.0.1"));
        umgeleitet.adresse.setPort(port);
        return sitzung->sende(umgeleitet);
    };
}

struct Zugangsbau {
    KIStellung stellung = KIStellung::eigenerZugang;
    std::optional<QString> schluessel;
    std::optional<QString> code;
    QUrl dienst = QUrl(QStringLiteral("https://dienst.example/werft-api/v1/messages"));
    std::optional<KIZugangsart> art;
    KIAnbieter anbieter = KIAnbieter::anthropic;
    std::optional<QString> adresse;
    std::optional<QString> modell;
    std::shared_ptr<const KIEingebautesModell> eingebaut;

    KIZugang baue(KIZugang::Versand versand = {}, std::shared_ptr<Mitschrift> mit = nullptr) const {
        KIZugang::Warte warte;
        KIZugang::Verbleibend verbleibend;
        if (mit) {
            warte = [mit](std::chrono::milliseconds d, std::stop_token) {
                std::lock_guard<std::mutex> g(mit->schloss);
                mit->wartezeiten.push_back(d);
            };
            verbleibend = [mit](std::int64_t n) {
                std::lock_guard<std::mutex> g(mit->schloss);
                mit->verbleibend.push_back(n);
            };
        }
        return KIZugang(stellung, schluessel, code, dienst, art, anbieter, adresse, modell,
                        Rechenkern::kiOptionenVorgabe(), eingebaut, std::move(versand), std::move(warte),
                        std::move(verbleibend));
    }
};

// An on-device model of the tests: ready or not, answering a fixed text or
// failing with a kernel error.
class Probemodell final : public KIEingebautesModell {
  public:
    Probemodell(bool bereit, QString text, std::optional<Rechenkern::KiFehler> fehler = std::nullopt)
        : bereit_(bereit), text_(std::move(text)), fehler_(std::move(fehler)) {}
    bool bereit() const override { return bereit_; }
    QString antworte(const QString&, const QString&) const override {
        if (fehler_) throw *fehler_;
        return text_;
    }

  private:
    bool bereit_;
    QString text_;
    std::optional<Rechenkern::KiFehler> fehler_;
};

inline std::string fallname(const Rechenkern::KiFehler& f) {
    static const char* namen[] = {"OhneKi", "KeinSchluessel", "EingabeLeer", "ZuLang", "Patientensperre", "Gesperrt",
                                  "ProtokollFehlt", "SchluesselFalsch", "Guthaben", "KeinZugriff", "ModellFehlt",
                                  "AnfrageAbgelehnt", "ZuVieleAnfragen", "Ausgabegrenze", "Ueberlastet", "Gestoert",
                                  "Ablehnung", "Abgeschnitten", "Unlesbar", "KeinNetz", "ZeitUm", "ProtokollOffen",
                                  "KeinCode", "CodeFalsch", "KontingentLeer", "KontingentHeute", "DienstWartet",
                                  "DienstFehlt", "SchluesselStimmtNicht", "ModellNichtDa", "KeinModell",
                                  "LaeuftNicht", "NichtAngenommen", "Anbieter"};
    return namen[f.fall.index()];
}

// The case name of the error `f` throws, or "" when it throws none.
template <class F>
std::string fehlerVon(F&& f) {
    try {
        f();
    } catch (const Rechenkern::KiFehler& e) {
        return fallname(e);
    }
    return {};
}

}  // namespace kihilfen
