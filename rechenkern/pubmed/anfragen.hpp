// Pieces of request addresses and error answers that the PubMed and the
// OpenAlex client share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rechenkern::pubmed {

// The key part of an address: empty, or "&api_key=" and the key
// percent-encoded like every query value (`suche::kodiere`).
std::string mit_schluessel(const std::optional<std::string>& schluessel);
// The top-level "error" string of a JSON object of at most `grenze` bytes.
std::optional<std::string> fehlerfeld(std::string_view antwort, std::size_t grenze);
// "{dienst} nimmt deinen Schlüssel nicht an. ..."
std::string schluessel_satz(std::string_view dienst);

}  // namespace rechenkern::pubmed
