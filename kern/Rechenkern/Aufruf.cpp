#include "Aufruf.hpp"

#include "rechenkern.h"

namespace Rechenkern {

InitializationResult runStartCheck(std::uint32_t (*contractVersion)(), const ChecksumEntry* entries,
                                   std::size_t count, std::uint32_t expectedVersion) {
    if (contractVersion() != expectedVersion) return InitializationResult::contractVersionMismatch;
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].entry() != entries[i].expected) return InitializationResult::apiChecksumMismatch;
    return InitializationResult::ok;
}

void endProcess(const std::string& description) {
    std::fprintf(stderr, "Rechenkern: %s\n", description.c_str());
    std::fflush(stderr);
    std::abort();
}

void stopUnlessInitialized(InitializationResult outcome) {
    switch (outcome) {
    case InitializationResult::ok:
        return;
    case InitializationResult::contractVersionMismatch:
        endProcess("the binding and the kernel disagree on the contract version; clean the project and rebuild it");
    case InitializationResult::apiChecksumMismatch:
        endProcess("the binding and the kernel disagree on an interface checksum; clean the project and rebuild it");
    }
}

InitializationResult StartCheck::outcome() {
    std::call_once(once_, [this] { outcome_ = runStartCheck(version_, entries_, count_, expected_); });
    return outcome_;
}

void ensureRechenkernInitialized() {
    static StartCheck check(&rechenkern_contract_version, kChecksums, kChecksumCount, kContractVersion);
    stopUnlessInitialized(check.outcome());
}

void checkStatus(const KernelCallStatus& status, ErrorLift liftError, const char* function) {
    switch (static_cast<std::uint8_t>(status.code)) {
    case 0:
        return;
    case 1:
        if (liftError) liftError(status.errorBuf);   // throws the error or a boundary error
        releaseBuffer(status.errorBuf);
        throw KernelBoundaryError(KernelBoundaryError::unexpectedKernelCallError);
    case 2: {
        if (status.errorBuf.len > 0) {
            std::string message = KernelConverter<std::string>::lift(status.errorBuf);
            if (function && message == std::string(RECHENKERN_NICHT_GEBAUT_VOR) + function + RECHENKERN_NICHT_GEBAUT_NACH)
                throw KernelBoundaryError(KernelBoundaryError::kernelFunctionNotBuilt, function);
            throw KernelBoundaryError(KernelBoundaryError::kernelPanic, std::move(message));
        }
        releaseBuffer(status.errorBuf);
        throw KernelBoundaryError(KernelBoundaryError::kernelPanic, "Kernel panic");
    }
    case 3:
        endProcess("Cancellation not supported yet");
    default:
        throw KernelBoundaryError(KernelBoundaryError::unexpectedKernelCallStatusCode);
    }
}

}  // namespace Rechenkern
