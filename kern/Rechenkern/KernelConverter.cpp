#include "KernelConverter.hpp"

#include <climits>

#include "Aufruf.hpp"

namespace Rechenkern {

std::uint64_t Reader::readInt(int width) {
    const std::uint8_t* p = readBytes(static_cast<std::size_t>(width));
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | p[i];
    return v;
}

const std::uint8_t* Reader::readBytes(std::size_t count) {
    if (count > len_ - offset_) throw KernelBoundaryError(KernelBoundaryError::bufferOverflow);
    const std::uint8_t* p = data_ + offset_;
    offset_ += count;
    return p;
}

std::int32_t Reader::count() {
    const std::int32_t n = i32();
    // The kernel never writes a negative length; one means the two sides
    // were built from different interfaces.
    if (n < 0) endProcess("the kernel sent a negative length or count");
    // A count the remaining bytes cannot hold must not reserve memory.
    if (static_cast<std::size_t>(n) > remaining()) throw KernelBoundaryError(KernelBoundaryError::bufferOverflow);
    return n;
}

bool Reader::tag() {
    const std::uint8_t t = u8();
    if (t > 1) throw KernelBoundaryError(KernelBoundaryError::unexpectedOptionalTag);
    return t == 1;
}

std::int32_t Reader::caseIndex(std::int32_t cases) {
    const std::int32_t i = i32();
    if (i < 1 || i > cases) throw KernelBoundaryError(KernelBoundaryError::unexpectedEnumCase);
    return i;
}

void Writer::count(std::size_t n) {
    // Never write a truncated or negative length: callers keep values below
    // the limit, and a value beyond it is a programming error.
    if (n > static_cast<std::size_t>(INT32_MAX)) endProcess("a value is too large for the kernel boundary");
    i32(static_cast<std::int32_t>(n));
}

std::string decodeUtf8(const char* text, std::size_t n) {
    static const char ersatz[] = "\xEF\xBF\xBD";
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::string out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            // Runs of ASCII, most of any text, go over in one piece.
            std::size_t k = i + 1;
            while (k < n && p[k] < 0x80) ++k;
            out.append(text + i, k - i);
            i = k;
            continue;
        }
        std::size_t folge = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            folge = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            out += ersatz;
            ++i;
            continue;
        }
        // Replace the maximal well-formed prefix of a broken sequence by one
        // U+FFFD, as Unicode recommends.
        std::size_t k = 1;
        bool gut = true;
        for (; k <= folge; ++k) {
            if (i + k >= n) {
                gut = false;
                break;
            }
            const unsigned char d = p[i + k];
            const bool passt = (k == 1) ? (d >= lo && d <= hi) : ((d & 0xC0) == 0x80);
            if (!passt) {
                gut = false;
                break;
            }
        }
        if (gut) {
            out.append(text + i, folge + 1);
            i += folge + 1;
        } else {
            out += ersatz;
            i += k;
        }
    }
    return out;
}

KernelBuffer bufferFromBytes(const std::uint8_t* data, std::size_t len) {
    if (len > static_cast<std::size_t>(INT32_MAX)) endProcess("a value is too large for the kernel boundary");
    const ForeignBytes fb{static_cast<std::int32_t>(len), len == 0 ? nullptr : data};
    return withoutDeclaredError([&] {
        return makeKernelCall(nullptr, [&](KernelCallStatus* s) { return rechenkern_buffer_from_bytes(fb, s); });
    });
}

void releaseBuffer(KernelBuffer buffer) {
    withoutDeclaredError([&] {
        makeKernelCall(nullptr, [&](KernelCallStatus* s) { rechenkern_buffer_free(buffer, s); });
    });
}

std::string KernelConverter<std::string>::read(Reader& r) {
    const std::int32_t n = r.count();
    const auto* p = reinterpret_cast<const char*>(r.readBytes(static_cast<std::size_t>(n)));
    return decodeUtf8(p, static_cast<std::size_t>(n));
}

void KernelConverter<std::string>::write(const std::string& v, Writer& w) {
    w.count(v.size());
    w.writeBytes(v.data(), v.size());
}

std::string KernelConverter<std::string>::lift(KernelBuffer buffer) {
    std::string text = buffer.data ? decodeUtf8(reinterpret_cast<const char*>(buffer.data),
                                                 static_cast<std::size_t>(buffer.len))
                                   : std::string();
    releaseBuffer(buffer);
    return text;
}

KernelBuffer KernelConverter<std::string>::lower(const std::string& v) {
    return bufferFromBytes(reinterpret_cast<const std::uint8_t*>(v.data()), v.size());
}

std::vector<std::uint8_t> KernelConverter<std::vector<std::uint8_t>>::read(Reader& r) {
    const std::int32_t n = r.count();
    const std::uint8_t* p = r.readBytes(static_cast<std::size_t>(n));
    return std::vector<std::uint8_t>(p, p + n);
}

void KernelConverter<std::vector<std::uint8_t>>::write(const std::vector<std::uint8_t>& v, Writer& w) {
    w.count(v.size());
    w.writeBytes(v.data(), v.size());
}

}  // namespace Rechenkern
