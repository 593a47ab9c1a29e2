// The kernel's buffer entries. Buffer memory comes from malloc and is
// released only here; an empty buffer points at a shared dummy byte so that
// its data is never null yet never freed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eintritt.hpp"

namespace rechenkern::eintritt {

namespace {
std::uint8_t leer_byte;

void pruefe(const KernelBuffer& b, const char* eintrag) {
    if (b.data == nullptr) {
        if (b.capacity != 0 || b.len != 0) {
            std::string m = std::string(eintrag) + ": buffer with null data has a non-zero capacity or length";
            halt(m.c_str());
        }
    } else if (b.len > b.capacity) {
        std::string m = std::string(eintrag) + ": buffer length exceeds its capacity";
        halt(m.c_str());
    }
}

KernelBuffer belege(std::uint64_t kapazitaet, std::uint64_t laenge) {
    if (kapazitaet == 0) return KernelBuffer{0, 0, &leer_byte};
    auto* p = static_cast<std::uint8_t*>(std::calloc(1, static_cast<std::size_t>(kapazitaet)));
    if (p == nullptr) halt("the kernel cannot allocate a buffer of that size");
    return KernelBuffer{kapazitaet, laenge, p};
}
}  // namespace

void halt(const char* meldung) {
    std::fprintf(stderr, "rechenkern: %s\n", meldung);
    std::fflush(stderr);
    std::abort();
}

KernelBuffer neuer_puffer(const std::uint8_t* daten, std::size_t n) {
    KernelBuffer b = belege(n, n);
    if (n) std::memcpy(b.data, daten, n);
    return b;
}

void gib_puffer_frei(KernelBuffer b) {
    pruefe(b, "rechenkern_buffer_free");
    if (b.data != nullptr && b.data != &leer_byte) std::free(b.data);
}

KernelBuffer senke_text(const std::string& text) {
    return neuer_puffer(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void panik(KernelCallStatus* status, const char* meldung) noexcept {
    status->code = 2;
    try {
        status->errorBuf = senke_text(meldung ? meldung : "Unknown panic!");
    } catch (...) {
        status->errorBuf = KernelBuffer{0, 0, nullptr};
    }
}

}  // namespace rechenkern::eintritt

using namespace rechenkern::eintritt;

extern "C" KernelBuffer rechenkern_buffer_alloc(uint64_t size, KernelCallStatus*) {
    return belege(size, size);
}

extern "C" KernelBuffer rechenkern_buffer_from_bytes(ForeignBytes bytes, KernelCallStatus*) {
    if (bytes.data == nullptr) {
        if (bytes.len != 0) halt("rechenkern_buffer_from_bytes: null ForeignBytes had non-zero length");
        return belege(0, 0);
    }
    if (bytes.len < 0) halt("rechenkern_buffer_from_bytes: bytes length negative or overflowed");
    return neuer_puffer(bytes.data, static_cast<std::size_t>(bytes.len));
}

extern "C" void rechenkern_buffer_free(KernelBuffer buffer, KernelCallStatus*) {
    gib_puffer_frei(buffer);
}

extern "C" KernelBuffer rechenkern_buffer_reserve(KernelBuffer buffer, uint64_t additional, KernelCallStatus*) {
    pruefe(buffer, "rechenkern_buffer_reserve");
    if (buffer.capacity - buffer.len >= additional) return buffer;
    if (additional > UINT64_MAX - buffer.len) halt("rechenkern_buffer_reserve: size overflows");
    KernelBuffer neu = belege(buffer.len + additional, buffer.len);
    if (buffer.len) std::memcpy(neu.data, buffer.data, static_cast<std::size_t>(buffer.len));
    gib_puffer_frei(buffer);
    return neu;
}
