// The HTTP client of AI requests: its own network thread with its own access
// manager that keeps no cookies, has no cache, follows no redirect (a
// redirect arrives as the answer, so it can never carry a key or a question
// elsewhere), never ignores a TLS error, and gives up on a transfer that is
// silent for the request's time-out or lasts longer than the whole limit. It
// reads at most one byte more than the kernel's readers take; a longer body
// is cut there and the transfer ended, so the kernel reads it as unreadable.
//
// `sende` blocks the calling worker thread until the answer is complete.
#pragma once

#include "LesewerftKern/KI/KIZugang.hpp"

#include <chrono>
#include <memory>
#include <optional>

namespace LesewerftKern {

class KIFaden;

class KISitzung {
  public:
    struct Grenzen {
        // Silence allowed between data; none takes the request's own
        // time-out (120 s, 600 s for a model server on this computer).
        std::optional<std::chrono::milliseconds> ruhe;
        // The whole transfer.
        std::chrono::milliseconds ganz{600000};
        // Bytes of a body read at most.
        qint64 hoechstens = 1048577;
    };

    // The process-wide client, created on first use and kept for the run.
    static std::shared_ptr<KISitzung> app();
    // A client of its own (tests).
    static std::shared_ptr<KISitzung> neu(Grenzen grenzen);

    ~KISitzung();
    KISitzung(const KISitzung&) = delete;
    KISitzung& operator=(const KISitzung&) = delete;

    // Sends the request; fails with `KIVersandfehler`. Never call it on the
    // client's own thread.
    KIHttpAntwort sende(const KIHttpAnfrage& anfrage) const;
    // The transport that an access carries: sends through this client.
    static KIZugang::Versand versand(std::shared_ptr<KISitzung> sitzung);

  private:
    KISitzung() = default;
    std::unique_ptr<KIFaden> faden_;
};

}  // namespace LesewerftKern
