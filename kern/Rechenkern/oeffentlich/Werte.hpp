// Value semantics shared by every boundary type: texts are equal when they
// are canonically equivalent, floating point compares by IEEE rules, and the
// hash feeds the same normal forms so that equal values hash alike.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Rechenkern {

// The text in Unicode Normalization Form C.
std::string nfc(const std::string& text);

bool gleich(const std::string& a, const std::string& b);
inline bool gleich(double a, double b) { return a == b; }   // NaN unequal to itself, -0 equal to +0
inline bool gleich(float a, float b) { return a == b; }

template <class T>
bool gleich(const T& a, const T& b) {
    return a == b;
}
template <class T>
bool gleich(const std::optional<T>& a, const std::optional<T>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || gleich(*a, *b);
}
template <class T>
bool gleich(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!gleich(a[i], b[i])) return false;
    return true;
}
template <class K, class V>
bool gleich(const std::map<K, V>& a, const std::map<K, V>& b) {
    if (a.size() != b.size()) return false;
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end(); ++i, ++j)
        if (!gleich(i->first, j->first) || !gleich(i->second, j->second)) return false;
    return true;
}

// A hasher seeded afresh for every run of the program.
class Hasher {
  public:
    Hasher();
    void zahl(std::uint64_t v);
    void bytes(const void* p, std::size_t n);
    std::size_t ende() const;

  private:
    std::uint64_t zustand_;
};

void hashe(Hasher& h, const std::string& v);
void hashe(Hasher& h, double v);
void hashe(Hasher& h, float v);
inline void hashe(Hasher& h, bool v) { h.zahl(v ? 1 : 0); }
inline void hashe(Hasher& h, std::uint8_t v) { h.zahl(v); }
inline void hashe(Hasher& h, std::uint16_t v) { h.zahl(v); }
inline void hashe(Hasher& h, std::uint32_t v) { h.zahl(v); }
inline void hashe(Hasher& h, std::uint64_t v) { h.zahl(v); }
inline void hashe(Hasher& h, std::int32_t v) { h.zahl(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
inline void hashe(Hasher& h, std::int64_t v) { h.zahl(static_cast<std::uint64_t>(v)); }

template <class T>
void hashe(Hasher& h, const std::optional<T>& v) {
    h.zahl(v ? 1 : 0);
    if (v) hashe(h, *v);
}
template <class T>
void hashe(Hasher& h, const std::vector<T>& v) {
    h.zahl(v.size());
    for (const auto& e : v) hashe(h, e);
}
template <class K, class V>
void hashe(Hasher& h, const std::map<K, V>& m) {
    h.zahl(m.size());
    for (const auto& [k, v] : m) {
        hashe(h, k);
        hashe(h, v);
    }
}

template <class T>
std::size_t hashWert(const T& v) {
    Hasher h;
    hashe(h, v);
    return h.ende();
}

// Field values in the debug description of an error value.
std::string beschreibeFeld(const std::string& v);
std::string beschreibeFeld(std::uint64_t v);
std::string beschreibeFeld(std::int64_t v);
inline std::string beschreibeFeld(std::uint16_t v) { return beschreibeFeld(static_cast<std::uint64_t>(v)); }
inline std::string beschreibeFeld(std::uint32_t v) { return beschreibeFeld(static_cast<std::uint64_t>(v)); }
inline std::string beschreibeFeld(std::int32_t v) { return beschreibeFeld(static_cast<std::int64_t>(v)); }
template <class T>
std::string beschreibeFeld(const std::optional<T>& v) {
    return v ? beschreibeFeld(*v) : std::string("nil");
}

}  // namespace Rechenkern
