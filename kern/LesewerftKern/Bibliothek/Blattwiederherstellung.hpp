// What stands in the way of undoing a sheet change.
#pragma once

#include "LesewerftKern/Blaetter/Blaetter.hpp"

#include <optional>

namespace LesewerftKern {

// The sheet that blocks undoing the change: one the change altered (text,
// deletion mark or sheet note; for a created sheet also its goal and
// keywords) that has been altered again since, or is gone.
std::optional<Textblatt> seitherGeaendert(Verbindung& v, const Blattwechsel& wechsel);

}  // namespace LesewerftKern
