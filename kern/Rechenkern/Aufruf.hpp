// The binding's one call routine and the once-per-process start check that
// makes sure binding and kernel were generated from the same interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "KernelBoundaryError.hpp"
#include "KernelConverter.hpp"
#include "rechenkern_puffer.h"

namespace Rechenkern {

enum class InitializationResult { ok, contractVersionMismatch, apiChecksumMismatch };

struct ChecksumEntry {
    const char* name;
    std::uint16_t (*entry)();
    std::uint16_t expected;
};

// Generated from the interface description, in start-check order.
extern const ChecksumEntry kChecksums[];
extern const std::size_t kChecksumCount;
extern const std::uint32_t kContractVersion;

// Runs the check against the given kernel entries; calls the checksum entries
// only up to the first difference.
InitializationResult runStartCheck(std::uint32_t (*contractVersion)(), const ChecksumEntry* entries,
                                   std::size_t count, std::uint32_t expectedVersion);

// Stops the process with the fixed message unless the outcome is ok.
void stopUnlessInitialized(InitializationResult outcome);

// A start check that runs at most once, however many threads ask at the same
// moment; the others wait for its outcome.
class StartCheck {
  public:
    StartCheck(std::uint32_t (*contractVersion)(), const ChecksumEntry* entries, std::size_t count,
               std::uint32_t expectedVersion)
        : version_(contractVersion), entries_(entries), count_(count), expected_(expectedVersion) {}
    InitializationResult outcome();

  private:
    std::uint32_t (*version_)();
    const ChecksumEntry* entries_;
    std::size_t count_;
    std::uint32_t expected_;
    std::once_flag once_;
    InitializationResult outcome_ = InitializationResult::ok;
};

// Runs the real start check once per process and stops the process unless
// it passed.
void ensureRechenkernInitialized();

// Ends the process with the description of an error that cannot be reported.
[[noreturn]] void endProcess(const std::string& description);

using ErrorLift = void (*)(KernelBuffer);

// Lifts a declared error from an error buffer and throws it.
template <class E>
[[noreturn]] void throwLifted(KernelBuffer buffer) {
    throw KernelConverter<E>::lift(buffer);
}

// Acts on the status of a finished call: throws for codes 1 and 2 and for
// codes outside 0 to 3, stops the process for code 3. With the name of the
// kernel function that was called, status 2 carrying exactly that function's
// "not built yet" message throws kernelFunctionNotBuilt instead of a panic.
void checkStatus(const KernelCallStatus& status, ErrorLift liftError, const char* function = nullptr);

// The call of a kernel function, method or constructor, named as in the
// interface description; calls of buffer and handle entries leave the name out.
template <class Body>
auto makeKernelCall(const char* function, ErrorLift liftError, Body&& body) {
    ensureRechenkernInitialized();
    KernelCallStatus status{0, KernelBuffer{0, 0, nullptr}};
    if constexpr (std::is_void_v<decltype(body(&status))>) {
        body(&status);
        checkStatus(status, liftError, function);
    } else {
        auto result = body(&status);
        checkStatus(status, liftError, function);
        return result;
    }
}

template <class Body>
auto makeKernelCall(ErrorLift liftError, Body&& body) {
    return makeKernelCall(nullptr, liftError, std::forward<Body>(body));
}

// A binding function whose kernel function declares no error throws nothing
// but kernelFunctionNotBuilt, so that a caller can live with a part that is
// still missing; any other failure of its call ends the process with the
// error's description.
template <class F>
auto withoutDeclaredError(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const KernelBoundaryError& e) {
        if (e.errorCase() == KernelBoundaryError::kernelFunctionNotBuilt) throw;
        endProcess(e.what());
    } catch (const std::exception& e) {
        endProcess(e.what());
    } catch (...) {
        endProcess("unknown failure of a kernel call");
    }
}

}  // namespace Rechenkern
