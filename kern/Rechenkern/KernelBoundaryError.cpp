#include "KernelBoundaryError.hpp"

#include "rechenkern_puffer.h"

namespace Rechenkern {

namespace {
const char* description(KernelBoundaryError::Case c) {
    switch (c) {
    case KernelBoundaryError::bufferOverflow:
        return "Reading the requested value would read past the end of the buffer";
    case KernelBoundaryError::incompleteData:
        return "The buffer still has data after lifting its containing value";
    case KernelBoundaryError::unexpectedOptionalTag:
        return "Unexpected optional tag; should be 0 or 1";
    case KernelBoundaryError::unexpectedEnumCase:
        return "Raw enum value doesn't match any cases";
    case KernelBoundaryError::unexpectedNullPointer:
        return "Raw pointer value was null";
    case KernelBoundaryError::unexpectedKernelCallStatusCode:
        return "Unexpected kernel call status code";
    case KernelBoundaryError::unexpectedKernelCallError:
        return "CALL_ERROR but no errorClass specified";
    case KernelBoundaryError::unexpectedStaleHandle:
        return "The object in the handle map has been dropped already";
    case KernelBoundaryError::kernelPanic:
        return "Kernel panic";
    case KernelBoundaryError::kernelFunctionNotBuilt:
        return "A kernel function is not built yet";
    }
    return "";
}
}  // namespace

KernelBoundaryError::KernelBoundaryError(Case c, std::string text) : case_(c) {
    if (c == kernelPanic) {
        description_ = std::move(text);
    } else if (c == kernelFunctionNotBuilt) {
        // The same words the kernel used, so a log reads alike on both sides.
        description_ = RECHENKERN_NICHT_GEBAUT_VOR + text + RECHENKERN_NICHT_GEBAUT_NACH;
        function_ = std::move(text);
    } else {
        description_ = description(c);
    }
}

}  // namespace Rechenkern
