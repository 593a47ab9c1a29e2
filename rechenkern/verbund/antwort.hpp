// Reading the services' answers: the frame that checks the hit limit and
// names the next page, the shared steps that turn one hit into a CSL-JSON
// entry, and one reader per service. A reader never partly succeeds: it
// gives a whole page or one failure naming the service.
#pragma once

#include "eintrag/eintrag.hpp"
#include "kern_typen.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verbund {

// What one reader makes of an answer before the frame adds the next page.
struct Gelesen {
    std::optional<std::uint64_t> zahl;
    std::vector<std::string> eintraege;
    std::vector<Verbundanfrage> folgen;
    std::uint32_t ohne_titel = 0;
    std::optional<std::string> token;  // continuation token of the next page
};

// The largest answer the readers take: 64 MiB.
inline constexpr std::size_t ANTWORT_GRENZE = 67108864;

// The readers; each raises Verbundfehler. PubMed's also takes the request.
Gelesen lies_doaj(std::string_view antwort);
Gelesen lies_eric(std::string_view antwort);
Gelesen lies_zbmath(std::string_view antwort);
Gelesen lies_europepmc(std::string_view antwort);
Gelesen lies_clinicaltrials(std::string_view antwort);
Gelesen lies_econbiz(std::string_view antwort);
Gelesen lies_arxiv(std::string_view antwort);
Gelesen lies_dnb(std::string_view antwort);
Gelesen lies_pubmed(const Verbundanfrage& anfrage, std::string_view antwort);
Gelesen lies_openalex_seite(std::string_view antwort);

// A successful answer as one page with its follow-up requests.
Verbundseite verbund_lies(const Verbundanfrage& anfrage, std::string_view antwort);

// The text of a JSON value at the end of a path of object keys: strings with
// their white space runs made one space, numbers as decimal text, both NFC;
// none for anything else or an empty result.
std::optional<std::string> wert(const eintrag::Json& j, std::initializer_list<std::string_view> pfad);
// The two-letter code of a language name or code.
std::optional<std::string> iso1(std::string_view text);
// The hit accepted with its service key, or counted as one without title.
void sammle(Gelesen& gelesen, std::string_view kennung, eintrag::Json eintrag);

}  // namespace rechenkern::verbund
