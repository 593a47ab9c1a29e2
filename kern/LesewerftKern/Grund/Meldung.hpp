// The one German sentence of every error that reaches the user, and the
// cause of a database or file failure in words.
#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace LesewerftKern {

// The sentence for any error value; never fails. A core error answers it
// itself, a kernel error is asked of the kernel, a kernel function not built
// yet is named, anything else gets the general sentence.
QString meldung(const std::exception& fehler);
// The same for an error caught with `catch (...)`.
QString meldung(std::exception_ptr fehler);

// The cause of a database or file failure, or none for any other error or
// a cause that has no sentence of its own.
std::optional<QString> ursache(const std::exception& fehler);

// The names of the kernel's error enums that `meldung` tells apart, as the
// interface description names them.
const std::vector<std::string>& kernelfehlerarten();

}  // namespace LesewerftKern
