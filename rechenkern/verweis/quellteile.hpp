// Where a work appeared: a chapter in an edited book, a journal with its
// numbers, or the publisher part of a book, report or thesis.
#pragma once

#include "verweis/teile.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern::verweis {

void quellteile(const std::vector<std::string>& teile_, std::string_view stil, Teile& teile);
// All or nothing: on false the record is unchanged.
bool zeitschrift(std::string_view text, Teile& teile);
void verlagsteil(std::string_view text, std::string_view stil, Teile& teile);

std::optional<std::string> seitenangabe(std::string_view text);
std::string seiten(std::string_view text);
std::optional<std::string> auflage(std::string_view text);
// The thesis kind a lower-case text names.
std::optional<std::string> hochschulschrift(std::string_view text);
// The comma pieces of a text outside brackets.
std::vector<std::string> kommateile(std::string_view text);

}  // namespace rechenkern::verweis
