// The binding's side of the byte encoding: a lenient reader over a result
// buffer (taken in place), a writer for arguments, and the converter of every
// basic, list, optional and map type. Records and enums get their converters
// from the generator.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KernelBoundaryError.hpp"
#include "rechenkern_puffer.h"

namespace Rechenkern {

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t len) : data_(data), len_(len) {}

    std::uint64_t readInt(int width);
    std::uint8_t u8() { return static_cast<std::uint8_t>(readInt(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(readInt(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(readInt(4)); }
    std::uint64_t u64() { return readInt(8); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    const std::uint8_t* readBytes(std::size_t count);
    // A length or count; the kernel never writes a negative one.
    std::int32_t count();
    // Reads an optional tag: false for 0, true for 1.
    bool tag();
    std::int32_t caseIndex(std::int32_t cases);
    bool hasRemaining() const { return offset_ < len_; }
    std::size_t remaining() const { return len_ - offset_; }

  private:
    const std::uint8_t* data_;
    std::size_t len_;
    std::size_t offset_ = 0;
};

class Writer {
  public:
    void writeInt(std::uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void i32(std::int32_t v) { writeInt(static_cast<std::uint32_t>(v), 4); }
    void count(std::size_t n);
    void writeBytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string decodeUtf8(const char* p, std::size_t n);

// The generic buffer forms shared by every non-basic converter.
KernelBuffer bufferFromBytes(const std::uint8_t* data, std::size_t len);
void releaseBuffer(KernelBuffer buffer);

template <class T>
struct KernelConverter;

template <class T>
struct BufferForm {
    static T lift(KernelBuffer buffer) {
        Reader r(buffer.data, buffer.data ? static_cast<std::size_t>(buffer.len) : 0);
        T value = KernelConverter<T>::read(r);
        if (r.hasRemaining()) throw KernelBoundaryError(KernelBoundaryError::incompleteData);
        releaseBuffer(buffer);
        return value;
    }
    static KernelBuffer lower(const T& value) {
        Writer w;
        KernelConverter<T>::write(value, w);
        return bufferFromBytes(w.bytes().data(), w.bytes().size());
    }
};

template <class T, int Width>
struct IntegerConverter {
    static T read(Reader& r) { return static_cast<T>(r.readInt(Width)); }
    static void write(T v, Writer& w) { w.writeInt(static_cast<std::uint64_t>(v), Width); }
    static T lift(T v) { return v; }
    static T lower(T v) { return v; }
};
template <> struct KernelConverter<std::uint8_t> : IntegerConverter<std::uint8_t, 1> {};
template <> struct KernelConverter<std::int8_t> : IntegerConverter<std::int8_t, 1> {};
template <> struct KernelConverter<std::uint16_t> : IntegerConverter<std::uint16_t, 2> {};
template <> struct KernelConverter<std::int16_t> : IntegerConverter<std::int16_t, 2> {};
template <> struct KernelConverter<std::uint32_t> : IntegerConverter<std::uint32_t, 4> {};
template <> struct KernelConverter<std::int32_t> : IntegerConverter<std::int32_t, 4> {};
template <> struct KernelConverter<std::uint64_t> : IntegerConverter<std::uint64_t, 8> {};
template <> struct KernelConverter<std::int64_t> : IntegerConverter<std::int64_t, 8> {};

template <> struct KernelConverter<bool> {
    static bool read(Reader& r) { return r.u8() != 0; }
    static void write(bool v, Writer& w) { w.writeInt(v ? 1 : 0, 1); }
    static bool lift(std::int8_t v) { return v != 0; }
    static std::int8_t lower(bool v) { return v ? 1 : 0; }
};

template <class T, class Bits>
struct FloatConverter {
    static T read(Reader& r) {
        const Bits bits = static_cast<Bits>(r.readInt(sizeof(Bits)));
        T v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    static void write(T v, Writer& w) {
        Bits bits;
        std::memcpy(&bits, &v, sizeof bits);
        w.writeInt(bits, sizeof(Bits));
    }
    static T lift(T v) { return v; }
    static T lower(T v) { return v; }
};
template <> struct KernelConverter<float> : FloatConverter<float, std::uint32_t> {};
template <> struct KernelConverter<double> : FloatConverter<double, std::uint64_t> {};

// A string inside a buffer carries its length; as an argument or result it is
// the bare UTF-8 bytes of a buffer of its own.
template <> struct KernelConverter<std::string> {
    static std::string read(Reader& r);
    static void write(const std::string& v, Writer& w);
    static std::string lift(KernelBuffer buffer);
    static KernelBuffer lower(const std::string& v);
};

// List of u8: the byte-value kind, length-prefixed in both places.
template <> struct KernelConverter<std::vector<std::uint8_t>> : BufferForm<std::vector<std::uint8_t>> {
    static std::vector<std::uint8_t> read(Reader& r);
    static void write(const std::vector<std::uint8_t>& v, Writer& w);
};

template <class T>
struct KernelConverter<std::vector<T>> : BufferForm<std::vector<T>> {
    static std::vector<T> read(Reader& r) {
        const std::int32_t n = r.count();
        std::vector<T> v;
        v.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) v.push_back(KernelConverter<T>::read(r));
        return v;
    }
    static void write(const std::vector<T>& v, Writer& w) {
        w.count(v.size());
        for (const auto& e : v) KernelConverter<T>::write(e, w);
    }
};

template <class T>
struct KernelConverter<std::optional<T>> : BufferForm<std::optional<T>> {
    static std::optional<T> read(Reader& r) {
        if (!r.tag()) return std::nullopt;
        return KernelConverter<T>::read(r);
    }
    static void write(const std::optional<T>& v, Writer& w) {
        w.writeInt(v ? 1 : 0, 1);
        if (v) KernelConverter<T>::write(*v, w);
    }
};

template <class K, class V>
struct KernelConverter<std::map<K, V>> : BufferForm<std::map<K, V>> {
    static std::map<K, V> read(Reader& r) {
        const std::int32_t n = r.count();
        std::map<K, V> m;
        for (std::int32_t i = 0; i < n; ++i) {
            K k = KernelConverter<K>::read(r);
            m.insert_or_assign(std::move(k), KernelConverter<V>::read(r));
        }
        return m;
    }
    static void write(const std::map<K, V>& m, Writer& w) {
        w.count(m.size());
        for (const auto& [k, v] : m) {
            KernelConverter<K>::write(k, w);
            KernelConverter<V>::write(v, w);
        }
    }
};

}  // namespace Rechenkern
