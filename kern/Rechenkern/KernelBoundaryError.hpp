// Failures of the kernel boundary itself, as opposed to the kernel's declared
// errors: broken buffers, unexpected status codes and kernel panics.
#pragma once

#include <exception>
#include <string>

namespace Rechenkern {

class KernelBoundaryError : public std::exception {
  public:
    enum Case {
        bufferOverflow,
        incompleteData,
        unexpectedOptionalTag,
        unexpectedEnumCase,
        unexpectedNullPointer,
        unexpectedKernelCallStatusCode,
        unexpectedKernelCallError,
        unexpectedStaleHandle,
        kernelPanic,
    };

    explicit KernelBoundaryError(Case c, std::string message = {});

    Case errorCase() const noexcept { return case_; }
    // For kernelPanic: the kernel's message; otherwise the description.
    const std::string& message() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

  private:
    Case case_;
    std::string description_;
};

}  // namespace Rechenkern
