// The one German sentence of every error that reaches the user, and the
// cause of a database or file failure in words.
#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace LesewerftKern {

// The sentence for any error value; never fails.
QString meldung(const std::exception& fehler);
// The same for an error caught with `catch (...)`.
QString meldung(std::exception_ptr fehler);

// The cause of a database or file failure, or none for any other error or
// a cause that has no sentence of its own.
std::optional<QString> ursache(const std::exception& fehler);

}  // namespace LesewerftKern
