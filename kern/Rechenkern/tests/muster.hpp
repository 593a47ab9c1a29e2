// Sample values for the round trip of every boundary type: each basic kind
// derives a value from a seed, so that neighbouring fields differ.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace RechenkernMuster {

template <class T>
struct Muster;

template <class T>
struct GanzzahlMuster {
    static T wert(int saat) { return static_cast<T>(0x5A5A5A5A5A5A5A5AULL + static_cast<std::uint64_t>(saat) * 977); }
};
template <> struct Muster<std::uint8_t> : GanzzahlMuster<std::uint8_t> {};
template <> struct Muster<std::uint16_t> : GanzzahlMuster<std::uint16_t> {};
template <> struct Muster<std::uint32_t> : GanzzahlMuster<std::uint32_t> {};
template <> struct Muster<std::uint64_t> : GanzzahlMuster<std::uint64_t> {};
template <> struct Muster<std::int32_t> {
    static std::int32_t wert(int saat) { return -1000 - saat; }
};
template <> struct Muster<std::int64_t> {
    static std::int64_t wert(int saat) { return -5000000000LL - saat; }
};
template <> struct Muster<bool> {
    static bool wert(int saat) { return saat % 2 == 1; }
};
template <> struct Muster<float> {
    static float wert(int saat) { return 0.25f + static_cast<float>(saat); }
};
template <> struct Muster<double> {
    static double wert(int saat) { return -1.5e-7 * (saat + 1); }
};
template <> struct Muster<std::string> {
    static std::string wert(int saat) { return "W\xC3\xB6rter \xE2\x80\x9E" + std::to_string(saat) + "\xE2\x80\x9C"; }
};
template <> struct Muster<std::vector<std::uint8_t>> {
    static std::vector<std::uint8_t> wert(int saat) {
        return {0, 0xFF, static_cast<std::uint8_t>(saat)};
    }
};
template <class T> struct Muster<std::vector<T>> {
    static std::vector<T> wert(int saat) { return {Muster<T>::wert(saat), Muster<T>::wert(saat + 1)}; }
};
template <class T> struct Muster<std::optional<T>> {
    static std::optional<T> wert(int saat) {
        if (saat % 3 == 2) return std::nullopt;
        return Muster<T>::wert(saat);
    }
};
template <class K, class V> struct Muster<std::map<K, V>> {
    static std::map<K, V> wert(int saat) {
        return {{Muster<K>::wert(saat), Muster<V>::wert(saat)}, {Muster<K>::wert(saat + 1), Muster<V>::wert(saat + 1)}};
    }
};

}  // namespace RechenkernMuster
