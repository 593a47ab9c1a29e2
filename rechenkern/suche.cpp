// Search strategies: the structures a search can follow, new strategies and
// the hit limit per service.

#include "kern_typen.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rechenkern {

namespace {

struct Vorlage {
    std::string_view kennung;
    std::string_view titel;
    std::vector<std::string_view> bloecke;
};

// The order is the order of the structure menu; "frei" comes last and is
// also the structure of every identifier that names none of the others.
const std::array<Vorlage, 5>& vorlagen() {
    static const std::array<Vorlage, 5> tabelle{{
        {"pico", "PICO", {"Personen", "Maßnahme", "Vergleich", "Ergebnis"}},
        {"pico-qualitativ", "PICo", {"Personen", "Phänomen", "Kontext"}},
        {"spider", "SPIDER", {"Stichprobe", "Phänomen", "Design", "Bewertung", "Forschungsart"}},
        {"peo", "PEO", {"Personen", "Einfluss", "Ergebnis"}},
        {"frei", "Frei", {"Block 1"}},
    }};
    return tabelle;
}

const Vorlage& vorlage_fuer(const std::string& kennung) {
    for (const Vorlage& vorlage : vorlagen()) {
        if (vorlage.kennung == kennung) {
            return vorlage;
        }
    }
    return vorlagen().back();
}

}  // namespace

std::vector<Aufbau> aufbauten() {
    std::vector<Aufbau> ergebnis;
    for (const Vorlage& vorlage : vorlagen()) {
        Aufbau aufbau{};
        aufbau.kennung = std::string(vorlage.kennung);
        aufbau.titel = std::string(vorlage.titel);
        for (std::string_view block : vorlage.bloecke) {
            aufbau.bloecke.emplace_back(block);
        }
        ergebnis.push_back(std::move(aufbau));
    }
    return ergebnis;
}

Suchstrategie neue_strategie(const std::string& aufbau) {
    const Vorlage& vorlage = vorlage_fuer(aufbau);
    Suchstrategie strategie{};
    strategie.aufbau = std::string(vorlage.kennung);
    for (std::string_view name : vorlage.bloecke) {
        Suchblock block{};
        block.titel = std::string(name);
        strategie.bloecke.push_back(std::move(block));
    }
    return strategie;
}

std::uint32_t treffergrenze() {
    return 2000;
}

}  // namespace rechenkern
