// A range of text as the editor and the PDF view select it: a start and a
// length in UTF-16 code units.
#pragma once

#include <QtGlobal>

namespace LesewerftKern {

struct Textbereich {
    qsizetype von = 0;
    qsizetype laenge = 0;
    qsizetype bis() const { return von + laenge; }
    bool operator==(const Textbereich&) const = default;
};

}  // namespace LesewerftKern
