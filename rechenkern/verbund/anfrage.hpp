// The requests of a federated search and the classification of answers that
// are not read as hits.
#pragma once

#include "kern_typen.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::verbund {

// The count request (`zaehlen`) or the request of the first page.
Verbundanfrage anfrage(const std::string& kennung, const Suchstrategie& strategie,
                       const std::optional<std::string>& schluessel, bool zaehlen);

// The value of the query parameter "api_key", possibly empty; none without.
std::optional<std::string> parameter(std::string_view adresse);
// The address with the query parameter `name` set to `wert`.
std::string setze(std::string_view adresse, std::string_view name, std::string_view wert);

// An answer that is not read as hits, as one failure of the service.
Verbundfehler verbund_fehler(const Verbundanfrage& anfrage, std::uint16_t status, std::string_view antwort,
                             const std::optional<std::string>& warten, bool mit_schluessel);

Verbundfehler unlesbar(std::string_view kennung);

}  // namespace rechenkern::verbund
