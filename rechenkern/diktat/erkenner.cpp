#include "diktat/erkenner.hpp"

#include "text/teile.hpp"
#include "text/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace rechenkern::diktat {

namespace {

constexpr std::size_t probenrate = 16000;
// Shorter audio is padded with silence: the model needs a little over a
// second to decode reliably.
constexpr std::size_t kuerzeste_probenzahl = 17600;
constexpr float keine_sprache_grenze = 0.6F;

std::uint64_t millisekunden(std::int64_t zehntel) {
    if (zehntel <= 0) return 0;
    const auto z = static_cast<std::uint64_t>(zehntel);
    return z > std::numeric_limits<std::uint64_t>::max() / 10 ? std::numeric_limits<std::uint64_t>::max() : z * 10;
}

std::optional<std::string> anfangstext(const std::string& davor) {
    std::string t = davor;
    std::erase(t, '\0');
    if (text::leer(t)) return std::nullopt;
    return t;
}

}  // namespace

std::vector<Tonstueck> stuecke_aus(const std::vector<Sprachsegment>& segmente) {
    std::vector<Tonstueck> stuecke;
    for (const Sprachsegment& s : segmente) {
        if (s.keine_sprache >= keine_sprache_grenze || !s.text) continue;
        stuecke.push_back({millisekunden(s.von_10ms), millisekunden(s.bis_10ms), text::repariert(*s.text)});
    }
    return stuecke;
}

std::string Erkenner::erkenne(std::span<const float> proben, const std::string& sprache, const std::string& davor) {
    std::string text;
    for (const Tonstueck& stueck : erkenne_mit_zeit(proben, sprache, davor)) text += stueck.text;
    return text;
}

Modellerkenner::Modellerkenner(std::unique_ptr<Spracherkenner> modell) : modell_(std::move(modell)) {}

std::vector<Tonstueck> Modellerkenner::erkenne_mit_zeit(std::span<const float> proben, const std::string& sprache,
                                                        const std::string& davor) {
    std::vector<float> aufgefuellt(proben.begin(), proben.end());
    if (aufgefuellt.size() < kuerzeste_probenzahl) aufgefuellt.resize(kuerzeste_probenzahl, 0.0F);
    const auto segmente = modell_->transkribiere(aufgefuellt, sprache, anfangstext(davor));
    if (!segmente) return {};
    return stuecke_aus(*segmente);
}

std::vector<Tonstueck> Nichts::erkenne_mit_zeit(std::span<const float> proben, const std::string&,
                                                const std::string&) {
    return {{0, static_cast<std::uint64_t>(proben.size()) * 1000 / probenrate, ""}};
}

}  // namespace rechenkern::diktat
