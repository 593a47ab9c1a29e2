#include "suche/aufbau.hpp"

#include <array>

namespace rechenkern::suche {

std::span<const Vorlage> vorlagen() {
    static const std::array<Vorlage, 5> tabelle{{
        {"pico", "PICO", {"Personen", "Maßnahme", "Vergleich", "Ergebnis"}},
        {"pico-qualitativ", "PICo", {"Personen", "Phänomen", "Kontext"}},
        {"spider", "SPIDER", {"Stichprobe", "Phänomen", "Design", "Bewertung", "Forschungsart"}},
        {"peo", "PEO", {"Personen", "Einfluss", "Ergebnis"}},
        {"frei", "Frei", {"Block 1"}},
    }};
    return tabelle;
}

const Vorlage* vorlage_genau(std::string_view kennung) {
    for (const Vorlage& vorlage : vorlagen()) {
        if (vorlage.kennung == kennung) return &vorlage;
    }
    return nullptr;
}

const Vorlage& vorlage_fuer(std::string_view kennung) {
    const Vorlage* gefunden = vorlage_genau(kennung);
    return gefunden ? *gefunden : vorlagen().back();
}

}  // namespace rechenkern::suche
