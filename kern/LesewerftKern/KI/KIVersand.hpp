// One AI request from the kernel to the network and back: the credential is
// put on only for the host the way released, the request goes through the
// access's transport, the answer is read by the kernel reader that fits the
// way, and every outcome becomes one `Versuch`.
#pragma once

#include "LesewerftKern/KI/KIZugang.hpp"

#include <array>

namespace LesewerftKern {

// The outcome of an attempt as the AI log stores it.
struct KIAusgang {
    enum Fall { unterwegs, vorschlag, ablehnung, abgeschnitten, unlesbar, dienst, netz, zeit };
    Fall fall;
    constexpr KIAusgang(Fall f) : fall(f) {}
    static constexpr std::array<Fall, 8> allCases{unterwegs, vorschlag, ablehnung, abgeschnitten,
                                                  unlesbar,  dienst,    netz,      zeit};
    static std::optional<KIAusgang> ausRawValue(const QString& text);
    QString rawValue() const;
    friend bool operator==(KIAusgang, KIAusgang) = default;
};

// The outcome of one attempt: an answer, or an error with the outcome to log,
// the HTTP status when a response arrived and whether the request may have
// been processed although no answer arrived.
struct Versuch {
    std::optional<Rechenkern::KiAntwort> antwort;
    std::optional<Rechenkern::KiFehler> fehler;
    KIAusgang ausgang = KIAusgang::unlesbar;
    std::optional<int> status;
    bool kostenUnbekannt = false;

    static Versuch mitAntwort(Rechenkern::KiAntwort a);
    static Versuch mitFehler(Rechenkern::KiFehler f, KIAusgang ausgang, std::optional<int> status,
                             bool kostenUnbekannt);
};

// The HTTP request of a kernel request over a released way, or `Unlesbar`
// when the address is not the released one (nothing is then sent).
KIHttpAnfrage anfrage(const Rechenkern::KiAnfrage& anfrage, const KIWeg& weg);
// One attempt: send (or ask the on-device model), read, classify. Never
// throws. `http` is what `anfrage` gave; none for the on-device way.
Versuch versuche(const Rechenkern::KiAnfrage& anfrage, const std::optional<KIHttpAnfrage>& http, const KIWeg& weg,
                 const KIZugang& zugang);
// The outcome of a request whose sending failed.
Versuch versandfehler(std::exception_ptr fehler, const KIWeg& weg);

// The status as the kernel readers take it: 0…65535, below 1 counting as 0.
std::uint16_t kiStatus(int status);

}  // namespace LesewerftKern
