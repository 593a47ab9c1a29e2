// Reading a sheet while it is typed. The kernel's reader that follows edits
// keeps each line's reading and re-reads only what an edit touched; the
// writing field holds one per open sheet and reads its citations with the
// kernel's citation reader. This header is the application's door to both.
#pragma once

#include "Rechenkern.hpp"

#include <memory>

namespace LesewerftKern {

using Blattleser = Rechenkern::Blattleser;

inline std::shared_ptr<Blattleser> neuerBlattleser() { return Blattleser::neu(); }

}  // namespace LesewerftKern
