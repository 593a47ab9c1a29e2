// The law readers never meet an error of the compute kernel, but the core's
// table of error sentences names the two kernel functions that word them.
// The fuzz build does not carry the kernel's binding, so here they end the
// run as a finding: reaching one means a reader raised what it must not.
#include "Rechenkern.hpp"

#include <cstdio>
#include <cstdlib>

namespace Rechenkern {

std::string fehlermeldung(const ::Rechenkern::ZitierFehler&) {
    std::fprintf(stderr, "Befund: ein Fehler des Rechenkerns in einem Gesetzesleser\n");
    std::abort();
}

std::string kiFehlersatz(const ::Rechenkern::KiFehler&) {
    std::fprintf(stderr, "Befund: ein KI-Fehler in einem Gesetzesleser\n");
    std::abort();
}

}  // namespace Rechenkern
