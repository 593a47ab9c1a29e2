// Failures of the kernel boundary itself, as opposed to the kernel's declared
// errors: broken buffers, unexpected status codes, kernel panics and calls of
// kernel functions that are not built yet.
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
        // The called kernel function has no implementation in this build.
        // Unlike a panic it is thrown also by binding functions that declare
        // no error, since nothing is broken: a part is just missing.
        kernelFunctionNotBuilt,
    };

    // For kernelPanic the text is the kernel's message; for
    // kernelFunctionNotBuilt the name of the kernel function as the interface
    // description spells it ("Diktat.neu" for a constructor).
    explicit KernelBoundaryError(Case c, std::string text = {});

    Case errorCase() const noexcept { return case_; }
    // For kernelPanic: the kernel's message; otherwise the description.
    const std::string& message() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }
    // For kernelFunctionNotBuilt: the kernel function that is missing;
    // otherwise empty.
    const std::string& function() const noexcept { return function_; }

  private:
    Case case_;
    std::string description_;
    std::string function_;
};

}  // namespace Rechenkern
