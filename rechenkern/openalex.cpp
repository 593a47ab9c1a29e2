// Requests to OpenAlex: page counts, the least budget of an update check and
// the refusal of a search page.

#include "kern_typen.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace rechenkern {

namespace {

constexpr std::uint64_t werke_je_seite = 200;
constexpr std::uint64_t paket_mikro = 100;  // one request for works or citing works

}  // namespace

std::uint64_t openalex_suche_seiten(std::uint64_t zahl) {
    return zahl / werke_je_seite + (zahl % werke_je_seite != 0 ? 1 : 0);
}

std::uint64_t openalex_vorab_mikro(std::uint32_t quellen) {
    // Per source its work (free) and its citing works, plus one full package;
    // in 64 bits this cannot overflow for any 32-bit count.
    return paket_mikro * static_cast<std::uint64_t>(quellen) + paket_mikro;
}

std::optional<std::string> openalex_suche_abgelehnt(std::uint16_t status) {
    // 400 (a character the filter does not take) and 414 (an address too long)
    // lie with the search, not with the service.
    if (status == 400 || status == 414) {
        return "OpenAlex nimmt diese Suche so nicht an. Kürz sie oder nimm Sonderzeichen aus den Begriffen.";
    }
    return std::nullopt;
}

}  // namespace rechenkern
