// The kernel's side of the byte encoding: a strict reader for argument
// buffers and a writer for results. The reader refuses anything the binding
// never writes, so a disagreement between the two sides surfaces at once
// instead of as a wrong value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rechenkern::draht {

// An argument whose bytes do not hold a value of its type.
class Unlesbar : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Leser {
  public:
    Leser(const std::uint8_t* daten, std::size_t laenge) : daten_(daten), laenge_(laenge) {}

    std::uint64_t zahl(int breite);
    std::uint8_t u8() { return static_cast<std::uint8_t>(zahl(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(zahl(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(zahl(4)); }
    std::uint64_t u64() { return zahl(8); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    bool flag();
    bool tag();                           // optional tag: 0 absent, 1 present
    std::int32_t laenge();                // a length or count, never negative
    std::int32_t fallindex(std::int32_t faelle, const char* typ);
    std::string text();                   // must be well-formed UTF-8
    std::vector<std::uint8_t> bytes();
    void pruefeEnde() const;

  private:
    const std::uint8_t* nimm(std::size_t n);
    const std::uint8_t* daten_;
    std::size_t laenge_;
    std::size_t pos_ = 0;
};

class Schreiber {
  public:
    void zahl(std::uint64_t wert, int breite);
    void u8(std::uint8_t v) { zahl(v, 1); }
    void u16(std::uint16_t v) { zahl(v, 2); }
    void u32(std::uint32_t v) { zahl(v, 4); }
    void u64(std::uint64_t v) { zahl(v, 8); }
    void i32(std::int32_t v) { zahl(static_cast<std::uint32_t>(v), 4); }
    void laenge(std::size_t n);           // a length or count within the i32 range
    void roh(const void* p, std::size_t n);
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Whether the bytes are well-formed UTF-8.
bool gueltiges_utf8(const char* p, std::size_t n);

// Renders a value for the debug description of an error.
std::string als_text(const std::string& v);
std::string als_text(std::uint64_t v);
std::string als_text(std::int64_t v);
inline std::string als_text(std::uint32_t v) { return als_text(static_cast<std::uint64_t>(v)); }
inline std::string als_text(std::uint16_t v) { return als_text(static_cast<std::uint64_t>(v)); }
inline std::string als_text(std::int32_t v) { return als_text(static_cast<std::int64_t>(v)); }
template <class T>
std::string als_text(const std::optional<T>& v) {
    return v ? als_text(*v) : std::string("none");
}

// One converter per type; records and enums get theirs from the generator.
template <class T>
struct Wandler;

template <class T, int Breite>
struct GanzzahlWandler {
    static T lies(Leser& l) { return static_cast<T>(l.zahl(Breite)); }
    static void schreibe(Schreiber& s, T v) { s.zahl(static_cast<std::uint64_t>(v), Breite); }
};
template <> struct Wandler<std::uint8_t> : GanzzahlWandler<std::uint8_t, 1> {};
template <> struct Wandler<std::int8_t> : GanzzahlWandler<std::int8_t, 1> {};
template <> struct Wandler<std::uint16_t> : GanzzahlWandler<std::uint16_t, 2> {};
template <> struct Wandler<std::int16_t> : GanzzahlWandler<std::int16_t, 2> {};
template <> struct Wandler<std::uint32_t> : GanzzahlWandler<std::uint32_t, 4> {};
template <> struct Wandler<std::int32_t> : GanzzahlWandler<std::int32_t, 4> {};
template <> struct Wandler<std::uint64_t> : GanzzahlWandler<std::uint64_t, 8> {};
template <> struct Wandler<std::int64_t> : GanzzahlWandler<std::int64_t, 8> {};

template <> struct Wandler<bool> {
    static bool lies(Leser& l) { return l.flag(); }
    static void schreibe(Schreiber& s, bool v) { s.u8(v ? 1 : 0); }
};
template <> struct Wandler<float> {
    static float lies(Leser& l) {
        const std::uint32_t bits = l.u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    static void schreibe(Schreiber& s, float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        s.u32(bits);
    }
};
template <> struct Wandler<double> {
    static double lies(Leser& l) {
        const std::uint64_t bits = l.u64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    static void schreibe(Schreiber& s, double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        s.u64(bits);
    }
};
template <> struct Wandler<std::string> {
    static std::string lies(Leser& l) { return l.text(); }
    static void schreibe(Schreiber& s, const std::string& v) {
        s.laenge(v.size());
        s.roh(v.data(), v.size());
    }
};
template <> struct Wandler<std::vector<std::uint8_t>> {
    static std::vector<std::uint8_t> lies(Leser& l) { return l.bytes(); }
    static void schreibe(Schreiber& s, const std::vector<std::uint8_t>& v) {
        s.laenge(v.size());
        s.roh(v.data(), v.size());
    }
};
template <class T> struct Wandler<std::vector<T>> {
    static std::vector<T> lies(Leser& l) {
        const std::int32_t n = l.laenge();
        std::vector<T> v;
        // No reservation from the count alone: a broken count must not allocate.
        for (std::int32_t i = 0; i < n; ++i) v.push_back(Wandler<T>::lies(l));
        return v;
    }
    static void schreibe(Schreiber& s, const std::vector<T>& v) {
        s.laenge(v.size());
        for (const auto& e : v) Wandler<T>::schreibe(s, e);
    }
};
template <class T> struct Wandler<std::optional<T>> {
    static std::optional<T> lies(Leser& l) {
        if (!l.tag()) return std::nullopt;
        return Wandler<T>::lies(l);
    }
    static void schreibe(Schreiber& s, const std::optional<T>& v) {
        s.u8(v ? 1 : 0);
        if (v) Wandler<T>::schreibe(s, *v);
    }
};
template <class K, class V> struct Wandler<std::map<K, V>> {
    static std::map<K, V> lies(Leser& l) {
        const std::int32_t n = l.laenge();
        std::map<K, V> m;
        for (std::int32_t i = 0; i < n; ++i) {
            K k = Wandler<K>::lies(l);
            m.insert_or_assign(std::move(k), Wandler<V>::lies(l));
        }
        return m;
    }
    static void schreibe(Schreiber& s, const std::map<K, V>& m) {
        s.laenge(m.size());
        for (const auto& [k, v] : m) {
            Wandler<K>::schreibe(s, k);
            Wandler<V>::schreibe(s, v);
        }
    }
};

}  // namespace rechenkern::draht
