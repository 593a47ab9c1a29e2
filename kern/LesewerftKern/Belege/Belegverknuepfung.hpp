// The results of linking recognised citations in the sheets of a project:
// the recognition of one sheet, the preview's counts and the linking run's
// undo record with its counts.
#pragma once

#include "LesewerftKern/Belege/Belegerkennung.hpp"
#include "LesewerftKern/Blaetter/Blaetter.hpp"

#include <QStringList>

namespace LesewerftKern {

struct ErkanntesBlatt {
    // As read before any change.
    Textblatt blatt;
    Belegerkennung erkannt;
};

struct Belegvorschau {
    int verknuepfbar = 0;
    QStringList offen;
};

struct Belegverknuepfung {
    Blattwechsel wechsel;
    int verknuepft = 0;
    QStringList offen;
    int ausFussnoten = 0;
    int ausNummern = 0;
};

}  // namespace LesewerftKern
