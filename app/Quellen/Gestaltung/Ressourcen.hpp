// The folder of what the application carries beside its program: the fonts
// ("schriften") and the symbol drawings ("zeichen").
#pragma once

#include <QString>

namespace Ressourcen {
// "Ressourcen" beside the executable; in a build tree without one, the
// build's own folder.
QString ordner();
}  // namespace Ressourcen
