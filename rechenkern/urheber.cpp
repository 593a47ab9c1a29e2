// Authorship and merge state of a sheet: the shared text state that every
// device of a project writes and merges, and who wrote which run of text.

#include "kern_typen.hpp"
#include "belege/marken.hpp"

#include <chrono>
#include <optional>

#include "text/utf16.hpp"
#include "urheber/dokument.hpp"
#include "urheber/laeufe.hpp"
#include "urheber/nachziehen.hpp"
#include "urheber/schnappschuss.hpp"

namespace rechenkern {

namespace {

using namespace urheber;

// A slow difference must not stall saving a sheet.
constexpr auto differenzFrist = std::chrono::milliseconds(200);

// Documents that are only read, snapshotted or merged never insert anything
// under this client number.
constexpr std::uint64_t nurLesen = 1;

template <class F>
auto unbeschaedigt(F&& f) {
    try {
        return f();
    } catch (const Beschaedigt&) {
        throw ZitierFehler{ZitierFehler::UnlesbareDatei{"Der Stand des Blatts ist beschädigt."}};
    }
}

std::vector<Urheberlauf> laeufeVon(const std::vector<std::uint8_t>& stand, const std::string& markdown,
                                   std::uint64_t geraet, const std::string& person,
                                   const std::optional<std::vector<std::uint8_t>>& gesehen) {
    return unbeschaedigt([&] {
        const Schnappschuss alt = gesehen && !gesehen->empty() ? Schnappschuss::lies(*gesehen) : Schnappschuss{};
        Dokument d = lade(stand, geraet);
        zieheNach(d, markdown, person, std::chrono::steady_clock::now() + differenzFrist);
        const Personentafel tafel =
            personenJeByte(d, d.wurzel(textName), d.wurzel(urheberName), markdown, alt,
                           gesehen ? std::optional<std::string>(person) : std::nullopt);
        return laeufe(markdown, tafel, belege::lies(markdown).bereiche);
    });
}

}  // namespace

std::vector<std::uint8_t> textstand_nachziehen(const std::vector<std::uint8_t>& stand, const std::string& markdown,
                                               std::uint64_t geraet, const std::string& person) {
    return unbeschaedigt([&] {
        Dokument d = lade(stand, geraet);
        zieheNach(d, markdown, person, std::chrono::steady_clock::now() + differenzFrist);
        return d.sichere();
    });
}

std::vector<Urheberlauf> textstand_urheber(const std::vector<std::uint8_t>& stand, const std::string& markdown,
                                           std::uint64_t geraet, const std::string& person) {
    return laeufeVon(stand, markdown, geraet, person, std::nullopt);
}

std::vector<Urheberlauf> textstand_neu(const std::vector<std::uint8_t>& stand, const std::string& markdown,
                                       std::uint64_t geraet, const std::string& person,
                                       const std::vector<std::uint8_t>& gesehen) {
    return laeufeVon(stand, markdown, geraet, person, gesehen);
}

std::vector<std::uint8_t> textstand_schnappschuss(const std::vector<std::uint8_t>& stand) {
    return unbeschaedigt([&] { return Schnappschuss::von(lade(stand, nurLesen)).schreibe(); });
}

std::string textstand_text(const std::vector<std::uint8_t>& stand) {
    return unbeschaedigt([&] {
        const Dokument d = lade(stand, nurLesen);
        const auto text = d.findeWurzel(textName);
        return text ? text::nach_utf8(d.text(*text)) : std::string();
    });
}

std::vector<std::uint8_t> textstand_vereinen(const std::vector<std::vector<std::uint8_t>>& staende) {
    return unbeschaedigt([&] {
        Dokument d(nurLesen);
        for (const auto& stand : staende)
            if (!stand.empty()) d.wendeAn(stand);
        return d.sichere();
    });
}

}  // namespace rechenkern
