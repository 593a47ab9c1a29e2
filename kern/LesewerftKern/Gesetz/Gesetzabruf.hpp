// Fetching from the law portal: the directory and one law, each read at once;
// an answer that reads as nothing usable is the client's "unreadable answer".
#pragma once

#include "LesewerftKern/Gesetz/Gesetzestext.hpp"
#include "LesewerftKern/Gesetz/Gesetzverzeichnis.hpp"
#include "LesewerftKern/Netz/Abrufer.hpp"

namespace LesewerftKern {

// Throws `Abruffehler` only; a directory without a usable item is unlesbar.
std::vector<Gesetzeintrag> holeGesetzverzeichnis(const Abrufer& abrufer);
// Throws `Abruffehler` only; a file that does not read as a law, or a law
// without any provision, is unlesbar.
Gesetzestext holeGesetz(const Abrufer& abrufer, const Gesetzeintrag& eintrag);

}  // namespace LesewerftKern
