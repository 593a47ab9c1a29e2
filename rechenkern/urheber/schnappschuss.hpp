// A snapshot of a document: what it had deleted and how far it had every
// client's changes. It says which items were visible at that moment.
#pragma once

#include <cstdint>
#include <vector>

#include "urheber/dokument.hpp"
#include "urheber/strukturen.hpp"

namespace rechenkern::urheber {

struct Schnappschuss {
    Loeschmenge loeschungen;  // ordered
    Zustand zustand;

    static Schnappschuss von(const Dokument& d);
    static Schnappschuss lies(const std::vector<std::uint8_t>& daten);
    std::vector<std::uint8_t> schreibe() const;

    // An item unit is visible when the snapshot had it and had not deleted it.
    bool sichtbar(const Kennung& k) const;
};

}  // namespace rechenkern::urheber
