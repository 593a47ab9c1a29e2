#include "diktat/pausen.hpp"

#include <algorithm>
#include <cmath>

namespace rechenkern::diktat {

namespace {

constexpr float rauschen_tiefst = 0.0005F;
constexpr float rauschen_anstieg = 1.05F;
constexpr float schwelle_faktor = 3.5F;
constexpr float schwelle_tiefst = 0.006F;
constexpr std::size_t pause_rahmen = 25;         // 500 ms
constexpr std::size_t schnitt_in_pause = 12;     // 240 ms after the pause began
constexpr std::size_t laengste_aeusserung = 1000;  // 20 s
constexpr std::size_t ende_ausgenommen = 50;     // 1 s

// Orders energies with a frame that is not a number after every other, so
// that damaged audio can neither upset the sort nor pass for quiet.
bool leiser(float a, float b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

}  // namespace

std::vector<float> rahmenenergien(std::span<const float> proben) {
    const std::size_t f = proben.size() / rahmenlaenge;
    std::vector<float> energien(f);
    for (std::size_t i = 0; i < f; ++i) {
        double summe = 0;
        for (std::size_t k = i * rahmenlaenge; k < (i + 1) * rahmenlaenge; ++k)
            summe += static_cast<double>(proben[k]) * proben[k];
        energien[i] = static_cast<float>(std::sqrt(summe / rahmenlaenge));
    }
    return energien;
}

float gelerntes_rauschen(float rauschen, const std::vector<float>& energien) {
    if (energien.empty()) return rauschen;
    std::vector<float> sortiert = energien;
    std::sort(sortiert.begin(), sortiert.end(), leiser);
    const float raum = sortiert[sortiert.size() / 7];
    const float hoechstens = rauschen * rauschen_anstieg;
    const float neu = std::isnan(raum) ? hoechstens : std::min(hoechstens, raum);
    return std::max(neu, rauschen_tiefst);
}

std::vector<bool> sprachrahmen(const std::vector<float>& energien, float rauschen) {
    const float schwelle = std::max(schwelle_faktor * rauschen, schwelle_tiefst);
    std::vector<bool> sprache(energien.size());
    for (std::size_t i = 0; i < energien.size(); ++i) sprache[i] = energien[i] > schwelle;
    return sprache;
}

std::size_t zaehle_sprache(const std::vector<bool>& sprache, std::size_t von, std::size_t bis) {
    bis = std::min(bis, sprache.size());
    return von >= bis ? 0 : static_cast<std::size_t>(std::count(sprache.begin() + von, sprache.begin() + bis, true));
}

std::size_t schnittrahmen(const std::vector<bool>& sprache, const std::vector<float>& energien) {
    const std::size_t f = sprache.size();
    std::size_t gefunden = 0;
    bool qualifiziert = false;
    std::size_t gesprochen = 0;
    std::size_t stille_anfang = 0;
    std::size_t stille = 0;
    std::size_t vor_stille = 0;  // speech frames before the current silent run
    for (std::size_t i = 0; i < f; ++i) {
        if (!sprache[i]) {
            if (stille == 0) {
                stille_anfang = i;
                vor_stille = gesprochen;
            }
            ++stille;
            continue;
        }
        if (stille >= pause_rahmen && vor_stille >= sprache_noetig) {
            gefunden = stille_anfang + stille / 2;
            qualifiziert = true;
        }
        stille = 0;
        ++gesprochen;
    }
    if (stille >= pause_rahmen && vor_stille >= sprache_noetig) return stille_anfang + schnitt_in_pause;
    if (!qualifiziert && f > laengste_aeusserung) {
        const auto anfang = energien.begin() + static_cast<std::ptrdiff_t>(f / 2);
        const auto ende = energien.begin() + static_cast<std::ptrdiff_t>(f - ende_ausgenommen);
        return static_cast<std::size_t>(std::min_element(anfang, ende, leiser) - energien.begin());
    }
    return gefunden;
}

}  // namespace rechenkern::diktat
