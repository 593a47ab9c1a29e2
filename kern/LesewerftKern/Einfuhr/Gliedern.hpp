// Outline detection: which paragraphs of a read manuscript are headings and
// at which level, and the split of the work into parts at those headings.
#pragma once

#include "LesewerftKern/Einfuhr/Aufteilung.hpp"

namespace LesewerftKern {

Aufteilung gliedere(const Arbeitsdokument& dokument);

}  // namespace LesewerftKern
