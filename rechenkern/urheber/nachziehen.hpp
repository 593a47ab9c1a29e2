// Loading a sheet's state and drawing a new Markdown text into it.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "urheber/dokument.hpp"

namespace rechenkern::urheber {

inline const std::string textName = "text";
inline const std::string urheberName = "urheber";

// A document with the given client number holding `stand` (empty: nothing).
Dokument lade(const std::vector<std::uint8_t>& stand, std::uint64_t client);

// Brings the text to `markdown`; what is new is the document client's and the
// map names `person` for that client. An unchanged text changes nothing.
void zieheNach(Dokument& d, const std::string& markdown, const std::string& person,
               std::chrono::steady_clock::time_point frist);

}  // namespace rechenkern::urheber
