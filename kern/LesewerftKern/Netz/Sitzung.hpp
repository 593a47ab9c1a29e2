// The session through which the HTTP client sends: one network thread with
// one QNetworkAccessManager that keeps no cookies (none stored, none sent),
// has no disk cache and gives up on a transfer that stays silent for the
// time-out. A session may instead answer from a folder of recorded answers,
// or fail every request as offline (the probe build's modes).
//
// `lade` blocks the calling thread until the answer is complete; call it
// from a worker thread. Sessions are shared by every copy of a client.
#pragma once

#include "LesewerftKern/Netz/Probeantworten.hpp"

#include <QByteArray>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace LesewerftKern {

class Netzfaden;

class Sitzung {
  public:
    // The user agent of every request.
    static const QByteArray& nutzerkennung();
    // The transfer time-out of the session: a transfer silent this long fails.
    static constexpr std::chrono::milliseconds zeitlimit{20000};

    // The process-wide session without cookies, created on first use and kept
    // until the process ends.
    static std::shared_ptr<Sitzung> ohneCookies();
    // A session of its own with another time-out (tests).
    static std::shared_ptr<Sitzung> neu(std::chrono::milliseconds zeitlimit);
    // Answers from recorded answers; an unanswered request fails offline.
    static std::shared_ptr<Sitzung> aufgezeichnet(std::shared_ptr<const Probeantworten> antworten);
    // Every request fails offline and nothing is logged.
    static std::shared_ptr<Sitzung> ohneNetz();

    ~Sitzung();
    Sitzung(const Sitzung&) = delete;
    Sitzung& operator=(const Sitzung&) = delete;

    struct Rohantwort {
        int status = 0;
        QByteArray koerper;
    };
    // Sends a GET for `adresse` with the Accept header `akzeptiert` when one
    // is given. Fails with `Abruffehler` keinNetz when the transfer fails (no
    // connection, time-out, cancelled) and unlesbar when the answer is not
    // HTTP. Nothing is retried.
    Rohantwort lade(const QUrl& adresse, const std::optional<QByteArray>& akzeptiert) const;

  private:
    Sitzung() = default;
    std::unique_ptr<Netzfaden> faden_;
    std::shared_ptr<const Probeantworten> antworten_;
    bool ohneNetz_ = false;
};

}  // namespace LesewerftKern
