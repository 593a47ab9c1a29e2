#include "KernelBoundaryError.hpp"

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
    }
    return "";
}
}  // namespace

KernelBoundaryError::KernelBoundaryError(Case c, std::string message)
    : case_(c), description_(c == kernelPanic ? std::move(message) : description(c)) {}

}  // namespace Rechenkern
