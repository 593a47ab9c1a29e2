// What every generated call entry does between receiving lowered arguments
// and returning a lowered result: owning the argument buffers, lifting them
// strictly, running the kernel function with every exception caught, and
// lowering its result or error. No exception may cross an extern "C" entry.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "draht.hpp"
#include "rechenkern_puffer.h"

namespace rechenkern::eintritt {

// Stops the process from inside the kernel where no status can report.
[[noreturn]] void halt(const char* meldung);

KernelBuffer neuer_puffer(const std::uint8_t* daten, std::size_t n);
void gib_puffer_frei(KernelBuffer b);

// Raised by a kernel function that has no implementation yet.
class NichtGebaut : public std::runtime_error {
  public:
    explicit NichtGebaut(const std::string& funktion)
        : std::runtime_error(RECHENKERN_NICHT_GEBAUT_VOR + funktion + RECHENKERN_NICHT_GEBAUT_NACH) {}
};

// An argument that could not be lifted; the message names it.
class ArgumentUnlesbar : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Takes ownership of one argument buffer and releases it when the entry ends,
// whether the call succeeded or not.
class Besitz {
  public:
    explicit Besitz(KernelBuffer b) : b_(b) {}
    Besitz(const Besitz&) = delete;
    Besitz& operator=(const Besitz&) = delete;
    ~Besitz() { gib_puffer_frei(b_); }

    // A string argument is its bytes, taken without a check.
    std::string text() const {
        return b_.data ? std::string(reinterpret_cast<const char*>(b_.data), b_.len) : std::string();
    }

    template <class T>
    T hebe(const char* name) const {
        try {
            draht::Leser l(b_.data, b_.data ? b_.len : 0);
            T v = draht::Wandler<T>::lies(l);
            l.pruefeEnde();
            return v;
        } catch (const draht::Unlesbar& e) {
            throw ArgumentUnlesbar(std::string("argument ") + name + " is unreadable: " + e.what());
        }
    }

  private:
    KernelBuffer b_;
};

inline bool hebe_flag(std::int8_t v, const char* name) {
    if (v != 0 && v != 1) throw ArgumentUnlesbar(std::string("argument ") + name + " is a flag other than 0 or 1");
    return v == 1;
}

KernelBuffer senke_text(const std::string& text);

template <class T>
KernelBuffer senke(const T& wert) {
    draht::Schreiber s;
    draht::Wandler<T>::schreibe(s, wert);
    return neuer_puffer(s.bytes().data(), s.bytes().size());
}

// Sets status 2 with the message as raw UTF-8; leaves errorBuf empty when
// even that fails.
void panik(KernelCallStatus* status, const char* meldung) noexcept;

struct KeinFehler {};

template <class R, class Fehler, class F>
R rufe(KernelCallStatus* status, F&& arbeit) noexcept {
    try {
        return arbeit();
    } catch (const Fehler& f) {
        if constexpr (!std::is_same_v<Fehler, KeinFehler>) {
            try {
                status->errorBuf = senke<Fehler>(f);
                status->code = 1;
            } catch (...) {
                panik(status, f.what());
            }
        }
    } catch (const std::exception& e) {
        panik(status, e.what());
    } catch (...) {
        panik(status, "Unknown panic!");
    }
    if constexpr (!std::is_void_v<R>) return R{};
}

// A kernel object behind a u64 handle: the handle is the address of a holder
// that counts the references that handles stand for.
template <class T>
class Griff {
  public:
    static std::uint64_t neu(std::unique_ptr<T> objekt) {
        auto* h = new Griff{std::move(objekt)};
        return reinterpret_cast<std::uintptr_t>(h);
    }
    static T& objekt(std::uint64_t handle) { return *halter(handle)->objekt_; }
    static std::uint64_t klone(std::uint64_t handle) {
        Griff* h = halter(handle);
        if (h->zaehler_.fetch_add(1, std::memory_order_relaxed) == UINT64_MAX) halt("reference count overflow");
        return handle;
    }
    static void gib_frei(std::uint64_t handle) {
        Griff* h = halter(handle);
        if (h->zaehler_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete h;
    }

  private:
    explicit Griff(std::unique_ptr<T> o) : objekt_(std::move(o)) {}
    static Griff* halter(std::uint64_t handle) {
        if (handle == 0) halt("null handle passed to the kernel");
        return reinterpret_cast<Griff*>(static_cast<std::uintptr_t>(handle));
    }
    std::unique_ptr<T> objekt_;
    std::atomic<std::uint64_t> zaehler_{1};
};

// The one reference that a method entry's handle stands for, released after
// the method has returned.
template <class T>
class Referenz {
  public:
    explicit Referenz(std::uint64_t handle) : handle_(handle) {}
    Referenz(const Referenz&) = delete;
    Referenz& operator=(const Referenz&) = delete;
    ~Referenz() { Griff<T>::gib_frei(handle_); }
    T* operator->() const { return &Griff<T>::objekt(handle_); }

  private:
    std::uint64_t handle_;
};

}  // namespace rechenkern::eintritt
