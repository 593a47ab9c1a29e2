// Sheet bookkeeping of the writing desk: when unsaved text is written, how
// many pages a text fills, and how long the main part of the work is.

#include "kern_typen.hpp"

#include <cstdint>
#include <limits>
#include <vector>

namespace rechenkern {

bool sichern_faellig(std::uint64_t erste_ms, std::uint64_t letzte_ms, std::uint64_t jetzt_ms) {
    // The desk may read the clock before it stamps a change; such a reading
    // counts as no time passed instead of wrapping into an enormous gap.
    const std::uint64_t seit_letzter = jetzt_ms >= letzte_ms ? jetzt_ms - letzte_ms : 0;
    if (seit_letzter >= 1000) {
        return true;  // one second of quiet since the last keystroke
    }
    const std::uint64_t seit_erster = jetzt_ms >= erste_ms ? jetzt_ms - erste_ms : 0;
    // However busy the typing, nothing stays unsaved for longer than three seconds.
    return seit_erster >= 3000;
}

std::uint32_t seiten_nach_vorlage(std::uint32_t woerter, std::uint32_t woerter_je_seite) {
    if (woerter_je_seite == 0) {
        return 0;
    }
    // Quotient plus one for a started page; never overflows, since the
    // quotient is below the maximum whenever there is a remainder.
    return woerter / woerter_je_seite + (woerter % woerter_je_seite != 0 ? 1U : 0U);
}

std::uint32_t woerter_der_arbeit(const std::vector<Blattkopf>& blaetter) {
    constexpr std::uint32_t hoechstens = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t summe = 0;
    for (const Blattkopf& blatt : blaetter) {
        if (blatt.lage != "haupt" || blatt.material) {
            continue;  // front matter, appendix, put-aside sheets and material are not the work
        }
        summe = blatt.woerter > hoechstens - summe ? hoechstens : summe + blatt.woerter;
    }
    return summe;
}

}  // namespace rechenkern
