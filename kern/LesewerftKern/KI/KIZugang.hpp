// Everything one AI request needs to reach a model, and the one place that
// decides whether and where it may leave this computer: `KIZugang` and the
// way it releases, `KIWeg`. The keyring store of the application builds the
// access from the stored choice; the core never reads the keyring itself.
//
// Sending is blocking: `versand` and `warte` run on the calling network
// worker, never on the library thread or the interface thread.
#pragma once

#include "LesewerftKern/KI/KIWahl.hpp"

#include "Rechenkern.hpp"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace LesewerftKern {

// One HTTP request as it goes out: address, method, headers in their order
// (the credential last), body and the idle time-out of the transfer.
struct KIHttpAnfrage {
    QUrl adresse;
    QByteArray methode;
    std::vector<std::pair<QByteArray, QByteArray>> kopfzeilen;
    QByteArray koerper;
    std::chrono::milliseconds zeitlimit{120000};

    // The value of a header, names compared without regard to case.
    std::optional<QByteArray> kopf(const QByteArray& name) const;
};

// What came back: the status (none when the reply was not HTTP), the
// headers and the body.
struct KIHttpAntwort {
    std::optional<int> status;
    std::vector<std::pair<QByteArray, QByteArray>> kopfzeilen;
    QByteArray koerper;

    std::optional<QByteArray> kopf(const QByteArray& name) const;
};

// A transfer that failed: no time-out of its own, a failure after which
// nothing of the request left the computer, or any other (the request may
// have reached the service).
class KIVersandfehler : public std::exception {
  public:
    enum class Art { zeitUm, nichtsHinaus, sonst };
    explicit KIVersandfehler(Art art, int code = 0) : art_(art), code_(code) {}
    Art art() const { return art_; }
    // The network layer's own code, for diagnosis only.
    int code() const { return code_; }
    const char* what() const noexcept override { return "KI-Versand fehlgeschlagen"; }

  private:
    Art art_;
    int code_;
};

// The on-device model. None exists on Linux: `AppleModell` is never ready.
class KIEingebautesModell {
  public:
    virtual ~KIEingebautesModell() = default;
    virtual bool bereit() const = 0;
    // The answer text, or a `Rechenkern::KiFehler`.
    virtual QString antworte(const QString& anweisung, const QString& prompt) const = 0;
};

// The display name of the on-device model and the sentence when it is not
// there.
extern const QString appleModellname;
extern const QString appleNichtBereit;

class AppleModell final : public KIEingebautesModell {
  public:
    bool bereit() const override { return false; }
    QString antworte(const QString& anweisung, const QString& prompt) const override;
};

// The maker's quota service.
namespace KIDienst {
// The built-in endpoint: scheme "https", the host of the build setting and
// the path "/werft-api/v1/messages"; without a configured host the file
// address of the root folder, which no check accepts.
QUrl adresse();
// Whether the endpoint may be used: "https", or "http" to 127.0.0.1.
bool taugt(const QUrl& adresse);
// The probe build's local test service: "http://127.0.0.1:<port>" with an
// empty path or "/" gives that address with the path "/v1/messages".
std::optional<QUrl> probe(const std::optional<QString>& text);
}  // namespace KIDienst

// The fixed text with which Anthropic's API keys begin.
extern const QString anthropicSchluesselVorsatz;

// Shape checks of a typed key and invitation code.
bool taugtAlsKISchluessel(const std::optional<QString>& text);
bool taugtAlsCode(const std::optional<QString>& text);
bool echterKISchluessel(const std::optional<QString>& text);

// The released way of one request.
struct KIWeg {
    enum Art { anthropic, kontingent, offen, eingebaut };
    Art art = anthropic;
    std::optional<QString> schluessel;  // anthropic: always; offen: maybe
    QString code;                       // kontingent
    QUrl dienst;                        // kontingent
    Rechenkern::KiAnschluss verbindung; // anthropic, offen
    QString host;                       // offen: the host the address was released for
    std::shared_ptr<const KIEingebautesModell> modell;  // eingebaut

    // The kernel connection requests of this way are built and read with.
    Rechenkern::KiAnschluss anschluss() const;
};

struct KIZugang {
    // Sends one request and gives the answer; fails with `KIVersandfehler`
    // (any other exception counts as a connection that broke). Blocking.
    using Versand = std::function<KIHttpAntwort(const KIHttpAnfrage&)>;
    // Waits before a further attempt; returns early when `halt` is asked to
    // stop.
    using Warte = std::function<void(std::chrono::milliseconds, std::stop_token)>;
    // Hears the remaining quota that the quota service reported.
    using Verbleibend = std::function<void(std::int64_t)>;

    KIStellung stellung = KIStellung::aus;
    std::optional<QString> schluessel;
    std::optional<QString> code;
    QUrl dienst;
    KIZugangsart art = KIZugangsart::aus;
    KIAnbieter anbieter = KIAnbieter::anthropic;
    QString adresse;
    QString modell;
    Rechenkern::KiOptionen optionen;
    std::shared_ptr<const KIEingebautesModell> eingebaut;
    Versand versand;
    Warte warte;
    Verbleibend verbleibend;

    // `art`, `adresse` and `modell` are derived when not given (see the
    // .cpp); `warte` defaults to a sleep on the monotonic clock that ends
    // early when stopped.
    KIZugang(KIStellung stellung, std::optional<QString> schluessel, std::optional<QString> code, QUrl dienst,
             std::optional<KIZugangsart> art, KIAnbieter anbieter, std::optional<QString> adresse,
             std::optional<QString> modell, Rechenkern::KiOptionen optionen,
             std::shared_ptr<const KIEingebautesModell> eingebaut, Versand versand, Warte warte = {},
             Verbleibend verbleibend = {});

    // The released way, or the `Rechenkern::KiFehler` that says why there is
    // none. Never looks at the network.
    KIWeg freigegebenerWeg() const;
    // The kernel connection of the access as configured.
    Rechenkern::KiAnschluss anschluss() const;
    // Where answers of this access come from.
    KIHerkunft herkunft() const;
    // Without key, code, address or model.
    QString beschreibung() const;

    // The default waiting operation.
    static void schlafe(std::chrono::milliseconds dauer, std::stop_token halt);
};

// Throws the kernel's error of the given case.
[[noreturn]] void wirfKI(Rechenkern::KiFehler::Fall fall);
// The kernel's sentence of an AI error.
QString kiSatz(const Rechenkern::KiFehler& fehler);

}  // namespace LesewerftKern
