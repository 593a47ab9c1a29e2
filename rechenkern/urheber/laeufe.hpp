// Runs of authorship: who wrote each stretch of the sheet's surface text.
#pragma once

#include "auszeichnung/lesung.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kern_typen.hpp"
#include "urheber/dokument.hpp"
#include "urheber/schnappschuss.hpp"

namespace rechenkern::urheber {

// A citation's byte range in the Markdown, half open.
// A citation's byte range in the Markdown, as the citation reader gives it.
using Belegbereich = auszeichnung::Spanne;

// The person of every byte of the Markdown, as an index into `personen`.
struct Personentafel {
    std::vector<std::string> personen;
    std::vector<std::uint16_t> jeByte;
};

// Text visible now but not in `gesehen` belongs to the person the map names
// for its client; all other text to nobody. A person equal to `ausser` counts
// as nobody too. The document's text must equal `markdown`.
Personentafel personenJeByte(const Dokument& d, std::int32_t text, std::int32_t urheber, const std::string& markdown,
                             const Schnappschuss& gesehen, const std::optional<std::string>& ausser);

// Walks the Markdown in surface units: a citation is one unit and belongs to
// whoever wrote its first byte; a stray U+FFFC counts nothing.
std::vector<Urheberlauf> laeufe(const std::string& markdown, const Personentafel& tafel,
                                const std::vector<Belegbereich>& belege);

std::string clientSchluessel(std::uint64_t client);

}  // namespace rechenkern::urheber
